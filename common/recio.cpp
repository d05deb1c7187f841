#include "recio.h"

#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <limits>
#include <utility>

namespace rio {

// ---------------------------------------------------------------- errors ---

namespace {
std::string& program_name() {
  static std::string name = "program";
  return name;
}
std::vector<Writer*>& open_writers() {
  static std::vector<Writer*> list;
  return list;
}
}  // namespace

void set_program(std::string_view name) { program_name() = std::string(name); }
const std::string& program() { return program_name(); }

void flush_all() {
  for (Writer* w : open_writers()) w->flush();
  std::fflush(stdout);
}

void fail_file(const std::string& what, const std::string& name, int err) {
  std::string line = program() + ": " + what + " " + name;
  if (err > 0) line += ": " + std::string(std::strerror(err));
  throw ReadError(line, false);
}

int run_main(int (*body)()) {
  int status;
  try {
    status = body();
  } catch (const Stop&) {
    flush_all();
    return 0;
  } catch (const ReadError& e) {
    flush_all();
    std::fprintf(stderr, "%s\n", e.what());
    std::fflush(stderr);
    return 1;
  } catch (const std::bad_alloc&) {
    // A file that claims more data than memory holds ends the run like an
    // unreadable one, not with an abort.
    flush_all();
    std::fprintf(stderr, "%s: not enough memory for the input\n", program().c_str());
    std::fflush(stderr);
    return 1;
  }
  flush_all();
  return status;
}

// ---------------------------------------------------------------- format ---

namespace {

struct Parser {
  std::string_view s;
  size_t i = 0;
  std::vector<Edit>& out;
  size_t last_group_start = 0;
  bool has_group = false;

  [[noreturn]] void error(const char* what) const {
    throw std::logic_error("bad format \"" + std::string(s) + "\": " + what);
  }
  void skip_ws() {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  }
  bool digit() const { return i < s.size() && s[i] >= '0' && s[i] <= '9'; }
  int number() {
    if (!digit()) error("number expected");
    int v = 0;
    while (digit()) {
      v = v * 10 + (s[i] - '0');
      if (v > 100000) error("number too large");
      ++i;
    }
    return v;
  }
  char peek() {
    skip_ws();
    return i < s.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(s[i]))) : '\0';
  }

  // list := item { [','] item }, up to ')'
  void list(bool top) {
    for (;;) {
      char c = peek();
      if (c == ')') return;
      if (c == '\0') error("missing ')'");
      if (c == ',') {
        ++i;
        continue;
      }
      item(top);
    }
  }

  void item(bool top) {
    char c = peek();
    if (c == '/') {
      ++i;
      out.push_back({Op::Slash});
      return;
    }
    if (c == '$') {
      ++i;
      out.push_back({Op::Dollar});
      return;
    }
    bool neg = false;
    if (c == '-' || c == '+') {
      neg = (c == '-');
      ++i;
      skip_ws();
    }
    int count = 1;
    bool counted = false;
    if (digit()) {
      count = number();
      counted = true;
    }
    char d = peek();
    if (d == 'p') {
      if (!counted) error("scale factor without value");
      ++i;
      out.push_back({Op::Scale, 0, neg ? -count : count});
      return;
    }
    if (neg) error("sign without scale factor");
    if (d == 'x') {
      ++i;
      out.push_back({Op::X, 0, counted ? count : 1});
      return;
    }
    if (d == '(') {
      ++i;
      size_t start = out.size();
      std::vector<Edit> body;
      {
        Parser inner{s, i, body};
        inner.list(false);
        i = inner.i;
      }
      if (peek() != ')') error("missing ')'");
      ++i;
      for (int k = 0; k < count; ++k) out.insert(out.end(), body.begin(), body.end());
      if (top) {
        last_group_start = start;
        has_group = true;
      }
      return;
    }
    Edit e;
    if (d == 'i') {
      ++i;
      skip_ws();
      e = {Op::I, number(), 0};
    } else if (d == 'f' || d == 'e') {
      ++i;
      skip_ws();
      e.op = (d == 'f') ? Op::F : Op::E;
      e.w = number();
      if (peek() != '.') error("'.' expected");
      ++i;
      skip_ws();
      e.d = number();
    } else if (d == 'a') {
      ++i;
      skip_ws();
      e = {Op::A, digit() ? number() : 0, 0};
    } else {
      error("unknown edit descriptor");
    }
    for (int k = 0; k < count; ++k) out.push_back(e);
  }
};

