#include "recio.h"

#include <gtest/gtest.h>

#include "reask.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

namespace {

std::string tmpfile_with(const std::string& name, const std::string& content) {
  auto p = std::filesystem::temp_directory_path() / ("recio_test_" + name);
  std::ofstream(p, std::ios::binary) << content;
  return p.string();
}

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Records whose gfortran output is known.
TEST(RecioWrite, FieldsAsGfortranWritesThem) {
  using rio::Format;
  using rio::format;
  EXPECT_EQ(format(Format("(a,10x)"), "ab"), "ab\n");  // trailing X writes nothing
  EXPECT_EQ(format(Format("(a,10x,a)"), "ab", ""), "ab          \n");
  EXPECT_EQ(format(Format("(2i5,10x,a)"), 3, 4, ""), "    3    4          \n");
  EXPECT_EQ(format(Format("(a,$)"), "pr"), "pr");
  EXPECT_EQ(format(Format("(a,/,a)"), "x"), "x\n\n");
  EXPECT_EQ(format(Format("(f10.5,f5.2,f4.2,f3.2,f10.5)"), 0.5f, 0.5f, 0.5f, 0.5f, -0.000001f),
            "   0.50000 0.500.50.50  -0.00000\n");
  EXPECT_EQ(format(Format("(f10.5)"), -0.0f), "  -0.00000\n");
  EXPECT_EQ(format(Format("(e16.8,1pe16.8,e13.5)"), -0.0f, -0.0f, 0.0f),
            " -0.00000000E+00 -0.00000000E+00  0.00000E+00\n");
  EXPECT_EQ(format(Format("(4f5.2)"), 0.125f, 0.375f, 0.625f, 2.5e-3f), " 0.12 0.38 0.62 0.00\n");
  EXPECT_EQ(format(Format("(3f4.0)"), 0.5f, 1.5f, 2.5f), "  0.  2.  2.\n");
  EXPECT_EQ(format(Format("(3f10.3)"), kInf, -kInf, kNaN), "  Infinity -Infinity       NaN\n");
  EXPECT_EQ(format(Format("(3f3.1)"), kInf, -kInf, kNaN), "Inf***NaN\n");
  EXPECT_EQ(format(Format("(3f8.1)"), kInf, -kInf, kNaN), "Infinity    -Inf     NaN\n");
  EXPECT_EQ(format(Format("(3f2.1)"), kInf, -kInf, kNaN), "******\n");
  EXPECT_EQ(format(Format("(1p,f10.3,e12.4)"), 1.5f, 1.5f), "    15.000  1.5000E+00\n");
  EXPECT_EQ(format(Format("(i3,i3)"), 1000, -100), "******\n");
  EXPECT_EQ(format(Format("(f5.1)"), 1234.5f), "*****\n");
  EXPECT_EQ(format(Format("(e16.8)"), 1.0e-40f), "  0.99999461E-40\n");
  EXPECT_EQ(format(Format("(1pe16.8)"), 1.0e-40f), "  9.99994610E-41\n");
  EXPECT_EQ(format(Format("(a3,a8)"), "abcdef", "xy"), "abc      xy\n");
  EXPECT_EQ(format(Format("(1x,2(a,i2))"), "a", 1, "b", 2, "c", 3), " a 1b 2\nc 3\n");
  EXPECT_EQ(format(Format("(2i3)"), 1, 2, 3, 4, 5), "  1  2\n  3  4\n  5\n");
  EXPECT_EQ(format(Format("(e9.3,e8.3,e8.3)"), 1.0f, 1.0f, -1.0f), "0.100E+01.100E+01********\n");
  EXPECT_EQ(format(Format("(f3.0,i5,f10.5,e10.3)"), -0.4f, 0, 123456.7f, 9.9996f),
            "-0.    0********** 0.100E+02\n");
  EXPECT_EQ(format(Format("(1p3e16.8)"), 1.0f, -2.5f, 3.0e10f),
            "  1.00000000E+00 -2.50000000E+00  3.00000010E+10\n");
  EXPECT_EQ(format(Format("(a,/,a,2i5,a,2i5)"), " e:", " n=", 4, 3, " s= ", 3, 4),
            " e:\n n=    4    3 s=     3    4\n");
  EXPECT_EQ(format(Format("(1x,a,//,1x,a)"), "a", "b"), " a\n\n b\n");
  // a negative scale factor may leave fewer decimals than the field shows
  EXPECT_EQ(format(Format("(-2pf10.1,-2pf10.0,-3pf10.1,-1pf10.2)"), 123.4f, 123.4f, -9.96f, 0.05f),
            "       1.2        1.      -0.0      0.01\n");
}

// The digits of E fields are those of the exact value rounded to nearest,
// ties to even, as std::to_chars gives them; checked for 1 to 9 digits on a
// spread of bit patterns and on values next to powers of ten and on ties.
TEST(RecioWrite, EFieldDigitsAreCorrectlyRounded) {
  std::vector<float> values;
  for (uint32_t b = 1; b < 0x7f800000u; b += 65521) values.push_back(std::bit_cast<float>(b));
  for (int k = -45; k <= 38; ++k) {
    float p = std::strtof(("1e" + std::to_string(k)).c_str(), nullptr);
    values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, kInf)});
  }
  for (float v : {0.5f, 2.5f, 3.5f, 1.25f, 1.375f, 16777216.0f, 9.5f, 99999995.0f, 999999940.0f, 3.4028235e38f,
                  1.0e-45f, 1.1754942e-38f})
    values.push_back(v);
  std::vector<rio::Format> formats;
  for (int d = 0; d <= 8; ++d) formats.emplace_back("(1pe24." + std::to_string(d) + ")");
  int bad = 0;
  for (float v : values)
    for (int d = 0; d <= 8 && bad < 10; ++d) {
      char buf[64];
      char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, d).ptr;
      std::string want;
      for (char* p = buf; p < end; ++p) {
        if (*p == 'e' && d == 0) want += '.';
        want += *p == 'e' ? 'E' : *p;
      }
      want = std::string(24 - want.size(), ' ') + want + "\n";
      std::string got = rio::format(formats[static_cast<size_t>(d)], v);
      if (got != want) {
        ++bad;
        ADD_FAILURE() << std::hexfloat << v << " with " << d << " decimals: " << got << " instead of " << want;
      }
    }
}

