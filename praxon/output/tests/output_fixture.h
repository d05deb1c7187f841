// A result model filled by hand for the writer tests: deck values of 1
// (SREF 1, switch 0: drag-area output), the title "TEST SERIES", a clock
// fixed at 16 December 2026, and records appended run by run.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "model.h"

namespace praxon::fixture {

// The heading line of the fixture's title and date.
inline std::string heading() { return "KORVAN TEST SERIES" + std::string(85, ' ') + "JVL/QTM 16 Dec 26"; }

// The title record of the plot tables and velocity-prediction tables.
inline const std::string kPlotTitles =
    "  VEL HEEL  YAW  RUD  TAB    AD-INV    AD-TOT    SIDE-F     V-CLR     L-CLR      SINK      TRIM    L-HULL"
    "    S-HULL   S-TOTAL   ADV-TOT   ADV-HLL   ADV-APP   ADV-FIN   ADV-BLB   ADV-WNG   ADV-RUD  SIDE-F^2"
    "    ADIRAT    ADTRAT";

// Lines of text, each ended by a newline.
inline std::string lines(std::initializer_list<std::string> ls) {
  std::string s;
  for (const auto& l : ls) s += l + "\n";
  return s;
}

struct Series {
  std::unique_ptr<Model> model = std::make_unique<Model>();
  Model& m = *model;

  Series() {
    for (int w : {kSpeedFactor, kOutSpeedFactor, kDensity, kScaleRatio, kSref, kLyp, kLr}) m.s(w) = 1.0f;
    m.s(kDimSwitch) = 0.0f;
    m.i(kCaseCount) = kCases;
    m.i(kHeelCount) = kHeels;
    const std::string t = "TEST SERIES";
    m.title.replace(0, t.size(), t);
    m.i(kTitleLength) = static_cast<int>(t.size());
    m.today = [] { return Date{16, 12, 2026}; };
  }

  // Marks run (f, c, h) present (ku: c and h ignored) without a record.
  Run present(Family f, int c = 1, int h = 1) {
    m.set_flag(Model::presence_word(f, c, h), true);
    if (f == Family::r || f == Family::k) m.set_flag(Model::any_run_word(f), true);
    return m.run(f, c, h);
  }

  // Appends a record to run (f, c, h) with the given (array, value) pairs.
  Run add(Family f, int c, int h, std::initializer_list<std::pair<int, float>> values) {
    const Run run = present(f, c, h);
    const int k = ++*run.count;
    for (const auto& [n, v] : values) run.v(n, k) = v;
    return run;
  }
  Run add_ku(std::initializer_list<std::pair<int, float>> values) { return add(Family::ku, 1, 1, values); }
};

}  // namespace praxon::fixture
