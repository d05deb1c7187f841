// The scratch files: created anew, never through a link, read back and
// deleted; and the guard that tells a path that names one of them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "e2e.h"
#include "scratch.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder that is the current folder while the object lives.
class InFolder {
 public:
  explicit InFolder(const std::string& tag) : dir_(tag), back_(fs::current_path()) {
    fs::current_path(dir_.dir());
  }
  ~InFolder() { fs::current_path(back_); }
  const e2e::Scratch& dir() const { return dir_; }

 private:
  e2e::Scratch dir_;
  fs::path back_;
};

TEST(ScratchName, ByNameInTheCurrentFolderAlsoBeforeTheFilesExist) {
  InFolder f("kv-scratch");
  fs::create_directory("sub");
  const std::string here = fs::current_path().string();
  struct Case {
    std::string path;
    bool scratch;
  };
  const Case cases[] = {
      {"fort.11", true},        {"./fort.15", true}, {"fort.21", true}, {here + "/fort.13", true},
      {"sub/../fort.12", true}, {"fort.16", false},  {"fort.1", false}, {"fort.20", false},
      {"sub/fort.11", false},   {"fort.11/", false}, {"", false},       {"model.igs", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(kv::names_scratch_file(c.path), c.scratch);
  }
}

TEST(ScratchName, ByDeviceAndInodeThroughLinks) {
  InFolder f("kv-scratch");
  e2e::put("fort.14", "P\n");
  fs::create_hard_link("fort.14", "hard.igs");
  fs::create_symlink("fort.14", "soft.txt");
  fs::create_directory("sub");
  fs::create_symlink("../fort.14", "sub/up.txt");
  e2e::put("victim.igs", "keep\n");
  fs::create_symlink("victim.igs", "fort.11");  // a link named like a scratch file
  EXPECT_TRUE(kv::names_scratch_file("hard.igs"));
  EXPECT_TRUE(kv::names_scratch_file("soft.txt"));
  EXPECT_TRUE(kv::names_scratch_file("sub/up.txt"));
  // The file a link of a scratch name points at is not the scratch file:
  // the link is removed, not written through.
  EXPECT_FALSE(kv::names_scratch_file("victim.igs"));
  EXPECT_FALSE(kv::names_scratch_file("missing.igs"));
  // Dangling links whose targets, directly or over a second link or from
  // another folder, are scratch files that do not exist yet.
  fs::create_symlink("fort.12", "listing.txt");
  fs::create_symlink("listing.txt", "again.txt");
  fs::create_symlink("../fort.21", "sub/params.txt");
  fs::create_symlink("sub/elsewhere.txt", "out.txt");
  EXPECT_TRUE(kv::names_scratch_file("listing.txt"));
  EXPECT_TRUE(kv::names_scratch_file("again.txt"));
  EXPECT_TRUE(kv::names_scratch_file("sub/params.txt"));
  EXPECT_FALSE(kv::names_scratch_file("out.txt"));
  fs::create_symlink("loop1", "loop2");
  fs::create_symlink("loop2", "loop1");
  EXPECT_FALSE(kv::names_scratch_file("loop1"));
}

TEST(ScratchFile, CreatedAnewNeverThroughALinkOrOverAnotherName) {
  InFolder f("kv-scratch");
  e2e::put("victim.txt", "victim\n");
  fs::create_symlink("victim.txt", "fort.13");
  e2e::put("fort.11", "old\n");
  fs::create_hard_link("fort.11", "model.igs");
  {
    kv::ScratchFile d("fort.13"), s("fort.11");
    d.create();
    s.create();
    d.put("D record");
    s.put("S record");
  }  // closed and kept
  EXPECT_EQ(e2e::slurp("victim.txt"), "victim\n");
  EXPECT_FALSE(fs::is_symlink("fort.13"));
  EXPECT_EQ(e2e::slurp("fort.13"), "D record\n");
  EXPECT_EQ(e2e::slurp("model.igs"), "old\n");
  EXPECT_EQ(e2e::slurp("fort.11"), "S record\n");
}

TEST(ScratchFile, RecordsReadBackFromTheFirstAndDeletedOnClose) {
  InFolder f("kv-scratch");
  kv::ScratchFile p("fort.14");
  std::string rec;
  EXPECT_FALSE(p.get(rec));  // not open: empty
  p.rewind();
  p.create();
  p.put("first");
  p.put(std::string(80, 'x'));
  p.rewind();
  ASSERT_TRUE(p.get(rec));
  EXPECT_EQ(rec, "first");
  p.put("third");  // written at the end
  p.rewind();
  int n = 0;
  while (p.get(rec)) ++n;
  EXPECT_EQ(n, 3);
  EXPECT_EQ(rec, "third");
  p.flush();
  EXPECT_EQ(e2e::slurp("fort.14"), "first\n" + std::string(80, 'x') + "\nthird\n");
  p.close_delete();
  EXPECT_FALSE(p.is_open());
  EXPECT_FALSE(fs::exists("fort.14"));
  p.close_delete();  // not open: nothing
}

}  // namespace