TEST(RecioWrite, BadFormatsAreProgrammingErrors) {
  EXPECT_THROW(rio::Format("2i5"), std::logic_error);
  EXPECT_THROW(rio::Format("(2q5)"), std::logic_error);
  EXPECT_THROW(rio::Format("(f10)"), std::logic_error);
  EXPECT_THROW(rio::format(rio::Format("(i5)"), 1.0f), std::logic_error);
  EXPECT_THROW(rio::format(rio::Format("(10x)"), 1), std::logic_error);
}

TEST(RecioWrite, FileWriterCreatesAndReportsFailure) {
  std::string p = tmpfile_with("w.txt", "old content that is replaced\n");
  {
    rio::Writer w(p);
    ASSERT_TRUE(w.ok());
    w.write(rio::Format("(2i5,10x,a)"), 2, 3, "title");
    w.line("plain");
    EXPECT_TRUE(w.close());
  }
  std::ifstream f(p);
  std::string all((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(all, "    2    3          title\nplain\n");
  rio::Writer bad("/nonexistent-dir/x.txt");
  EXPECT_FALSE(bad.ok());
  EXPECT_NE(bad.open_status(), 0);
}

// A file never receives a real that is not finite: the statement that
// would write one ends the run naming the file and the record; the records
// before it are kept and nothing after it is written.  Standard output and
// texts in memory show such values.
TEST(RecioWrite, FileRefusesValuesThatAreNotFinite) {
  const rio::Format row("(2f8.2)"), two("(a,/,f8.2,a)");
  struct Case {
    const char* name;
    std::function<void(rio::Writer&)> bad;
    const char* kept;  // the file's text after the refusal
    int record;
  };
  const Case cases[] = {
      {"F edit", [&](rio::Writer& w) { w.write(row, 1.0f, kNaN); }, "title\n", 2},
      {"after a slash", [&](rio::Writer& w) { w.write(two, "head", -kInf, "tail"); }, "title\nhead\n", 3},
      {"fitted", [&](rio::Writer& w) { w.write(row, rio::fitted(kInf, rio::Fit::wider), 1.0f); }, "title\n", 2},
      {"own text", [&](rio::Writer& w) { w.require_finite(kNaN); }, "title\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string p = tmpfile_with("nonfinite.txt", "");
    rio::Writer w(p);
    w.line("title");
    try {
      c.bad(w);
      ADD_FAILURE() << "no refusal";
    } catch (const rio::ReadError& e) {
      EXPECT_EQ(std::string(e.what()), rio::program() + ": " + p + ", record " + std::to_string(c.record) +
                                           ": a computed value is not a finite number");
      EXPECT_FALSE(e.can_ask_again());
      EXPECT_FALSE(e.end_of_input());
    }
    w.line("after");  // the run is ending: nothing more goes in
    w.close();
    std::ifstream f(p);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(f)), {}), c.kept);
  }
  EXPECT_EQ(rio::format(row, kNaN, 1.0f), "     NaN    1.00\n");
  testing::internal::CaptureStdout();
  rio::out().write(row, -kInf, 2.0f);
  rio::out().require_finite(kNaN);
  rio::flush_all();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "    -Inf    2.00\n");
}

