/*
 * Tests the force-file reader (read_force_header, read_force_record) under the collect and praxon
 * policies, and the writer (write_force_header, write_force_record). Small builders produce file
 * text: header puts an icode in columns 71-78, record_line lays reals in ten-column fields, and
 * groups writes lines whose values g.k show which group line and slot each number came from. The
 * fixture writes each text to f.fm and opens a fresh rio::Reader on it. A test reads the header
 * first, then reads records until end_of_file, incomplete or a thrown rio::ReadError. Writer tests
 * compare whole outputs byte for byte and read them back.
 */
#include "force_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "collected_header.h"
#include "e2e.h"
#include "recio.h"

namespace {

using runs::ForceRead;
using runs::ForceRecord;
using runs::kCollectPolicy;
using runs::kPraxonPolicy;

// Right-justifies a text in n columns.
std::string col(const std::string& s, size_t n) { return std::string(n > s.size() ? n - s.size() : 0, ' ') + s; }

// A header of `lines` lines whose first line holds `icode` in columns 71-78;
// the other lines are text that no number read accepts.
std::string header(const std::string& icode, int lines) {
  // Seventy filler characters plus an 8-column right-justified icode place the icode in columns
  // 71-78.
  std::string h = std::string(70, 'h') + col(icode, 8) + "\n";
  // The loop starts at 1 because the first line is already built, so the header has exactly
  // `lines` lines.
  for (int k = 1; k < lines; ++k) h += "title line\n";
  return h;
}

// A record line: speed, heel, yaw, dkeel, drudr, sink, trim in ten columns
// each, then the icode in columns 71-78; without an icode the line ends
// after its last real.
std::string record_line(const std::vector<std::string>& reals, const std::string& icode) {
  std::string s;
  for (const auto& r : reals) s += col(r, 10);
  // Without an icode the line stops after its last real, so the reader must treat the missing
  // fields as 0.
  if (icode.empty()) return s + "\n";
  // Padding to 70 places the icode in columns 71-78 even when fewer than seven reals are given.
  s.resize(70, ' ');
  return s + col(icode, 8) + "\n";
}

// Group lines g1..gn: "g.1 g.2 ... g.6" for g = first..first+n-1.
std::string groups(int first, int n) {
  std::string s;
  for (int g = first; g < first + n; ++g) {
    // For example, groups(5, 1) gives " 5.1 5.2 5.3 5.4 5.5 5.6".
    for (int k = 1; k <= 6; ++k) s += " " + std::to_string(g) + "." + std::to_string(k);
    s += "\n";
  }
  return s;
}

class ForceFileTest : public ::testing::Test {
 protected:
  e2e::Scratch dir{"force-file"};
  std::unique_ptr<rio::Reader> open(const std::string& text) {
    dir.put("f.fm", text);
    // Every open makes a new reader on freshly written text, so loop cases never share read
    // position.
    auto r = std::make_unique<rio::Reader>((dir / "f.fm").string());
    EXPECT_TRUE(r->ok());
    return r;
  }
};

// Expected line counts: 3 and 4 give 13 lines, 101, 102 and 199 give 8, 103 and 104 give 14, and
// every other icode gives 7. A wrong count would make the reader take a title for the record line,
// or the reverse, and the speed check would fail.
TEST_F(ForceFileTest, HeaderLineCountFollowsItsIcode) {
  const struct {
    const char* icode;
    int lines;
  } cases[] = {{"", 7},    {"0", 7},   {"2", 7},   {"3", 13},   {"4", 13},   {"5", 7},  {"100", 7},
               {"101", 8}, {"199", 8}, {"200", 7}, {"103", 14}, {"104", 14}, {"-3", 7}, {"102", 8}};
  for (const auto& c : cases) {
    auto r = open(header(c.icode, c.lines) + record_line({"7."}, "") + groups(1, 6));
    runs::read_force_header(*r, kPraxonPolicy);
    ForceRecord rec;
    ASSERT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::record) << c.icode;
    EXPECT_EQ(rec.speed, 7.0f) << c.icode;
    // Running out of lines exactly at a record boundary is end_of_file, not an error.
    EXPECT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::end_of_file) << c.icode;
  }
}

