// Shared pieces of KELVORAN's end-to-end tests: the executable, the
// hand-written model, IGES records, and the screens as literal text.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "e2e.h"

namespace kvtest {

const std::string kExe = KELVORAN_EXE;

// A file of tests/data.
inline std::string data(const std::string& name) {
  return e2e::slurp(std::string(KELVORAN_TEST_DATA) + "/" + name);
}

// The hand-written model: a bilinear patch (type 128), a trimmed surface
// (type 144) on a second type-128 surface, its boundary (142, 102 and three
// type-126 segments) and a transformation matrix (124).
inline std::string fixture() { return data("patch.igs"); }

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

// An IGES model made entity by entity, with no Start or Global records:
// add() returns the new entity's DE pointer (its first directory sequence
// number).  The parameter text (";" included) is spread over records of at
// most `width` columns (up to 64), broken after a comma.
class Iges {
 public:
  int add(int type, std::string_view params, std::string_view label = "", int width = 64) {
    std::vector<std::string> recs;
    std::string cur;
    size_t p = 0;
    while (p < params.size()) {
      size_t comma = params.find(',', p);
      size_t end = comma == std::string_view::npos ? params.size() : comma + 1;
      std::string_view piece = params.substr(p, end - p);
      if (!cur.empty() && cur.size() + piece.size() > static_cast<size_t>(width)) {
        recs.push_back(cur);
        cur.clear();
      }
      cur += piece;
      p = end;
    }
    if (!cur.empty()) recs.push_back(cur);
    const int de = 2 * static_cast<int>(entities_) + 1;
    dir_ += dir_pair(type, pseq_ + 1, static_cast<int>(recs.size()), de, "00000000", label);
    for (const std::string& r : recs) {
      char back[16];
      std::snprintf(back, sizeof back, " %7d", de);
      std::string text = r.substr(0, 64);
      text.resize(64, ' ');
      params_ += rec(text + back, 'P', ++pseq_);
    }
    ++entities_;
    return de;
  }
  // Pads the directory with an entity of the type whose parameter text the
  // meshers never read.
  int filler(int type) { return add(type, std::to_string(type) + ";"); }
  std::string text() const {
    char t[80];
    std::snprintf(t, sizeof t, "S%7dG%7dD%7dP%7d", 0, 0, 2 * static_cast<int>(entities_), pseq_);
    return dir_ + params_ + rec(t, 'T', 1);
  }

 private:
  std::string dir_, params_;
  size_t entities_ = 0;
  int pseq_ = 0;
};

// The parameter text of a rational B-spline surface of degree 1 in both
// directions on the knots 0 0 1 1 (a bilinear patch), with unit weights,
// the corners p00, p10, p01, p11 and the range 0..1.
inline std::string bilinear(const char* p00, const char* p10, const char* p01, const char* p11) {
  return std::string("128,1,1,1,1,0,0,1,0,0,0.,0.,1.,1.,0.,0.,1.,1.,1.,1.,1.,1.,") + p00 + "," + p10 + "," + p01 +
         "," + p11 + ",0.,1.,0.,1.;";
}

}  // namespace kvtest