bool is_data(Op op) { return op == Op::I || op == Op::F || op == Op::E || op == Op::A; }

}  // namespace

Format::Format(std::string_view text) : text_(text) {
  Parser p{text, 0, edits_};
  if (p.peek() != '(') p.error("must start with '('");
  ++p.i;
  p.list(true);
  if (p.peek() != ')') p.error("missing ')'");
  ++p.i;
  if (p.peek() != '\0') p.error("text after the closing ')'");
  reversion_ = p.has_group ? p.last_group_start : 0;
  for (size_t j = reversion_; j < edits_.size(); ++j) reusable_ = reusable_ || is_data(edits_[j].op);
}

size_t Format::revert() const {
  // Items left over and no data edit to take them would loop for ever.
  if (!reusable_) throw std::logic_error("format \"" + text_ + "\" has no edit for the items");
  return reversion_;
}

// ---------------------------------------------------------- field output ---

namespace detail {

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
constexpr double kPow10[] = {
    1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27, 1e-26,
    1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13,
    1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1, 1e2, 1e3,
    1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20,
    1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28, 1e29, 1e30, 1e31, 1e32, 1e33, 1e34, 1e35, 1e36,
    1e37, 1e38, 1e39, 1e40, 1e41, 1e42, 1e43, 1e44, 1e45, 1e46, 1e47, 1e48, 1e49, 1e50, 1e51, 1e52,
    1e53};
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
  static constexpr uint32_t kTen[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000,
                                      1000000000};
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

}  // namespace detail

// ----------------------------------------------------------------- output --

std::string fit_edit(float v, int w, int d, bool lead_blank) {
  static std::vector<std::pair<std::string, Format>> cache;
  auto shows = [&](const std::string& edit) {
    const Format* f = nullptr;
    for (const auto& [text, fmt] : cache)
      if (text == edit) f = &fmt;
    if (!f) f = &cache.emplace_back(edit, Format("(" + edit + ")")).second;
    const std::string s = format(*f, v);
    return s.find('*') == std::string::npos && (!lead_blank || s[0] == ' ');
  };
  const std::string ws = std::to_string(w);
  for (int k = d; k >= 0; --k) {
    std::string e = "f" + ws + "." + std::to_string(k);
    if (shows(e)) return e;
  }
  for (int k = w - 7; k >= 1; --k) {
    std::string e = "1pe" + ws + "." + std::to_string(k);
    if (shows(e)) return e + ",0p";
  }
  return "1pe" + ws + ".1,0p";
}

WriteStmt::WriteStmt(Writer& w, const Format& f) : w_(w), f_(f) {}

WriteStmt::~WriteStmt() {
  if (!ended_) end();
}

void WriteStmt::run_controls(bool stop_at_end) {
  const auto& ed = f_.edits();
  for (;;) {
    if (pos_ == ed.size()) {
      if (stop_at_end) return;
      w_.end_record(true);
      pos_ = f_.revert();
      continue;
    }
    const Edit& e = ed[pos_];
    switch (e.op) {
      case Op::X:
        w_.pending_blanks() += e.d;
        break;
      case Op::Slash:
        w_.end_record(true);
        break;
      case Op::Dollar:
        dollar_ = true;
        break;
      case Op::Scale:
        scale_ = e.d;
        break;
      default:
        return;  // a data edit
    }
    ++pos_;
  }
}

const Edit& WriteStmt::next_data() {
  const auto& ed = f_.edits();
  if (pos_ >= ed.size() || !is_data(ed[pos_].op)) run_controls(false);
  const Edit& e = ed[pos_++];
  std::string& rec = w_.record();
  int& pend = w_.pending_blanks();
  if (pend > 0) {
    rec.append(static_cast<size_t>(pend), ' ');
    pend = 0;
  }
  return e;
}