// Under collect, an icode of 0, or a line that stops before column 71, is reported as 2; praxon
// reports 0. Text after column 78 is ignored.
TEST_F(ForceFileTest, HeaderIcodeAndPolicies) {
  // The icode columns 71-78; a line that ends before them reads as 0.
  const struct {
    std::string first;
    int collect, praxon;
  } cases[] = {{std::string(70, 'h') + "     103", 103, 103},
               {std::string(70, 'h') + "       0", 2, 0},
               {std::string(70, 'h'), 2, 0},
               {"short title", 2, 0},
               {std::string(70, 'h') + "       4trailing text", 4, 4}};
  for (const auto& c : cases) {
    for (auto [policy, want] : {std::pair{kCollectPolicy, c.collect}, std::pair{kPraxonPolicy, c.praxon}}) {
      // The first line of header("", 14) is 79 bytes, so substr(79) leaves 13 title lines. That
      // makes 14 lines in all, enough for the largest count (103).
      auto r = open(c.first + "\n" + header("", 14).substr(79));
      EXPECT_EQ(runs::read_force_header(*r, policy), want) << c.first;
    }
  }
}

// eof marks cases that run out of lines. An unreadable icode fails as a bad number instead.
TEST_F(ForceFileTest, BrokenHeaderEndsTheRun) {
  const struct {
    std::string text;
    bool eof;
  } cases[] = {{"", true},                                                     // empty file
               {header("103", 13), true},                                      // one line short
               {header("", 3), true},                                          //
               {std::string(70, ' ') + "   abc  \n" + header("", 6), false}};  // bad icode
  for (const auto& c : cases) {
    for (auto policy : {kCollectPolicy, kPraxonPolicy}) {
      auto r = open(c.text);
      try {
        runs::read_force_header(*r, policy);
        ADD_FAILURE() << "no error for \"" << c.text << "\"";
      } catch (const rio::ReadError& e) {
        EXPECT_EQ(e.end_of_input(), c.eof) << e.what();
      }
    }
  }
}

// A header with no records is valid: the first record read gives end_of_file.
TEST_F(ForceFileTest, HeaderWithoutRecords) {
  for (auto policy : {kCollectPolicy, kPraxonPolicy}) {
    auto r = open(header("3", 13));
    EXPECT_EQ(runs::read_force_header(*r, policy), 3);
    ForceRecord rec;
    EXPECT_EQ(runs::read_force_record(*r, policy, rec), ForceRead::end_of_file);
  }
}

TEST_F(ForceFileTest, RecordsCarryTheirOwnOptionalLines) {
  // A header icode of 0 has 7 lines even though the records carry 3 and 150.
  std::string text = header("0", 7);
  // "1e1" reads as 10 and "-.01" as -0.01 in the ten-column fields.
  text += record_line({"1.5", "10", "-2.", "1e1", "0.25", "-.01", "3."}, "3");
  text += groups(1, 4) + groups(5, 6) + groups(11, 2);
  text += record_line({"2.5"}, "150");
  text += groups(1, 4) + groups(11, 3);
  text += record_line({"3.5", "1", "2", "3"}, "");  // ends after column 40
  text += groups(1, 6);
  auto r = open(text);
  ASSERT_EQ(runs::read_force_header(*r, kPraxonPolicy), 0);

  ForceRecord rec;
  ASSERT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::record);
  EXPECT_EQ(rec.speed, 1.5f);
  EXPECT_EQ(rec.heel, 10.0f);
  EXPECT_EQ(rec.yaw, -2.0f);
  EXPECT_EQ(rec.dkeel, 10.0f);
  EXPECT_EQ(rec.drudr, 0.25f);
  EXPECT_EQ(rec.sink, -0.01f);
  EXPECT_EQ(rec.trim, 3.0f);
  EXPECT_EQ(rec.icode, 3);
  EXPECT_EQ(rec.group[runs::kWetted][0], 1.1f);
  EXPECT_EQ(rec.group[runs::kSt][5], 4.6f);
  EXPECT_EQ(rec.group[runs::kVhl][0], 5.1f);
  EXPECT_EQ(rec.group[runs::kVfr][5], 10.6f);
  EXPECT_EQ(rec.group[runs::kCf][2], 11.3f);
  EXPECT_EQ(rec.group[runs::kDy][5], 12.6f);
  EXPECT_EQ(rec.group[runs::kWl][0], 0.0f);

  ASSERT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::record);
  EXPECT_EQ(rec.speed, 2.5f);
  // This record line held only a speed, so trim reads as 0.
  EXPECT_EQ(rec.trim, 0.0f);
  EXPECT_EQ(rec.icode, 150);
  EXPECT_EQ(rec.group[runs::kVhl][0], 0.0f);  // absent groups hold 0
  EXPECT_EQ(rec.group[runs::kCf][0], 11.1f);
  EXPECT_EQ(rec.group[runs::kWl][5], 13.6f);

  ASSERT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::record);
  // The line ended after column 40, so dkeel (the fourth field) is read, while drudr, sink and the
  // icode read as 0.
  EXPECT_EQ(rec.dkeel, 3.0f);
  EXPECT_EQ(rec.drudr, 0.0f);
  EXPECT_EQ(rec.sink, 0.0f);
  EXPECT_EQ(rec.icode, 0);
  EXPECT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::end_of_file);
}

