// The cluster polynomial of the bulb boundary curves and the dense LU pair
// it solves its 6 x 6 end-condition system with.  The factorisation and the
// solve are the classic column-oriented Gaussian elimination with partial
// pivoting; their vector kernels are the installed reference BLAS, called
// through its C interface.

#include <cblas.h>

#include "grid.h"
#include "network.h"

namespace mvl {

void ssgefa(float* a, int lda, int m, int* ipvt, int& info) {
  auto el = [a, lda](int i, int j) -> float& { return a[at(i, j, lda)]; };
  info = 0;
  for (int k = 1; k <= m - 1; ++k) {
    // Pivot: the first row of largest magnitude at or below the diagonal
    // (the C interface counts from 0).
    const int l = static_cast<int>(cblas_isamax(m - k + 1, &el(k, k), 1)) + k;
    ipvt[k - 1] = l;
    if (el(l, k) == 0.0f) {
      // This column is already triangular.
      info = k;
      continue;
    }
    if (l != k) {
      const float t = el(l, k);
      el(l, k) = el(k, k);
      el(k, k) = t;
    }
    // Multipliers, stored negated below the diagonal.
    const float t = -1.0f / el(k, k);
    cblas_sscal(m - k, t, &el(k + 1, k), 1);
    for (int j = k + 1; j <= m; ++j) {
      const float tj = el(l, j);
      if (l != k) {
        el(l, j) = el(k, j);
        el(k, j) = tj;
      }
      cblas_saxpy(m - k, tj, &el(k + 1, k), 1, &el(k + 1, j), 1);
    }
  }
  if (m >= 1) {
    ipvt[m - 1] = m;
    if (el(m, m) == 0.0f) info = m;
  }
}

void ssgesl(const float* a, int lda, int m, const int* ipvt, float* b, int job) {
  auto el = [a, lda](int i, int j) { return &a[at(i, j, lda)]; };
  if (job == 0) {
    // L y = b.
    for (int k = 1; k <= m - 1; ++k) {
      const int l = ipvt[k - 1];
      const float t = b[l - 1];
      if (l != k) {
        b[l - 1] = b[k - 1];
        b[k - 1] = t;
      }
      cblas_saxpy(m - k, t, el(k + 1, k), 1, &b[k], 1);
    }
    // U x = y.
    for (int k = m; k >= 1; --k) {
      b[k - 1] = b[k - 1] / *el(k, k);
      const float t = -b[k - 1];
      cblas_saxpy(k - 1, t, el(1, k), 1, b, 1);
    }
    return;
  }
  // U^T y = b.
  for (int k = 1; k <= m; ++k) {
    const float t = cblas_sdot(k - 1, el(1, k), 1, b, 1);
    b[k - 1] = (b[k - 1] - t) / *el(k, k);
  }
  // L^T x = y.
  for (int k = m - 1; k >= 1; --k) {
    b[k - 1] = b[k - 1] + cblas_sdot(m - k, el(k + 1, k), 1, &b[k], 1);
    const int l = ipvt[k - 1];
    if (l != k) {
      const float t = b[l - 1];
      b[l - 1] = b[k - 1];
      b[k - 1] = t;
    }
  }
}

namespace {

// Powers 1, x, x^2, .. x^5 by successive products.
void powers(float x, float p[6]) {
  p[0] = 1.0f;
  for (int k = 1; k < 6; ++k) p[k] = p[k - 1] * x;
}

}  // namespace

void poly(float* s, int n, int ndeg, float ds1, float ds2, float d2s1, float d2s2) {
  if (n < 1) return;
  if (n == 1) {
    // A single point is the start of the curve.
    s[0] = 0.0f;
    return;
  }
  float a1 = 1.0f, a2 = 0.0f, a3 = 0.0f, a4 = 0.0f, a5 = 0.0f;
  const float dt = 1.0f / static_cast<float>(n - 1);

  if (ndeg == 2) {
    a1 = ds1 >= 0.0f ? ds1 / dt : 2.0f - ds2 / dt;
    a2 = 1.0f - a1;
  } else if (ndeg >= 3) {
    // Rows of the end conditions on s(t) = c0 + c1 t + .. + c5 t^5, stored
    // column by column; every entry not set is 0.
    constexpr int kM = 6;
    float a[kM * kM] = {};
    float b[kM] = {};
    auto el = [&a](int i, int j) -> float& { return a[at(i, j, kM)]; };
    const int deg = ndeg > 5 ? 5 : ndeg;
    const float dt2 = dt * dt;
    float pf[6], pl[6];  // powers of dt and of 1 - dt
    powers(dt, pf);
    powers(1.0f - dt, pl);
    // Row k places s(at) = value with the terms up to t^deg.
    auto place = [&](int row, const float* p, float value) {
      for (int c = 0; c <= deg; ++c) el(row, c + 1) = p[c];
      b[row - 1] = value;
    };
    // s''(0) = 2 c2 and s''(1) = 2 c2 + 6 c3 + 12 c4 + 20 c5, up to c_deg.
    auto curv0 = [&](int row, float value) {
      el(row, 3) = 2.0f;
      b[row - 1] = value;
    };
    auto curv1 = [&](int row, float value) {
      const float f[4] = {2.0f, 6.0f, 12.0f, 20.0f};
      for (int c = 2; c <= deg; ++c) el(row, c + 1) = f[c - 2];
      b[row - 1] = value;
    };
    auto zero_coef = [&](int row, int c) { el(row, c + 1) = 1.0f; };

    el(1, 1) = 1.0f;  // s(0) = 0
    for (int c = 0; c <= deg; ++c) el(2, c + 1) = 1.0f;
    b[1] = 1.0f;  // s(1) = 1
    if (deg == 3) {
      if (ds1 >= 0.0f && ds2 >= 0.0f) {
        place(3, pf, ds1);
        place(4, pl, 1.0f - ds2);
      } else if (ds1 >= 0.0f) {
        place(3, pf, ds1);
        curv0(4, d2s1 / dt2);
      } else {
        place(3, pl, 1.0f - ds2);
        curv1(4, d2s2 / dt2);
      }
      zero_coef(5, 4);
      zero_coef(6, 5);
    } else if (deg == 4) {
      place(3, pf, ds1);
      place(4, pl, 1.0f - ds2);
      if (d2s1 >= 0.0f) {
        curv0(5, d2s1 / dt2);
      } else {
        curv1(5, d2s2 / dt2);
      }
      zero_coef(6, 5);
    } else {
      place(3, pf, ds1);
      place(4, pl, 1.0f - ds2);
      curv0(5, d2s1 / dt2);
      curv1(6, d2s2 / dt2);
    }
    int ipvt[kM];
    int info = 0;
    ssgefa(a, kM, kM, ipvt, info);
    // A singular system (n too small for the degree): keep even spacing.
    if (info == 0) {
      ssgesl(a, kM, kM, ipvt, b, 0);
      a1 = b[1];
      a2 = b[2];
      a3 = b[3];
      a4 = b[4];
      a5 = b[5];
    }
  }

  const float fn1 = static_cast<float>(n - 1);
  for (int k = 1; k <= n; ++k) {
    const float t = static_cast<float>(k - 1) / fn1;
    s[k - 1] = t * (a1 + t * (a2 + t * (a3 + t * (a4 + t * a5))));
  }
}

}  // namespace mvl
