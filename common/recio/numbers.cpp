// Record I/O: numbers from their text, in Fortran's input forms.
#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "detail.h"

namespace rio::detail {

namespace {

bool ieq_prefix(std::string_view s, std::string_view word) {
  if (s.size() != word.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return true;
}

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

}  // namespace

// Reads a real written in the plain form [sign] digits [. digits]
// [e|E [sign] digits] that starts at p, when its value can be had exactly
// the quick way: at most 19 significant digits and a power of ten within
// 1e-22 .. 1e22, both exact in double precision, so that the one division
// or multiplication rounds once.  Rounding that double to float then gives
// the correctly rounded value, except when the double falls exactly halfway
// between two floats; that case, results outside the normal float range and
// every other form are left to the caller (nullptr).  Returns the end of the
// number.
const char* quick_real(const char* p, const char* end, float& v) {
  static constexpr double kTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  bool neg = false;
  if (p < end && (*p == '-' || *p == '+')) {
    neg = *p == '-';
    ++p;
  }
  uint64_t m = 0;  // the significant digits
  int nd = 0;      // how many
  int p10 = 0;     // the power of ten that scales m
  bool any = false;
  for (; p < end && is_digit(*p); ++p) {
    any = true;
    if (m != 0 || *p != '0') {
      if (++nd > 19) return nullptr;
      m = m * 10 + static_cast<unsigned>(*p - '0');
    }
  }
  if (p < end && *p == '.') {
    for (++p; p < end && is_digit(*p); ++p) {
      any = true;
      --p10;
      if (m != 0 || *p != '0') {
        if (++nd > 19) return nullptr;
        m = m * 10 + static_cast<unsigned>(*p - '0');
      }
    }
  }
  if (!any) return nullptr;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    bool eneg = false;
    if (q < end && (*q == '+' || *q == '-')) {
      eneg = *q == '-';
      ++q;
    }
    if (q == end || !is_digit(*q)) return nullptr;
    int e = 0;
    for (; q < end && is_digit(*q); ++q)
      if (e < 10000) e = e * 10 + (*q - '0');
    p10 += eneg ? -e : e;
    p = q;
  }
  if (m == 0) {
    v = neg ? -0.0f : 0.0f;
    return p;
  }
  if (p10 < -22 || p10 > 22 || m > (uint64_t{1} << 53)) return nullptr;
  double d = static_cast<double>(m);
  d = p10 < 0 ? d / kTen[-p10] : d * kTen[p10];
  if (d < static_cast<double>(std::numeric_limits<float>::min()) ||
      d > static_cast<double>(std::numeric_limits<float>::max()))
    return nullptr;
  // Halfway between two floats: the low 29 of the 52 fraction bits are
  // 1000...0.
  if ((std::bit_cast<uint64_t>(d) & 0x1FFFFFFFu) == 0x10000000u) return nullptr;
  float f = static_cast<float>(d);
  v = neg ? -f : f;
  return p;
}

// Parses a real in Fortran's input forms.  `implied` decimals apply when the
// text has no decimal point; `scale` when it has no exponent (kP on input).
// NaN, the infinities and values that round beyond the largest real are
// refused (RealText::not_finite); values that round below the smallest
// subnormal read as zero.
RealText parse_real(std::string_view t, int implied, int scale, float& v) {
  // The common forms ([sign] digits [. digits] [e [sign] digits]) with
  // nothing to shift are read by quick_real or else by from_chars; everything
  // else (d or q exponents, an exponent without its letter, implied
  // decimals, a scale factor, special values, values beyond the range) takes
  // the general way below, which yields the same value for these forms.
  if (scale == 0 && !t.empty()) {
    const char* b = t.data();
    const char* e = b + t.size();
    const char* q = b + ((*b == '-' || *b == '+') ? 1 : 0);
    if (q < e && ((*q >= '0' && *q <= '9') || *q == '.') &&
        (implied == 0 || std::memchr(q, '.', static_cast<size_t>(e - q)) != nullptr)) {
      // Through a temporary: a bad text leaves v as it was.
      float x;
      if (quick_real(b, e, x) == e) {
        v = x;
        return RealText::ok;
      }
      // Digits or a point first: never a NaN or an infinity, and a value
      // beyond the range is result_out_of_range.
      auto r = std::from_chars(q, e, x, std::chars_format::general);
      if (r.ec == std::errc() && r.ptr == e) {
        v = (*b == '-') ? -x : x;
        return RealText::ok;
      }
    }
  }
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    neg = t[i] == '-';
    ++i;
  }
  std::string_view rest = t.substr(i);
  if (ieq_prefix(rest, "inf") || ieq_prefix(rest, "infinity")) return RealText::not_finite;
  if (ieq_prefix(rest.substr(0, std::min<size_t>(3, rest.size())), "nan") &&
      (rest.size() == 3 || (rest.size() > 4 && rest[3] == '(' && rest.back() == ')')))
    return RealText::not_finite;
  std::string digits;
  long long exp = 0;
  bool point = false, any = false;
  for (; i < t.size(); ++i) {
    char c = t[i];
    if (c >= '0' && c <= '9') {
      digits.push_back(c);
      any = true;
      if (point) --exp;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!any) return RealText::bad;
  bool has_exp = false;
  if (i < t.size()) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    if (c == 'e' || c == 'd' || c == 'q') ++i;
    else if (c != '+' && c != '-') return RealText::bad;
    bool eneg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      eneg = t[i] == '-';
      ++i;
    }
    if (i == t.size()) return RealText::bad;
    long long e = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return RealText::bad;
      if (e < 100000) e = e * 10 + (t[i] - '0');
    }
    exp += eneg ? -e : e;
    has_exp = true;
  }
  if (!point) exp -= implied;
  if (!has_exp) exp -= scale;
  std::string num = (neg ? "-" : "") + digits + "e" + std::to_string(exp);
  const char* b = num.data();
  const char* e = b + num.size();
  float x;
  auto r = std::from_chars(b, e, x);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity, underflow zero, as the C library does.
    x = std::strtof(num.c_str(), nullptr);
  } else if (r.ec != std::errc() || r.ptr != e) {
    return RealText::bad;
  }
  if (!std::isfinite(x)) return RealText::not_finite;
  v = x;
  return RealText::ok;
}

bool parse_int(std::string_view t, int& v) {
  size_t i = 0;
  bool neg = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    neg = t[i] == '-';
    ++i;
  }
  if (i == t.size()) return false;
  long long a = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    a = a * 10 + (t[i] - '0');
    if (a > 2147483648LL) return false;
  }
  if (neg) a = -a;
  if (a > std::numeric_limits<int>::max() || a < std::numeric_limits<int>::min()) return false;
  v = static_cast<int>(a);
  return true;
}

}  // namespace rio::detail
