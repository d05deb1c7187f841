// Record I/O: the one place where every program of the suite reads and
// writes its fixed-layout text records.
//
// Output follows Fortran edit-descriptor rules (I, F, E, kP, nX, A/Aw, "/",
// "$", repeat counts, groups and format reversion) exactly as gfortran writes
// them.  Input offers fixed-column reads through the same formats and
// free-format (list-directed) reads of integers and reals.
//
// A read that fails (bad field, end of input where more is expected) throws
// rio::ReadError.  Batch programs let it reach rio::run_main, which flushes
// every open output, writes one line on standard error and returns status 1.
// Interactive programs catch it where they ask again.
//
// Where the reads depart from gfortran's list-directed and formatted input:
// a real that reads as NaN or as an infinity ("nan", "inf", "Infinity"), or
// whose value rounds beyond the largest real ("1e39", "0.1E+40", "1d40"), is
// not a value: it fails as a bad field does.  No program of the suite can do
// anything sound with such a number, and copied through it would reach the
// files it writes.  Every other token reads as gfortran reads it.  A record
// longer than kMaxRecord characters is a read failure too, met before more
// than that much of it is held.
//
// A file that a Writer creates never receives a real that is not finite:
// writing one ends the run (a ReadError that no dialogue asks again after)
// naming the file and the record, with the records before it kept.
// Standard output and texts collected in memory show such values as
// gfortran writes them.
//
// This header is the whole interface; the sources in recio/ hold the run of
// a program (run.cpp), the format parser (format.cpp), the text of single
// fields (fields.cpp), the output channels (writer.cpp), number parsing
// (numbers.cpp) and the input channels (readers.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rio {

// ---------------------------------------------------------------- errors ---

class ReadError : public std::runtime_error {
 public:
  enum class Kind : uint8_t {
    bad_value,     // a field or answer that cannot be read
    end_of_input,  // the input ended where more was expected
    fatal,         // nothing asking again could mend: an overlong record, an unwritable value
  };
  ReadError(const std::string& line, bool end_of_input)
      : std::runtime_error(line), kind_(end_of_input ? Kind::end_of_input : Kind::bad_value) {}
  ReadError(const std::string& line, Kind kind) : std::runtime_error(line), kind_(kind) {}
  // True when the input ended where more was expected.
  bool end_of_input() const { return kind_ == Kind::end_of_input; }
  // True when a dialogue may ask again (a bad value); the end of the input
  // and the fatal failures end the run.
  bool can_ask_again() const { return kind_ == Kind::bad_value; }

 private:
  Kind kind_;
};

// The longest record any reader takes (16 MiB); no record of the suite's
// files or dialogues comes near it.
inline constexpr size_t kMaxRecord = size_t{1} << 24;

// A normal early end of a program (a storage message, an array-size block,
// a run that has nothing more to do): the program writes its message first,
// then calls stop().  run_main flushes every output and returns status 0.
struct Stop {};
[[noreturn]] inline void stop() { throw Stop{}; }

// Name used in diagnostics ("vantorix: ...").
void set_program(std::string_view name);
const std::string& program();

// Runs a program body: a ReadError escaping it flushes all outputs, writes
// its one-line diagnostic on standard error and yields exit status 1; a
// Stop escaping it flushes all outputs and yields exit status 0.
int run_main(int (*body)());

// Flushes every open Writer (standard output included).
void flush_all();

// Ends the run as a failed read does, for a file that cannot be opened,
// created or written: "program: what name[: reason]" on standard error and
// exit status 1 (through run_main).  err is an errno value, 0 for none.
[[noreturn]] void fail_file(const std::string& what, const std::string& name, int err);

// ---------------------------------------------------------------- format ---

enum class Op : uint8_t { I, F, E, A, X, Slash, Dollar, Scale };

struct Edit {
  Op op;
  int w = 0;  // field width (0 for A without width)
  int d = 0;  // decimals, or the scale factor for Op::Scale, or n for X
};

