// The table writer: heading lines, the result tables "ku.tab", "r.tab" and
// "k.tab" (each record converted to output units just before its row is
// written) and the drag-fit tables "rtr.tab" and "ktr.tab".

#include <cmath>

#include "output.h"
#include "writers.h"

namespace praxon {

namespace {

const rio::Format kText5("(5a)");
const rio::Format kIndented("(8x,a)");

// Each title piece is as wide as the fields under it, e.g. 25 characters over f5.2 and 4f5.1, so
// (5a) writes one aligned record.
constexpr std::string_view kTitles[5] = {"  VEL HEEL  YAW  RUD  TAB", "  DRAG-INV  DRAG-TOT  VERT-FOR  SIDE-FOR",
                                         "  ROLL-MOM   YAW-MOM PITCH-MOM", "      SINK      TRIM",
                                         "    L-HULL    S-HULL   S-TOTAL"};
constexpr std::string_view kUnits[5] = {"  kts  deg  deg  deg  deg", "       m^2       m^2       m^2       m^2",
                                        "       m^3       m^3       m^3", "         m       deg",
                                        "         m       m^2       m^2"};

// Rows of the result tables by output mode.
const rio::Format kRowDimensional("(f5.2,4f5.1,7f10.1,5f10.5)");
// All three row formats hold the 17 values table_row writes; they differ only in the decimals of
// the seven drag, force and moment columns.
const rio::Format kRowDragArea("(f5.2,4f5.1,2f10.5,5f10.4,5f10.5)");
const rio::Format kRowCoefficient("(f5.2,4f5.1,2f10.6,2f10.5,3f10.6,5f10.5)");

// Rows of the drag-fit tables: SREF 1 or not.
const rio::Format kFitUnit("(8x,2f5.1,f10.5,f10.7,f10.4,f10.4)");
// AD0, K and AL0 take different decimals from kFitUnit; TR keeps four.
const rio::Format kFitOther("(8x,2f5.1,f10.6,f10.6,f10.5,f10.4)");

void table_header(rio::Writer& w, const std::string& heading) {
  for (int i = 0; i < 4; ++i) w.line("");
  w.line(heading);
  w.line("");
  w.write(kText5, kTitles[0], kTitles[1], kTitles[2], kTitles[3], kTitles[4]);
  w.write(kText5, kUnits[0], kUnits[1], kUnits[2], kUnits[3], kUnits[4]);
}

// Columns follow kTitles: DRAG-INV is the dy array, DRAG-TOT the total, and the five arrays after
// the total are vertical force, side force and the roll, yaw and pitch moments.
void table_row(rio::Writer& w, const Run& run, int k, Mode mode) {
  const rio::Format& f = mode == Mode::dimensional ? kRowDimensional
                         : mode == Mode::drag_area ? kRowDragArea
                                                   : kRowCoefficient;
  auto v = [&](int n) { return run.v(n, k); };
  w.write(f, v(kSpeed), v(kHeel), v(kYaw), v(kRudder), v(kTab), v(kDy), v(kTotal), v(kTotal + 1), v(kTotal + 2),
          v(kTotal + 3), v(kTotal + 4), v(kTotal + 5), v(kSink), v(kTrim), v(kHullLength), v(kSwetHull),
          s_total(run, k));
}

// "r.tab" or "k.tab": heels upward, cases upward; the first two cases with
// records at a heel each after an empty line.
void series_table(Model& m, Family f, const std::string& path, const std::string& heading, const Units& u) {
  OutFile w(path);
  table_header(*w, heading);
  const Mode mode = output_mode(u.sref, u.dim_switch);
  for (int h = 1; h <= kHeels; ++h) {
    int cases = 0;
    for (int c = 1; c <= kCases; ++c) {
      const Run run = m.run(f, c, h);
      if (run.records() < 1) continue;
      // Same empty-line rule as the plot tables, so r.tab and r.plot share a row layout.
      if (++cases <= 2) w->line("");
      for (int k = 1; k <= run.records(); ++k) {
        // convert_record rewrites the stored record that table_row then reads; lateral_centre runs
        // first, on the values before conversion.
        lateral_centre(run, k);
        convert_record(run, k, u);
        table_row(*w, run, k, mode);
      }
    }
  }
  w.close();
}

void ku_table(Model& m, const std::string& path, const Units& u) {
  OutFile w(path);
  table_header(*w, m.heading[2]);
  w->line("");
  const Mode mode = output_mode(u.sref, u.dim_switch);
  const Run run = m.run(Family::ku);
  for (int k = 1; k <= run.records(); ++k) {
    convert_record(run, k, u);
    // table_row prints neither centre, so zeroing them only changes what later readers of this run
    // see.
    run.v(kVclr, k) = 0.0f;
    run.v(kLclr, k) = 0.0f;
    table_row(*w, run, k, mode);
  }
  w.close();
}

void fit_table(Model& m, Family f, const std::string& path, const std::string& heading) {
  OutFile w(path);
  for (int i = 0; i < 4; ++i) w->line("");
  w->line(heading);
  w->line("");
  w->line("AD=ADO+K*(AL-ALO)**2 ; TR=1/SQRT(2*PI*K/SREF)");
  w->line("");
  w->write(kIndented, " HEEL  VEL       AD0         K       AL0        TR");
  w->write(kIndented, "  deg  kts       l^2     1/l^2       l^2         l");
  const rio::Format& row = unit_sref(m.s(kSref)) ? kFitUnit : kFitOther;
  for (int h = 1; h <= kHeels; ++h) {
    // A pass adds an empty line and rows only when it yields at least one fit.
    for (const Pass& p : passes(h)) {
      const std::vector<Fit> fits = drag_fit(m, f, h, p.min_cases);
      if (fits.empty()) continue;
      w->line("");
      for (const Fit& fit : fits) w->write(row, fit.heel, fit.vel, fit.ad0, fit.k, fit.al0, fit.tr);
    }
  }
  w.close();
}

}  // namespace

// Least-squares fit of y = AD0 + K x^2 through the 2x2 normal equations by Cramer's rule; fewer
// than two points or a zero determinant (every x 0, say) return the Fit untouched, and TR is set
// only for K above 0. Worked: x 0, 1, 2 with y 0.01, 0.06, 0.21 give det 17·3−5² = 26, AD0
// (17·0.28−5·0.9)/26 = 0.01, K (0.9·3−5·0.28)/26 = 0.05, TR 1/sqrt(0.05·2π) ≈ 1.7841.
Fit qpolar(const float* x, const float* y, int n) {
  Fit fit;
  if (n < 2) return fit;
  float s0 = 0, sx2 = 0, sx4 = 0, sy = 0, sx2y = 0;
  for (int i = 0; i < n; ++i) {
    const float x2 = x[i] * x[i];
    s0 = s0 + 1.0f;
    sx2 = sx2 + x2;
    sx4 = sx4 + x2 * x2;
    sy = sy + y[i];
    sx2y = sx2y + x2 * y[i];
  }
  const float det = sx4 * s0 - sx2 * sx2;
  if (det == 0.0f) return fit;
  fit.ad0 = (sx4 * sy - sx2 * sx2y) / det;
  fit.k = (sx2y * s0 - sx2 * sy) / det;
  if (fit.k > 0.0f) fit.tr = 1.0f / std::sqrt(fit.k * 6.28318f);
  return fit;
}

// Heel 1 adds a "t0" pass needing two contributing cases before the "tr" pass needing three; other
// heels get only "tr".
std::vector<Pass> passes(int h) {
  if (h == 1) return {{"t0", 2}, {"tr", 3}};
  return {{"tr", 3}};
}

// One fit per distinct speed of case 1 at this heel. The points are all records of any case within
// 0.01 of that speed, with x the side force and y the total drag; a case counts once toward
// min_cases however many records it gives.
std::vector<Fit> drag_fit(Model& m, Family f, int h, int min_cases) {
  std::vector<Fit> fits;
  const Run ref = m.run(f, 1, h);
  std::vector<float> x, y;  // every record in the window: up to 51 per case
  for (int j = 1; j <= ref.records(); ++j) {
    const float vj = ref.v(kSpeed, j);
    x.clear();
    y.clear();
    int contributing = 0;
    bool dropped = false;
    for (int c = 1; c <= kCases && !dropped; ++c) {
      const Run run = m.run(f, c, h);
      bool gave = false;
      for (int s = 1; s <= run.records(); ++s) {
        if (!(std::fabs(run.v(kSpeed, s) - vj) < 0.01f)) continue;
        if (c == 1 && s < j) {  // an earlier "a00" speed has this fit
          dropped = true;
          break;
        }
        x.push_back(run.v(kTotal + 2, s));
        y.push_back(run.v(kTotal, s));
        gave = true;
      }
      if (gave) ++contributing;
    }
    if (dropped || contributing < min_cases) continue;
    Fit fit = qpolar(x.data(), y.data(), static_cast<int>(x.size()));
    // qpolar gives 1/sqrt(2πK); times sqrt(SREF) this is the header's 1/sqrt(2πK/SREF), so with
    // SREF 1 the 1.7841 stays 1.7841.
    fit.tr = fit.tr * std::sqrt(m.s(kSref));
    fit.heel = ref.v(kHeel, j);
    fit.vel = vj;
    fits.push_back(fit);
  }
  return fits;
}

// Writes ku.tab, r.tab and k.tab, then both drag-fit tables, with units taken once from the model.
void tabout(Model& m, const std::string& dir) {
  headings(m, true);
  const Units u = units_of(m);
  const bool r = m.flag(Model::any_run_word(Family::r));
  const bool k = m.flag(Model::any_run_word(Family::k));
  if (m.present(Family::ku)) ku_table(m, in_dir(dir, "ku.tab"), u);
  if (r) series_table(m, Family::r, in_dir(dir, "r.tab"), m.heading[0], u);
  if (k) series_table(m, Family::k, in_dir(dir, "k.tab"), m.heading[1], u);
  if (r) fit_table(m, Family::r, in_dir(dir, "rtr.tab"), m.heading[0]);
  if (k) fit_table(m, Family::k, in_dir(dir, "ktr.tab"), m.heading[1]);
}

void tabout(Model& m) { tabout(m, std::string()); }

}  // namespace praxon
