// KELVORAN's state for a whole run: the directory of the last IGES file
// read, its five section scratch files, the remembered interval of the
// B-spline interval search and the meshers' state (their settings, kept
// from one call to the next as the directory is, and the fixed storage of
// the surface and grid being made).  One Model is owned by the driver and
// handed to every menu operation; nothing lives at namespace scope.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "mesh.h"
#include "scratch.h"

namespace kv {

// Largest number of directory entries (pairs of directory records).
constexpr int kMaxEnt = 5000;
// Longest file name answer.
constexpr int kNameLen = 255;
// Entity label length.
constexpr int kLabelLen = 8;

// One entity of the directory section, from its two directory records.
// The numbers in the comments are the field numbers of the directory record
// and the columns they come from (first record / second record).
struct DirEntry {
  int type = 0;                                     //  1  entity type number        (1st, 1-8)
  int pdata = 0;                                    //  2  parameter data pointer    (1st, 9-16)
  int structure = 0;                                //  3  structure                 (1st, 17-24)
  int font = 0;                                     //  4  line font pattern         (1st, 25-32)
  int level = 0;                                    //  5  level                     (1st, 33-40)
  int view = 0;                                     //  6  view                      (1st, 41-48)
  int xform = 0;                                    //  7  transformation matrix     (1st, 49-56)
  int labdisp = 0;                                  //  8  label display associativity (1st, 57-64)
  int status = 0;                                   //  9  status number, its 8 digits as one integer (1st, 65-72)
  int dseq = 0;                                     // 10  sequence number of the first record (1st, 74-80)
  int weight = 0;                                   // 11  line weight number        (2nd, 9-16)
  int color = 0;                                    // 12  colour number             (2nd, 17-24)
  int pcount = 0;                                   // 13  parameter line count      (2nd, 25-32)
  int form = 0;                                     // 14  form number               (2nd, 33-40)
  int subscript = 0;                                // 15  entity subscript number   (2nd, 65-72)
  std::string label = std::string(kLabelLen, ' ');  // 16 entity label (2nd, 57-64)
};

// The directory of the last IGES file read.  Entries 1..ient describe it;
// entries above ient keep what an earlier file left and are never read.
struct Directory {
  int ient = 0;
  std::vector<DirEntry> entries = std::vector<DirEntry>(kMaxEnt);

  // Entry i, 1-based (1 <= i <= kMaxEnt).
  DirEntry& entry(int i) { return entries[static_cast<size_t>(i - 1)]; }
  const DirEntry& entry(int i) const { return entries[static_cast<size_t>(i - 1)]; }

  // The entry a DE pointer p designates: (p + 1) / 2, or nullptr when that
  // index lies outside 1..ient.
  const DirEntry* designated(int p) const;
};

// The sections of an IGES file, in file order, with their scratch files.
enum Section { kStart, kGlobal, kDirectory, kParameter, kTerminate, kSectionCount };

struct Model {
  Directory dir;
  // "fort.11" to "fort.15": the records of the last file's sections.
  std::array<ScratchFile, kSectionCount> sections = {ScratchFile(kSectionFiles[0]), ScratchFile(kSectionFiles[1]),
                                                     ScratchFile(kSectionFiles[2]), ScratchFile(kSectionFiles[3]),
                                                     ScratchFile(kSectionFiles[4])};
  // The interval index that the B-spline interval search remembers between
  // calls (shared by every caller, whatever knots it passes).
  int interv_index = 1;
  // The meshers' settings, surface, grid, trimming curve and "fort.21".
  MeshState mesh;

  ScratchFile& section(Section s) { return sections[static_cast<size_t>(s)]; }
};

}  // namespace kv
