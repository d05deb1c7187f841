// Record I/O: input channels, the fixed-column READ statement and the
// free-format (list-directed) READ statement.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "detail.h"

namespace rio {

using detail::parse_int;
using detail::parse_real;
using detail::quick_real;

namespace {

// Counts only blanks and tabs as blank; a carriage return is not one here, unlike list_blank
// below.
bool blank_char(char c) { return c == ' ' || c == '\t'; }

// The failure text of a real that reads as NaN, an infinity or a value
// beyond the largest real.
std::string not_finite(std::string_view tok) {
  // The text ends in a comma because each caller appends the item and format or read it came from.
  return "a value that is not a finite number, \"" + std::string(tok) + "\",";
}

// Blanks between free-format values: a carriage return inside or at the end
// of a record separates like a blank, as gfortran's list-directed read has it.
bool list_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A file is read in pieces of this size (more when one record needs it).
constexpr size_t kPiece = size_t{1} << 16;

}  // namespace

// Standard input is never closed: the destructor closes fp_ only for a file source.
Reader::Reader() : fp_(stdin), ok_(true), name_("standard input") {}

// errno is cleared first so that a failed fopen that sets no errno is told apart and stored as -1;
// ok_ becomes true only once the file is open and is not a directory.
Reader::Reader(const std::string& path) : source_(Source::file), name_(path) {
  errno = 0;
  std::FILE* fp = std::fopen(path.c_str(), "r");
  if (!fp) {
    status_ = errno ? errno : -1;
    return;
  }
  struct stat st {};
  // A directory can come back from fopen for reading, so it is checked with fstat and refused as
  // EISDIR.
  if (fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(fp);
    status_ = EISDIR;
    return;
  }
  fp_ = fp;
  ok_ = true;
  // A small file in one piece of its own size.
  if (st.st_size > 0) data_.resize(std::min(static_cast<size_t>(st.st_size) + 1, kPiece));
}

// The whole text sits in data_ and at_ walks through it one record at a time.
Reader::Reader(InMemory, std::string text, std::string name)
    : source_(Source::memory), ok_(true), name_(std::move(name)), data_(std::move(text)) {}

Reader::~Reader() {
  if (source_ == Source::file && fp_) std::fclose(fp_);
}

void Reader::too_long() {
  // fail_at always throws, so this never returns; the record named is the one being read, one past
  // the last completed.
  fail_at(recno_ + 1, "a record longer than " + std::to_string(kMaxRecord) + " characters",
          ReadError::Kind::fatal);
}

// Reads up to the next newline, which is dropped, into linebuf_. It returns false only when end of
// file comes before any byte, so a last line without a newline still counts: input "ab" then EOF
// gives "ab" first, then false.
bool Reader::read_line() {
  // Whatever was written so far is shown before the program waits for input.
  flush_all();
  linebuf_.clear();
  int c;
  bool got = false;
  while ((c = std::fgetc(fp_)) != EOF) {
    got = true;
    if (c == '\n') break;
    // The check comes before the push, so the limit is kMaxRecord characters, and it throws before
    // linebuf_ grows further.
    if (linebuf_.size() == kMaxRecord) too_long();
    linebuf_.push_back(static_cast<char>(c));
  }
  return got;
}

// Moves the unread bytes [at_, end_) to the start of data_, grows the buffer when they fill it,
// and reads more. file_eof_ keeps later calls from reading again after end of file.
bool Reader::refill() {
  if (file_eof_) return false;
  // The current record stays readable when its bytes are moved or reused.
  if (cur_.data() >= data_.data() && cur_.data() < data_.data() + data_.size()) {
    kept_.assign(cur_);
    cur_ = kept_;
  }
  if (at_ > 0) {
    std::copy(data_.begin() + static_cast<std::ptrdiff_t>(at_), data_.begin() + static_cast<std::ptrdiff_t>(end_),
              data_.begin());
    end_ -= at_;
    at_ = 0;
  }
  if (end_ > kMaxRecord) too_long();  // the unfinished record alone passes the bound
  // The buffer is full only when the unfinished record fills all of it, so it doubles, never below
  // kPiece and capped at kMaxRecord + kPiece: a full 64 KiB buffer becomes 128 KiB.
  if (end_ == data_.size()) data_.resize(std::max(kPiece, std::min(2 * data_.size(), kMaxRecord + kPiece)));
  const size_t got = std::fread(data_.data() + end_, 1, data_.size() - end_, fp_);
  end_ += got;
  // Zero bytes means end of file or an error; an error throws through fail, otherwise the end is
  // remembered.
  if (got == 0) {
    if (std::ferror(fp_)) fail("the file cannot be read", false);
    file_eof_ = true;
    return false;
  }
  return true;
}

// Finds the next newline in the buffer and returns the bytes before it. When none is buffered it
// refills and searches only the new bytes; at end of file a last record without a newline is
// returned, and false comes only when no bytes remain.
bool Reader::file_line(std::string_view& line) {
  size_t scan = at_;
  for (;;) {
    const char* b = data_.data();
    const void* nl = scan < end_ ? std::memchr(b + scan, '\n', end_ - scan) : nullptr;
    if (nl) {
      const size_t e = static_cast<size_t>(static_cast<const char*>(nl) - b);
      line = std::string_view(b + at_, e - at_);
      at_ = e + 1;
      return true;
    }
    const size_t before = end_ - at_;
    if (!refill()) {
      if (at_ == end_) return false;
      line = std::string_view(data_.data() + at_, end_ - at_);
      at_ = end_;
      return true;
    }
    // After refill at_ is 0, so at_ + before is where the bytes already searched end.
    scan = at_ + before;
  }
}

bool Reader::fetch(std::string_view& line) {
  switch (source_) {
    case Source::memory: {
      // A trailing newline ends the last record and does not make an empty extra one: "a\nb\n"
      // gives "a", "b", then false.
      if (at_ >= data_.size()) return false;
      size_t nl = data_.find('\n', at_);
      size_t end = (nl == std::string::npos) ? data_.size() : nl;
      line = std::string_view(data_).substr(at_, end - at_);
      at_ = (nl == std::string::npos) ? data_.size() : nl + 1;
      break;
    }
    case Source::file:
      if (!file_line(line)) return false;
      break;
    case Source::standard_input:
      // at_end may already have read ahead one line, or found the end; that result is used here
      // instead of reading again.
      if (peeked_) {
        peeked_ = false;
        if (peek_eof_) return false;
        line = linebuf_;
      } else {
        if (!read_line()) return false;
        line = linebuf_;
      }
      break;
  }
  // For memory records this is the only length check; file and standard input records were checked
  // while they were gathered.
  if (line.size() > kMaxRecord) too_long();
  // Only one trailing carriage return is dropped, so CRLF records read like LF ones.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

// recno_ counts the records consumed and is the number shown in failure messages.
bool Reader::next_record() {
  std::string_view l;
  if (!fetch(l)) return false;
  cur_ = l;
  ++recno_;
  return true;
}

// A file refills until unread bytes appear or the file ends. Standard input reads one line ahead
// and keeps it in linebuf_ with peeked_ set, so the next fetch returns that line.
bool Reader::at_end() {
  if (source_ == Source::memory) return at_ >= data_.size();
  if (source_ == Source::file) {
    while (at_ == end_)
      if (!refill()) return true;
    return false;
  }
  if (!peeked_) {
    peek_eof_ = !read_line();
    peeked_ = true;
  }
  return peek_eof_;
}

void Reader::fail_at(long record, const std::string& what, ReadError::Kind kind) {
  throw ReadError(program() + ": " + name_ + ", record " + std::to_string(record) + ": " + what, kind);
}

void Reader::fail(const std::string& what, bool eof) {
  // At end of input the missing record is the one after the last read; a bad value is in the
  // current one.
  fail_at(eof ? recno_ + 1 : recno_, what, eof ? ReadError::Kind::end_of_input : ReadError::Kind::bad_value);
}

// Copies the next record into s, cut or padded with blanks to len. Returns false only when
// non-blank text was cut: with len 5, "abcdefg" gives "abcde" and false, "abcde  " gives true, and
// "ab" gives "ab   " and true.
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
// The pointer set by set_in; the caller keeps ownership of that Reader, and nullptr brings back
// the standard input reader.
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
  // The first record is read at construction, so end of input fails before any item is read.
  if (!r_.next_record()) r_.fail("end of input where a record was expected", true);
}

// Carries out the edits from pos_ up to the next data edit. At the end of the list the statement's
// end just stops; otherwise a new record is read and the list goes on from f_.revert(), Fortran's
// format reversion. X may move col_ past the record's end, where field returns nothing; $ has no
// effect on input.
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

// item_ counts data items from 1 for the failure messages.
const Edit& ReadStmt::next_data() {
  run_controls(false);
  ++item_;
  return f_.edits()[pos_++];
}

// The next w characters of the record, blanks beyond its end.  A numeric
// field ends early at a comma, as Fortran allows.
std::string_view ReadStmt::field(int w, bool numeric) {
  // A column past the end gives an empty field. With w 6, a record "12,345" and col_ 0, the comma
  // at 2 ends the field: "12" is returned and col_ becomes 3.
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
  r_.fail(std::string("bad ") + what + " in item " + std::to_string(item_) + " of format " + f_.text(), false);
}

// Removes blanks anywhere in the field, so " 1 2" reads as 12.
static std::string squeeze(std::string_view f) {
  std::string s;
  for (char c : f)
    if (!blank_char(c)) s.push_back(c);
  return s;
}

// An all-blank or empty field reads as zero.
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

// e.d gives the implied decimals and scale_ the kP factor: F5.2 on "1234" reads 12.34, and 2P on
// "1.5" reads 0.015.
ReadStmt& ReadStmt::operator>>(float& v) {
  const Edit& e = next_data();
  if (e.op != Op::F && e.op != Op::E)
    throw std::logic_error("format \"" + f_.text() + "\": real item for a non-F/E edit");
  std::string s = squeeze(field(e.w, true));
  if (s.empty()) {
    v = 0.0f;
    return *this;
  }
  switch (parse_real(s, e.d, scale_, v)) {
    case detail::RealText::ok:
      break;
    case detail::RealText::bad:
      // bad and fail always throw, so no case falls through into the next.
      bad("real");
    case detail::RealText::not_finite:
      r_.fail(not_finite(s) + " in item " + std::to_string(item_) + " of format " + f_.text(), false);
  }
  return *this;
}

// A width of 0 takes the item's length. When the field is wider, its rightmost len characters are
// kept: A8 "abcdefgh" into a 5-character item gives "defgh"; when it is narrower it is padded, so
// A3 "abc" gives "abc  ".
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

// Trailing control edits still run, so a final slash consumes a record, but no reversion and no
// new record follow the end of the list.
void ReadStmt::end() { run_controls(true); }

// --------------------------------------------------------- free-format read --

ListRead::ListRead(Reader& r) : r_(r) {}

void ListRead::bad(const char* what, std::string_view tok) {
  r_.fail(std::string("bad ") + what + " \"" + std::string(tok) + "\" for item " + std::to_string(item_) +
              " of a free-format read",
          false);
}

// item_ counts even items that end up unread. After a slash every item returns false and keeps its
// value. An empty tok is a null value. A comma right after a value only ends it; any other comma
// is a null: "1,,3" gives 1, null, 3.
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
    // Values may continue on later records, so an exhausted record is just passed over.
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
    // col_ stays on the slash and slash_ stays set, so every later item also stops here.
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
    // "3*2.5" gives 2.5 now and twice more through repeat_; "3*" gives three nulls. A signed count
    // is refused because parse_int would accept the sign.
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

// A null value or a slash leaves v unchanged.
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
  // Blanks, records and a separating comma passed over before a false return stay consumed;
  // next_token continues from col_.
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
  // The number must end at a separator: "2*3.0" stops at '*' and "1.5d0" at 'd', so both go to
  // next_token.
  if (q == nullptr || (q < e && !list_blank(*q) && *q != ',' && *q != '/')) return false;
  col_ = static_cast<size_t>(q - b);
  after_value_ = true;
  first_ = false;
  ++item_;
  v = x;
  return true;
}

// plain_real updates item_, first_ and after_value_ just as next_token would, so the two paths can
// alternate.
ListRead& ListRead::operator>>(float& v) {
  if (plain_real(v)) return *this;
  std::string_view tok;
  if (!next_token(tok, "a real")) return *this;
  if (tok.empty()) return *this;
  switch (parse_real(tok, 0, 0, v)) {
    case detail::RealText::ok:
      break;
    case detail::RealText::bad:
      bad("real", tok);
    case detail::RealText::not_finite:
      r_.fail(not_finite(tok) + " for item " + std::to_string(item_) + " of a free-format read", false);
  }
  return *this;
}

// first_ is still true only when no item was asked for.
void ListRead::end() {
  if (first_) {
    // A read with no items still takes one record.
    if (!r_.next_record()) r_.fail("end of input where a record was expected", true);
  }
  // Any values left in the current record are dropped; the next item on this object starts a new
  // record.
  in_record_ = false;
}

}  // namespace rio