WriteStmt& WriteStmt::integer(long long v) {
  const Edit& e = next_data();
  if (e.op != Op::I) throw std::logic_error("format \"" + f_.text() + "\": integer item for a non-I edit");
  detail::append_int(w_.record(), v, e.w);
  return *this;
}

WriteStmt& WriteStmt::real(float v) {
  const Edit& e = next_data();
  if (e.op == Op::F) {
    detail::append_f(w_.record(), v, e.w, e.d, scale_);
  } else if (e.op == Op::E) {
    detail::append_e(w_.record(), v, e.w, e.d, scale_);
  } else {
    throw std::logic_error("format \"" + f_.text() + "\": real item for a non-F/E edit");
  }
  return *this;
}

WriteStmt& WriteStmt::text(std::string_view s) {
  const Edit& e = next_data();
  if (e.op != Op::A) throw std::logic_error("format \"" + f_.text() + "\": text item for a non-A edit");
  detail::append_a(w_.record(), s, e.w);
  return *this;
}

void WriteStmt::end() {
  if (ended_) return;
  ended_ = true;
  run_controls(true);
  w_.end_record(!dollar_);
}

Writer::Writer() : fp_(stdout), owns_(false), name_("standard output") {
  open_writers().push_back(this);
}

Writer::Writer(std::string* sink) : sink_(sink), name_("string") {}

Writer::Writer(const std::string& path) : owns_(true), name_(path) {
  errno = 0;
  fp_ = std::fopen(path.c_str(), "w");
  if (!fp_) {
    status_ = errno ? errno : -1;
    return;
  }
  open_writers().push_back(this);
}

Writer::~Writer() {
  if (fp_ || sink_) close();
}

void Writer::end_record(bool newline) {
  buf_ += rec_;
  if (newline) buf_.push_back('\n');
  rec_.clear();
  pending_ = 0;
  if (buf_.size() >= (1u << 16)) drain();
}

void Writer::line(std::string_view s) {
  rec_.append(s);
  end_record(true);
}

void Writer::list_text(std::string_view s) {
  rec_.push_back(' ');
  rec_.append(s);
  end_record(true);
}

void Writer::drain() {
  if (buf_.empty()) return;
  if (sink_) {
    sink_->append(buf_);
  } else if (fp_) {
    if (std::fwrite(buf_.data(), 1, buf_.size(), fp_) != buf_.size()) failed_ = true;
  }
  buf_.clear();
}

void Writer::flush() {
  drain();
  if (fp_ && std::fflush(fp_) != 0) failed_ = true;
}

bool Writer::close() {
  if (!rec_.empty()) end_record(false);
  flush();
  auto& list = open_writers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (fp_ && owns_) {
    if (std::fclose(fp_) != 0) failed_ = true;
  }
  fp_ = nullptr;
  sink_ = nullptr;
  return !failed_;
}

Writer& out() {
  static Writer w;
  return w;
}

// ------------------------------------------------------------------ input --

