// Reading of the force-file series: which files are tried and in what order,
// where each value lands and how it is scaled, the record layouts the icodes
// give, the viscous-component flags, and the files that end the run.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "praxon_fixture.h"

namespace praxon {
namespace {

using fixture::Deck;
using fixture::force_file;
using fixture::Record;
using fixture::record;

// Reads the series in the folder with the deck's values.
std::unique_ptr<Model> read_series(const e2e::Scratch& dir, const Deck& deck = Deck()) {
  auto m = fixture::model_from(dir, deck);
  fixture::InDir here(dir.dir());
  stfmin(*m);
  return m;
}

Record filled(float speed, int icode, float base) {
  Record r = record(speed, icode);
  for (int g = 0; g < runs::kForceGroups; ++g)
    for (int j = 0; j < 6; ++j) r.group[g][j] = base + 10.0f * static_cast<float>(g) + static_cast<float>(j);
  return r;
}

TEST(Stfmin, OnlyTheUprightRunOfR) {
  e2e::Scratch dir("praxon-read");
  dir.put("r00a00.fm", force_file({record(0), record(1), record(2)}));
  auto m = read_series(dir);

  EXPECT_TRUE(m->flag(1));     // r has a run
  EXPECT_FALSE(m->flag(902));  // k has none
  EXPECT_TRUE(m->present(Family::r, 1, 1));
  EXPECT_EQ(m->r.count(1, 1), 3);
  for (int word = 3; word <= 3604; ++word) EXPECT_FALSE(m->flag(word)) << "word " << word;
  for (Family f : {Family::r, Family::k, Family::w, Family::n})
    for (int h = 1; h <= kHeels; ++h)
      for (int c = 1; c <= kCases; ++c)
        if (f != Family::r || c != 1 || h != 1) {
          ASSERT_EQ(*m->run(f, c, h).count, 0);
        }
  EXPECT_EQ(m->ku.count(), 0);
  EXPECT_EQ(m->nu.count(), 0);
  // The file name buffer holds the last name tried.
  EXPECT_EQ(m->fname, "n35r99.fm" + std::string(71, ' '));
}

// Every value of one record, with factors that keep the results exact:
// lambda 4, speed factor 2 (V = 3), density 2 (q = 9); st multiplied by q
// (S = 1), dy divided by it (S = 0).
TEST(Stfmin, ScalesEveryValueOfARecord) {
  e2e::Scratch dir("praxon-read");
  Record rec = record(1.5f, 3);
  rec.heel = 10;
  rec.yaw = 3;
  rec.dkeel = 1;
  rec.drudr = -2;
  rec.sink = 0.25f;
  rec.trim = 0.5f;
  rec.group[runs::kWetted] = {1, 2, 3, 4, 5, 6};
  rec.group[runs::kLengthCrew] = {2, 0.5f, 7, 1, 3, 0.25f};
  rec.group[runs::kSl] = {1, 2, 3, 1, 1, 1};
  rec.group[runs::kSt] = {1, 1, 1, 1, 1, 1};
  rec.group[runs::kCf] = {1, 1, 1, 1, 1, 1};
  rec.group[runs::kDy] = {9, 18, 27, 9, 9, 9};
  for (int g = runs::kVhl; g <= runs::kVfr; ++g) rec.group[g] = {1, 1, 1, 1, 1, static_cast<float>(g)};
  dir.put("k35r99.fm", force_file({rec}, 3));
  dir.put("n35r99.fm", force_file({rec}, 3));
  Deck deck;
  deck.speed_factor = 2;
  deck.density = 2;
  deck.scale = 4;
  deck.sl = {2, 3, 5, 0};
  deck.st = {1, 1, 1, 1};
  deck.cf = {1, 2, 3, 1};
  deck.dy = {1, 1, 1, 0};
  auto m = read_series(dir, deck);

  const std::map<int, float> common = {
      {1, 6},     {2, 10},    {3, 3},    {4, 1},    {5, -2},   {6, 1},     {7, 0.5f},  {8, 16},
      {9, 32},    {10, 48},   {11, 64},  {12, 80},  {13, 96},  {14, 8},    {15, 8},    {16, 0},
      {17, 7},    {18, 64},   {19, 12},  {20, 64},  {21, 128}, {22, 256},  {23, 384},  {24, 2560},
      {25, 1536}, {26, 1536}, {27, 576}, {28, 576}, {29, 576}, {30, 2304}, {31, 2304}, {32, 2304}};
  const praxon::Run k = m->run(Family::k, 100, 9);
  const praxon::Run n = m->run(Family::n, 100, 9);
  ASSERT_EQ(k.records(), 1);
  ASSERT_EQ(n.records(), 1);
  for (auto [a, v] : common) {
    EXPECT_EQ(k.v(a, 1), v) << "k array " << a;
    EXPECT_EQ(n.v(a, 1), v) << "n array " << a;
  }
  const float cf[6] = {16, 16, 16, 192, 128, 128};
  const float dy[6] = {16, 32, 48, 64, 64, 64};
  for (int j = 0; j < 6; ++j) {
    EXPECT_EQ(k.v(33 + j, 1), cf[j]) << "k cf " << j;
    EXPECT_EQ(k.v(39 + j, 1), dy[j]) << "k dy " << j;
    EXPECT_EQ(k.v(102 + j, 1), 0.0f) << "k spare " << j;
    EXPECT_EQ(n.v(33 + j, 1), dy[j]) << "n dy " << j;
    EXPECT_EQ(n.v(39 + j, 1), 0.0f) << "n spare " << j;
  }
  for (int g = 0; g < 6; ++g) {
    EXPECT_EQ(k.v(60 + 6 * g, 1), 16.0f);
    EXPECT_EQ(k.v(60 + 6 * g + 5, 1), 128.0f * static_cast<float>(runs::kVhl + g));
  }
}

// A drag-area group with S = 0 at speed 0 has ga = 0: it is stored as 0.
TEST(Stfmin, ZeroSpeedRecordWithUndividedDragAreasStoresZero) {
  e2e::Scratch dir("praxon-read");
  Record rec = filled(0, 4, 1);
  dir.put("r00a00.fm", force_file({rec, filled(2, 4, 1)}));
  Deck deck;
  deck.cf = {1, 1, 1, 0};
  deck.dy = {1, 1, 1, 0};
  auto m = read_series(dir, deck);
  const praxon::Run r = m->run(Family::r, 1, 1);
  for (int a = 33; a <= 95; a = (a == 44 ? 60 : a + 1)) {
    EXPECT_EQ(r.v(a, 1), 0.0f) << "array " << a;
    EXPECT_TRUE(std::isfinite(r.v(a, 2))) << "array " << a;
  }
  EXPECT_EQ(r.v(kDy, 2), rec.group[runs::kDy][0] / 2.0f);  // q = 0.5 x 2 x 2
}

// The header's icode sets the header's length; each record's own icode its
// lines: viscous groups for 3, 4, 103, 104 (else 0), a wl line (read and
// dropped) for 101..199.
TEST(Stfmin, RecordLayoutsFollowTheIcodes) {
  for (int header : {0, 3, 100, 101, 150, 199, 200}) {
    SCOPED_TRACE(header);
    e2e::Scratch dir("praxon-read");
    const std::vector<Record> recs = {filled(1, 0, 100), filled(2, 103, 200), filled(3, 150, 300),
                                      filled(4, 4, 400)};
    dir.put("r00a00.fm", force_file(recs, header));
    auto m = read_series(dir);
    const praxon::Run r = m->run(Family::r, 1, 1);
    ASSERT_EQ(r.records(), 4);
    for (int k = 1; k <= 4; ++k) {
      const Record& rec = recs[k - 1];
      EXPECT_EQ(r.v(kSpeed, k), rec.speed);
      EXPECT_EQ(r.v(kSl, k), rec.group[runs::kSl][0]);
      EXPECT_EQ(r.v(kCf + 5, k), rec.group[runs::kCf][5]);
      EXPECT_EQ(r.v(kDy, k), rec.group[runs::kDy][0]);
      const bool viscous = rec.icode == 103 || rec.icode == 4;
      EXPECT_EQ(r.v(kVhl, k), viscous ? rec.group[runs::kVhl][0] : 0.0f) << "record " << k;
      EXPECT_EQ(r.v(kVfr + 5, k), viscous ? rec.group[runs::kVfr][5] : 0.0f) << "record " << k;
      EXPECT_EQ(r.v(kSpare, k), 0.0f);
    }
  }
}

// The flags of r, k and ku start at 1 only for a negative viscous option and
// drop to 0 when their upright file is missing, empty of records, or holds a
// record without the viscous groups.
TEST(Stfmin, ViscousComponentFlags) {
  struct Case {
    const char* name;
    int visc;
    std::map<std::string, std::vector<int>> files;  // name -> record icodes
    std::array<int, 3> flags;                       // r, k, ku
  };
  const std::vector<Case> cases = {
      {"all viscous", -1, {{"r00a00.fm", {3, 104}}, {"k00a00.fm", {4}}, {"ku.fm", {4, 4}}}, {1, 1, 1}},
      {"ku's second record plain", -1, {{"r00a00.fm", {3}}, {"k00a00.fm", {4}}, {"ku.fm", {4, 0}}}, {1, 1, 0}},
      {"k upright missing, ku empty", -1, {{"r00a00.fm", {103}}, {"ku.fm", {}}}, {1, 0, 0}},
      {"only other runs plain",
       -1,
       {{"r00a00.fm", {3}}, {"r00r01.fm", {0}}, {"k05a00.fm", {0}}, {"k00a00.fm", {3}}, {"ku.fm", {4}}},
       {1, 1, 1}},
      {"viscous option 0", 0, {{"r00a00.fm", {3}}, {"k00a00.fm", {4}}, {"ku.fm", {4}}}, {0, 0, 0}},
      {"viscous option 2", 2, {{"r00a00.fm", {3}}, {"k00a00.fm", {4}}, {"ku.fm", {4}}}, {0, 0, 0}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    e2e::Scratch dir("praxon-read");
    for (const auto& [name, icodes] : tc.files) {
      std::vector<Record> recs;
      for (int icode : icodes) recs.push_back(record(static_cast<float>(recs.size()), icode));
      dir.put(name, force_file(recs));
    }
    Deck deck;
    deck.visc = tc.visc;
    auto m = read_series(dir, deck);
    EXPECT_EQ(m->ivcmps[1], tc.flags[0]);
    EXPECT_EQ(m->ivcmps[2], tc.flags[1]);
    EXPECT_EQ(m->ivcmps[3], tc.flags[2]);
  }
}

// A present file without records counts as present with no record; a file
// that does not open (missing, or a folder) as absent.
TEST(Stfmin, PresentWithoutRecordsAndUnopenableFiles) {
  e2e::Scratch dir("praxon-read");
  dir.put("k10r05.fm", force_file({}));
  std::filesystem::create_directory(dir / "w10r05.fm");
  dir.put("nu.fm", force_file({record(0.5f)}));
  auto m = read_series(dir);
  EXPECT_TRUE(m->present(Family::k, 6, 3));
  EXPECT_EQ(m->k.count(6, 3), 0);
  EXPECT_TRUE(m->flag(902));
  EXPECT_FALSE(m->flag(1));
  EXPECT_FALSE(m->present(Family::w, 6, 3));
  EXPECT_TRUE(m->present(Family::nu));
  EXPECT_FALSE(m->present(Family::ku));
  EXPECT_EQ(m->nu.count(), 1);
}

// The presence words of the flag block: k of case 100, heel 9 is word 1802,
// n of case 1, heel 1 word 2703, w of case 1, heel 1 word 1803.
TEST(Stfmin, PresenceWords) {
  e2e::Scratch dir("praxon-read");
  for (const char* name : {"k35r99.fm", "n00a00.fm", "w00a00.fm", "r35r99.fm"}) dir.put(name, force_file({}));
  auto m = read_series(dir);
  for (int word = 1; word <= 3604; ++word) {
    const bool set = word == 1 || word == 901 || word == 902 || word == 1802 || word == 1803 || word == 2703;
    EXPECT_EQ(m->flag(word), set) << "word " << word;
  }
}

// A run holds at most 51 records: one more ends the run with a message that
// names the file and the limit.
TEST(Stfmin, MoreRecordsThanARunHoldsEndTheRun) {
  e2e::Scratch dir("praxon-read");
  std::vector<Record> recs;
  for (int k = 0; k < kRecords; ++k) recs.push_back(record(static_cast<float>(k)));
  dir.put("w05a00.fm", force_file(recs));
  EXPECT_EQ(read_series(dir)->w.count(1, 2), kRecords);

  recs.push_back(record(99));
  dir.put("w05a00.fm", force_file(recs));
  try {
    read_series(dir);
    FAIL() << "no error";
  } catch (const rio::ReadError& e) {
    EXPECT_EQ(rio::program() + ": w05a00.fm holds more than 51 records, the most a run can hold", e.what());
  }
}

// A file that opens must hold a whole header and whole records; only the end
// of the file where a record line would begin ends it normally.
TEST(Stfmin, UnreadableFilesEndTheRun) {
  const std::string header = fixture::header_text(0);
  const std::string rec = fixture::record_text(filled(1, 0, 1));
  const size_t group_start = rec.find('\n') + 1;
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"header cut short", header.substr(0, header.find("title line 4"))},
      {"header icode unreadable", std::string(70, ' ') + "     1x3\n" + header.substr(header.find('\n') + 1)},
      {"record line alone", header + rec.substr(0, group_start)},
      {"record cut inside a group", header + rec.substr(0, rec.size() - 40)},
      {"record line unreadable", header + "       1.0      zero" + rec.substr(20)},
      {"group value unreadable",
       header + rec.substr(0, group_start) + " 1 2 three 4 5 6\n" + rec.substr(rec.find('\n', group_start) + 1)},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    e2e::Scratch dir("praxon-read");
    dir.put("ku.fm", tc.text);
    EXPECT_THROW(read_series(dir), rio::ReadError);
  }
}

// A blank line where a record line is expected is a record line of zeros;
// its group lines follow it.
TEST(Stfmin, BlankRecordLineReadsAsZeros) {
  e2e::Scratch dir("praxon-read");
  const std::string rec = fixture::record_text(filled(1, 0, 1));
  dir.put("ku.fm", fixture::header_text(0) + "\n" + rec.substr(rec.find('\n') + 1) + rec);
  auto m = read_series(dir);
  ASSERT_EQ(m->ku.count(), 2);
  EXPECT_EQ(m->ku.v(kSpeed, 1), 0.0f);
  EXPECT_EQ(m->ku.v(kSl, 1), 21.0f);
  EXPECT_EQ(m->ku.v(kSpeed, 2), 1.0f);
}

// Files are tried heel by heel, case by case, r, k, w, n, with ku and nu
// right after n00a00: the first bad file in that order is the one reported.
TEST(Stfmin, FilesAreTriedInSeriesOrder) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"r00r01.fm", "nu.fm"}, "nu.fm"},         {{"ku.fm", "n00a00.fm"}, "n00a00.fm"},
      {{"w00a00.fm", "k00a00.fm"}, "k00a00.fm"}, {{"r05a00.fm", "n00r99.fm"}, "n00r99.fm"},
      {{"w35r99.fm", "r35r99.fm"}, "r35r99.fm"},
  };
  for (const auto& [bad, first] : cases) {
    SCOPED_TRACE(first);
    e2e::Scratch dir("praxon-read");
    for (const std::string& name : bad) dir.put(name, "");
    try {
      read_series(dir);
      FAIL() << "no error";
    } catch (const rio::ReadError& e) {
      EXPECT_NE(std::string(e.what()).find(first), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace praxon
