// One-dimensional B-splines for the meshers: the knot interval search
// (interv) and the value of a spline or of one of its derivatives (bvalue),
// by the classical interval search and the de Boor recurrence, in 32-bit
// reals.
//
// Arrays are passed as pointers to their first element; the comments count
// from 1 (knots(1) is t[0]).  The interval search remembers the interval it
// found last in an index that the caller owns (Model::interv_index, one for
// the whole run); the result never depends on it, it only shortens the
// search.
#pragma once

#include <array>

namespace kv {

// Largest order (degree + 1) that bvalue evaluates: the size of its work
// arrays.
constexpr int kMaxOrder = 9;

// bvalue's work arrays: the coefficients acting on the interval and the
// left and right distances.  Their contents are scratch.
struct BvalueWork {
  std::array<float, kMaxOrder> a{};
  std::array<float, kMaxOrder> dl{};
  std::array<float, kMaxOrder> dr{};
};

// Searches the non-decreasing knots(1..m) for x:
//   x < knots(1):   flag -1, left 1;
//   x >= knots(m):  flag 1,  left m;
//   otherwise       flag 0,  knots(left) <= x < knots(left+1).
// index is the remembered interval (1 at the start of a run), updated.
// m < 1 gives flag -1, left 1 without reading a knot.
void interv(const float* knots, int m, float x, int& left, int& flag, int& index);

// Value at x of the derivative of order deriv (0: the spline itself) of the
// spline of order k with the n coefficients and the n + k knots.  0 when
// deriv >= k, when x < knots(1) or x >= knots(n+k) (the last knot itself
// included), and, without reading anything, when n < 1, k < 1 or
// k > kMaxOrder.
float bvalue(const float* knots, const float* coef, int n, int k, float x, int deriv, BvalueWork& w, int& index);

// The knot interval of one abscissa with its left and right distances: what
// every spline of order k with n coefficients on the same knots shares at
// that abscissa.  A surface evaluates many splines at one abscissa (one per
// control column and per weighted coordinate); finding the interval once
// gives each of them the value bvalue gives, bit for bit.
struct Span {
  int left = 0;  // knots(left) <= x < knots(left+1); 0: x outside, nothing acts
  int n = 0, k = 0;
  int first = 1, last = 0;  // the coefficients that act, 1-based (none when left is 0)
  std::array<float, kMaxOrder> dl{}, dr{};
};

// Finds the span of x (steps of bvalue up to its distances).  Returns false,
// with left 0, when x < knots(1) or x >= knots(n+k), and when n < 1, k < 1
// or k > kMaxOrder.
bool find_span(const float* knots, int n, int k, float x, Span& s, int& index);

// bvalue(knots, coef, n, k, x, 0, ...) for the span of x: the value of the
// spline with these coefficients; reads coef(first..last) only.  0 when the
// span is empty.
float span_value(const Span& s, const float* coef);

// Most splines that span_values evaluates at once.
constexpr int kMaxSplines = 4 * kMaxOrder;

// span_value for count (up to kMaxSplines) splines at once: out[q] is the
// value of the spline with the coefficients coef[q], bit for bit.
void span_values(const Span& s, const float* const* coef, int count, float* out);

}  // namespace kv