// A parsed format such as "(2i5,10x,a)".  Parse once, use many times.
class Format {
 public:
  explicit Format(std::string_view text);
  const std::vector<Edit>& edits() const { return edits_; }
  size_t reversion() const { return reversion_; }
  // Where a new pass of the format starts when items outlast it.
  size_t revert() const;
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::vector<Edit> edits_;  // repeat counts expanded
  size_t reversion_ = 0;     // where the format starts again on reversion
  bool reusable_ = false;    // a data edit follows the reversion point
};

// ----------------------------------------------------------------- output --

class Writer;

// What a value shows instead of asterisks when it does not fit its field.
enum class Fit : uint8_t {
  // The field's w columns: the F field with fewer decimals (down to none),
  // else the exponent form 1PEw.k with the most digits k (w-7 down to 1)
  // that fit; 1PEw.1 (asterisks) when even that does not fit.
  narrower,
  // As narrower, and the field must also begin with a blank, so that it
  // stays apart from the field before it for a free-format reader.
  apart,
  // The field's d decimals in as many more columns as the value needs.
  wider,
};

// WriteStmt items for values that must not turn into asterisks: written in
// their edit's field as usual when they fit it, else as `how` says.  A real
// takes an F edit (the statement's scale factor applies to the F forms; an
// exponent form is written with 1P and leaves the statement's scale factor
// as it was); an integer takes an I edit and always widens.
struct FittedReal {
  float v;
  Fit how;
};
struct FittedInt {
  long long v;
};
inline FittedReal fitted(float v, Fit how) { return {v, how}; }
inline FittedInt fitted(long long v) { return {v}; }

// One WRITE statement: items are passed one by one; the record(s) are
// completed by end() (or the destructor).
class WriteStmt {
 public:
  WriteStmt(Writer& w, const Format& f);
  ~WriteStmt();
  WriteStmt(const WriteStmt&) = delete;
  WriteStmt& operator=(const WriteStmt&) = delete;

  WriteStmt& operator<<(int v) { return integer(v); }
  WriteStmt& operator<<(long v) { return integer(v); }
  WriteStmt& operator<<(long long v) { return integer(v); }
  WriteStmt& operator<<(float v) { return real(v); }
  WriteStmt& operator<<(double v) = delete;  // values are 32-bit reals
  WriteStmt& operator<<(std::string_view s) { return text(s); }
  WriteStmt& operator<<(const char* s) { return text(s); }
  WriteStmt& operator<<(const std::string& s) { return text(s); }
  WriteStmt& operator<<(std::span<const float> v) {
    for (float x : v) real(x);
    return *this;
  }
  WriteStmt& operator<<(FittedReal v);
  WriteStmt& operator<<(FittedInt v);
  WriteStmt& integer(long long v);
  WriteStmt& real(float v);
  WriteStmt& text(std::string_view s);
  void end();

 private:
  const Edit& next_data();  // advances to the next data edit, emitting records
  void run_controls(bool stop_at_end);

  Writer& w_;
  const Format& f_;
  size_t pos_ = 0;
  int scale_ = 0;
  bool dollar_ = false;
  bool ended_ = false;
};

// An output channel: standard output or a file opened for writing.
// Output is buffered; everything is flushed on close, on flush_all() and
// before any read from standard input.
class Writer {
 public:
  Writer();  // standard output
  // Collects the output in a string (used for tests and rio::format).
  explicit Writer(std::string* sink);
  // Creates or overwrites the file; check ok() afterwards.
  explicit Writer(const std::string& path);
  ~Writer();
  Writer(const Writer&) = delete;
  Writer& operator=(const Writer&) = delete;

  bool ok() const { return fp_ != nullptr || sink_ != nullptr; }
  int open_status() const { return status_; }
  const std::string& name() const { return name_; }