// A group's six numbers are read across lines until six are found. The rest of the line that
// completes the group is dropped, so the next group starts on a fresh line.
TEST_F(ForceFileTest, GroupRunsOverLinesAndIgnoresTheRest) {
  std::string text = header("", 7) + record_line({"1."}, "2");
  // The comma in "4,5" separates values; 6 completes the group, and 7, 8 and "ignored" are
  // skipped.
  text += "1 2 3\n 4,5\n6 7 8 ignored\n";  // wetted area over three lines
  text += "11 12 13 14 15 16 17\n";        // a seventh number is ignored
  text += groups(3, 4);
  auto r = open(text);
  runs::read_force_header(*r, kPraxonPolicy);
  ForceRecord rec;
  ASSERT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::record);
  const float wetted[6] = {1, 2, 3, 4, 5, 6};
  const float crew[6] = {11, 12, 13, 14, 15, 16};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(rec.group[runs::kWetted][k], wetted[k]);
    EXPECT_EQ(rec.group[runs::kLengthCrew][k], crew[k]);
  }
  EXPECT_EQ(rec.group[runs::kSl][0], 3.1f);
  EXPECT_EQ(rec.group[runs::kDy][5], 6.6f);
  EXPECT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::end_of_file);
}

TEST_F(ForceFileTest, RecordIcodeZeroPerPolicy) {
  const std::string text = header("0", 7) + record_line({"1."}, "0") + groups(1, 6);
  // Both policies read six group lines for icode 0; only the reported icode differs.
  for (auto [policy, want] : {std::pair{kCollectPolicy, 2}, std::pair{kPraxonPolicy, 0}}) {
    auto r = open(text);
    runs::read_force_header(*r, policy);
    ForceRecord rec;
    ASSERT_EQ(runs::read_force_record(*r, policy, rec), ForceRead::record);
    EXPECT_EQ(rec.icode, want);
  }
}

TEST_F(ForceFileTest, IncompleteLastRecordPerPolicy) {
  // The second record ends inside its dy group; a blank line at the end is
  // the same case (a record line of zeros whose groups are missing).
  for (const std::string& tail : {record_line({"2."}, "3") + groups(1, 11) + " 1 2 3\n", std::string("\n")}) {
    const std::string text = header("", 7) + record_line({"1."}, "") + groups(1, 6) + tail;
    {
      auto r = open(text);
      runs::read_force_header(*r, kCollectPolicy);
      ForceRecord rec;
      ASSERT_EQ(runs::read_force_record(*r, kCollectPolicy, rec), ForceRead::record);
      // rec is left holding the previous complete record, which collect then writes.
      EXPECT_EQ(runs::read_force_record(*r, kCollectPolicy, rec), ForceRead::incomplete);
      EXPECT_EQ(rec.speed, 1.0f);  // the complete record stands
      // The blank icode of the first record is reported as 2 under collect.
      EXPECT_EQ(rec.icode, 2);
    }
    {
      auto r = open(text);
      runs::read_force_header(*r, kPraxonPolicy);
      ForceRecord rec;
      ASSERT_EQ(runs::read_force_record(*r, kPraxonPolicy, rec), ForceRead::record);
      try {
        // Praxon treats the same cut as an end-of-input error.
        runs::read_force_record(*r, kPraxonPolicy, rec);
        ADD_FAILURE() << "incomplete record accepted";
      } catch (const rio::ReadError& e) {
        EXPECT_TRUE(e.end_of_input()) << e.what();
      }
    }
  }
}