// ---------------------------------------------------------------- input --

TEST(RecioRead, FixedColumns) {
  std::string p = tmpfile_with("fixed.txt",
                               "    3    4    7     a title\n"
                               "   12\n"
                               "  1.5     123 1.0e2 -2.5+1\r\n"
                               "5,7\n");
  rio::Reader r(p);
  ASSERT_TRUE(r.ok());
  int i = -1, j = -1, k = -1;
  std::string t;
  r.read(rio::Format("(2i5,i5,5x,a)"), i, j, k, rio::text(t, 10));
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 4);
  EXPECT_EQ(k, 7);
  EXPECT_EQ(t, "a title   ");
  // a short record is padded with blanks: the missing field reads as 0
  r.read(rio::Format("(2i5)"), i, j);
  EXPECT_EQ(i, 12);
  EXPECT_EQ(j, 0);
  float a, b, c, d;
  r.read(rio::Format("(f5.1,f8.2,f6.0,f7.0)"), a, b, c, d);
  EXPECT_FLOAT_EQ(a, 1.5f);
  EXPECT_FLOAT_EQ(b, 1.23f);  // no decimal point: the last two digits are decimals
  EXPECT_FLOAT_EQ(c, 100.0f);
  EXPECT_FLOAT_EQ(d, -25.0f);          // exponent written with its sign only
  r.read(rio::Format("(2i5)"), i, j);  // a comma ends a numeric field early
  EXPECT_EQ(i, 5);
  EXPECT_EQ(j, 7);
  EXPECT_TRUE(r.at_end());
  EXPECT_THROW(r.read(rio::Format("(i5)"), i), rio::ReadError);
}

TEST(RecioRead, TextFieldsTakeTheirDeclaredLength) {
  std::string p = tmpfile_with("text.txt", "abcdefgh\nxy\n");
  rio::Reader r(p);
  std::string s;
  r.read(rio::Format("(a4)"), rio::text(s, 2));  // field wider than the text: rightmost part
  EXPECT_EQ(s, "cd");
  r.read(rio::Format("(a)"), rio::text(s, 5));
  EXPECT_EQ(s, "xy   ");
}

TEST(RecioRead, BadFixedFieldsAreReported) {
  std::string p = tmpfile_with("badfixed.txt", "  1.5\n abc \n 12x \n");
  rio::Reader r(p);
  int i;
  try {
    r.read(rio::Format("(i5)"), i);
    FAIL();
  } catch (const rio::ReadError& e) {
    EXPECT_FALSE(e.end_of_input());
    EXPECT_NE(std::string(e.what()).find("record 1"), std::string::npos);
  }
  float v = -7.0f;
  EXPECT_THROW(r.read(rio::Format("(f5.0)"), v), rio::ReadError);
  EXPECT_THROW(r.read(rio::Format("(f5.0)"), v), rio::ReadError);
  EXPECT_EQ(v, -7.0f);  // a bad field leaves the target as it was
}

struct ListCase {
  const char* text;
  std::vector<float> expect;  // NaN where the value must stay unchanged (-7 set before)
};

