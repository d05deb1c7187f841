// Record I/O: output channels and the WRITE statement.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "detail.h"

namespace rio {

namespace {
// The writers that flush_all drains: the standard output writer and each file opened for writing.
// String writers are not listed, and close removes a writer.
std::vector<Writer*>& open_writers() {
  static std::vector<Writer*> list;
  return list;
}
}  // namespace

void flush_all() {
  for (Writer* w : open_writers()) w->flush();
  // stdout is flushed as well, since writes made directly with stdio bypass any Writer buffer.
  std::fflush(stdout);
}

std::string fit_edit(float v, int w, int d, bool lead_blank) {
  // The text is "fw.d" or "1pew.d,0p"; the trailing 0p resets the scale factor for the edits after
  // it.
  const Edit e = detail::fit(v, w, d, 0, lead_blank ? Fit::apart : Fit::narrower);
  const std::string size = std::to_string(e.w) + "." + std::to_string(e.d);
  return e.op == Op::F ? "f" + size : "1pe" + size + ",0p";
}

WriteStmt::WriteStmt(Writer& w, const Format& f) : w_(w), f_(f) {}

WriteStmt::~WriteStmt() {
  if (!ended_) end();
}

// X adds to pending_, and those blanks are written only before the next data item, so an X at the
// end of a record adds nothing. Reversion ends the record with a newline, and $ makes the
// statement's end keep its record open.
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
        w_.pending_ += e.d;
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
  // run_controls is skipped when pos_ already stands on a data edit.
  if (pos_ >= ed.size() || !detail::is_data(ed[pos_].op)) run_controls(false);
  const Edit& e = ed[pos_++];
  std::string& rec = w_.rec_;
  int& pend = w_.pending_;
  if (pend > 0) {
    rec.append(static_cast<size_t>(pend), ' ');
    pend = 0;
  }
  return e;
}

WriteStmt& WriteStmt::integer(long long v) {
  const Edit& e = next_data();
  if (e.op != Op::I) throw std::logic_error("format \"" + f_.text() + "\": integer item for a non-I edit");
  detail::append_int(w_.rec_, v, e.w);
  return *this;
}

WriteStmt& WriteStmt::real(float v) {
  const Edit& e = next_data();
  w_.require_finite(v);
  if (e.op == Op::F) {
    detail::append_f(w_.rec_, v, e.w, e.d, scale_);
  } else if (e.op == Op::E) {
    detail::append_e(w_.rec_, v, e.w, e.d, scale_);
  } else {
    throw std::logic_error("format \"" + f_.text() + "\": real item for a non-F/E edit");
  }
  return *this;
}

WriteStmt& WriteStmt::operator<<(FittedReal v) {
  const Edit& e = next_data();
  if (e.op != Op::F) throw std::logic_error("format \"" + f_.text() + "\": fitted real item for a non-F edit");
  w_.require_finite(v.v);
  const Edit c = detail::fit(v.v, e.w, e.d, scale_, v.how);
  if (c.op == Op::F) {
    detail::append_f(w_.rec_, v.v, c.w, c.d, scale_);
  } else {
    // The E fallback is written with scale 1, one digit before the point, whatever scale_ is.
    detail::append_e(w_.rec_, v.v, c.w, c.d, 1);
  }
  return *this;
}

WriteStmt& WriteStmt::operator<<(FittedInt v) {
  const Edit& e = next_data();
  if (e.op != Op::I) throw std::logic_error("format \"" + f_.text() + "\": fitted integer item for a non-I edit");
  detail::append_int(w_.rec_, v.v, detail::fit(v.v, e.w).w);
  return *this;
}

WriteStmt& WriteStmt::text(std::string_view s) {
  const Edit& e = next_data();
  if (e.op != Op::A) throw std::logic_error("format \"" + f_.text() + "\": text item for a non-A edit");
  detail::append_a(w_.rec_, s, e.w);
  return *this;
}

// end runs once; the destructor calls it when the caller did not.
void WriteStmt::end() {
  if (ended_) return;
  ended_ = true;
  run_controls(true);
  w_.end_record(!dollar_);
}

// Standard output is not owned, so close never closes it.
Writer::Writer() : fp_(stdout), owns_(false), name_("standard output") { open_writers().push_back(this); }

// Records go to *sink on each drain; this writer is not listed, so flush_all does not drain it.
Writer::Writer(std::string* sink) : sink_(sink), name_("string") {}

Writer::Writer(const std::string& path) : owns_(true), finite_only_(true), name_(path) {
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

// Output gathers in buf_ and is written once it reaches 64 KiB. After a refused value, records are
// dropped instead of counted.
void Writer::end_record(bool newline) {
  if (refused_) {  // the run is ending; the record with the value stays out
    rec_.clear();
    pending_ = 0;
    return;
  }
  ++records_;
  buf_ += rec_;
  if (newline) buf_.push_back('\n');
  rec_.clear();
  pending_ = 0;
  if (buf_.size() >= (1u << 16)) drain();
}

void Writer::refuse_value() {
  // The records before this one are complete and stay; this one and any
  // the unwinding statement would still end are dropped.
  rec_.clear();
  pending_ = 0;
  flush();
  // Set after the flush so the complete earlier records reach the file, and before the throw so
  // records ended while unwinding are dropped.
  refused_ = true;
  throw ReadError(program() + ": " + name_ + ", record " + std::to_string(records_ + 1) +
                      ": a computed value is not a finite number",
                  ReadError::Kind::fatal);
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
    // A short write only marks failed_; close reports it through its result.
    if (std::fwrite(buf_.data(), 1, buf_.size(), fp_) != buf_.size()) failed_ = true;
  }
  buf_.clear();
}

void Writer::flush() {
  drain();
  if (fp_ && std::fflush(fp_) != 0) failed_ = true;
}

bool Writer::close() {
  // A record left without its newline is still written.
  if (!rec_.empty()) end_record(false);
  flush();
  auto& list = open_writers();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (fp_ && owns_) {
    if (std::fclose(fp_) != 0) failed_ = true;
  }
  // Both are cleared so the destructor does not close this writer a second time.
  fp_ = nullptr;
  sink_ = nullptr;
  return !failed_;
}

Writer& out() {
  // Created on first use; its constructor adds it to the open writers.
  static Writer w;
  return w;
}

}  // namespace rio