TEST_F(ForceFileTest, UnreadableNumberEndsTheRunUnderBothPolicies) {
  // The three texts hold a non-number real, a non-integer icode, and a word inside a group. Each
  // must raise a non-eof error.
  const std::string texts[] = {
      header("", 7) + record_line({"1.", "x"}, "") + groups(1, 6),
      header("", 7) + record_line({"1."}, "2.5") + groups(1, 6),
      header("", 7) + record_line({"1."}, "") + groups(1, 3) + "1 2 3 four 5 6\n" + groups(5, 2),
  };
  for (const auto& text : texts) {
    for (auto policy : {kCollectPolicy, kPraxonPolicy}) {
      auto r = open(text);
      runs::read_force_header(*r, policy);
      ForceRecord rec;
      try {
        runs::read_force_record(*r, policy, rec);
        ADD_FAILURE() << "no error for\n" << text;
      } catch (const rio::ReadError& e) {
        EXPECT_FALSE(e.end_of_input()) << e.what();
      }
    }
  }
}

// ------------------------------------------------------------------ writer --

std::string written(int header_icode, const std::vector<ForceRecord>& recs) {
  std::string s;
  {
    rio::Writer w(&s);
    runs::write_force_header(w, header_icode);
    for (const auto& r : recs) runs::write_force_record(w, r);
  }
  return s;
}

ForceRecord sample(int icode) {
  ForceRecord r;
  r.speed = 1.5f;
  r.heel = 10.0f;
  r.yaw = -2.25f;
  r.dkeel = 0.0f;
  r.drudr = 3.0f;
  r.sink = -0.0123f;
  r.trim = 0.125f;
  r.icode = icode;
  for (int g = 0; g < runs::kForceGroups; ++g)
    for (int k = 0; k < 6; ++k) r.group[g][k] = static_cast<float>(g + 1) + 0.125f * static_cast<float>(k);
  return r;
}