TEST(RecioRead, FreeFormatReals) {
  const ListCase cases[] = {
      {"1 2 3\n", {1, 2, 3}},
      {"1,2,,4\n", {1, 2, -7, 4}},
      {",2\n", {-7, 2}},
      {"1\n\n  2\n3 4 5\n", {1, 2, 3}},
      {"3*1.5 2\n", {1.5f, 1.5f, 1.5f, 2}},
      {"2* 9\n", {-7, -7, 9}},
      {"1.0d2 1.5e-1 -.5 7. 1.0+2 2E1\n", {100, 0.15f, -0.5f, 7, 100, 20}},
      {"1 2 / 3\n", {1, 2, -7, -7}},
      {"1,\n,2\n", {1, -7}},  // a comma after a comma and a record end is a null value
      {"1\n,\n3\n", {1, 3}},  // after a value, record end and comma are one separator
      {"1\t2\n", {1, 2}},
      {"1 ,  \n 2 3*\n", {1, 2, -7, -7, -7}},  // after a comma, a record end separates nothing
      {"1 2*3 4\n", {1, 3, 3, 4}},
      {"1\r2 \r\r\n3\r\n", {1, 2, 3}},  // a carriage return separates like a blank
  };
  for (const auto& c : cases) {
    std::string p = tmpfile_with("list.txt", c.text);
    rio::Reader r(p);
    std::vector<float> v(c.expect.size(), -7.0f);
    rio::ListRead lr(r);
    for (auto& x : v) lr >> x;
    lr.end();
    for (size_t k = 0; k < v.size(); ++k)
      EXPECT_FLOAT_EQ(v[k], c.expect[k]) << "input \"" << c.text << "\" item " << k + 1;
  }
}

// Free-format reals are the nearest float to the decimal value, ties to even
// (std::from_chars is the reference): the tokens lie on and next to the
// points halfway between neighbouring floats, in 9 to 20 digits, across the
// range and at its ends.
TEST(RecioRead, FreeFormatRealsAreCorrectlyRounded) {
  // (Tokens that round beyond the largest real are refused: see
  // NotFiniteRealsAreRefused.)
  std::vector<std::string> tokens = {"3.4028235e38",
                                     "3.4028235677973366e38",
                                     "1.17549435e-38",
                                     "1.1754942e-38",
                                     "7.0064923e-46",
                                     "16777217",
                                     "16777217.000000001",
                                     "9007199254740993",
                                     "1e22",
                                     "1e23",
                                     "1.5e-22",
                                     "1.5e-23",
                                     "12345678901234567890",
                                     "1234567890123456789"};
  for (uint32_t b = 0x00800000u; b < 0x7f000000u; b += 99991) {
    double lo = std::bit_cast<float>(b), hi = std::bit_cast<float>(b + 1);
    double mid = lo + (hi - lo) / 2;  // exact in double
    char buf[64];
    for (int prec : {8, 14, 15, 16, 18, 19}) {
      char* e = std::to_chars(buf, buf + sizeof buf, mid, std::chars_format::scientific, prec).ptr;
      tokens.emplace_back(buf, e);
    }
    char* e = std::to_chars(buf, buf + sizeof buf, lo, std::chars_format::fixed, 12).ptr;
    tokens.emplace_back(buf, e);
  }
  std::string text;
  for (size_t k = 0; k < tokens.size(); ++k) text += (k % 2 ? "-" : "") + tokens[k] + (k % 3 ? " " : ",\n");
  rio::Reader r(tmpfile_with("rounding.txt", text));
  std::vector<float> got(tokens.size());
  r.list(std::span<float>(got));
  int bad = 0;
  for (size_t k = 0; k < tokens.size() && bad < 10; ++k) {
    float want = 0;
    const std::string& t = tokens[k];
    auto res = std::from_chars(t.data(), t.data() + t.size(), want);
    if (res.ec == std::errc::result_out_of_range) want = std::strtof(t.c_str(), nullptr);
    if (k % 2) want = -want;
    if (std::bit_cast<uint32_t>(got[k]) != std::bit_cast<uint32_t>(want)) {
      ++bad;
      ADD_FAILURE() << t << " read as " << std::hexfloat << got[k] << " instead of " << want;
    }
  }
}

