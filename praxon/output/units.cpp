// Heading lines, run date, output mode and the conversion of one record to
// output units.  Every writer builds its headings here; only the table
// writer converts, once per record, as it writes the record's row.

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <utility>

#include "output.h"
#include "writers.h"

namespace praxon {

// An empty dir yields the name alone; otherwise the two are joined with "/", so "out" and "ku.zon"
// give "out/ku.zon".
std::string in_dir(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  return dir + "/" + std::string(name);
}

OutFile::OutFile(const std::string& path) : w_(path) {
  if (!w_.ok()) rio::fail_file("cannot create file", path, w_.open_status());
}

void OutFile::close() {
  // errno is cleared first so the number passed to fail_file comes from this close and not from an
  // earlier call.
  errno = 0;
  if (!w_.close()) rio::fail_file("cannot write file", w_.name(), errno);
}

void set_run_date(Model& m) {
  const Date d = m.today();
  m.i(kDay) = d.day;
  m.i(kMonth) = d.month;
  // Only the last two digits are kept so the year fits the i2 field of the heading.
  m.i(kYear) = d.year % 100;
}

void build_heading(std::string& line, std::string_view title, int len, int day, int month, int year) {
  static constexpr std::string_view kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // The line is reset to 120 blanks each time, so no text from an earlier heading survives between
  // the fixed fields.
  line.assign(120, ' ');
  line.replace(0, 7, "KORVAN ");
  // len is clamped to 0..80, and at most the title's own length is written: len 21 writes columns
  // 8-28, ending well before column 104.
  const std::size_t l = static_cast<std::size_t>(std::clamp(len, 0, 80));
  line.replace(7, std::min(l, title.size()), title.substr(0, l));
  line.replace(103, 7, "JVL/QTM");
  static const rio::Format kI2("(i2)");
  // The i2 text is cut to two characters. A month outside 1..12 leaves its columns blank.
  line.replace(111, 2, rio::format(kI2, day), 0, 2);
  if (month >= 1 && month <= 12) line.replace(114, 3, kMonths[month - 1]);
  line.replace(118, 2, rio::format(kI2, year), 0, 2);
}

void headings(Model& m, bool with_ku) {
  // The run date is set first because each build reads the day, month and year words.
  set_run_date(m);
  const int len = m.i(kTitleLength);
  auto build = [&](int which) {
    // Slot 0 holds r, slot 1 holds k and slot 2 holds ku.
    build_heading(m.heading[static_cast<std::size_t>(which)], m.title, len, m.i(kDay), m.i(kMonth), m.i(kYear));
  };
  if (m.flag(Model::any_run_word(Family::r))) build(0);
  if (m.flag(Model::any_run_word(Family::k))) build(1);
  if (with_ku && m.present(Family::ku)) build(2);
}

bool unit_sref(float sref) { return std::fabs(sref - 1.0f) < 1e-6f; }

Mode output_mode(float sref, float dim_switch) {
  if (!unit_sref(sref)) return Mode::coefficient;
  // With unit SREF, a switch within 1e-6 of 1 is dimensional; any other switch value gives drag
  // areas.
  return std::fabs(dim_switch - 1.0f) < 1e-6f ? Mode::dimensional : Mode::drag_area;
}

void check_units(Model& m) {
  const std::pair<int, const char*> divisors[] = {{kSref, "reference area"},
                                                  {kOutSpeedFactor, "output speed factor"},
                                                  {kLyp, "yaw-pitch reference length"},
                                                  {kLr, "roll reference length"}};
  // Only an exact 0 is refused. The first zero in this order is the one named in the message.
  for (const auto& [word, what] : divisors)
    if (m.s(word) == 0.0f)
      throw rio::ReadError(rio::program() + ": the " + what + " of the input deck must not be 0", false);
}

Units units_of(Model& m) {
  return Units{m.s(kOutSpeedFactor), m.s(kDensity), m.s(kSref), m.s(kLyp), m.s(kLr), m.s(kDimSwitch)};
}

namespace {
// Forces and drag areas (over SREF), roll moments (over SREF x roll length),
// yaw and pitch moments (over SREF x yaw-pitch length).
constexpr int kForces[] = {33, 39, 40, 41, 45, 46, 47, 53, 54, 55, 56, 57, 58, 59};
constexpr int kRollMoments[] = {42, 48};
constexpr int kYawPitchMoments[] = {43, 44, 49, 50};
}  // namespace

// out_speed, sref, lr and lyp must be non-zero, as check_units enforces, or these divisions fail.
void convert_record(const Run& run, int k, const Units& u) {
  float& vel = run.v(kSpeed, k);
  vel = vel * u.out_speed;
  for (int n : kForces) run.v(n, k) = run.v(n, k) / u.sref;
  for (int n : kRollMoments) run.v(n, k) = run.v(n, k) / (u.sref * u.lr);
  for (int n : kYawPitchMoments) run.v(n, k) = run.v(n, k) / (u.sref * u.lyp);
  // Any non-zero switch applies q, while output_mode treats only a value near 1 as dimensional.
  if (u.dim_switch != 0.0f) {
    // The speed is divided back so q uses the unconverted speed: density 1025 and speed 2 give q =
    // 1025 * 0.5 * 4 = 2050.
    const float full = vel / u.out_speed;
    const float q = u.density * 0.5f * (full * full);
    for (int n : kForces) run.v(n, k) = run.v(n, k) * q;
    for (int n : kRollMoments) run.v(n, k) = run.v(n, k) * q;
    for (int n : kYawPitchMoments) run.v(n, k) = run.v(n, k) * q;
  }
}

void lateral_centre(const Run& run, int k) {
  const float pi = std::acos(-1.0f);
  // Yaw is converted from degrees to radians to resolve the totals of arrays kTotal and kTotal+2.
  const float psi = pi * run.v(kYaw, k) / 180.0f;
  const float f = std::sin(psi) * run.v(kTotal, k) + std::cos(psi) * run.v(kTotal + 2, k);
  const float roll = run.v(kTotal + 3, k), yaw = run.v(kTotal + 4, k);
  const float limit = 99.99999f * std::fabs(f);
  const bool lateral = std::fabs(f) > 1e-6f;
  // A ratio is kept only when |f| > 1e-6 and |moment| < 99.99999|f|, so results stay under 100 in
  // size: f 2 and roll 50 give 25, while roll 300 gives 0.
  run.v(kVclr, k) = (std::fabs(roll) < limit && lateral) ? roll / f : 0.0f;
  run.v(kLclr, k) = (std::fabs(yaw) < limit && lateral) ? yaw / f : 0.0f;
}

float s_total(const Run& run, int k) {
  return run.v(kSwetHull, k) + run.v(kSwetKeel, k) + run.v(kSwetBulb, k) + run.v(kSwetWing, k) +
         run.v(kSwetRudder, k) + run.v(kSwetFrud, k);
}

}  // namespace praxon
