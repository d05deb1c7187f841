// collect: gathers one chosen record from each of a list of force files into
// one collected force file.
//
// Input deck on standard input: a label line, the output name, a label line,
// the directory of the force files, a label line, the record number nrec (0 or
// negative: the last record), a label line, then one case name per line to
// the end of the input.  Each case contributes record nrec of its force file,
// or its last complete record when it holds fewer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dirfil.h"
#include "force_file.h"
#include "network.h"
#include "programs.h"
#include "recio.h"

namespace {

constexpr int kTextLen = 80;  // deck texts and the built path

// The collected force file is written under a temporary name in its own
// folder and renamed over the final name only when the run ends normally,
// so that an output name that is also one of the cases cannot destroy that
// force file before it is read, and a failed run leaves no partial file.
class CollectedFile {
 public:
  explicit CollectedFile(std::string final_name) : final_(std::move(final_name)) {
    std::vector<char> templ(final_.begin(), final_.end());
    const char suffix[] = ".XXXXXX";
    templ.insert(templ.end(), suffix, suffix + sizeof suffix);
    int fd = mkstemp(templ.data());
    if (fd < 0) rio::fail_file("cannot create", final_, errno);
    temp_ = templ.data();
    // The same permissions as a file newly created by name.
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
    close(fd);
    out_ = std::make_unique<rio::Writer>(temp_);
    if (!out_->ok()) {
      const int err = out_->open_status();
      std::remove(temp_.c_str());
      rio::fail_file("cannot create", final_, err);
    }
  }
  ~CollectedFile() {
    if (!committed_) {
      out_.reset();
      if (!temp_.empty()) std::remove(temp_.c_str());
    }
  }
  CollectedFile(const CollectedFile&) = delete;
  CollectedFile& operator=(const CollectedFile&) = delete;

  rio::Writer& writer() { return *out_; }

  void commit() {
    errno = 0;
    if (!out_->close()) rio::fail_file("could not write", final_, errno);
    if (std::rename(temp_.c_str(), final_.c_str()) != 0) rio::fail_file("could not write", final_, errno);
    committed_ = true;
  }

 private:
  std::string final_;
  std::string temp_;
  std::unique_ptr<rio::Writer> out_;
  bool committed_ = false;
};

bool file_exists(const std::string& name) { return access(name.c_str(), F_OK) == 0; }

int body() {
  static const rio::Format banner("(1x,a)");
  static const rio::Format message("(2a)");
  rio::Writer& out = rio::out();
  rio::Reader& in = rio::in();

  out.line("");
  out.write(banner, "VUZIVAD Results from KORVAN Code");
  out.line("");

  std::string name, dir;
  in.skip();
  // A name cut to its 80 characters could name (and overwrite) another
  // file: refuse it.
  if (!in.line(name, kTextLen))
    rio::fail_file("cannot create", std::string(trimmed(in.current())) + ".fm", ENAMETOOLONG);
  CollectedFile collected(std::string(trimmed(name)) + ".fm");

  int nrec = 0;
  in.skip();
  // A directory longer than its text is kept whole: the paths built from it
  // are then too long and count as not found, rather than naming a cut one.
  if (!in.line(dir, kTextLen)) dir = trimmed(in.current());
  in.skip();
  in.list(nrec);
  in.skip();

  bool header_written = false;
  std::string case_name;
  while (!in.at_end()) {
    const bool whole = in.line(case_name, kTextLen);
    const std::string path = runs::dirfil(dir, whole ? std::string_view(case_name) : trimmed(in.current()));
    const std::string fname = path + ".fm";

    // A case name or a path longer than its text counts as a file that
    // cannot be found: cutting it could name another file.
    int count = 0;
    runs::ForceRecord kept;
    if (whole && path.size() <= static_cast<size_t>(kTextLen) && file_exists(fname)) {
      rio::Reader f(fname);
      if (!f.ok()) rio::fail_file("cannot open", fname, f.open_status());
      runs::read_force_header(f, runs::kCollectPolicy);
      // The kept record is replaced only by a further complete record.
      while (runs::read_force_record(f, runs::kCollectPolicy, kept) == runs::ForceRead::record)
        if (++count == nrec) break;
    }

    if (count == 0) {
      out.write(message, " error reading file ", fname);
      continue;
    }
    if (!header_written) {
      runs::write_force_header(collected.writer(), kept.icode);
      header_written = true;
    }
    runs::write_force_record(collected.writer(), kept);
  }

  collected.commit();
  return 0;
}

}  // namespace

int runs::run_collect() { return body(); }