TEST(RecioRead, FreeFormatStartsEachReadOnANewRecord) {
  std::string p = tmpfile_with("list2.txt", "1 2 3\n4 5\n6\n");
  rio::Reader r(p);
  int a, b, c;
  r.list(a);
  r.list(b, c);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(c, 5);
  r.list(a);
  EXPECT_EQ(a, 6);
  EXPECT_TRUE(r.at_end());
}

TEST(RecioRead, FreeFormatErrors) {
  struct Bad {
    const char* text;
    bool real;
    bool eof;
  };
  const Bad cases[] = {
      {"1.5\n", false, false},  // a real where an integer is read
      {"1e3\n", false, false},         {"abc\n", true, false}, {"1.5x\n", true, false},
      {"1.5e5x\n", true, false},       {"1+\n", true, false},  {"1.2.3\n", true, false},
      {"0*3\n", true, false},          {"", true, true},       {"\n\n", false, true},
      {"99999999999\n", false, false},
  };
  for (const auto& c : cases) {
    std::string p = tmpfile_with("listbad.txt", c.text);
    rio::Reader r(p);
    // A failed read leaves its target as it was (a program that asks again
    // keeps its previous value).
    float fv = -7.0f;
    int iv = -7;
    try {
      if (c.real) {
        r.list(fv);
      } else {
        r.list(iv);
      }
      ADD_FAILURE() << "no error for \"" << c.text << "\"";
    } catch (const rio::ReadError& e) {
      EXPECT_EQ(e.end_of_input(), c.eof) << c.text;
    }
    EXPECT_EQ(fv, -7.0f) << c.text;
    EXPECT_EQ(iv, -7) << c.text;
  }
}

// NaN, the infinities and values that round beyond the largest real are not
// values, in free-format and fixed-column reads alike (gfortran takes them);
// the failure names the record and the text, and leaves the target as it was.
TEST(RecioRead, NotFiniteRealsAreRefused) {
  const char* const refused[] = {"Inf",     "-infinity", "NaN",    "nan(0x1)",       "+INF", "1e39",
                                 "0.1E+40", "-1d40",     "1.0q39", "3.40282357E+38", "2*nan"};
  for (const char* t : refused) {
    SCOPED_TRACE(t);
    rio::Reader r(rio::in_memory, std::string("1.5\n") + t + " 2\n", "in.txt");
    float a = -7.0f, b = -7.0f;
    r.list(a);
    try {
      r.list(a, b);
      ADD_FAILURE() << "read as " << a << " " << b;
    } catch (const rio::ReadError& e) {
      EXPECT_EQ(std::string(e.what()), rio::program() +
                                           ": in.txt, record 2: a value that is not a finite number, \"" +
                                           (t[1] == '*' ? "nan" : t) + "\", for item 1 of a free-format read");
      EXPECT_TRUE(e.can_ask_again());
    }
    EXPECT_EQ(a, 1.5f);
    rio::Reader f(rio::in_memory, std::string("  ") + t + "\n", "fixed.txt");
    EXPECT_THROW(f.read(rio::Format("(f16.0)"), a), rio::ReadError);
    EXPECT_EQ(a, 1.5f);
  }
  // The ends of the range, and below it: the largest real, the value that
  // still rounds to it, and a value too small for a real (zero).
  rio::Reader r(rio::in_memory, "3.4028235e38 -3.4028235677973366e38 1e-50 1d-50\n", "in.txt");
  float a, b, c, d;
  r.list(a, b, c, d);
  EXPECT_EQ(a, std::numeric_limits<float>::max());
  EXPECT_EQ(b, -std::numeric_limits<float>::max());
  EXPECT_EQ(c, 0.0f);
  EXPECT_EQ(d, 0.0f);
}

// A dialogue asks again after an answer that is not a finite number.
TEST(RecioRead, NotFiniteAnswerIsAskedAgain) {
  rio::Reader answers(rio::in_memory, "nan\n1e40 3\n4.5 6\n", "standard input");
  rio::set_in(&answers);
  float x = 0;
  int k = 0, asked = 0;
  rio::reask_numbers([&] { ++asked; }, x, k);
  rio::set_in(nullptr);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(x, 4.5f);
  EXPECT_EQ(k, 6);
}

