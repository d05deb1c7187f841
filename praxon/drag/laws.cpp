// Friction laws and section drag laws of the stripping routines.  Single
// precision, in the order of the defining formulas; nothing is kept between
// calls.

#include <algorithm>
#include <cmath>

#include "curve_routines.h"
#include "drag.h"

namespace praxon {

namespace {

// Flat-plate friction lines.
float cf_lam(float re) { return 1.328f / std::pow(re, 0.5f); }
// The turbulent line has no value where log10 Re is not above 0 (Re up to
// 1: a division by zero, then non-numbers): it is taken as 0 there.
float cf_turb(float re) {
  const float l = std::log10(re);
  return l > 0.0f ? 0.455f / std::pow(l, 2.58f) : 0.0f;
}

// Foil form factors of the thickness ratio.
float form_factor(float t) {
  const float t2 = t * t;
  return 1.0f + 1.2f * t + 70.0f * (t2 * t2);
}
float form_factor5(float t) {
  const float t2 = t * t;
  return 1.0f + 2.0f * t + 60.0f * (t2 * t2);
}

// Transition table: thickness ratio and log10 of the Reynolds numbers where
// transition starts and ends.
constexpr int kBandRows = 10;
constexpr float kBandT[kBandRows] = {0.0f, 0.06f, 0.12f, 0.2f, 0.25f, 0.37f, 0.5f, 0.66f, 1.0f, 2.0f};
constexpr float kBandA[kBandRows] = {4.6f, 4.7f, 4.8f, 4.9f, 5.0f, 5.1f, 5.2f, 5.3f, 5.5f, 5.75f};
constexpr float kBandB[kBandRows] = {5.5f, 5.6f, 5.7f, 5.7f, 5.7f, 5.7f, 5.7f, 5.7f, 5.8f, 5.9f};

float pow10(float e) { return std::pow(10.0f, e); }

// The transition band for thickness ratio t, linear in Re between rows.
void band(float t, float& re_start, float& re_end) {
  if (t >= 2.0f) {
    re_start = pow10(kBandA[kBandRows - 1]);
    re_end = pow10(kBandB[kBandRows - 1]);
    return;
  }
  if (!(t >= 0.0f)) {
    re_start = pow10(kBandA[0]);
    re_end = pow10(kBandB[0]);
    return;
  }
  int k = 0;  // 0-based row with kBandT[k] <= t < kBandT[k+1]
  while (k < kBandRows - 2 && !(t < kBandT[k + 1])) ++k;
  const float f = (t - kBandT[k]) / (kBandT[k + 1] - kBandT[k]);
  const float a0 = pow10(kBandA[k]), a1 = pow10(kBandA[k + 1]);
  const float b0 = pow10(kBandB[k]), b1 = pow10(kBandB[k + 1]);
  re_start = a0 + f * (a1 - a0);
  re_end = b0 + f * (b1 - b0);
}

// Options 5 and 6: laminar below the band, turbulent above it (the friction
// line held at its value at 1e7 below 1e7), blended in the logarithms inside.
void transition_law(int option, float re, float t, float& cf, float& ff, float& cd) {
  float re_start, re_end;
  band(t, re_start, re_end);
  float cf_l = 0.0f, cd_l = 0.0f;
  if (re < re_end) {
    cf_l = cf_lam(std::min(re, re_start));
    cd_l = (1.0f + t) * cf_l + 0.5f * (t * t);
    if (re <= re_start) {
      cf = cf_l;
      cd = cd_l;
      ff = cd_l / cf_l;
      return;
    }
  }
  const float cf_t = re >= 1.0e7f ? cf_turb(re) : 0.455f / std::pow(7.0f, 2.58f);
  const float ff_t = option == 5 ? form_factor5(t) : form_factor(t);
  const float cd_t = cf_t * ff_t;
  if (re >= re_end) {
    cf = cf_t;
    ff = ff_t;
    cd = cd_t;
    return;
  }
  const float lre = std::log(re), lstart = std::log(re_start), lend = std::log(re_end);
  const float w = (lre - lstart) / (lend - lstart);
  const float lcf = std::log(cf_l), lcd = std::log(cd_l);
  cf = std::exp(lcf + w * (std::log(cf_t) - lcf));
  cd = std::exp(lcd + w * (std::log(cd_t) - lcd));
  ff = cd / cf;
}

// Option 7: section drag tabulated against Re, interpolated in the
// logarithms (the repeated point at 1e4 is kept, as the table has it).
constexpr int kDragRows = 16;
constexpr float kDragRe[kDragRows] = {1010.0f,     4006.7f,     7003.3f,     10000.0f,   10000.0f,   59000.0f,
                                      100000.0f,   300000.0f,   500000.0f,   1000000.0f, 2000000.0f, 3000000.0f,
                                      10000000.0f, 39667000.0f, 69333000.0f, 99000000.0f};
constexpr float kDragCd[kDragRows] = {0.046094f,  0.024039f, 0.018621f,  0.015877f, 0.015877f, 0.0075486f,
                                      0.00608f,   0.00385f,  0.00355f,   0.00336f,  0.00325f,  0.00317f,
                                      0.0032227f, 0.002608f, 0.0024049f, 0.0022867f};

float tabulated_cd(float re) {
  float lre[kDragRows], lcd[kDragRows];
  for (int k = 0; k < kDragRows; ++k) {
    lre[k] = std::log10(kDragRe[k]);
    lcd[k] = std::log10(kDragCd[k]);
  }
  const float x = std::log10(re);
  float y = 0.0f;
  intrp1(lre, lcd, kDragRows, &x, &y, 1);
  return pow10(y);
}

}  // namespace

float friction_cf(int option, float re) {
  if (!(re > 0.0f)) return 0.0f;
  switch (option) {
    case 1:
      return cf_lam(re);
    case 2:
      return cf_turb(re);
    case 3: {
      if (re < 500000.0f) return cf_lam(re);
      const float a = 500000.0f * (cf_turb(500000.0f) - cf_lam(500000.0f));
      return cf_turb(re) - a / re;
    }
    case 4:
      return std::min(std::max(cf_lam(re), 0.00293f), cf_turb(re));
    default:
      return 0.0f;
  }
}

void strip(int option, float re, float t, float& cf, float& ff, float& cd) {
  if (option < 1 || option > 7) return;
  if (!(re > 0.0f)) {  // no flow along the strip: no drag
    cf = 0.0f;
    ff = 1.0f;
    cd = 0.0f;
    return;
  }
  if (option <= 4) {
    cf = friction_cf(option, re);
    ff = form_factor(t);
    cd = ff * cf;
  } else if (option <= 6) {
    transition_law(option, re, t, cf, ff, cd);
  } else {
    cd = tabulated_cd(re);
    cf = cd;
    ff = 1.0f;
  }
}

}  // namespace praxon