  // Writes the items with the format: write(fmt, a, b, c).
  template <typename... T>
  void write(const Format& f, const T&... items) {
    WriteStmt s(*this, f);
    (s << ... << items);
    s.end();
  }
  // Writes one line of text as it stands (a record written with "(a)").
  void line(std::string_view s);
  // A free-format line of text: one blank, then the text.
  void list_text(std::string_view s);

  void flush();
  // Flushes and closes; returns false when the data could not be written.
  bool close();

  // For values written as text of the caller's own (free-format records):
  // a real that is not finite cannot go into a file; in one, the run ends
  // as for a value written through a format (see the top of this header).
  void require_finite(float v) {
    if (finite_only_ && !std::isfinite(v)) refuse_value();
  }

 private:
  friend class WriteStmt;  // assembles the records
  void end_record(bool newline);
  void drain();
  [[noreturn]] void refuse_value();
  std::FILE* fp_ = nullptr;
  std::string* sink_ = nullptr;
  bool owns_ = false;
  bool finite_only_ = false;  // a file: no NaN or infinity goes in
  bool refused_ = false;      // a value was refused: nothing more is written
  int status_ = 0;
  long records_ = 0;  // records ended so far
  std::string name_;
  std::string buf_;
  std::string rec_;  // the record being assembled
  int pending_ = 0;  // blanks from X edits, written before the next field
  bool failed_ = false;
};

// Standard output, shared by the whole program.
Writer& out();

// Formats the items into a string (records separated by '\n'; a final '\n'
// unless a "$" ended the statement).
template <typename... T>
std::string format(const Format& f, const T&... items) {
  std::string s;
  {
    Writer w(&s);
    w.write(f, items...);
  }
  return s;
}

// The edit descriptor that shows v in a field of w columns without
// asterisks, by the rule of fitted(v, Fit::narrower), or Fit::apart with
// lead_blank: "fW.D" when v fits it, else the first fW.k (k < D) that does,
// else an exponent form ("1peW.k,0p", which resets the scale factor after
// it).  Ready to be joined into a format with commas.
std::string fit_edit(float v, int w, int d, bool lead_blank);

// ------------------------------------------------------------------ input --

// Text target of a fixed declared length (Fortran character*len).
struct Text {
  std::string* s;
  int len;
};
inline Text text(std::string& s, int len) { return Text{&s, len}; }

class Reader;

// One fixed-column READ statement.
class ReadStmt {
 public:
  ReadStmt(Reader& r, const Format& f);
  ReadStmt(const ReadStmt&) = delete;
  ReadStmt& operator=(const ReadStmt&) = delete;
  ReadStmt& operator>>(int& v);
  ReadStmt& operator>>(float& v);
  ReadStmt& operator>>(Text t);
  ReadStmt& operator>>(std::span<float> v) {
    for (float& x : v) *this >> x;
    return *this;
  }
  // Completes the statement (trailing "/" descriptors are honoured).
  void end();

 private:
  const Edit& next_data();
  void run_controls(bool stop_at_end);
  std::string_view field(int w, bool numeric);
  [[noreturn]] void bad(const char* what);

  Reader& r_;
  const Format& f_;
  size_t pos_ = 0;
  int scale_ = 0;
  int item_ = 0;
  size_t col_ = 0;  // position in the current record
};

// One free-format (list-directed) READ statement of numbers: values are
// taken one by one; end() drops the rest of the last record read.
class ListRead {
 public:
  explicit ListRead(Reader& r);
  ListRead(const ListRead&) = delete;
  ListRead& operator=(const ListRead&) = delete;
  // A null value or a value after a slash leaves the target unchanged, and
  // so does a value that cannot be read (ReadError is thrown).
  ListRead& operator>>(int& v);
  ListRead& operator>>(float& v);
  ListRead& operator>>(std::span<float> v) {
    for (float& x : v) *this >> x;
    return *this;
  }
  void end();

 private:
  // Returns the next value token, or an empty view for a null value.
  bool next_token(std::string_view& tok, const char* what);
  // Takes a plain real the quick way; false leaves it to next_token.
  bool plain_real(float& v);
  [[noreturn]] void bad(const char* what, std::string_view tok);

