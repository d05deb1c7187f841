#include "recio.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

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

int run_main(int (*body)()) {
  int status;
  try {
    status = body();
  } catch (const ReadError& e) {
    flush_all();
    std::fprintf(stderr, "%s\n", e.what());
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

void right(std::string& out, std::string_view s, int w) {
  if (static_cast<int>(s.size()) > w) {
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  out.append(static_cast<size_t>(w) - s.size(), ' ');
  out.append(s);
}

// NaN and infinities as gfortran writes them in F and E fields.
bool append_nonfinite(std::string& out, float v, int w) {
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

}  // namespace

void append_f(std::string& out, float v, int w, int d, int scale) {
  if (append_nonfinite(out, v, w)) return;
  bool neg = std::signbit(v);
  float a = std::fabs(v);
  // The decimal digits of |v| with d + scale decimals, the point then moved
  // right by the scale factor (kP multiplies the shown value by 10**k).
  char buf[128];
  int prec = d + scale;
  std::string digits;
  if (prec >= 0) {
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, prec);
    digits.assign(buf, r.ptr);
  } else {
    // Negative precision: round to a power of ten above the units.
    double p10 = std::pow(10.0, -prec);
    double q = std::nearbyint(static_cast<double>(a) / p10);
    auto r = std::to_chars(buf, buf + sizeof buf, q, std::chars_format::fixed, 0);
    digits.assign(buf, r.ptr);
    digits.append(static_cast<size_t>(-prec), '0');
  }
  std::string ip, fp;
  size_t dot = digits.find('.');
  if (dot == std::string::npos) {
    ip = digits;
  } else {
    ip = digits.substr(0, dot);
    fp = digits.substr(dot + 1);
  }
  if (scale > 0) {
    ip += fp.substr(0, static_cast<size_t>(scale));
    fp = fp.substr(static_cast<size_t>(scale));
  } else if (scale < 0) {
    // handled by prec above: shift point left
    std::string all = ip + fp;
    size_t nint = ip.size() > static_cast<size_t>(-scale) ? ip.size() + scale : 0;
    std::string pad(ip.size() > static_cast<size_t>(-scale) ? 0 : -scale - ip.size(), '0');
    all = pad + all;
    ip = all.substr(0, nint);
    fp = all.substr(nint);
  }
  // strip leading zeros of the integer part
  size_t nz = ip.find_first_not_of('0');
  ip = (nz == std::string::npos) ? std::string() : ip.substr(nz);
  std::string body = ip + "." + fp;
  size_t need = body.size() + (neg ? 1 : 0);
  bool zero_added = false;
  if (ip.empty() && need + 1 <= static_cast<size_t>(w)) {
    body = "0" + body;
    ++need;
    zero_added = true;
  }
  if (ip.empty() && fp.empty() && !zero_added) {
    // "." alone cannot show a value
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  if (need > static_cast<size_t>(w)) {
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  out.append(static_cast<size_t>(w) - need, ' ');
  if (neg) out.push_back('-');
  out.append(body);
}

void append_e(std::string& out, float v, int w, int d, int scale) {
  if (append_nonfinite(out, v, w)) return;
  bool neg = std::signbit(v);
  float a = std::fabs(v);
  int k = scale;
  if (k <= -d || k >= d + 2) {
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  int sig = (k > 0) ? d + 1 : d + k;  // significant digits shown
  char buf[128];
  int exp10 = 0;
  std::string mant;  // the significant digits
  if (a == 0.0f) {
    mant.assign(static_cast<size_t>(sig), '0');
    exp10 = 0;
  } else {
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, sig - 1);
    std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
    size_t epos = t.find('e');
    for (size_t j = 0; j < epos; ++j)
      if (t[j] != '.') mant.push_back(t[j]);
    int x = 0;
    std::from_chars(t.data() + epos + 1 + (t[epos + 1] == '+' ? 1 : 0), t.data() + t.size(), x);
    exp10 = x + 1 - k;
  }
  std::string body;
  if (k > 0) {
    body = mant.substr(0, static_cast<size_t>(k)) + "." + mant.substr(static_cast<size_t>(k));
  } else {
    body = "." + std::string(static_cast<size_t>(-k), '0') + mant;
  }
  char eb[16];
  int ae = exp10 < 0 ? -exp10 : exp10;
  if (ae <= 99) {
    std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', ae);
  } else if (ae <= 999) {
    std::snprintf(eb, sizeof eb, "%c%03d", exp10 < 0 ? '-' : '+', ae);
  } else {
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  body += eb;
  size_t need = body.size() + (neg ? 1 : 0);
  if (k <= 0 && need + 1 <= static_cast<size_t>(w)) {
    body = "0" + body;
    ++need;
  }
  if (need > static_cast<size_t>(w)) {
    out.append(static_cast<size_t>(w), '*');
    return;
  }
  out.append(static_cast<size_t>(w) - need, ' ');
  if (neg) out.push_back('-');
  out.append(body);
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
      pos_ = f_.reversion();
      bool any = false;
      for (size_t j = pos_; j < ed.size(); ++j) any = any || is_data(ed[j].op);
      if (!any) throw std::logic_error("format \"" + f_.text() + "\" has no edit for the items");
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
  run_controls(false);
  const Edit& e = f_.edits()[pos_++];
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

bool ieq_prefix(std::string_view s, std::string_view word) {
  if (s.size() != word.size()) return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != word[i]) return false;
  return true;
}

// Parses a real in Fortran's input forms.  `implied` decimals apply when the
// text has no decimal point; `scale` when it has no exponent (kP on input).
bool parse_real(std::string_view t, int implied, int scale, float& v) {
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
  auto r = std::from_chars(b, e, v);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity, underflow zero, as the C library does.
    v = std::strtof(num.c_str(), nullptr);
  } else if (r.ec != std::errc() || r.ptr != e) {
    return false;
  }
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
  struct stat st;
  if (fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(fp);
    status_ = EISDIR;
    return;
  }
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) data_.append(buf, n);
  bool err = std::ferror(fp);
  std::fclose(fp);
  if (err) {
    status_ = EIO;
    data_.clear();
    return;
  }
  ok_ = true;
}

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

void Reader::line(std::string& s, int len) {
  if (!next_record()) fail("end of input where a line of text was expected", true);
  std::string_view c = cur_;
  s.assign(c.substr(0, std::min<size_t>(c.size(), static_cast<size_t>(len))));
  s.resize(static_cast<size_t>(len), ' ');
}

void Reader::skip() {
  if (!next_record()) fail("end of input where a record was expected", true);
}

Reader& in() {
  static Reader r;
  return r;
}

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
      pos_ = f_.reversion();
      bool any = false;
      for (size_t j = pos_; j < ed.size(); ++j) any = any || is_data(ed[j].op);
      if (!any) throw std::logic_error("format \"" + f_.text() + "\" has no edit for the items");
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
    std::string_view rec = r_.current();
    while (col_ < rec.size() && blank_char(rec[col_])) ++col_;
    if (col_ >= rec.size()) {
      in_record_ = false;
      continue;
    }
    char c = rec[col_];
    if (c == ',') {
      ++col_;
      if (after_value_) {
        after_value_ = false;
        continue;
      }
      tok = std::string_view();  // a null value
      return true;
    }
    if (c == '/') {
      slash_ = true;
      return false;
    }
    size_t start = col_;
    while (col_ < rec.size() && !blank_char(rec[col_]) && rec[col_] != ',' && rec[col_] != '/') ++col_;
    tok = rec.substr(start, col_ - start);
    after_value_ = true;
    size_t star = tok.find('*');
    if (star != std::string_view::npos) {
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

ListRead& ListRead::operator>>(float& v) {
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
