/*
 * Keeps the program's scratch files, each a single stdio stream used alternately for writing
 * records and reading them back, and guards output names against them. A ScratchFile tracks its
 * direction in reading_ so that every switch between writing and reading goes through a flush or a
 * seek, as update streams require. create_output checks a requested path against the six scratch
 * names, by name, through symbolic links and by file identity, before opening a Writer.
 */
#include "scratch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace kv {
namespace {

[[noreturn]] void cannot_write(const std::string& name, int err) {
  rio::fail_file("could not write scratch file", name, err);
}

bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The five section files and the parameter file, all in the current folder.
constexpr const char* kAllScratch[6] = {"fort.11", "fort.12", "fort.13", "fort.14", "fort.15", "fort.21"};

}  // namespace

ScratchFile::~ScratchFile() {
  if (fp_) std::fclose(fp_);
  std::free(line_);
}

void ScratchFile::create() {
  if (fp_) {
    std::fclose(fp_);
    fp_ = nullptr;
  }
  // Removing the old name first lets O_EXCL with O_NOFOLLOW make the open fail, rather than reuse
  // a file or follow a link that appears at the name in the meantime.
  if (::unlink(name_.c_str()) != 0 && errno != ENOENT)
    rio::fail_file("cannot replace scratch file", name_, errno);
  int fd = ::open(name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) rio::fail_file("cannot create scratch file", name_, errno);
  fp_ = ::fdopen(fd, "w+");
  if (!fp_) {
    int err = errno;
    ::close(fd);
    rio::fail_file("cannot create scratch file", name_, err);
  }
  reading_ = false;
}

// Without an open stream, records are dropped without error.
void ScratchFile::put(std::string_view record) {
  if (!fp_) return;
  if (reading_) {
    // A write after reads goes on at the end, as the next record.
    if (std::fseek(fp_, 0, SEEK_END) != 0) cannot_write(name_, errno);
    reading_ = false;
  }
  if (std::fwrite(record.data(), 1, record.size(), fp_) != record.size() || std::fputc('\n', fp_) == EOF)
    cannot_write(name_, errno);
}

void ScratchFile::check_write() {
  if (std::fflush(fp_) != 0 || std::ferror(fp_)) cannot_write(name_, errno);
}

void ScratchFile::rewind() {
  if (!fp_) return;
  check_write();
  if (std::fseek(fp_, 0, SEEK_SET) != 0) cannot_write(name_, errno);
  reading_ = true;
}

bool ScratchFile::get(std::string& rec) {
  if (!fp_) return false;
  // The first read after writes flushes them, so buffered records are read back.
  if (!reading_) {
    check_write();
    reading_ = true;
  }
  ssize_t n = ::getline(&line_, &cap_, fp_);
  // The newline is stripped; a last record without one is kept whole, and at end of file rec is
  // left unchanged and false is returned.
  if (n > 0 && line_[n - 1] == '\n') --n;
  if (n >= 0) rec.assign(line_, static_cast<size_t>(n));
  return n >= 0;
}

void ScratchFile::flush() {
  if (fp_) check_write();
}

void ScratchFile::close_delete() {
  if (!fp_) return;
  std::fclose(fp_);
  fp_ = nullptr;
  ::unlink(name_.c_str());
}

namespace {

// True when the path's last name is a scratch name and its folder is the
// current folder.
bool scratch_by_name(const std::string& path, const struct stat& here) {
  const size_t slash = path.find_last_of('/');
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  for (const char* name : kAllScratch) {
    if (base != name) continue;
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) == 0 && same_file(dir, here)) return true;
  }
  return false;
}

}  // namespace

bool names_scratch_file(const std::string& path) {
  if (path.empty()) return false;
  struct stat here {};
  if (::stat(".", &here) != 0) return false;
  // A symbolic link is followed hop by hop, also when it dangles: its
  // target may name a scratch file that does not exist yet, and writing
  // through it would create one that the next reading destroys.
  std::string hop = path;
  // The 40-hop limit ends link loops.
  for (int n = 0; n < 40; ++n) {
    if (scratch_by_name(hop, here)) return true;
    struct stat ls {};
    if (::lstat(hop.c_str(), &ls) != 0 || !S_ISLNK(ls.st_mode)) break;
    // The 256 extra bytes let a truncated read show: a length that fills the buffer stops the
    // walk.
    std::string target(static_cast<size_t>(ls.st_size > 0 ? ls.st_size : 0) + 256, '\0');
    const ssize_t len = ::readlink(hop.c_str(), target.data(), target.size());
    if (len <= 0 || static_cast<size_t>(len) >= target.size()) break;
    target.resize(static_cast<size_t>(len));
    const size_t slash = hop.find_last_of('/');
    // A relative target is taken from the link's own folder, e.g. a/l pointing to fort.11 becomes
    // a/fort.11.
    if (target[0] != '/' && slash != std::string::npos) target = hop.substr(0, slash + 1) + target;
    hop = target;
  }
  // Another name for a scratch file, such as a hard link, is caught by comparing device and inode
  // with each existing scratch file.
  struct stat target {};
  if (::stat(path.c_str(), &target) != 0) return false;
  for (const char* name : kAllScratch) {
    struct stat s {};
    if (::lstat(name, &s) == 0 && same_file(s, target)) return true;
  }
  return false;
}

std::unique_ptr<rio::Writer> create_output(const std::string& path) {
  if (names_scratch_file(path)) rio::fail_file("will not write over a scratch file of this program:", path, 0);
  auto w = std::make_unique<rio::Writer>(path);
  if (!w->ok()) rio::fail_file("cannot create", path, w->open_status());
  return w;
}

void close_output(rio::Writer& w) {
  // A close that fails, flush included, is reported with error 0.
  if (!w.close()) rio::fail_file("could not write", w.name(), 0);
}

}  // namespace kv