  Reader& r_;
  int item_ = 0;
  long repeat_ = 0;      // remaining repeats of rep_tok_
  std::string rep_tok_;  // repeated value ("" for null)
  bool slash_ = false;
  bool first_ = true;         // no value taken yet in this statement
  bool after_value_ = false;  // a value (or comma) ended; separator state
  bool in_record_ = false;
  size_t col_ = 0;
};

// Tag of the Reader that reads a text held in memory.
struct InMemory {};
inline constexpr InMemory in_memory{};

// An input channel: standard input, a file opened for reading, or a text
// held in memory.
class Reader {
 public:
  Reader();  // standard input, read record by record
  // Opens an existing file read-only; check ok() afterwards.  The file is
  // read in pieces as its records are taken.
  explicit Reader(const std::string& path);
  // Reads the records of the text as a file holding it would give them;
  // name stands for the input in diagnostics.
  Reader(InMemory, std::string text, std::string name);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  bool ok() const { return ok_; }
  int open_status() const { return status_; }
  const std::string& name() const { return name_; }
  long record_number() const { return recno_; }

  // Fixed-column read: read(fmt, a, b, text(t, 60)).
  template <typename... T>
  void read(const Format& f, T&&... items) {
    ReadStmt s(*this, f);
    (s >> ... >> items);
    s.end();
  }
  // Free-format read of numbers: list(a, b, c).
  template <typename... T>
  void list(T&&... items) {
    ListRead s(*this);
    (s >> ... >> items);
    s.end();
  }
  // Reads a record of text into a blank-padded text of length len ("(a)").
  // Returns false when the record's text (without trailing blanks) was
  // longer than len and so was cut.
  bool line(std::string& s, int len);
  // Reads and discards one record (a label record of an input deck).
  void skip();
  // True when no record is left.
  bool at_end();

  // Record by record, for layouts that no format describes (and for the
  // READ statements): next_record() advances to the next record (false at
  // the end of the input), current() is its text as it stands (without its
  // line end), fail() throws this channel's ReadError "program: name,
  // record N: what" (N the record after the last one read when eof).
  bool next_record();
  std::string_view current() const { return cur_; }
  [[noreturn]] void fail(const std::string& what, bool eof);

 private:
  enum class Source : uint8_t { standard_input, file, memory };
  // Standard input's next line into linebuf_ (without its '\n'), after
  // flushing every output; false at the end of the input.
  bool read_line();
  // A file's next line from its buffer, reading on as needed.
  bool file_line(std::string_view& line);
  // Reads more of the file into its buffer (keeping the current record);
  // false at the end of the file.
  bool refill();
  // The next record's text, without a final carriage return.
  bool fetch(std::string_view& line);
  // The record after the last one taken is longer than kMaxRecord.
  [[noreturn]] void too_long();
  // Throws "program: name, record N: what".
  [[noreturn]] void fail_at(long record, const std::string& what, ReadError::Kind kind);
  Source source_ = Source::standard_input;
  std::FILE* fp_ = nullptr;
  bool ok_ = false;
  int status_ = 0;
  std::string name_;
  std::string data_;  // a text in memory, or a file's buffer
  size_t at_ = 0;     // next unread byte of data_
  size_t end_ = 0;    // a file: end of the bytes read into data_
  bool file_eof_ = false;
  std::string kept_;     // a file: the current record, when its bytes in the buffer are reused
  std::string linebuf_;  // standard input's current line
  bool peeked_ = false;  // standard input: linebuf_ holds an unread record
  bool peek_eof_ = false;
  std::string_view cur_;
  long recno_ = 0;
};

// Standard input, shared by the whole program.
Reader& in();
// Makes in() return r (nullptr: standard input again), so that a program's
// dialogue can be fed from a text held in memory.
void set_in(Reader* r);

}  // namespace rio
