// Keel and wing trimming at the bulb: the re-sampling of an intersection
// line at every station of its appendage, the keel phase, the two wing
// passes (the second moves the wing's middle station to the front-most point
// of its root) and the keel and wing output files.

#include <cmath>
#include <string>

#include "curve_routines.h"
#include "model.h"
#include "network.h"

namespace mvl {

namespace {

const rio::Format kStationLine("(1x,i5,7f10.5)");
const rio::Format kHeader("(2i5,10x,a)");
const rio::Format kPoint("(3e16.8)");
const rio::Format kPairMessage("(a,i5,a,i5,a)");
const rio::Format kValueMessage("(a,e16.8,a)");

constexpr int kNodes = kWingIdim;  // the larger station count

// Working arrays of the re-sampling, named by role.
struct NodeWork {
  int station[kNodes];  // 1-based station of each node
  float xint[kNodes], yint[kNodes], zint[kNodes], xsis[kNodes], etas[kNodes], xsit[kNodes], etat[kNodes];
  float s[kNodes];                                 // normalised arc length of the nodes
  float pos[kNodes];                               // station positions along s
  float target[kNodes];                            // inverse-spline targets
  float val[kNodes], dval[kNodes], d2val[kNodes];  // spline results
  float yp[kNodes], ypp[kNodes], yppp[kNodes];     // spline node derivatives
};

// Station i (0-based) of the row as node k.
void take_node(NodeWork& w, int k, const RowView& r, int i) {
  w.station[k] = i + 1;
  w.xint[k] = r.xint[i];
  w.yint[k] = r.yint[i];
  w.zint[k] = r.zint[i];
  w.xsis[k] = r.xsis[i];
  w.etas[k] = r.etas[i];
  w.xsit[k] = r.xsit[i];
  w.etat[k] = r.etat[i];
}

// Slopes at the first and last node of q against s, from the parabolas
// through the first three and the last three nodes.
void end_slopes(const float* s, const float* q, int n, float& g1, float& g2) {
  const float s1 = s[0], s2 = s[1], s3 = s[2];
  g1 = q[0] * (2.0f * s1 - s2 - s3) / ((s1 - s2) * (s1 - s3)) + q[1] * (s1 - s3) / ((s2 - s1) * (s2 - s3)) +
       q[2] * (s1 - s2) / ((s3 - s1) * (s3 - s2));
  const float a = s[n - 3], b = s[n - 2], c = s[n - 1];
  g2 = q[n - 3] * (c - b) / ((a - b) * (a - c)) + q[n - 2] * (c - a) / ((b - a) * (b - c)) +
       q[n - 1] * (2.0f * c - b - a) / ((c - b) * (c - a));
}

// Normalised arc length of the nodes' points; stops the run unless it rises
// strictly from 0 to 1 (coincident or undefined points).
void node_arc(NodeWork& w, int n, const char* which) {
  arcxyz(n, w.xint, w.yint, w.zint, w.s);
  arcn(w.s, n);
  for (int k = 1; k < n; ++k) {
    if (w.s[k] > w.s[k - 1] && std::isfinite(w.s[k])) continue;
    rio::out().write(kPairMessage, std::string(" error ... ") + which + " intersection: stations",
                     w.station[k - 1], " and", w.station[k], " give coincident points");
    rio::stop();
  }
}

// Direct spline of the nodes' q against s at the positions pos[0..m-1],
// with q's end slopes; values into val.
void spline_at(NodeWork& w, int n, const float* q, float g1, float g2, int m) {
  spline(w.s, q, w.pos, w.val, w.dval, w.d2val, w.yp, w.ypp, w.yppp, 1, 1, g1, g2, n, m, 1);
}

// Positions along s where the spline of the nodes' q (with its end slopes)
// takes the values tgt[0..m-1], into pos.
void inverse_at(NodeWork& w, int n, const float* q, float g1, float g2, const float* tgt, int m) {
  for (int i = 0; i < m; ++i) w.target[i] = tgt[i];
  spline(w.s, q, w.pos, w.target, w.dval, w.d2val, w.yp, w.ypp, w.yppp, 1, 1, g1, g2, n, m, 0);
}

void station_lines(const RowView& r, int im) {
  for (int i = 0; i < im; ++i)
    rio::out().write(kStationLine, i + 1, r.xint[i], r.yint[i], r.zint[i], r.xsis[i], r.etas[i], r.xsit[i],
                     r.etat[i]);
}

// Re-samples the intersection line of the hits at every station 1..im.
void resample(const RowView& r, int im, const char* which) {
  NodeWork w;
  int n = 0;
  for (int i = 0; i < im; ++i)
    if (r.iint[i] != 0) take_node(w, n++, r, i);
  if (n < 3) stop_with(std::string(" error ... ") + which + " intersection has fewer than 3 hits");
  node_arc(w, n, which);

  float g1[7], g2[7];
  const float* q[7] = {w.xsis, w.xint, w.yint, w.zint, w.etas, w.xsit, w.etat};
  for (int c = 0; c < 7; ++c) end_slopes(w.s, q[c], n, g1[c], g2[c]);

  inverse_at(w, n, w.xsis, g1[0], g2[0], r.xsis, im);
  float* out[6] = {r.xint, r.yint, r.zint, r.etas, r.xsit, r.etat};
  for (int c = 0; c < 6; ++c) {
    spline_at(w, n, q[c + 1], g1[c + 1], g2[c + 1], im);
    for (int i = 0; i < im; ++i) out[c][i] = w.val[i];
  }
  station_lines(r, im);
}

[[noreturn]] void cannot(const char* what, const std::string& name, int err) { rio::fail_file(what, name, err); }

// Writes a network file: the header, then the points of `rows` (a callable
// that streams them) one per record.
template <typename Rows>
void write_net(const std::string& deck_name, int imax, int jmax, const std::string& title, Rows rows) {
  const std::string name(trimmed(deck_name));
  rio::Writer f(name);
  if (!f.ok()) cannot("cannot create file", name, f.open_status());
  f.write(kHeader, imax, jmax, trimmed(title));
  {
    rio::WriteStmt s(f, kPoint);
    rows(s);
    s.end();
  }
  if (!f.close()) cannot("cannot write file", name, 0);
}

void write_wing(Model& m) {
  const WingNet& g = m.wing;
  if (m.jstart < 1) stop_with(" error ... no wing row lies outside the bulb");
  const RowView r = m.wing_row.view();
  write_net(m.deck.wing_out, g.imax, g.jmax - m.jstart + 2, g.title, [&](rio::WriteStmt& s) {
    for (int i = 0; i < g.imax; ++i) s << r.xint[i] << r.yint[i] << r.zint[i];
    for (int j = m.jstart; j <= g.jmax; ++j)
      for (int i = 1; i <= g.imax; ++i) {
        const long long k = at(i, j, g.idim);
        s << g.x[k] << g.y[k] << g.z[k];
      }
  });
}

// The smallest row above the largest re-sampled etas; jstart is kept when
// no row qualifies.
void find_jstart(Model& m) {
  float etamax = m.wing_row.etas[0];
  for (int i = 1; i < m.wing.imax; ++i) etamax = std::fmax(etamax, m.wing_row.etas[i]);
  for (int j = 1; j <= m.wing.jmax; ++j) {
    if (static_cast<float>(j) > etamax) {
      m.jstart = j;
      return;
    }
  }
}

}  // namespace

void keel_phase(Model& m) {
  const int imk = m.keel.imax;
  RowView r = m.keel_row.view();
  if (r.iint[0] == 0 || r.iint[imk - 1] == 0) stop_with(" error ... keel le or te does not intersect bulb");
  // Both ends on the bulb's top centre line, in the centre plane.
  for (int i : {0, imk - 1}) {
    r.zint[i] = 0.0f;
    r.etat[i] = 1.0f;
  }
  r.xsis[0] = 1.0f;
  r.xsis[imk - 1] = static_cast<float>(imk);
  resample(r, imk, "keel");

  float etamin = r.etas[0];
  for (int i = 1; i < imk; ++i) etamin = std::fmin(etamin, r.etas[i]);
  m.jcut = 0;
  for (int j = m.keel.jmax; j >= 1; --j) {
    if (static_cast<float>(j) < etamin) {
      m.jcut = j;
      break;
    }
  }
  const KeelNet& g = m.keel;
  write_net(m.deck.keel_out, imk, m.jcut + 1, g.title, [&](rio::WriteStmt& s) {
    for (int j = 1; j <= m.jcut; ++j)
      for (int i = 1; i <= imk; ++i) {
        const long long k = at(i, j, g.idim);
        s << g.x[k] << g.y[k] << g.z[k];
      }
    for (int i = 0; i < imk; ++i) s << r.xint[i] << r.yint[i] << r.zint[i];
  });
}

void wing_first_pass(Model& m) {
  const int imw = m.wing.imax;
  RowView r = m.wing_row.view();
  if (r.iint[0] == 0 || r.iint[imw - 1] == 0)
    stop_with(" error ... wing upper or lower te does not intersect bulb");
  // A trailing edge within 0.9 of a cell of the bulb's tail is put on the
  // tail point of the maximum-half-breadth row.
  const int imi = m.bulb.imax;
  const int jmih = (m.bulb.jmax + 1) / 2;
  for (int i : {0, imw - 1}) {
    if (r.xsit[i] > static_cast<float>(imi) - 0.9f) {
      const long long k = at(imi, jmih, m.bulb.idim);
      r.xint[i] = m.bulb.x[k];
      r.yint[i] = m.bulb.y[k];
      r.zint[i] = m.bulb.z[k];
      r.xsit[i] = static_cast<float>(imi);
      r.etat[i] = static_cast<float>(jmih);
      r.xsis[i] = static_cast<float>(i + 1);
    }
  }
  resample(r, imw, "wing");
  find_jstart(m);
  write_wing(m);
}

void wing_second_pass(Model& m) {
  const int imw = m.wing.imax;
  const int imwh = (imw + 1) / 2;
  const RowView r = m.wing_row.view();
  NodeWork w;
  for (int i = 0; i < imw; ++i) take_node(w, i, r, i);
  const int n = imw;
  node_arc(w, n, "wing");
  float g1[7], g2[7];
  const float* q[7] = {w.xint, w.yint, w.zint, w.xsis, w.etas, w.xsit, w.etat};
  for (int c = 0; c < 7; ++c) end_slopes(w.s, q[c], n, g1[c], g2[c]);

  // dx/ds at the stations, smoothed against the line through its
  // neighbours' values.
  inverse_at(w, n, w.xsis, g1[3], g2[3], r.xsis, imw);
  float p[kNodes] = {}, d[kNodes] = {}, dxds[kNodes] = {};
  for (int i = 0; i < imw; ++i) p[i] = w.pos[i];
  spline_at(w, n, w.xint, g1[0], g2[0], imw);
  for (int i = 0; i < imw; ++i) d[i] = w.dval[i];
  dxds[0] = d[0];
  dxds[imw - 1] = d[imw - 1];
  for (int i = 1; i < imw - 1; ++i) {
    const float t = d[i - 1] + (p[i] - p[i - 1]) / (p[i + 1] - p[i - 1]) * (d[i + 1] - d[i - 1]);
    dxds[i] = 0.5f * (d[i] + t);
  }

  // The leading edge: where the smoothed dx/ds crosses zero.
  bool below = false, above = false;
  for (int i = 0; i < imw; ++i) {
    below = below || dxds[i] < 0.0f;
    above = above || dxds[i] > 0.0f;
  }
  if (!below || !above) stop_with(" error ... wing root: dx/ds does not change sign, no leading edge");
  float h1, h2;
  end_slopes(w.s, dxds, n, h1, h2);
  const float zero = 0.0f;
  inverse_at(w, n, dxds, h1, h2, &zero, 1);
  const float sle = w.pos[0];
  if (!(sle > 0.0f && sle < 1.0f)) {
    rio::out().write(kValueMessage, " error ... wing root: leading edge at s=", sle, " not inside the root");
    rio::stop();
  }

  // New positions: each side keeps its relative spacing.
  const float* s = w.s;
  for (int i = 0; i < imwh - 1; ++i) p[i] = s[0] + (s[i] - s[0]) * (sle - s[0]) / (s[imwh - 1] - s[0]);
  p[imwh - 1] = sle;
  for (int i = imwh; i < imw; ++i)
    p[i] = sle + (s[i] - s[imwh - 1]) * (s[imw - 1] - sle) / (s[imw - 1] - s[imwh - 1]);

  // The nodes are copies, so the table can take each column at once.
  float* out[7] = {r.xint, r.yint, r.zint, r.xsis, r.etas, r.xsit, r.etat};
  for (int i = 0; i < imw; ++i) w.pos[i] = p[i];
  for (int c = 0; c < 7; ++c) {
    spline_at(w, n, q[c], g1[c], g2[c], imw);
    for (int i = 0; i < imw; ++i) out[c][i] = w.val[i];
  }
  station_lines(r, imw);
  find_jstart(m);
  write_wing(m);
}

}  // namespace mvl
