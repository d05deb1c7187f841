// Panel tables of the target network.

#include <cmath>

#include "intersect.h"
#include "network.h"
#include "recio.h"

namespace isect {

void panels(const float* x, const float* y, const float* z, int m, int n, const PanelTables& t) {
  static const rio::Format kWarn("(a,i5,a)");
  const float eps = 1e-6f;
  const float skewmx = 0.5f;
  const long long np = static_cast<long long>(m - 1) * (n - 1);
  long long k = 0;  // 0-based panel index
  for (int j = 1; j <= n - 1; ++j) {
    for (int i = 1; i <= m - 1; ++i, ++k) {
      const long long c1 = at(i, j, m);
      const long long c2 = c1 + 1, c4 = c1 + m, c3 = c4 + 1;
      const long long c[4] = {c1, c2, c3, c4};

      const float cx = (((x[c1] + x[c2]) + x[c3]) + x[c4]) * 0.25f;
      const float cy = (((y[c1] + y[c2]) + y[c3]) + y[c4]) * 0.25f;
      const float cz = (((z[c1] + z[c2]) + z[c3]) + z[c4]) * 0.25f;

      const float t1x = (((x[c2] + x[c3]) - x[c4]) - x[c1]) * 0.25f;
      const float t1y = (((y[c2] + y[c3]) - y[c4]) - y[c1]) * 0.25f;
      const float t1z = (((z[c2] + z[c3]) - z[c4]) - z[c1]) * 0.25f;
      const float t2x = (((x[c4] + x[c3]) - x[c1]) - x[c2]) * 0.25f;
      const float t2y = (((y[c4] + y[c3]) - y[c1]) - y[c2]) * 0.25f;
      const float t2z = (((z[c4] + z[c3]) - z[c1]) - z[c2]) * 0.25f;
      const float t1 = std::sqrt(t1x * t1x + t1y * t1y + t1z * t1z);
      const float t2 = std::sqrt(t2x * t2x + t2y * t2y + t2z * t2z);

      const float nx = t1y * t2z - t1z * t2y;
      const float ny = t1z * t2x - t1x * t2z;
      const float nz = t1x * t2y - t1y * t2x;
      float nn = std::sqrt(nx * nx + ny * ny + nz * nz);

      if (std::sqrt(4.0f * nn) < eps) {
        rio::out().write(kWarn, " warning from panels: panel", k + 1, " sqrt(area) < eps");
        nn = eps * eps / 4.0f;
      }

      const float ux = nx / nn, uy = ny / nn, uz = nz / nn;
      // With both edges along the first index coincident (|T2| = 0) the
      // in-plane vectors are undefined; they are stored as zero.  The normal
      // is then zero too, so the search never crosses this panel.
      float e2x = 0.0f, e2y = 0.0f, e2z = 0.0f, e1x = 0.0f, e1y = 0.0f, e1z = 0.0f;
      if (t2 != 0.0f) {
        e2x = t2x / t2;
        e2y = t2y / t2;
        e2z = t2z / t2;
        const float d = nn * t2;
        e1x = (t2y * nz - t2z * ny) / d;
        e1y = (t2z * nx - t2x * nz) / d;
        e1z = (t2x * ny - t2y * nx) / d;
      }

      t.cx[k] = cx;
      t.cy[k] = cy;
      t.cz[k] = cz;
      t.e1x[k] = e1x;
      t.e1y[k] = e1y;
      t.e1z[k] = e1z;
      t.e2x[k] = e2x;
      t.e2y[k] = e2y;
      t.e2z[k] = e2z;
      t.nx[k] = ux;
      t.ny[k] = uy;
      t.nz[k] = uz;
      for (int q = 0; q < 4; ++q) {
        const float dx = x[c[q]] - cx, dy = y[c[q]] - cy, dz = z[c[q]] - cz;
        t.xi[k + q * np] = dx * e1x + dy * e1y + dz * e1z;
        t.eta[k + q * np] = dx * e2x + dy * e2y + dz * e2z;
      }

      // A panel whose four corners coincide has no size to measure its skew
      // by (|T1| + |T2| = 0): it gets the area warning only.
      const float h = (x[c4] - cx) * ux + (y[c4] - cy) * uy + (z[c4] - cz) * uz;
      const float size = t1 + t2;
      if (size > 0.0f) {
        const float skewz = std::fabs(0.0f - h) / size;
        if (skewz > skewmx) rio::out().write(kWarn, " warning from panels: panel", k + 1, " skewz > skewmx");
      }
    }
  }
}

}  // namespace isect