TEST(RecioRead, MissingFileIsNotOk) {
  rio::Reader r("/nonexistent-dir/none.txt");
  EXPECT_FALSE(r.ok());
  EXPECT_NE(r.open_status(), 0);
  rio::Reader d(std::filesystem::temp_directory_path().string());
  EXPECT_FALSE(d.ok());
}

// A text in memory reads as a file holding it; standard input can be fed
// from one, and given back.
TEST(RecioRead, TextInMemoryAndReplacedStandardInput) {
  rio::Reader r(rio::in_memory, "  3 4.5\r\nname\n\n", "deck");
  ASSERT_TRUE(r.ok());
  int i = 0;
  float x = 0;
  r.list(i, x);
  EXPECT_EQ(i, 3);
  EXPECT_EQ(x, 4.5f);
  rio::set_in(&r);
  std::string s;
  EXPECT_TRUE(rio::in().line(s, 6));
  EXPECT_EQ(s, "name  ");
  EXPECT_FALSE(rio::in().at_end());
  rio::in().skip();
  EXPECT_TRUE(rio::in().at_end());
  try {
    rio::in().skip();
    ADD_FAILURE() << "no error at the end of the text";
  } catch (const rio::ReadError& e) {
    EXPECT_TRUE(e.end_of_input());
    EXPECT_NE(std::string(e.what()).find("deck, record 4"), std::string::npos) << e.what();
  }
  rio::set_in(nullptr);
  EXPECT_EQ(&rio::in(), &rio::in());
  EXPECT_NE(&rio::in(), &r);
}

// Files are read in pieces: records across the pieces' edges, carriage
// returns before the line ends, a last record without its line end, and
// the current record kept while at_end() reads on.
TEST(RecioRead, FileRecordsAcrossPieces) {
  std::string text;
  std::vector<std::string> recs;
  for (size_t n : {0, 1, 65535, 65536, 65537, 3, 200000, 131071, 7}) {
    std::string r(n, 'x');
    if (n > 0) r[0] = static_cast<char>('a' + recs.size());
    recs.push_back(r);
    text += r + (recs.size() % 2 ? "\r\n" : "\n");
  }
  text.pop_back();  // the last record ends without its line end
  text.pop_back();
  rio::Reader r(tmpfile_with("pieces.txt", text));
  for (const std::string& want : recs) {
    ASSERT_FALSE(r.at_end());
    ASSERT_TRUE(r.next_record());
    EXPECT_FALSE(r.at_end() && &want != &recs.back());
    EXPECT_EQ(r.current(), want) << "record " << r.record_number();
  }
  EXPECT_TRUE(r.at_end());
  EXPECT_FALSE(r.next_record());
}

// No record longer than rio::kMaxRecord is taken, from a file, from
// standard input or from a text in memory: the read fails at that record,
// the records before it read as usual.
TEST(RecioRead, RecordLongerThanTheBoundIsAReadFailure) {
  const std::string longest(rio::kMaxRecord, '1');
  const std::string text = "1 2\n" + longest + "\n" + longest + "2\n3\n";
  const std::string p = tmpfile_with("long.txt", text);
  const std::string want = ", record 3: a record longer than 16777216 characters";
  {
    rio::Reader r(p);
    int a = 0, b = 0;
    r.list(a, b);
    EXPECT_EQ(a + b, 3);
    r.skip();  // exactly the bound
    EXPECT_EQ(r.current().size(), rio::kMaxRecord);
    try {
      r.skip();
      ADD_FAILURE() << "no failure";
    } catch (const rio::ReadError& e) {
      EXPECT_EQ(std::string(e.what()), rio::program() + ": " + p + want);
      EXPECT_FALSE(e.can_ask_again());
    }
  }
  rio::Reader m(rio::in_memory, text, "deck");
  m.skip();
  m.skip();
  EXPECT_THROW(m.skip(), rio::ReadError);
  ASSERT_NE(std::freopen(p.c_str(), "r", stdin), nullptr);
  rio::Reader s;  // standard input
  s.skip();
  s.skip();
  try {
    s.at_end();
    ADD_FAILURE() << "no failure";
  } catch (const rio::ReadError& e) {
    EXPECT_EQ(std::string(e.what()), rio::program() + ": standard input" + want);
  }
}

