// PRAXON's result model: the results of one series of solver runs (force
// files) held as numbered result arrays per family, case, heel and record,
// with the deck's scale and reference values, the run switches, the presence
// flags, the run title and the heading lines.
//
// One Model is owned by the driver for the whole run and handed by reference
// to every stage, in a fixed order (praxon/driver.cpp); each stage works on it
// in place.  Nothing lives at namespace scope, so a test can build as many
// models as it needs.
//
// Every index here is 1-based, as the array numbers, flag words and table
// columns that the stages and messages speak of.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rio {
class Reader;
}

namespace praxon {

constexpr int kRecords = 51;        // records (speeds) a run holds
constexpr int kCases = 100;         // case 1 is "a00", cases 2..100 "r01".."r99"
constexpr int kHeels = 9;           // heel codes "00" .. "35"
constexpr int kRudderArrays = 107;  // arrays of r, k and ku
constexpr int kWakeArrays = 44;     // arrays of w, n and nu

// The six result families, in the order the flags and blocks are laid out.
enum class Family { r, w, k, n, ku, nu };

// "00", "05", "10", "15", "20", "25", "27", "30", "35" for heel 1..9.
std::string_view heel_code(int h);
// "a00" for case 1, "r01".."r99" for cases 2..100.
std::string case_code(int c);
// "r", "w", "k", "n", "ku", "nu": the start of the family's force file
// names and the end of its progress lines.
std::string_view family_name(Family f);

// Writes a stage's progress line for one run on standard output: the label
// without its trailing blanks, a blank and the family name, then for r, w, k
// and n the heel code and the case code ("(4a)"; "(2a)" for ku and nu, whose
// c and h are ignored).
void progress(std::string_view label, Family f, int c = 1, int h = 1);

// Result array numbers that several stages name.
enum Array : int {
  kSpeed = 1,
  kHeel = 2,
  kYaw = 3,
  kTab = 4,
  kRudder = 5,
  kSink = 6,
  kTrim = 7,
  kSwetHull = 8,
  kSwetKeel = 9,
  kSwetBulb = 10,
  kSwetBb = 11,
  kSwetRudder = 12,
  kSwetWing = 13,
  kSwetFrud = 14,
  kHullLength = 15,
  kXwethl3 = 17,
  kWcrew = 18,
  kXcrew = 19,
  kWxcrew = 20,
  kSl = 21,     // sl group 21-26 (force form)
  kSt = 27,     // st group 27-32 (force form)
  kCf = 33,     // r, k, ku: cf group 33-38; w, n, nu: dy group 33-38 (drag-area form)
  kDy = 39,     // r, k, ku: dy group 39-44; w, n, nu: spare group 39-44
  kTotal = 45,  // totals 45-50
  kVclr = 51,
  kLclr = 52,
  kAdvHull = 53,
  kAdvApp = 54,
  kAdvKeel = 55,
  kAdvBulb = 56,
  kAdvWing = 57,
  kAdvRudder = 58,
  kAdvFrud = 59,
  kVhl = 60,
  kVkl = 66,
  kVbl = 72,
  kVwg = 78,
  kVrd = 84,
  kVfr = 90,      // solver viscous groups
  kAppVisc = 96,  // appendage viscous group 96-101
  kSpare = 102,   // spare group 102-107
};

// Words of comscl (29 reals).
enum Scl : int {
  kSpeedFactor = 1,
  kOutSpeedFactor = 2,
  kViscosity = 3,
  kDensity = 4,
  kScaleRatio = 5,
  kSlSet = 6,   // F, Lyp, Lr, S of sl in 6-9
  kStSet = 10,  // of st in 10-13
  kCfSet = 14,  // of cf and the solver viscous groups in 14-17
  kLowestSpeed = 18,
  kDySet = 19,  // of dy in 19-22
  kSref = 23,
  kLyp = 24,
  kLr = 25,
  kDimSwitch = 26,
  kIndLength1 = 27,
  kIndLength2 = 28,
  kIndEfficiency = 29,
};

// Words of comint (11 integers).
enum Int : int {
  kCaseCount = 1,
  kHeelCount = 2,
  kHydroSwitch = 3,
  kViscOption = 4,
  kLeakSwitch = 5,
  kAtRestSwitch = 6,
  kSurfSwitch = 7,
  kTitleLength = 8,
  kDay = 9,
  kMonth = 10,
  kYear = 11,
};

// One run's arrays wherever they live: array n, record k at
// base[(n-1)*stride + (k-1)]; the records of one array are contiguous, so
// a(n) can be handed to the interpolation routines as a plain array.
struct Run {
  float* base = nullptr;
  std::size_t stride = 0;
  std::int32_t* count = nullptr;  // the run's speed count
  int narrays = 0;

  float* a(int n) const { return base + static_cast<std::size_t>(n - 1) * stride; }
  float& v(int n, int k) const { return a(n)[k - 1]; }
  int records() const { return *count; }
};

// The block of a heeled family (r, w, k, n): a speed count per (case, heel)
// and arrays 1..narrays of (record, case, heel), record fastest.
class SeriesBlock {
 public:
  explicit SeriesBlock(int narrays);
  int narrays() const { return narrays_; }
  std::int32_t& count(int c, int h) { return counts_[slot(c, h)]; }
  float& v(int n, int k, int c, int h) { return run(c, h).v(n, k); }
  Run run(int c, int h);