TEST(ForceFileWriter, CollectedLayout) {
  // For icode 0, written as 2, there are six group lines: the four fixed groups, then cf (value
  // 11) and dy (value 12).
  const std::string rec0 =
      "   1.50000  10.00000  -2.25000   0.00000   3.00000  -0.01230   0.12500       2\n"
      "  0.10000E+01  0.11250E+01  0.12500E+01  0.13750E+01  0.15000E+01  0.16250E+01\n"
      "  0.20000E+01  0.21250E+01  0.22500E+01  0.23750E+01  0.25000E+01  0.26250E+01\n"
      "  0.30000E+01  0.31250E+01  0.32500E+01  0.33750E+01  0.35000E+01  0.36250E+01\n"
      "  0.40000E+01  0.41250E+01  0.42500E+01  0.43750E+01  0.45000E+01  0.46250E+01\n"
      "  0.11000E+02  0.11125E+02  0.11250E+02  0.11375E+02  0.11500E+02  0.11625E+02\n"
      "  0.12000E+02  0.12125E+02  0.12250E+02  0.12375E+02  0.12500E+02  0.12625E+02\n";
  const std::string rec4_viscous =
      "  0.50000E+01  0.51250E+01  0.52500E+01  0.53750E+01  0.55000E+01  0.56250E+01\n"
      "  0.60000E+01  0.61250E+01  0.62500E+01  0.63750E+01  0.65000E+01  0.66250E+01\n"
      "  0.70000E+01  0.71250E+01  0.72500E+01  0.73750E+01  0.75000E+01  0.76250E+01\n"
      "  0.80000E+01  0.81250E+01  0.82500E+01  0.83750E+01  0.85000E+01  0.86250E+01\n"
      "  0.90000E+01  0.91250E+01  0.92500E+01  0.93750E+01  0.95000E+01  0.96250E+01\n"
      "  0.10000E+02  0.10125E+02  0.10250E+02  0.10375E+02  0.10500E+02  0.10625E+02\n";
  const std::string wl = "  0.13000E+02  0.13125E+02  0.13250E+02  0.13375E+02  0.13500E+02  0.13625E+02\n";
  // That is 78 columns plus the newline.
  const size_t line = 79;  // bytes of a record line and of a group line
  // first4 is the four fixed-group lines after the record line; cfdy is the final cf and dy lines.
  const std::string first4 = rec0.substr(line, 4 * line);
  const std::string cfdy = rec0.substr(5 * line);

  // The header follows the icode it is given; every record its own.
  const std::string rec103 = "   1.50000  10.00000  -2.25000   0.00000   3.00000  -0.01230   0.12500     103\n" +
                             first4 + rec4_viscous + cfdy + wl;
  EXPECT_EQ(written(103, {sample(103), sample(0)}), kCollectedHeader103 + rec103 + rec0);

  // An icode of 0 is written as 2, in the header as in the record line.
  const std::string head0 = "     speed      heel       yaw     dkeel     drudr      sink      trim       2\n" +
                            kCollectedHeader103.substr(79, 4 * 79) + kCollectedHeader103.substr(11 * 79, 2 * 79);
  EXPECT_EQ(written(0, {sample(0)}), head0 + rec0);
}

// The sink field is columns 51-60. Values that do not fit five decimals lose decimals, and then
// switch to exponent form, always filling exactly ten columns. For example, -1000.0 would need 11
// columns at five decimals, so it becomes -1000.0000.
TEST(ForceFileWriter, ValueTooWideForItsFieldKeepsTenReadableColumns) {
  const struct {
    float v;
    const char* field;
  } cases[] = {
      {1.5f, "   1.50000"},       {-999.5f, "-999.50000"},     {9999.99f, "9999.99023"},
      {-1000.0f, "-1000.0000"},   {10000.0f, "10000.0000"},    {123456.7f, "123456.703"},
      {-123456.7f, "-123456.70"}, {99999999.0f, "100000000."}, {-1.0e8f, "-1.000E+08"},
      {1.0e9f, " 1.000E+09"},     {-3.4e38f, "-3.400E+38"},    {-0.0000049f, "  -0.00000"},
  };
  e2e::Scratch dir("force-wide");
  for (const auto& c : cases) {
    ForceRecord rec = sample(2);
    rec.sink = c.v;
    const std::string text = written(2, {rec});
    // The icode-2 header is 7 lines of 79 bytes, so the record line starts at byte 553.
    const std::string recline = text.substr(7 * 79, 79);
    EXPECT_EQ(recline.substr(50, 10), c.field) << c.v;
    // Only the wide value changes; the other fields stay as they were.
    EXPECT_EQ(recline.substr(0, 50), "   1.50000  10.00000  -2.25000   0.00000   3.00000") << c.v;
    EXPECT_EQ(recline.substr(60), "   0.12500       2\n") << c.v;

    // Read back through the record line's f10.0 fields.
    dir.put("w.fm", text);
    rio::Reader r((dir / "w.fm").string());
    runs::read_force_header(r, kCollectPolicy);
    ForceRecord back;
    ASSERT_EQ(runs::read_force_record(r, kCollectPolicy, back), ForceRead::record) << c.v;
    // The 1e-3 relative tolerance covers the digits dropped by the wide forms, such as -1.000E+08;
    // the 1e-5 term covers values near zero.
    EXPECT_NEAR(back.sink, c.v, std::abs(c.v) * 1e-3f + 1e-5f) << c.v;
    // trim is read after the wide field, so it shows that the column boundaries did not shift.
    EXPECT_EQ(back.trim, 0.125f);
  }
}

}  // namespace
