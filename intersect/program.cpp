// flador and kesmor: the dialogue, the work area and the order of the run.

#include <cstdint>
#include <string>

#include "intersect.h"
#include "network.h"
#include "recio.h"

namespace isect {

namespace {

const rio::Format kLine("(a)");
const rio::Format kPrompt("(a,/,a)");
const rio::Format kInvalid("(a,a)");
const rio::Format kInconsistent("(a,a,a,a)");
const rio::Format kSizes("(2(a,i5))");

// The work area: 500000 words of 32 bits, zero at the start of the run.  It
// holds reals, and 32-bit integers in the block of the hit flags.
alignas(std::int32_t) unsigned char g_work[sizeof(float) * kWorkWords];

struct Dialogue {
  Variant v;
  rio::Reader& in = rio::in();

  void prompt(const char* text) {
    if (v == Variant::flador) rio::out().write(kPrompt, text, " ? ");
  }
  std::string answer(int len) {
    std::string s;
    in.line(s, len);
    return s;
  }
};

// A direction answer passes when its sign is "+" or "-" and its letter one of
// m, M, n, N; the letter is then made lower case.
bool check_direction(std::string& dir) {
  if (dir[0] != '+' && dir[0] != '-') return false;
  switch (dir[1]) {
    case 'm':
    case 'n':
      return true;
    case 'M':
    case 'N':
      dir[1] = static_cast<char>(dir[1] - 'A' + 'a');
      return true;
    default:
      return false;
  }
}

// The answers for one network: file name, the two directions (asked again until
// both pass and carry different letters) and the extension flags.
void ask_network(Dialogue& d, const char* which, const char* sx, const char* se, std::string& name,
                 std::string& dx, std::string& de, int* flags, int nflags) {
  d.prompt(which[0] == 's' ? " enter source input filename" : " enter target input filename");
  name = d.answer(80);
  for (;;) {
    for (;;) {
      d.prompt(which[0] == 's' ? " enter source xsi direction ( +/- m/n ) for intersection"
                               : " enter target xsi direction ( +/- m/n ) for intersection");
      dx = d.answer(2);
      if (check_direction(dx)) break;
      rio::out().write(kInvalid, std::string(" invalid spec for ") + sx + " = ", dx);
    }
    for (;;) {
      d.prompt(which[0] == 's' ? " enter source eta direction ( +/- m/n )"
                               : " enter target eta direction ( +/- m/n )");
      de = d.answer(2);
      if (check_direction(de)) break;
      rio::out().write(kInvalid, std::string(" invalid spec for ") + se + " = ", de);
    }
    if (dx[1] != de[1]) break;
    rio::out().write(kInconsistent, std::string(" inconsistent specs for ") + sx + "=", dx,
                     std::string(" and ") + se + "=", de);
  }
  rio::ListRead lr(d.in);
  for (int k = 0; k < nflags; ++k) lr >> flags[k];
  lr.end();
}

}  // namespace

int run_program(Variant v) {
  const int mw = kWorkWords;
  float* work = reinterpret_cast<float*>(g_work);
  const std::string heading = std::string(" message from ") + program_name(v) + ":";

  Dialogue d{v};
  if (v == Variant::flador) rio::out().write(kLine, " intersect source and target");
  std::string sname, dxs, des, tname, dxt, det;
  int sflags[2] = {0, 0};
  int tflags[4] = {0, 0, 0, 0};
  ask_network(d, "source", "dxs", "des", sname, dxs, des, sflags, 2);
  ask_network(d, "target", "dxt", "det", tname, dxt, det, tflags, 4);

  int lw = 0;
  std::string stitle(60, ' '), ttitle(60, ' ');
  int xs = 1, ys = 1, zs = 1, ms = 0, ns = 0;
  mnread(sname, stitle, work, mw, lw, xs, ys, zs, ms, ns, dxs, des);
  int xt = 0, yt = 0, zt = 0, mt = 0, nt = 0;
  if (mnread(tname, ttitle, work, mw, lw, xt, yt, zt, mt, nt, dxt, det) == ReadStatus::empty) {
    // The layout of the work area starts from the target's place in it.
    throw rio::ReadError(
        rio::program() + ": target network file \"" + std::string(trimmed(tname)) + "\" holds no network", false);
  }

  if (v == Variant::flador) {
    rio::out().write(kSizes, " ms =", ms, " ns =", ns);
    rio::out().write(kSizes, " mt =", mt, " nt =", nt);
  }

  // Layout after the two networks, in 64 bits until it is known to fit.
  const long long tsize = static_cast<long long>(mt) * nt;
  const long long np = static_cast<long long>(mt - 1) * (nt - 1);
  const long long info = zt + tsize;  // sxi, txi, teta, iint
  long long last = info + 4LL * ns - 1;
  if (last > mw) storage_message(heading, " storage for intersection info arrays lw=", last, mw);
  const long long pan = info + 4LL * ns;
  last = pan + 20 * np - 1;
  if (last > mw) storage_message(heading, " storage for panel arrays lw=", last, mw);
  auto word = [&](long long w) { return work + (w - 1); };
  PanelTables tab{word(pan),           word(pan + np),      word(pan + 2 * np),  word(pan + 3 * np),
                  word(pan + 7 * np),  word(pan + 11 * np), word(pan + 12 * np), word(pan + 13 * np),
                  word(pan + 14 * np), word(pan + 15 * np), word(pan + 16 * np), word(pan + 17 * np),
                  word(pan + 18 * np), word(pan + 19 * np)};
  panels(word(xt), word(yt), word(zt), mt, nt, tab);

  const long long pts = pan + 20 * np;
  last = pts + 3LL * ns - 1;
  if (last > mw) storage_message(heading, " storage for panel arrays lw=", last, mw);
  float* sxi = word(info);
  float* txi = word(info + ns);
  float* teta = word(info + 2LL * ns);
  // The hit flags are integers living in words of the work area.
  std::int32_t* iint = reinterpret_cast<std::int32_t*>(g_work + sizeof(float) * (info + 3LL * ns - 1));
  float* xint = word(pts);
  float* yint = word(pts + ns);
  float* zint = word(pts + 2LL * ns);

  surfx(word(xs), word(ys), word(zs), ms, ns, sflags[0], sflags[1], mt, nt, tflags, tab, xint, yint, zint, sxi,
        txi, teta, iint, v);
  result(ms, ns, dxs, des, mt, nt, dxt, det, iint, xint, yint, zint, sxi, txi, teta, v);
  return 0;
}

}  // namespace isect