 private:
  static std::size_t slot(int c, int h) {
    return static_cast<std::size_t>(c - 1) + static_cast<std::size_t>(kCases) * (h - 1);
  }
  int narrays_;
  std::vector<std::int32_t> counts_;
  std::vector<float> data_;
};

// The block of an upright half model (ku, nu): one speed count and arrays
// 1..narrays of kRecords reals.
class HalfBlock {
 public:
  explicit HalfBlock(int narrays);
  int narrays() const { return narrays_; }
  std::int32_t& count() { return count_; }
  float& v(int n, int k) { return run().v(n, k); }
  Run run();

 private:
  int narrays_;
  std::int32_t count_ = 0;
  std::vector<float> data_;
};

// Stripping data of the drag stage (options and strip files of hull, keel,
// bulb, wing, rudder and frud, in that order).
struct Stripping {
  std::array<std::int32_t, 7> option{};  // 1-based: option[1] hull .. option[6] frud
  std::string dir = std::string(255, ' ');
  std::string path = std::string(255, ' ');
  std::array<std::string, 7> name;  // 1-based, 255 characters each
  Stripping();
};

// The calendar date the heading lines carry.
struct Date {
  int day = 1;    // 1..31
  int month = 1;  // 1..12
  int year = 0;   // calendar year (the heading shows it modulo 100)
};

struct Model {
  Model();

  // Family blocks (comr, comk, comw, comn, comku, comnu).
  SeriesBlock r{kRudderArrays}, k{kRudderArrays}, w{kWakeArrays}, n{kWakeArrays};
  HalfBlock ku{kRudderArrays}, nu{kWakeArrays};

  // comscl and comint, 1-based words.
  std::array<float, 30> scl{};
  std::array<std::int32_t, 12> ints{};
  float& s(int word) { return scl[static_cast<std::size_t>(word)]; }
  std::int32_t& i(int word) { return ints[static_cast<std::size_t>(word)]; }

  // comlog: presence and any-run flags, words 1..3604.  Word 1 is r's any-run
  // flag, 902 k's; the presence flag of (case c, heel h) is at
  // 1 + 100(h-1) + c for r, 902 + ... for k, 1802 + ... for w, 2702 + ... for
  // n; 3603 is ku's and 3604 nu's.
  std::vector<std::uint8_t> log;
  bool flag(int word) const { return log[static_cast<std::size_t>(word)] != 0; }
  void set_flag(int word, bool on) { log[static_cast<std::size_t>(word)] = on ? 1 : 0; }
  static int presence_word(Family f, int c = 1, int h = 1);
  static int any_run_word(Family f);  // r and k only
  bool present(Family f, int c = 1, int h = 1) const { return flag(presence_word(f, c, h)); }

  // ivcmps: viscous-component flags of r, k and ku (1-based).
  std::array<std::int32_t, 4> ivcmps{};

  // comchr: run title (80), file name buffer (80), zone name (80) and the
  // heading lines of r, k and ku (120 each), blank-padded.
  std::string title = std::string(80, ' ');
  std::string fname = std::string(80, ' ');
  std::string zone = std::string(80, ' ');
  std::array<std::string, 3> heading;  // r, k, ku

  // scrtch: interpolation scratch, two blocks (A = 1, B = 2) of 46 arrays of
  // kRecords reals; private to the stage that writes it.
  std::vector<float> scrtch;
  float* scratch(int block, int n) {
    return scrtch.data() +
           (static_cast<std::size_t>(block - 1) * 46 + static_cast<std::size_t>(n - 1)) * kRecords;
  }

  // vint, vchr: the stripping block, read by the drag stage.
  Stripping strip;

  // Where the heading lines take the date from; the local date unless a
  // test sets another clock.
  std::function<Date()> today;

  // The run of a heeled family (r, w, k, n) or of a half model (ku, nu;
  // c and h are then ignored).
  Run run(Family f, int c = 1, int h = 1);
};

// ------------------------------------------------------------------ stages --
// In the order the driver calls them.

void stfmin(Model& m);   // reads the force-file series
void atrest(Model& m);   // at-rest hydrostatics
void static_(Model& m);  // adding hydrostatics ("static" is a C++ keyword)
void correc(Model& m);   // corrections, totals and appendage viscous group

// Reads one opened force file into run (c, h) of family f (ku and nu ignore c
// and h), as stfmin does for each file it opens: the header, then every
// record scaled to full size, the run's speed count, and the viscous-component
// flag the file governs (upright r and k runs, ku).  The presence flags are
// the caller's.  A file that cannot be read, or holds more than kRecords
// records, throws rio::ReadError.
void read_force_run(Model& m, Family f, int c, int h, rio::Reader& file);

// ----------------------------------------------------------- interpolation --

// Piecewise-linear interpolation of four (six) functions y[0..3] (y[0..5])
// tabulated at x[0..n-1], at the targets xi[0..ni-1], into yi[0..3][0..ni-1]
// (yi[0..5]).  Equal end abscissae give every target the mean of each
// function; otherwise the end abscissae set the direction and each target
// takes the first node at or past it (linear extrapolation off both ends).
// A segment of two equal abscissae takes the fraction 0.  Nothing is written
// when n < 1, ni < 1, or x(1) or x(n) is not a number.
void intrp4(const float* x, const float* const y[4], int n, const float* xi, float* const yi[4], int ni);
void intrp6(const float* x, const float* const y[6], int n, const float* xi, float* const yi[6], int ni);

}  // namespace praxon
