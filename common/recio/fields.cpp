// Record I/O: the text of one field (I, F, E and A edits) as gfortran
// writes it, and the choice of a field that shows a value without asterisks.
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "detail.h"

namespace rio::detail {

void append_int(std::string& out, long long v, int w) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  int len = static_cast<int>(r.ptr - buf);
  if (len > w) {
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  out.append(static_cast<size_t>(w - len), ' ');
  out.append(buf, static_cast<size_t>(len));
}

namespace {

void stars(std::string& out, int w) { out.append(static_cast<size_t>(w), '*'); }

void right(std::string& out, std::string_view s, int w) {
  if (static_cast<int>(s.size()) > w) {
    stars(out, w);
    return;
  }
  out.append(static_cast<size_t>(w) - s.size(), ' ');
  out.append(s);
}

// NaN and infinities as gfortran writes them in F and E fields.
inline bool append_nonfinite(std::string& out, float v, int w) {
  if (std::isfinite(v)) return false;
  if (std::isnan(v)) {
    right(out, "NaN", w);
    return true;
  }
  if (!std::isinf(v)) return false;
  if (v > 0) {
    right(out, w >= 8 ? "Infinity" : "Inf", w);
  } else {
    right(out, w >= 9 ? "-Infinity" : "-Inf", w);
  }
  return true;
}

// Working room for the digits of one field: on the stack for every field
// the suite writes, on the heap only for absurdly many decimals.
class Scratch {
 public:
  char* get(size_t n) {
    if (n <= sizeof local_) return local_;
    heap_.resize(n);
    return heap_.data();
  }

