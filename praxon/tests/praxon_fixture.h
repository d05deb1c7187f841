// Helpers for praxon's tests: the text of small force files and input decks,
// a model read from a deck, stages run in a scratch folder, and the console
// lines a run wrote.
//
//   e2e::Scratch dir("praxon-x");
//   fixture::Record rec = fixture::record(1.5f);
//   rec.group[runs::kDy] = {0.01f, 0, 0.2f, 0, 0, 0};
//   dir.put("r00a00.fm", fixture::force_file({fixture::record(0.0f), rec}));
//   fixture::Deck deck;
//   deck.atrest = 1;
//   auto m = fixture::corrected(dir, deck);     // in-process, stages 1-4
//   auto r = dir.run(PRAXON_EXE, deck.text());  // the real program
//
// With the Deck's defaults every group factor is 1 and the scale ratio, speed
// factor and density are 1; sl and st take the file values as forces (S = 0)
// and cf and dy as drag areas (S = 1), so every stored value equals the file
// value.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver.h"
#include "e2e.h"
#include "force_file.h"
#include "model.h"
#include "recio.h"

namespace praxon::fixture {

// One record of a force file.  group[g] holds the six values of group line g
// (runs::ForceGroup: kWetted, kLengthCrew, kSl, kSt, kVhl..kVfr, kCf, kDy,
// kWl); a line is written only when the record's icode carries it.
struct Record {
  float speed = 0, heel = 0, yaw = 0, dkeel = 0, drudr = 0, sink = 0, trim = 0;
  int icode = 0;
  std::array<std::array<float, 6>, runs::kForceGroups> group{};
};

inline Record record(float speed, int icode = 0) {
  Record r;
  r.speed = speed;
  r.icode = icode;
  return r;
}

// A real in at most w columns with as many digits as fit (a fixed-column
// f10.0 field reads it back).
inline std::string fixed_field(float v, int w) {
  char buf[48];
  for (int digits = 9; digits >= 1; --digits) {
    std::snprintf(buf, sizeof buf, "%*.*g", w, digits, static_cast<double>(v));
    if (static_cast<int>(std::string_view(buf).size()) <= w) return buf;
  }
  return std::string(static_cast<size_t>(w), '*');
}

// The record line, then the group lines its icode carries, values in full
// precision.
inline std::string record_text(const Record& r) {
  std::string s;
  for (float v : {r.speed, r.heel, r.yaw, r.dkeel, r.drudr, r.sink, r.trim}) s += fixed_field(v, 10);
  char icode[16];
  std::snprintf(icode, sizeof icode, "%8d", r.icode);
  s += icode;
  s += '\n';
  for (int g = 0; g < runs::kForceGroups; ++g) {
    if (!runs::group_present(g, r.icode)) continue;
    for (float v : r.group[static_cast<size_t>(g)]) {
      char buf[32];
      std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(v));
      s += buf;
    }
    s += '\n';
  }
  return s;
}

// The header of a force file of this icode: a first line with the icode in
// columns 71-78, then as many title lines as the icode asks for.
inline std::string header_text(int icode) {
  char first[96];
  std::snprintf(first, sizeof first, "%-70s%8d\n",
                "     speed      heel       yaw     dkeel     drudr      sink      trim", icode);
  std::string s = first;
  for (int k = 1; k < runs::force_lines(icode); ++k) s += "        title line " + std::to_string(k) + "\n";
  return s;
}

inline std::string force_file(const std::vector<Record>& records, int header_icode = 0) {
  std::string s = header_text(header_icode);
  for (const Record& r : records) s += record_text(r);
  return s;
}

// The input deck, steps 1 to 9 (step 9 only for viscous option 2 or -2),
// then `tail` as it stands (the stripping block, for instance).
struct Deck {
  std::string title = "fixture series";
  float speed_factor = 1, out_speed_factor = 1, viscosity = 1, density = 1, scale = 1;
  std::array<float, 4> sl{1, 1, 1, 0}, st{1, 1, 1, 0}, cf{1, 1, 1, 1}, dy{1, 1, 1, 1};
  std::array<float, 4> output{1, 1, 1, 0};  // SREF, Lyp, Lr, dimensional-output switch
  int hydro = 0, visc = 0, leak = 0, atrest = 0, surf = 0;
  std::array<float, 3> induced{1, 0, 1};
  std::string tail;

  std::string text() const {
    std::ostringstream s;
    s.precision(9);
    auto line = [&](std::initializer_list<float> v) {
      for (float x : v) s << ' ' << x;
      s << '\n';
    };
    s << "run title\n" << title << '\n';
    s << "speed factor, output speed factor, viscosity, density, scale ratio\n";
    line({speed_factor, out_speed_factor, viscosity, density, scale});
    const char* names[] = {"sl", "st", "cf", "dy"};
    const std::array<float, 4>* sets[] = {&sl, &st, &cf, &dy};
    for (int j = 0; j < 4; ++j) {
      s << names[j] << ": force factor, yaw-pitch length, roll length, pressure switch\n";
      line({(*sets[j])[0], (*sets[j])[1], (*sets[j])[2], (*sets[j])[3]});
    }
    s << "sref, yaw-pitch length, roll length, dimensional output\n";
    line({output[0], output[1], output[2], output[3]});
    s << "hydrostatics, viscous option, leakage, at-rest, surfing rudder\n";
    s << ' ' << hydro << ' ' << visc << ' ' << leak << ' ' << atrest << ' ' << surf << '\n';
    if (visc == 2 || visc == -2) {
      s << "induced drag: two lengths, efficiency\n";
      line({induced[0], induced[1], induced[2]});
    }
    return s.str() + tail;
  }
};

// Makes `dir` the current directory for the object's life.
class InDir {
 public:
  explicit InDir(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~InDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
  }
  InDir(const InDir&) = delete;
  InDir& operator=(const InDir&) = delete;

 private:
  std::filesystem::path old_;
};

// A model with the deck read by the driver's own reader.
inline std::unique_ptr<Model> model_from(const e2e::Scratch& dir, const Deck& deck) {
  auto m = std::make_unique<Model>();
  dir.put(".deck", deck.text());
  rio::Reader in((dir / ".deck").string());
  read_deck(*m, in);
  std::filesystem::remove(dir / ".deck");
  return m;
}

// Standard output written while f runs.
template <class F>
std::string captured(F&& f) {
  testing::internal::CaptureStdout();
  try {
    f();
  } catch (...) {
    rio::flush_all();
    testing::internal::GetCapturedStdout();
    throw;
  }
  rio::flush_all();
  return testing::internal::GetCapturedStdout();
}

// The deck read and stages 1 to 4 (reading, at-rest and adding hydrostatics,
// corrections) run in the folder, as praxon runs them; their console lines
// are dropped, or kept in *console when it is given.
inline std::unique_ptr<Model> corrected(const e2e::Scratch& dir, const Deck& deck,
                                        std::string* console = nullptr) {
  auto m = model_from(dir, deck);
  InDir here(dir.dir());
  const std::string out = captured([&] { read_and_correct(*m); });
  if (console) *console = out;
  return m;
}

// The lines of `out` that begin with one of the prefixes, in order.
inline std::vector<std::string> lines_starting(const std::string& out,
                                               std::initializer_list<std::string_view> prefixes) {
  std::vector<std::string> kept;
  std::istringstream s(out);
  std::string line;
  while (std::getline(s, line))
    for (std::string_view p : prefixes)
      if (std::string_view(line).substr(0, p.size()) == p) {
        kept.push_back(line);
        break;
      }
  return kept;
}

}  // namespace praxon::fixture
