// Point redistribution along the grid lines of a network: redoi moves one
// end of chosen i-lines onto a cut, redojt resamples the j-lines at a table
// of positions.  Neither program calls them; they belong to the module.

#include <cmath>
#include <utility>
#include <cstdint>

#include "curve_routines.h"
#include "intersect.h"

namespace isect {

void redoi(float* x, float* y, float* z, int m, int n, float* lx, float* ly, float* lz, float* s, float* nx,
           float* ny, float* nz, float* s2, const std::int32_t* flag, const float* cut, std::string_view sign,
           const std::int32_t* ib, int nb, Variant v) {
  // A line needs a segment, and the sign must say which end moves.
  if (m < 2 || sign.empty() || (sign[0] != '-' && sign[0] != '+')) return;
  const bool minus = sign[0] == '-';
  const bool flador = v == Variant::flador;
  // s(i) of a 1-based index; breakpoints outside 1..m are passed over.
  auto inside = [&](int i) { return i >= 1 && i <= m; };

  for (int j = 0; j < n; ++j) {
    if (flag[j] == 0) continue;
    const long long base = static_cast<long long>(j) * m;
    for (int i = 0; i < m; ++i) {
      lx[i] = x[base + i];
      ly[i] = y[base + i];
      lz[i] = z[base + i];
    }
    arc3(lx, ly, lz, s, m);

    // Arc length of the cut, interpolated on the segment that holds it (or
    // extrapolated along an end segment).
    const float r = cut[j];
    const float rt = std::trunc(r);
    int sc = 1;
    if (rt > static_cast<float>(m - 1)) sc = m - 1;
    else if (rt >= 1.0f) sc = static_cast<int>(rt);
    const float cm = s[sc - 1] + (r - static_cast<float>(sc)) * (s[sc] - s[sc - 1]);

    // Points outside every interval keep their arc length.
    for (int i = 0; i < m; ++i) s2[i] = s[i];

    if (minus) {
      // Held breakpoint: the nearest below the cut (flador), the lowest
      // below it (kesmor); none leaves H = 0.
      float h = 0.0f;
      for (int e = 0; e < nb - 1; ++e) {
        const int k = flador ? e : nb - 2 - e;
        if (inside(ib[k]) && r > static_cast<float>(ib[k])) h = s[ib[k] - 1];
      }
      s2[0] = s[0];
      for (int k = 0; k < nb - 1; ++k) {
        for (int i = ib[k] + 1; i <= ib[k + 1]; ++i) {
          if (!inside(i)) continue;
          const float si = s[i - 1];
          s2[i - 1] = si <= h ? si : h + (cm - h) * ((si - h) / (s[m - 1] - h));
        }
      }
    } else {
      // Held breakpoint: the nearest above the cut (flador), the highest
      // above it (kesmor); none leaves H = s(m).
      float h = s[m - 1];
      for (int e = 0; e < nb - 1; ++e) {
        const int k = flador ? nb - 1 - e : e + 1;
        if (inside(ib[k]) && static_cast<float>(ib[k]) > r) h = s[ib[k] - 1];
      }
      for (int k = 0; k < nb - 1; ++k) {
        for (int i = ib[k]; i <= ib[k + 1] - 1; ++i) {
          if (!inside(i)) continue;
          const float si = s[i - 1];
          s2[i - 1] = si >= h ? si : h + (cm - h) * ((si - h) / (s[0] - h));
        }
      }
      s2[m - 1] = s[m - 1];
    }

    intrp3(s, lx, ly, lz, m, s2, nx, ny, nz, m);
    for (int i = 0; i < m; ++i) {
      x[base + i] = nx[i];
      y[base + i] = ny[i];
      z[base + i] = nz[i];
    }
  }
}

void redojt(const float* x, const float* y, const float* z, int m, int n, float* lx, float* ly, float* lz,
            float* s, float* t, float* nx, float* ny, float* nz, float* s2, float* table, std::int32_t* eflag,
            float* evalue, float* epos, int nk, float* xo, float* yo, float* zo, int& mo, int& ntab,
            std::int32_t* lflag, float* lvalue, Variant v) {
  const bool flador = v == Variant::flador;
  mo = m;

  bool any = false;
  for (int q = 0; q < nk; ++q) any = any || eflag[q] != 0;
  if (!any) {
    // The line flags and values come from the first n entries, when there
    // are that many; with fewer the lines are left as they are.
    ntab = n;
    if (nk >= n) {
      for (int k = 0; k < n; ++k) {
        lflag[k] = eflag[k];
        lvalue[k] = evalue[k];
      }
    }
    return;
  }

  // Selection sort of the flagged entries to the front, ascending by
  // position, noting the lowest and highest position (and, in flador, the
  // flag and value of the entry that set each).
  float lowest = static_cast<float>(n + 1), highest = 0.0f;
  std::int32_t low_flag = 0, high_flag = 0;
  float low_value = 0.0f, high_value = 0.0f;
  for (int p = 0; p < nk; ++p) {
    int qmin = -1;
    float vmin = 0.0f;
    for (int q = p; q < nk; ++q) {
      if (eflag[q] == 0) continue;
      if (qmin < 0 || epos[q] < vmin) {
        vmin = epos[q];
        qmin = q;
      }
      if (vmin < lowest) {
        lowest = vmin;
        if (flador) {
          low_flag = eflag[q];
          low_value = evalue[q];
        }
      }
      if (vmin > highest) {
        highest = vmin;
        if (flador) {
          high_flag = eflag[q];
          high_value = evalue[q];
        }
      }
    }
    if (qmin >= 0 && qmin != p) {
      std::swap(eflag[p], eflag[qmin]);
      std::swap(evalue[p], evalue[qmin]);
      std::swap(epos[p], epos[qmin]);
    }
  }

  for (int k = 0; k < n; ++k) t[k] = static_cast<float>(k + 1);

  // The table: whole positions below the lowest flagged one, the flagged
  // positions, whole positions above the highest.  It holds at most n + nk
  // entries (only positions that are all not-a-number could ask for more).
  const int cap = n + nk;
  ntab = 0;
  auto append = [&](float pos, std::int32_t f, float val) {
    if (ntab >= cap) return;
    table[ntab] = pos;
    lflag[ntab] = f;
    lvalue[ntab] = val;
    ++ntab;
  };
  for (int k = 1; k <= n; ++k)
    if (static_cast<float>(k) < lowest) append(static_cast<float>(k), low_flag, low_value);
  for (int q = 0; q < nk; ++q)
    if (eflag[q] != 0) append(epos[q], eflag[q], evalue[q]);
  for (int k = 1; k <= n; ++k)
    if (static_cast<float>(k) > highest) append(static_cast<float>(k), high_flag, high_value);

  if (n < 1) return;
  for (int i = 0; i < m; ++i) {
    for (int k = 0; k < n; ++k) {
      const long long e = static_cast<long long>(k) * m + i;
      lx[k] = x[e];
      ly[k] = y[e];
      lz[k] = z[e];
    }
    arc3(lx, ly, lz, s, n);
    intrp1(t, s, n, table, s2, ntab);
    intrp3(s, lx, ly, lz, n, s2, nx, ny, nz, ntab);
    for (int k = 0; k < ntab; ++k) {
      const long long e = static_cast<long long>(k) * m + i;
      xo[e] = nx[k];
      yo[e] = ny[k];
      zo[e] = nz[k];
    }
  }
}

}  // namespace isect