 private:
  char local_[128];
  std::string heap_;
};

// Appends w blanks to the record and returns where a field of `need`
// characters, right-justified in them, begins.
char* field_start(std::string& out, int w, size_t need) {
  size_t at = out.size();
  out.append(static_cast<size_t>(w), ' ');
  return out.data() + at + (static_cast<size_t>(w) - need);
}

char* put(char* p, const char* s, size_t n) {
  std::memcpy(p, s, n);
  return p + n;
}

char* put_zeros(char* p, size_t n) {
  std::memset(p, '0', n);
  return p + n;
}

// The digits of round(a / 10**m), m >= 1, ties to even on the exact value of
// a (as the digits of the other fields are rounded), written at b; returns
// their end.  b must hold 80 characters.
char* round_to_power_of_ten(float a, int m, char* b) {
  // A float is below 10**39, so from m = 40 on the result is 0.
  if (m >= 40) {
    *b = '0';
    return b + 1;
  }
  // The exact value: a float has at most 149 decimals.
  char exact[200];
  auto r = std::to_chars(exact, exact + sizeof exact, a, std::chars_format::fixed, 149);
  const char* dot = std::find(exact, r.ptr, '.');
  // The integer digits, with m zeros before them so that the kept part is
  // never empty.
  size_t nint = static_cast<size_t>(dot - exact);
  size_t len = static_cast<size_t>(m) + nint;
  std::memset(b, '0', static_cast<size_t>(m));
  std::memcpy(b + m, exact, nint);
  size_t keep = len - static_cast<size_t>(m);
  // The dropped digits: b[keep..len) and the decimals after the point.
  char first = b[keep];
  bool rest_nonzero = std::any_of(b + keep + 1, b + len, [](char c) { return c != '0'; }) ||
                      std::any_of(dot + 1, static_cast<const char*>(r.ptr), [](char c) { return c != '0'; });
  bool odd = (b[keep - 1] - '0') % 2 != 0;
  if (first > '5' || (first == '5' && (rest_nonzero || odd))) {
    size_t j = keep;
    while (j > 0 && b[j - 1] == '9') b[--j] = '0';
    // The m leading zeros leave room for the carry.
    ++b[j - 1];
  }
  return b + keep;
}

// Powers of ten 1e-38 .. 1e53, each the double nearest to it.
constexpr double kPow10[] = {1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27,
                             1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
                             1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,
                             1e-2,  1e-1,  1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,
                             1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,
                             1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,
                             1e34,  1e35,  1e36,  1e37,  1e38,  1e39,  1e40,  1e41,  1e42,  1e43,  1e44,  1e45,
                             1e46,  1e47,  1e48,  1e49,  1e50,  1e51,  1e52,  1e53};
constexpr int kPow10Min = -38;
constexpr int kPow10Max = 53;

// The first sig (1 to 9) significant decimal digits of a finite a > 0,
// rounded to nearest with ties to even on the exact value of a (as
// std::to_chars rounds them), and the decimal exponent of the first digit.
// The scaling is one multiplication in double precision, exact to within
// 2.3e-7 of a unit of the last digit; a value whose dropped part lies closer
// than 1e-6 to one half is left to the caller (false), as is any value out
// of the table's reach.
bool first_digits(float a, int sig, uint32_t& digits, int& exp10) {
  static constexpr uint32_t kTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
  // e2 with 2**(e2-1) <= a < 2**e2, from the bits (subnormals included).
  const uint32_t bits = std::bit_cast<uint32_t>(a);
  const int biased = static_cast<int>(bits >> 23);
  const int e2 = biased != 0 ? biased - 126 : std::bit_width(bits) - 149;
  // floor((e2 - 1) * log10(2)): the exponent of the first digit, or one less.
  int e10 = ((e2 - 1) * 78913) >> 18;
  for (int pass = 0; pass < 2; ++pass) {
    int s = sig - 1 - e10;
    if (s < kPow10Min || s > kPow10Max) return false;
    double x = static_cast<double>(a) * kPow10[s - kPow10Min];
    if (x >= kTen[sig]) {
      ++e10;  // the estimate was one short
      continue;
    }
    double whole = std::floor(x);
    double frac = x - whole;
    if (std::fabs(frac - 0.5) < 1e-6) return false;
    uint32_t d = static_cast<uint32_t>(whole) + (frac > 0.5 ? 1 : 0);
    if (d == kTen[sig]) {
      // Rounded up to the next power of ten.
      d = kTen[sig - 1];
      ++e10;
    }
    if (d < kTen[sig - 1]) return false;  // cannot happen; leave it to to_chars
    digits = d;
    exp10 = e10;
    return true;
  }
  return false;
}

}  // namespace

void append_f(std::string& out, float v, int w, int d, int scale) {
  if (append_nonfinite(out, v, w)) return;
  const bool neg = std::signbit(v);
  const float a = std::fabs(v);
  // n: the digits of round(|v| * 10**(d + scale)); the field shows them with
  // the point before the last d (kP multiplies the shown value by 10**k).
  const int prec = d + scale;
  Scratch scratch;
  char* n;
  char* n_end;
  if (prec >= 0) {
    // At most 39 integer digits, the point and prec decimals.
    size_t cap = static_cast<size_t>(prec) + 48;
    n = scratch.get(cap);
    n_end = std::to_chars(n, n + cap, a, std::chars_format::fixed, prec).ptr;
    if (prec > 0) {
      // Drop the point.
      char* dot = n_end - prec - 1;
      std::memmove(dot, dot + 1, static_cast<size_t>(prec));
      --n_end;
    }
  } else {
    n = scratch.get(80);
    n_end = round_to_power_of_ten(a, -prec, n);
  }
  while (n < n_end && *n == '0') ++n;
  const size_t nd = static_cast<size_t>(n_end - n);
  const size_t dd = static_cast<size_t>(d);
  const size_t nint = nd > dd ? nd - dd : 0;  // digits before the point
  const size_t fill = nd < dd ? dd - nd : 0;  // zeros after the point
  size_t need = nint + 1 + dd + (neg ? 1 : 0);
  // A zero before the point when there is room for it; "." alone cannot
  // show a value.
  const bool zero = nint == 0 && need + 1 <= static_cast<size_t>(w);
  if (zero) ++need;
  if ((nint == 0 && dd == 0 && !zero) || need > static_cast<size_t>(w)) {
    stars(out, w);
    return;
  }
  char* p = field_start(out, w, need);
  if (neg) *p++ = '-';
  if (zero) *p++ = '0';
  p = put(p, n, nint);
  *p++ = '.';
  p = put_zeros(p, fill);
  put(p, n + nint, nd - nint);
}

void append_e(std::string& out, float v, int w, int d, int scale) {
  if (append_nonfinite(out, v, w)) return;
  const int k = scale;
  if (k <= -d || k >= d + 2) {
    stars(out, w);
    return;
  }
  const bool neg = std::signbit(v);
  const float a = std::fabs(v);
  const size_t sig = static_cast<size_t>((k > 0) ? d + 1 : d + k);  // significant digits shown
  // to_chars writes "d.ddde+xx": sig digits, the point, the exponent.
  const size_t cap = sig + 16;
  Scratch scratch;
  char* b = scratch.get(cap);
  const char* mant;  // the sig significant digits
  int exp10 = 0;     // the exponent shown
  uint32_t digits;
  int e10;
  if (a == 0.0f) {
    std::memset(b, '0', sig);
    mant = b;
  } else if (sig <= 9 && first_digits(a, static_cast<int>(sig), digits, e10)) {
    for (size_t j = sig; j-- > 0; digits /= 10) b[j] = static_cast<char>('0' + digits % 10);
    mant = b;
    exp10 = e10 + 1 - k;
  } else {
    auto r = std::to_chars(b, b + cap, a, std::chars_format::scientific, static_cast<int>(sig) - 1);
    const char* e = b + (sig > 1 ? sig + 1 : 1);  // the 'e'
    int x = 0;
    for (const char* q = e + 2; q < r.ptr; ++q) x = x * 10 + (*q - '0');
    if (e[1] == '-') x = -x;
    if (sig > 1) b[1] = b[0];  // the first digit next to the others
    mant = sig > 1 ? b + 1 : b;
    exp10 = x + 1 - k;
  }
  const int ae = exp10 < 0 ? -exp10 : exp10;
  if (ae > 999) {
    stars(out, w);
    return;
  }
  // "d.ddd" (k > 0) or ".0ddd" (k <= 0), then four characters of exponent.
  const size_t body = (k > 0 ? sig + 1 : 1 + static_cast<size_t>(-k) + sig) + 4;
  size_t need = body + (neg ? 1 : 0);
  const bool zero = k <= 0 && need + 1 <= static_cast<size_t>(w);
  if (zero) ++need;
  if (need > static_cast<size_t>(w)) {
    stars(out, w);
    return;
  }
  char* p = field_start(out, w, need);
  if (neg) *p++ = '-';
  if (zero) *p++ = '0';
  if (k > 0) {
    p = put(p, mant, static_cast<size_t>(k));
    *p++ = '.';
    p = put(p, mant + k, sig - static_cast<size_t>(k));
  } else {
    *p++ = '.';
    p = put_zeros(p, static_cast<size_t>(-k));
    p = put(p, mant, sig);
  }
  // E+dd, or +ddd without the letter for three-digit exponents.
  if (ae <= 99) *p++ = 'E';
  *p++ = exp10 < 0 ? '-' : '+';
  if (ae > 99) *p++ = static_cast<char>('0' + ae / 100);
  *p++ = static_cast<char>('0' + ae / 10 % 10);
  *p = static_cast<char>('0' + ae % 10);
}

void append_a(std::string& out, std::string_view s, int w) {
  if (w == 0) {
    out.append(s);
  } else if (static_cast<int>(s.size()) >= w) {
    out.append(s.substr(0, static_cast<size_t>(w)));
  } else {
    out.append(static_cast<size_t>(w) - s.size(), ' ');
    out.append(s);
  }
}

Edit fit(float v, int w, int d, int scale, Fit how) {
  std::string s;
  // Whether the field shows v: no asterisks, and apart from the field before
  // it when that is asked for.
  auto shows = [&](Op op, int width, int decimals) {
    s.clear();
    if (op == Op::F) {
      append_f(s, v, width, decimals, scale);
    } else {
      append_e(s, v, width, decimals, 1);
    }
    return !s.empty() && s.find('*') == std::string::npos && (how != Fit::apart || s[0] == ' ');
  };
  if (how == Fit::wider) {
    // Every finite float shows within 41 + d + |scale| columns (39 digits,
    // a sign, the point and the decimals); the bound only ends the search.
    const int most = std::max(w, 48 + d + (scale < 0 ? -scale : scale));
    int k = w;
    while (k < most && !shows(Op::F, k, d)) ++k;
    return {Op::F, k, d};
  }
  for (int k = d; k >= 0; --k)
    if (shows(Op::F, w, k)) return {Op::F, w, k};
  for (int k = w - 7; k >= 1; --k)
    if (shows(Op::E, w, k)) return {Op::E, w, k};
  return {Op::E, w, 1};
}

Edit fit(long long v, int w) {
  char buf[32];
  const int len = static_cast<int>(std::to_chars(buf, buf + sizeof buf, v).ptr - buf);
  return {Op::I, std::max(w, len), 0};
}

}  // namespace rio::detail