namespace {

bool blank_char(char c) { return c == ' ' || c == '\t'; }

// Blanks between free-format values: a carriage return inside or at the end
// of a record separates like a blank, as gfortran's list-directed read has it.
bool list_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

bool ieq_prefix(std::string_view s, std::string_view word) {
  if (s.size() != word.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return true;
}

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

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
bool parse_real(std::string_view t, int implied, int scale, float& v) {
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
        return true;
      }
      auto r = std::from_chars(q, e, x, std::chars_format::general);
      if (r.ec == std::errc() && r.ptr == e) {
        v = (*b == '-') ? -x : x;
        return true;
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
  if (ieq_prefix(rest, "inf") || ieq_prefix(rest, "infinity")) {
    v = neg ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (ieq_prefix(rest.substr(0, std::min<size_t>(3, rest.size())), "nan") &&
      (rest.size() == 3 || (rest.size() > 4 && rest[3] == '(' && rest.back() == ')'))) {
    v = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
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
  if (!any) return false;
  bool has_exp = false;
  if (i < t.size()) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
    if (c == 'e' || c == 'd' || c == 'q') ++i;
    else if (c != '+' && c != '-') return false;
    bool eneg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      eneg = t[i] == '-';
      ++i;
    }
    if (i == t.size()) return false;
    long long e = 0;
    for (; i < t.size(); ++i) {
      if (t[i] < '0' || t[i] > '9') return false;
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
    return false;
  }
  v = x;
  return true;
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

}  // namespace

Reader::Reader() : fp_(stdin), owns_(false), ok_(true), name_("standard input") {}

Reader::Reader(const std::string& path) : owns_(true), name_(path), memory_(true) {
  errno = 0;
  std::FILE* fp = std::fopen(path.c_str(), "r");
  if (!fp) {
    status_ = errno ? errno : -1;
    return;
  }
  struct stat st {};
  if (fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(fp);
    status_ = EISDIR;
    return;
  }
  // The whole file in one piece, read straight into place.
  size_t n = 0;
  data_.resize(st.st_size > 0 ? static_cast<size_t>(st.st_size) + 1 : size_t{1} << 16);
  for (;;) {
    if (n == data_.size()) data_.resize(2 * n);
    size_t got = std::fread(data_.data() + n, 1, data_.size() - n, fp);
    if (got == 0) break;
    n += got;
  }
  data_.resize(n);
  bool err = std::ferror(fp);
  std::fclose(fp);
  if (err) {
    status_ = EIO;
    data_.clear();
    return;
  }
  ok_ = true;
}

Reader::Reader(InMemory, std::string text, std::string name)
    : ok_(true), name_(std::move(name)), data_(std::move(text)), memory_(true) {}

Reader::~Reader() = default;

bool Reader::fetch(std::string_view& line) {
  if (memory_) {
    if (at_ >= data_.size()) return false;
    size_t nl = data_.find('\n', at_);
    size_t end = (nl == std::string::npos) ? data_.size() : nl;
    line = std::string_view(data_).substr(at_, end - at_);
    at_ = (nl == std::string::npos) ? data_.size() : nl + 1;
  } else {
    if (peeked_) {
      peeked_ = false;
      if (peek_eof_) return false;
      line = linebuf_;
    } else {
      flush_all();
      linebuf_.clear();
      int c;
      bool got = false;
      while ((c = std::fgetc(fp_)) != EOF) {
        got = true;
        if (c == '\n') break;
        linebuf_.push_back(static_cast<char>(c));
      }
      if (!got) return false;
      line = linebuf_;
    }
  }
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

bool Reader::next_record() {
  std::string_view l;
  if (!fetch(l)) return false;
  cur_ = l;
  ++recno_;
  return true;
}

bool Reader::at_end() {
  if (memory_) return at_ >= data_.size();
  if (!peeked_) {
    flush_all();
    linebuf_.clear();
    int c;
    bool got = false;
    while ((c = std::fgetc(fp_)) != EOF) {
      got = true;
      if (c == '\n') break;
      linebuf_.push_back(static_cast<char>(c));
    }
    peeked_ = true;
    peek_eof_ = !got;
  }
  return peek_eof_;
}

void Reader::fail(const std::string& what, bool eof) {
  std::string line = program() + ": " + name_ + ", record " +
                     std::to_string(eof ? recno_ + 1 : recno_) + ": " + what;
  throw ReadError(line, eof);
}

bool Reader::line(std::string& s, int len) {
  if (!next_record()) fail("end of input where a line of text was expected", true);
  std::string_view c = cur_;
  s.assign(c.substr(0, std::min<size_t>(c.size(), static_cast<size_t>(len))));
  s.resize(static_cast<size_t>(len), ' ');
  size_t used = c.find_last_not_of(' ');
  return used == std::string_view::npos || used < static_cast<size_t>(len);
}

void Reader::skip() {
  if (!next_record()) fail("end of input where a record was expected", true);
}

namespace {
Reader*& in_replacement() {
  static Reader* r = nullptr;
  return r;
}
}  // namespace

Reader& in() {
  if (Reader* r = in_replacement()) return *r;
  static Reader r;
  return r;
}

void set_in(Reader* r) { in_replacement() = r; }

// ------------------------------------------------------- fixed-column read --

ReadStmt::ReadStmt(Reader& r, const Format& f) : r_(r), f_(f) {
  if (!r_.next_record()) r_.fail("end of input where a record was expected", true);
}

void ReadStmt::run_controls(bool stop_at_end) {
  const auto& ed = f_.edits();
  for (;;) {
    if (pos_ == ed.size()) {
      if (stop_at_end) return;
      if (!r_.next_record()) r_.fail("end of input where a record was expected", true);
      col_ = 0;
      pos_ = f_.revert();
      continue;
    }
    const Edit& e = ed[pos_];
    switch (e.op) {
      case Op::X:
        col_ += static_cast<size_t>(e.d);
        break;
      case Op::Slash:
        if (!r_.next_record()) r_.fail("end of input where a record was expected", true);
        col_ = 0;
        break;
      case Op::Dollar:
        break;
      case Op::Scale:
        scale_ = e.d;
        break;
      default:
        return;
    }
    ++pos_;
  }
}

const Edit& ReadStmt::next_data() {
  run_controls(false);
  ++item_;
  return f_.edits()[pos_++];
}

// The next w characters of the record, blanks beyond its end.  A numeric
// field ends early at a comma, as Fortran allows.
std::string_view ReadStmt::field(int w, bool numeric) {
  std::string_view rec = r_.current();
  size_t start = std::min(col_, rec.size());
  size_t end = std::min(col_ + static_cast<size_t>(w), rec.size());
  std::string_view f = rec.substr(start, end - start);
  if (numeric) {
    size_t comma = f.find(',');
    if (comma != std::string_view::npos) {
      col_ = start + comma + 1;
      return f.substr(0, comma);
    }
  }
  col_ += static_cast<size_t>(w);
  return f;
}

void ReadStmt::bad(const char* what) {
  r_.fail(std::string("bad ") + what + " in item " + std::to_string(item_) + " of format " + f_.text(),
          false);
}

static std::string squeeze(std::string_view f) {
  std::string s;
  for (char c : f)
    if (!blank_char(c)) s.push_back(c);
  return s;
}

ReadStmt& ReadStmt::operator>>(int& v) {
  const Edit& e = next_data();
  if (e.op != Op::I) throw std::logic_error("format \"" + f_.text() + "\": integer item for a non-I edit");
  std::string s = squeeze(field(e.w, true));
  if (s.empty()) {
    v = 0;
    return *this;
  }
  if (!parse_int(s, v)) bad("integer");
  return *this;
}

ReadStmt& ReadStmt::operator>>(float& v) {
  const Edit& e = next_data();
  if (e.op != Op::F && e.op != Op::E)
    throw std::logic_error("format \"" + f_.text() + "\": real item for a non-F/E edit");
  std::string s = squeeze(field(e.w, true));
  if (s.empty()) {
    v = 0.0f;
    return *this;
  }
  if (!parse_real(s, e.d, scale_, v)) bad("real");
  return *this;
}

ReadStmt& ReadStmt::operator>>(Text t) {
  const Edit& e = next_data();
  if (e.op != Op::A) throw std::logic_error("format \"" + f_.text() + "\": text item for a non-A edit");
  int w = e.w ? e.w : t.len;
  std::string_view f = field(w, false);
  std::string full(f);
  full.resize(static_cast<size_t>(w), ' ');
  if (w >= t.len) {
    t.s->assign(full.substr(static_cast<size_t>(w - t.len)));
  } else {
    t.s->assign(full);
    t.s->resize(static_cast<size_t>(t.len), ' ');
  }
  return *this;
}

void ReadStmt::end() { run_controls(true); }

// --------------------------------------------------------- free-format read --

ListRead::ListRead(Reader& r) : r_(r) {}

void ListRead::bad(const char* what, std::string_view tok) {
  r_.fail(std::string("bad ") + what + " \"" + std::string(tok) + "\" for item " + std::to_string(item_) +
              " of a free-format read",
          false);
}

bool ListRead::next_token(std::string_view& tok, const char* what) {
  ++item_;
  first_ = false;
  if (slash_) return false;
  if (repeat_ > 0) {
    --repeat_;
    tok = rep_tok_;
    return true;
  }
  for (;;) {
    if (!in_record_) {
      if (!r_.next_record())
        r_.fail(std::string("end of input where ") + what + " was expected (item " + std::to_string(item_) + ")",
                true);
      in_record_ = true;
      col_ = 0;
    }
    const std::string_view rec = r_.current();
    const char* const b = rec.data();
    const char* const e = b + rec.size();
    const char* p = b + col_;
    while (p < e && list_blank(*p)) ++p;
    if (p == e) {
      in_record_ = false;
      continue;
    }
    if (*p == ',') {
      col_ = static_cast<size_t>(p + 1 - b);
      if (after_value_) {
        after_value_ = false;
        continue;
      }
      tok = std::string_view();  // a null value
      return true;
    }
    if (*p == '/') {
      col_ = static_cast<size_t>(p - b);
      slash_ = true;
      return false;
    }
    const char* const start = p;
    bool starred = false;
    for (; p < e; ++p) {
      const char c = *p;
      if (list_blank(c) || c == ',' || c == '/') break;
      starred |= c == '*';
    }
    col_ = static_cast<size_t>(p - b);
    tok = std::string_view(start, static_cast<size_t>(p - start));
    after_value_ = true;
    if (starred) {
      size_t star = tok.find('*');
      int count = 0;
      if (!parse_int(tok.substr(0, star), count) || count < 1 || tok[0] == '+' || tok[0] == '-')
        bad("repeat count", tok);
      rep_tok_ = std::string(tok.substr(star + 1));
      repeat_ = count - 1;
      tok = rep_tok_;
    }
    return true;
  }
}

ListRead& ListRead::operator>>(int& v) {
  std::string_view tok;
  if (!next_token(tok, "an integer")) return *this;
  if (tok.empty()) return *this;
  if (!parse_int(tok, v)) bad("integer", tok);
  return *this;
}

// The quick way for the common case: a plain number in the current or a
// following record, with no repeat or slash pending.  It takes the same
// steps as next_token (blanks, record ends, the comma after a value) and
// stops, leaving the rest to next_token, at anything else.
bool ListRead::plain_real(float& v) {
  if (slash_ || repeat_ > 0) return false;
  const char* b;
  const char* e;
  const char* p;
  for (;;) {
    if (!in_record_) {
      if (!r_.next_record()) return false;
      in_record_ = true;
      col_ = 0;
    }
    const std::string_view rec = r_.current();
    b = rec.data();
    e = b + rec.size();
    p = b + col_;
    while (p < e && list_blank(*p)) ++p;
    col_ = static_cast<size_t>(p - b);
    if (p < e && *p == ',' && after_value_) {
      // The comma that ends the previous value.
      after_value_ = false;
      for (++p; p < e && list_blank(*p);) ++p;
      col_ = static_cast<size_t>(p - b);
      if (p == e) return false;
    }
    if (p < e) break;
    in_record_ = false;
  }
  float x;
  const char* q = quick_real(p, e, x);
  if (q == nullptr || (q < e && !list_blank(*q) && *q != ',' && *q != '/')) return false;
  col_ = static_cast<size_t>(q - b);
  after_value_ = true;
  first_ = false;
  ++item_;
  v = x;
  return true;
}

ListRead& ListRead::operator>>(float& v) {
  if (plain_real(v)) return *this;
  std::string_view tok;
  if (!next_token(tok, "a real")) return *this;
  if (tok.empty()) return *this;
  if (!parse_real(tok, 0, 0, v)) bad("real", tok);
  return *this;
}

void ListRead::end() {
  if (first_) {
    // A read with no items still takes one record.
    if (!r_.next_record()) r_.fail("end of input where a record was expected", true);
  }
  in_record_ = false;
}

}  // namespace rio