int failing_body() {
  rio::Reader r("/nonexistent-dir/none.txt");
  rio::Reader empty(tmpfile_with("empty.txt", ""));
  int v;
  empty.list(v);
  return 0;
}

int hungry_body() { throw std::bad_alloc(); }

TEST(RecioRun, MemoryExhaustionGivesStatusOneAndOneLine) {
  rio::set_program("tester");
  testing::internal::CaptureStderr();
  int st = rio::run_main(hungry_body);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(st, 1);
  EXPECT_EQ(err, "tester: not enough memory for the input\n");
}

TEST(RecioRun, ReadErrorGivesStatusOneAndOneLine) {
  rio::set_program("tester");
  testing::internal::CaptureStderr();
  int st = rio::run_main(failing_body);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(st, 1);
  EXPECT_EQ(err.rfind("tester: ", 0), 0u);
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
  EXPECT_NE(err.find("end of input"), std::string::npos);
}

}  // namespace

namespace {

TEST(RecioFit, NarrowerFormsOnlyForValuesThatDoNotFit) {
  struct Case {
    float v;
    bool lead_blank;
    const char* edit;
  };
  const Case cases[] = {
      {1.25f, false, "f10.5"},         {9999.5f, false, "f10.5"},    {9999.5f, true, "f10.4"},
      {-999.5f, true, "f10.4"},        {12345.0f, false, "f10.4"},   {-12345678.0f, false, "f10.0"},
      {1.0e9f, false, "1pe10.3,0p"},   {1.0e9f, true, "1pe10.3,0p"}, {-1.0e9f, true, "1pe10.2,0p"},
      {-3.0e38f, false, "1pe10.3,0p"},
  };
  for (const auto& c : cases) EXPECT_EQ(rio::fit_edit(c.v, 10, 5, c.lead_blank), c.edit) << c.v;
  // The exponent form resets the scale factor for the fields after it.
  rio::Format f("(" + rio::fit_edit(1.0e9f, 10, 5, false) + ",f10.5)");
  EXPECT_EQ(rio::format(f, 1.0e9f, 0.5f), " 1.000E+09   0.50000\n");
}

TEST(RecioFit, FittedItemsKeepTheirColumnsOrWiden) {
  using rio::Fit;
  using rio::fitted;
  const rio::Format two("(f10.5,f10.5)");
  struct Case {
    float v;
    Fit how;
    const char* row;  // the value's field, then 0.5 in f10.5
  };
  const Case cases[] = {
      {1.25f, Fit::narrower, "   1.25000   0.50000"},  {9999.5f, Fit::narrower, "9999.50000   0.50000"},
      {9999.5f, Fit::apart, " 9999.5000   0.50000"},   {-12345678.0f, Fit::narrower, "-12345678.   0.50000"},
      {1.0e9f, Fit::narrower, " 1.000E+09   0.50000"}, {-1.0e9f, Fit::apart, " -1.00E+09   0.50000"},
      {1.25f, Fit::wider, "   1.25000   0.50000"},     {-1.0e9f, Fit::wider, "-1000000000.00000   0.50000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rio::format(two, fitted(c.v, c.how), 0.5f), std::string(c.row) + "\n") << c.v;
  // The widest real in f5.2, and the fields of a fitted integer.
  EXPECT_EQ(rio::format(rio::Format("(a,f5.2)"), "=", fitted(-3.4028235e38f, Fit::wider)),
            "=-340282346638528859811704183484516925440.00\n");
  EXPECT_EQ(rio::format(rio::Format("(i2,a,i2,a,i5)"), fitted(7), ",", fitted(-101), ",", fitted(123456)),
            " 7,-101,123456\n");
  // A scale factor in force applies to the F forms and is kept after an
  // exponent form.
  EXPECT_EQ(rio::format(rio::Format("(1p,f10.3,f10.3,f10.3)"), fitted(2.5f, Fit::narrower),
                        fitted(1.0e9f, Fit::narrower), 2.5f),
            "    25.000 1.000E+09    25.000\n");
  EXPECT_THROW(rio::format(rio::Format("(e10.3)"), fitted(1.0f, Fit::narrower)), std::logic_error);
  EXPECT_THROW(rio::format(rio::Format("(f10.3)"), fitted(1)), std::logic_error);
}

}  // namespace
