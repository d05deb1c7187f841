// Shared pieces of KELVORAN's end-to-end tests: the executable, the
// hand-written model, IGES records, and the screens as literal text.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "e2e.h"

namespace kvtest {

const std::string kExe = KELVORAN_EXE;

// The hand-written model: a bilinear patch (type 128), a trimmed surface
// (type 144) on a second type-128 surface, its boundary (142, 102 and three
// type-126 segments) and a transformation matrix (124).
inline std::string fixture() { return e2e::slurp(std::string(KELVORAN_TEST_DATA) + "/patch.igs"); }

constexpr const char* kBanner =
    "\n KELVORAN File Translation Software\n\n\n *** IGES FILE MANIPULATION PROGRAM ***\n";
constexpr const char* kMenu =
    "\n OPTIONS:\n\n"
    "    (1) input new IGES file\n"
    "    (2) output directory entry information\n"
    "    (3) output all 128 entities to new IGES file\n"
    "    (4) output specified 128 entities to new mesh file\n"
    "    (5) output specified 144 entities to new mesh file\n"
    "    (6) quit\n"
    "\n enter option: ";
constexpr const char* kAskFile = "\n read new IGES file\n\n enter filename: ";

// What reading the hand-written model writes.
constexpr const char* kReadFixture =
    "\n reading start section\n is  =       3\n"
    " reading global section\n ig  =       3\n"
    " reading directory section\n ient=       9\n"
    " reading parameter section\n ip  =      18\n"
    " reading terminate section\n it  =       1\n";

// The screen up to and including the reading of the hand-written model.
inline std::string read_screen() { return std::string(kBanner) + kMenu + kAskFile + kReadFixture; }

// One IGES record: the text in columns 1-72, the section letter in 73 and
// the sequence number in 74-80.
inline std::string rec(std::string_view text, char letter, int seq) {
  char tail[16];
  std::snprintf(tail, sizeof tail, "%c%7d", letter, seq);
  std::string r(text.substr(0, 72));
  r.resize(72, ' ');
  return r + tail + "\n";
}

// The two directory records of an entity; status is the text of columns
// 65-72.
inline std::string dir_pair(int type, int pdata, int pcount, int seq, std::string_view status = "00000000",
                            std::string_view label = "", int xform = 0) {
  char a[96], b[96];
  std::snprintf(a, sizeof a, "%8d%8d%8d%8d%8d%8d%8d%8d%8.8s", type, pdata, 0, 0, 0, 0, xform, 0,
                std::string(status).c_str());
  std::snprintf(b, sizeof b, "%8d%8d%8d%8d%8d%16s%8.8s%8d", type, 0, 0, pcount, 0, "", std::string(label).c_str(),
                0);
  return rec(a, 'D', seq) + rec(b, 'D', seq + 1);
}

// The records of one section of an IGES text (by column 73).
inline std::string section(const std::string& iges, char letter) {
  std::string out;
  size_t p = 0;
  while (p < iges.size()) {
    size_t nl = iges.find('\n', p);
    std::string line = iges.substr(p, nl - p);
    if (line.size() > 72 && line[72] == letter) out += line + "\n";
    p = nl == std::string::npos ? iges.size() : nl + 1;
  }
  return out;
}

}  // namespace kvtest
