// The start of the bulb stage (size checks, the settings the boundary curves
// need, the surface copy) and the boundary curves of the two halves of the
// new bulb in the input bulb's surface parameters: the top centre line
// following the keel root, the maximum-half-breadth line following the wing
// root, the bottom centre line and the fore and aft edges.

#include <cmath>
#include <string>

#include "curve_routines.h"
#include "model.h"
#include "network.h"

namespace mvl {

namespace {

const rio::Format kText("(a)");
const rio::Format kSizes("(a,3i5)");
const rio::Format kValue("(a,e16.8)");
const rio::Format kPointLine("(1x,3e16.8)");
const rio::Format kListLine("(1x,i5,2e16.8)");
const rio::Format kTwo("(a,2i5,a)");

// One line being distributed: its points, arc length and surface
// parameters, and the results for the output points of one segment.
struct LineWork {
  int m = 0;
  float x[kLineDim], y[kLineDim], z[kLineDim];
  float s[kLineDim], u[kLineDim], v[kLineDim];
  float t[kLineDim], sig[kLineDim], uo[kLineDim], vo[kLineDim];
  float length() const { return s[m - 1]; }
};

void value(const char* label, float v) { rio::out().write(kValue, label, v); }

// Input grid line of the bulb, points (i, j) for i = i1..i2 at j = j1, or
// j = j1..j2 at i = i1 (a column when `column`), with u = i and v = j.
void grid_line(const BulbNet& b, bool column, int fixed, int a, int e, LineWork& l) {
  l.m = 0;
  for (int k = a; k <= e; ++k) {
    const int i = column ? fixed : k, j = column ? k : fixed;
    const long long at_k = at(i, j, b.idim);
    l.x[l.m] = b.x[at_k];
    l.y[l.m] = b.y[at_k];
    l.z[l.m] = b.z[at_k];
    l.u[l.m] = static_cast<float>(i);
    l.v[l.m] = static_cast<float>(j);
    ++l.m;
  }
  arc3(l.x, l.y, l.z, l.s, l.m);
}
void bulb_row(const BulbNet& b, int j, LineWork& l) { grid_line(b, false, j, 1, b.imax, l); }
void bulb_col(const BulbNet& b, int i, int j1, int j2, LineWork& l) { grid_line(b, true, i, j1, j2, l); }

// An appendage root as a line: its points and bulb parameters.
void root_line(const RowView& r, int n, LineWork& l) {
  l.m = n;
  for (int k = 0; k < n; ++k) {
    l.x[k] = r.xint[k];
    l.y[k] = r.yint[k];
    l.z[k] = r.zint[k];
    l.u[k] = r.xsit[k];
    l.v[k] = r.etat[k];
  }
  arc3(l.x, l.y, l.z, l.s, l.m);
}

// n output points over the segment sa..sb of the line: cluster values t,
// arc positions sig and their parameters uo, vo.  f1, f2: end spacings as
// fractions of the segment.  A segment of no length (a collapsed edge, only
// allowed where the whole line has no length) puts every point at sa.
void distribute(LineWork& l, float sa, float sb, int n, int deg, float f1, float f2, float d2s1, float d2s2) {
  if (sb - sa == 0.0f) {
    for (int k = 0; k < n; ++k) l.t[k] = 0.0f;
  } else {
    poly(l.t, n, deg, f1, f2, d2s1, d2s2);
  }
  for (int k = 0; k < n; ++k) l.sig[k] = sa + (sb - sa) * l.t[k];
  intrp1(l.s, l.u, l.m, l.sig, l.uo, n);
  intrp1(l.s, l.v, l.m, l.sig, l.vo, n);
}

// Wanted spacing d as a fraction of the segment sa..sb.
float frac(float d, float sa, float sb) { return d / (sb - sa); }

// A segment with wanted first and last spacings d1, d2 (lengths), zero end
// curvatures unless the first is marked absent.
void segment(LineWork& l, float sa, float sb, int n, int deg, float d1, float d2, float d2s1 = 0.0f) {
  distribute(l, sa, sb, n, deg, frac(d1, sa, sb), frac(d2, sa, sb), d2s1, 0.0f);
}

// The arc positions on the line of an appendage root's two ends at u =
// uout[0], uout[1], with their lines.
void root_ends(Curves& c, const LineWork& l, float u1, float u2, const char* label1, const char* label2,
               float& s1, float& s2) {
  c.uout[0] = u1;
  c.uout[1] = u2;
  rio::out().write(kValue, " uout(1)=", u1);
  rio::out().write(kValue, " uout(2)=", u2);
  float pos[2];
  intrp1(l.u, l.s, l.m, c.uout, pos, 2);
  s1 = pos[0];
  s2 = pos[1];
  rio::out().write(kValue, label1, s1);
  rio::out().write(kValue, label2, s2);
}

float& uat(Model& m, int i, int j) { return m.out.u[at(i, j, kOutIdim)]; }
float& vat(Model& m, int i, int j) { return m.out.v[at(i, j, kOutIdim)]; }

// Copies the segment's parameters to output columns c0.. of row j.
void to_row(Model& m, const LineWork& l, int n, int c0, int j) {
  for (int k = 0; k < n; ++k) {
    uat(m, c0 + k, j) = l.uo[k];
    vat(m, c0 + k, j) = l.vo[k];
  }
}

// One segment over a whole row with both end spacings 0.2 times the mean
// spacing.
void plain_row(Model& m, LineWork& l, int j) {
  const int imo = m.deck.imo;
  const float len = l.length();
  const float d = 0.2f * (len / static_cast<float>(imo - 1));
  segment(l, 0.0f, len, imo, 3, d, d);
  to_row(m, l, imo, 1, j);
}

void point_lines(const LineWork& l) {
  for (int k = 0; k < l.m; ++k) rio::out().write(kPointLine, l.s[k], l.u[k], l.v[k]);
}

void row_list(Model& m, const char* title, int j) {
  rio::out().write(kText, title);
  for (int i = 1; i <= m.deck.imo; ++i) rio::out().write(kListLine, i, uat(m, i, j), vat(m, i, j));
}

void column_list(Model& m, const char* title, int i, int j1, int j2) {
  rio::out().write(kText, title);
  for (int j = j1; j <= j2; ++j) rio::out().write(kListLine, j, uat(m, i, j), vat(m, i, j));
}

// A fore or aft edge: input column ci, rows j1..j2, into output column co,
// rows o1..o2, both end spacings half the mean spacing.
void edge(Model& m, int ci, int j1, int j2, int co, int o1, int o2, const char* label, float& len_out,
          const char* title) {
  LineWork l;
  bulb_col(m.surface, ci, j1, j2, l);
  const float len = l.length();
  len_out = len;
  value(label, len);
  const int n = o2 - o1 + 1;
  const float d = 0.5f * len / static_cast<float>(n - 1);
  segment(l, 0.0f, len, n, 3, d, d);
  for (int k = 0; k < n; ++k) {
    uat(m, co, o1 + k) = l.uo[k];
    vat(m, co, o1 + k) = l.vo[k];
  }
  column_list(m, title, co, o1, o2);
}

// Root segment of the wing's row from station a to station b (1-based),
// into columns iwle..iwte of row jmoh.  The spacings are passed as their
// magnitudes, so that a segment running back along the row (the lower half)
// gets the same clustering as one running forward.
void wing_root(Model& m, int a, int b) {
  const Deck& d = m.deck;
  LineWork l;
  root_line(m.wing_row.view(), m.wing.imax, l);
  const int n = d.iwte - d.iwle + 1;
  const float sa = l.s[a - 1], sb = l.s[b - 1];
  const float fn = static_cast<float>(n - 1);
  const float len = std::fabs(sb - sa);
  const float d1 = 0.1f * len / fn, d2 = 1.0f * len / fn;
  distribute(l, sa, sb, n, 3, std::fabs(frac(d1, sa, sb)), std::fabs(frac(d2, sa, sb)), 0.0f, 0.0f);
  to_row(m, l, n, d.iwle, m.jmoh);
}

// Keel indices need: ikle = 1 or ikle >= 4 (a nose of at least four
// points), ikte - ikle >= 3, ikte = imo or ikte <= imo - 3; the wing's the
// same.  Otherwise a cluster system is singular or a column falls outside
// the output bulb.
bool indices_ok(int le, int te, int imo) {
  const long long l = le, t = te, o = imo;
  return (l == 1 || l >= 4) && t - l >= 3 && (t == o || t <= o - 3);
}

void need_length(float len, const char* what) {
  if (!(std::fabs(len) > 0.0f)) stop_with(std::string(" error ... zero-length segment: ") + what);
}

// Every row segment the curves distribute must have a length, or its end
// spacings (fractions of it) are not numbers.  A fore or aft edge of no
// length (a bulb closed to a point) is fine: all its points take the mean.
void check_segments(Model& m) {
  const Deck& d = m.deck;
  const BulbNet& b = m.bulb;
  const int jmih = (b.jmax + 1) / 2;
  LineWork l;
  float pos[2];

  bulb_row(b, 1, l);
  if (!d.keel) {
    need_length(l.length(), "top centre line");
  } else {
    const float uo[2] = {m.keel_row.xsit[0], m.keel_row.xsit[m.keel.imax - 1]};
    intrp1(l.u, l.s, l.m, uo, pos, 2);
    if (d.ikle > 1) need_length(pos[0], "top centre line before the keel");
    if (d.ikte < d.imo) need_length(l.length() - pos[1], "top centre line after the keel");
    LineWork r;
    root_line(m.keel_row.view(), m.keel.imax, r);
    need_length(r.length(), "keel root");
  }

  bulb_row(b, jmih, l);
  if (!d.wing) {
    need_length(l.length(), "maximum-half-breadth line");
  } else {
    const int imw = m.wing.imax, imwh = (imw + 1) / 2;
    const float uo[2] = {m.wing_row.xsit[imwh - 1], m.wing_row.xsit[imw - 1]};
    intrp1(l.u, l.s, l.m, uo, pos, 2);
    if (d.iwle > 1) need_length(pos[0], "maximum-half-breadth line before the wing");
    if (d.iwte < d.imo) need_length(l.length() - pos[1], "maximum-half-breadth line after the wing");
    LineWork r;
    root_line(m.wing_row.view(), imw, r);
    need_length(r.s[imw - 1] - r.s[imwh - 1], "upper wing root");
    need_length(r.s[imwh - 1] - r.s[0], "lower wing root");
  }

  bulb_row(b, b.jmax, l);
  need_length(l.length(), "bottom centre line");
}

}  // namespace

void bulb_start(Model& m) {
  Deck& d = m.deck;
  const BulbNet& b = m.bulb;
  if (d.imo > kOutIdim || d.jmo > kOutJdim) stop_with(" error: output array exceeds array parameters");
  if (d.imo < 4 || d.jmo < 7) {
    rio::out().write(kTwo, " error ... imo,jmo=", d.imo, d.jmo, " too small: imo >= 4 and jmo >= 7 needed");
    rio::stop();
  }
  if (d.keel && !indices_ok(d.ikle, d.ikte, d.imo)) {
    rio::out().write(kTwo, " error ... ikle,ikte=", d.ikle, d.ikte,
                     " need ikle = 1 or >= 4, ikte - ikle >= 3, ikte = imo or <= imo - 3");
    rio::stop();
  }
  if (d.wing && !indices_ok(d.iwle, d.iwte, d.imo)) {
    rio::out().write(kTwo, " error ... iwle,iwte=", d.iwle, d.iwte,
                     " need iwle = 1 or >= 4, iwte - iwle >= 3, iwte = imo or <= imo - 3");
    rio::stop();
  }
  check_segments(m);

  m.jmih = (b.jmax + 1) / 2;
  m.jmoh = (d.jmo + 1) / 2;
  rio::out().write(kSizes, " imi,jmi,jmih=", b.imax, b.jmax, m.jmih);
  rio::out().write(kSizes, " imo,jmo,jmoh=", d.imo, d.jmo, m.jmoh);
  m.surface = b;
  rio::out().write(kText, " 205 loop finished");
}

void upper_curves(Model& m) {
  const Deck& d = m.deck;
  Curves& c = m.curves;
  const BulbNet& b = m.surface;
  const int imo = d.imo;
  LineWork l;

  // Top centre line.
  bulb_row(b, 1, l);
  c.stcl = l.length();
  value(" stcl=", c.stcl);
  if (!d.keel) {
    plain_row(m, l, 1);
  } else {
    point_lines(l);
    const int imk = m.keel.imax;
    root_ends(c, l, m.keel_row.xsit[0], m.keel_row.xsit[imk - 1], " skle=", " skte=", c.skle, c.skte);
    const float mean = c.stcl / static_cast<float>(imo - 1);
    // The spacings at the root's ends: a tenth and the whole of its mean
    // spacing, each formed as factor x length / columns.
    const float root_len = c.skte - c.skle, cols = static_cast<float>(d.ikte - d.ikle);
    if (d.ikle > 1) {
      segment(l, 0.0f, c.skle, d.ikle, 4, 0.2f * mean, 0.1f * root_len / cols, -1.0f);
      to_row(m, l, d.ikle, 1, 1);
    }
    if (d.ikte < imo) {
      segment(l, c.skte, c.stcl, imo - d.ikte + 1, 3, 1.0f * root_len / cols, 0.2f * mean);
      to_row(m, l, imo - d.ikte + 1, d.ikte, 1);
    }
    if (d.ikle < d.ikte) {
      LineWork r;
      root_line(m.keel_row.view(), imk, r);
      const int n = d.ikte - d.ikle + 1;
      const float lk = r.length();
      const float fn = static_cast<float>(n - 1);
      segment(r, 0.0f, lk, n, 3, 0.1f * lk / fn, 1.0f * lk / fn);
      to_row(m, r, n, d.ikle, 1);
    }
    row_list(m, " final bulb tcl", 1);
  }

  // Maximum-half-breadth line.
  const int jmoh = m.jmoh;
  bulb_row(b, m.jmih, l);
  c.smhb = l.length();
  value(" smhb=", c.smhb);
  if (!d.wing) {
    plain_row(m, l, jmoh);
  } else {
    point_lines(l);
    const int imw = m.wing.imax, imwh = (imw + 1) / 2;
    root_ends(c, l, m.wing_row.xsit[imwh - 1], m.wing_row.xsit[imw - 1], " swle=", " swte=", c.swle, c.swte);
    float pos[2];
    intrp1(l.u, l.v, l.m, c.uout, pos, 2);
    c.vwle = pos[0];
    c.vwte = pos[1];
    value(" vwle=", c.vwle);
    value(" vwte=", c.vwte);
    const float mean = c.smhb / static_cast<float>(imo - 1);
    const float root_len = c.swte - c.swle, cols = static_cast<float>(d.iwte - d.iwle);
    // 3 t^2 - 2 t^3: the blend from the line's own v to the root's.
    auto blend = [](float t) { return 3.0f * (t * t) - 2.0f * (t * t * t); };
    if (d.iwle > 1) {
      const int n = d.iwle;
      segment(l, 0.0f, c.swle, n, 3, 0.2f * mean, 0.1f * root_len / cols);
      const float vle = m.wing_row.etat[imwh - 1];
      for (int k = 0; k < n; ++k) {
        const float t = (l.sig[k] - l.sig[0]) / (l.sig[n - 1] - l.sig[0]);
        uat(m, k + 1, jmoh) = l.uo[k];
        vat(m, k + 1, jmoh) = l.vo[k] + (vle - l.vo[k]) * blend(t);
      }
    }
    if (d.iwte < imo) {
      const int n = imo - d.iwte + 1;
      segment(l, c.swte, c.smhb, n, 3, 1.0f * root_len / cols, 0.2f * mean);
      const float vte = m.wing_row.etat[imw - 1];
      for (int k = 0; k < n; ++k) {
        const float t = (l.sig[k] - l.sig[n - 1]) / (l.sig[0] - l.sig[n - 1]);
        uat(m, d.iwte + k, jmoh) = l.uo[k];
        vat(m, d.iwte + k, jmoh) = l.vo[k] + (vte - l.vo[k]) * blend(t);
      }
    }
    if (d.iwle < d.iwte) wing_root(m, imwh, imw);
    row_list(m, " final bulb mhb", jmoh);
  }

  // Fore and aft edges of the upper half.
  edge(m, 1, 1, m.jmih, 1, 1, jmoh, " sfor=", c.sfor, " final bulb fore");
  edge(m, b.imax, 1, m.jmih, imo, 1, jmoh, " saft=", c.saft, " final bulb aft");
}

void lower_curves(Model& m) {
  const Deck& d = m.deck;
  Curves& c = m.curves;
  const BulbNet& b = m.surface;
  const int jmoh = m.jmoh;
  if (d.wing) {
    const int imwh = (m.wing.imax + 1) / 2;
    if (d.iwle < d.iwte) wing_root(m, imwh, 1);
    row_list(m, " final bulb mhb", jmoh);
  }
  LineWork l;
  bulb_row(b, b.jmax, l);
  c.sbcl = l.length();
  value(" sbcl=", c.sbcl);
  plain_row(m, l, d.jmo);
  row_list(m, " final bulb bcl", d.jmo);

  edge(m, 1, m.jmih, b.jmax, 1, jmoh, d.jmo, " sfor=", c.sfor, " final bulb fore");
  edge(m, b.imax, m.jmih, b.jmax, d.imo, jmoh, d.jmo, " saft=", c.saft, " final bulb aft");
}

}  // namespace mvl
