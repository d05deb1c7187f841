// The real praxon in a scratch folder: banner, deck, force files, progress
// lines and exit status.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "praxon_fixture.h"

namespace praxon {
namespace {

using fixture::Deck;
using fixture::force_file;
using fixture::record;

// Blank line, banner, blank line: a run that stops on its deck writes exactly this to standard
// output and nothing more.
const std::string kBanner = "\n PRAXON - KORVAN Post-Processing Software\n\n";

TEST(PraxonRun, BannerThenTheStages) {
  e2e::Scratch dir("praxon-e2e");
  // The scratch folder holds no force files, yet the default deck must end with status 0; only the
  // start of the output is compared, since stage lines follow the banner.
  const e2e::Result r = dir.run(PRAXON_EXE, Deck().text());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, kBanner.size()), kBanner);
  EXPECT_EQ(r.err, "");
}

// A deck value that cannot be used ends the run before any force file is
// read: the empty r00a00.fm would end it otherwise.
TEST(PraxonRun, UnusableDeckValuesEndTheRunFirst) {
  struct Case {
    float scale, density, viscosity;
    const char* err;
  };
  const std::vector<Case> cases = {
      {0, 1, 1, "praxon: the scale ratio of the input deck must be above 0, not 0\n"},
      {1, -1, 1, "praxon: the density of the input deck must be above 0, not -1\n"},
      {1, 1, 0, "praxon: the viscosity of the input deck must be above 0, not 0\n"},
  };
  e2e::Scratch dir("praxon-e2e");
  dir.put("r00a00.fm", "");
  // Each case sets exactly one value to zero or below and leaves the others at 1, so the message
  // can name only that value.
  for (const Case& tc : cases) {
    Deck deck;
    deck.scale = tc.scale;
    deck.density = tc.density;
    deck.viscosity = tc.viscosity;
    const e2e::Result r = dir.run(PRAXON_EXE, deck.text());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kBanner);
    EXPECT_EQ(r.err, tc.err);
  }
}

TEST(PraxonRun, ShortDeckOrBadForceFileEndsWithStatus1) {
  e2e::Scratch dir("praxon-e2e");
  Deck deck;
  deck.visc = 2;
  std::string text = deck.text();
  // visc = 2 makes the deck carry step 9; cutting the text just before its "induced" label ends
  // the deck inside that step.
  e2e::Result r = dir.run(PRAXON_EXE, text.substr(0, text.rfind("induced")));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, kBanner);
  EXPECT_EQ(r.err.rfind("praxon: ", 0), 0u) << r.err;

  std::vector<fixture::Record> recs;
  // k runs from 0 to kRecords inclusive: one record more than the limit the message names.
  for (int k = 0; k <= kRecords; ++k) recs.push_back(record(static_cast<float>(k)));
  dir.put("r00a00.fm", force_file(recs));
  r = dir.run(PRAXON_EXE, Deck().text());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "praxon: r00a00.fm holds more than 51 records, the most a run can hold\n");

  // r00a00.fm now holds one good record, so the failure must come from nu.fm, whose header is cut
  // to its first 20 characters.
  dir.put("r00a00.fm", force_file({record(0)}));
  dir.put("nu.fm", fixture::header_text(0).substr(0, 20));
  r = dir.run(PRAXON_EXE, Deck().text());
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("praxon: nu.fm, record 2: ", 0), 0u) << r.err;
}

// At-rest lines in loop order (heels down, cases down, then ku); a case
// borrows its reference case's values at rest before that case is
// corrected; any non-zero switch runs the stage.
TEST(PraxonRun, AtRestHydrostatics) {
  e2e::Scratch dir("praxon-e2e");
  auto st_record = [](float speed, float st) {
    fixture::Record rec = record(speed);
    // Each group line reads st, 2*st, three zeros, -st, so indices 0, 1 and 5 each show the
    // subtraction.
    rec.group[runs::kSt] = {st, 2 * st, 0, 0, 0, -st};
    return rec;
  };
  dir.put("w00a00.fm", force_file({st_record(0, 100), st_record(1, 110)}));
  dir.put("w00r01.fm", force_file({st_record(1, 130), st_record(2, 150)}));
  dir.put("n05r02.fm", force_file({st_record(1, 7)}));
  dir.put("ku.fm", force_file({st_record(0, 40), st_record(1, 50)}));

  Deck deck;
  deck.atrest = -1;
  const e2e::Result r = dir.run(PRAXON_EXE, deck.text());
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(
      fixture::lines_starting(r.out, {"   at-rest", "   no at-rest"}),
      (std::vector<std::string>{"   no at-rest hydrostatics for n05r02", "   at-rest hydrostatics for w00r01",
                                "   at-rest hydrostatics for w00a00", "   at-rest hydrostatics for ku"}));

  std::string console;
  // The same stages run in-process so that stored values can be read; the captured console must
  // repeat the four at-rest lines.
  auto m = fixture::corrected(dir, deck, &console);
  const praxon::Run borrower = m->run(Family::w, 2, 1);
  const praxon::Run ref = m->run(Family::w, 1, 1);
  // w00r01 has no speed-0 record and borrows w00a00's values at rest: 130 - 100 = 30, 2*150 - 200
  // = 100, -150 - (-100) = -50.
  EXPECT_EQ(borrower.v(kSt, 1), 30.0f);
  EXPECT_EQ(borrower.v(kSt + 1, 2), 100.0f);
  EXPECT_EQ(borrower.v(kSt + 5, 2), -50.0f);
  // The reference's own speed-0 record becomes 0, and its speed-1 record gives 220 - 200 = 20.
  EXPECT_EQ(ref.v(kSt, 1), 0.0f);
  EXPECT_EQ(ref.v(kSt + 1, 2), 20.0f);
  // n05r02 keeps the file's 7; ku loses its speed-0 -40, so -50 + 40 = -10.
  EXPECT_EQ(m->run(Family::n, 3, 2).v(kSt, 1), 7.0f);
  EXPECT_EQ(m->ku.v(kSt + 5, 2), -10.0f);
  EXPECT_EQ(fixture::lines_starting(console, {"   at-rest", "   no at-rest"}).size(), 4u);

  // With the switch at 0, no at-rest line of either kind is written.
  deck.atrest = 0;
  const e2e::Result off = dir.run(PRAXON_EXE, deck.text());
  EXPECT_EQ(off.status, 0) << off.err;
  EXPECT_TRUE(fixture::lines_starting(off.out, {"   at-rest", "   no at-rest"}).empty()) << off.out;
}

}  // namespace
}  // namespace praxon
