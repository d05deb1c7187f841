// What the two network translators share: their dialogue, the opening of
// their files, and the reading of a network file's networks back to back
// until the end of the file into one growable point store.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "recio.h"

namespace translators {

// Points of an imax x jmax network, in 64 bits; a size below 1 means none.
std::int64_t point_count(int imax, int jmax);

// Points held in all, at most (2^24; a network larger than 999 x 999 cannot
// be written into a Tecplot size field anyway).
constexpr std::int64_t kMaxPoints = 16777216;

// How a network header record is read.
enum class Header {
  SizesAndTitle,  // "(2i5,10x,a)": imax, jmax and a 60-character title
  SizesOnly,      // "(2i5)": imax and jmax, the rest of the record unread
};

// One network of the file, its points held in the store.
struct Network {
  int imax = 0;
  int jmax = 0;
  std::string title;       // 60 characters, blank-padded (empty when not read)
  std::int64_t start = 0;  // position of its first point in the store (from 0)
  std::int64_t count = 0;  // point_count(imax, jmax)
};

// Every network read, with all their points one after another, i fastest.
struct NetworkFile {
  std::vector<Network> nets;
  std::vector<float> x, y, z;
};

// Looks at a network whose header has been read, before its points are:
// false ends the reading there.
using Admit = std::function<bool(const Network&)>;

// Reads networks back to back until the end of the file met where a header
// is due.  The points of each network are taken in one free-format read, so
// the next header comes from the record after the one that held the last
// value.  Returns false when `admit` ended the reading (that network is not
// kept).  A record that cannot be read, the end of the file inside a
// network's points, a header with a negative size, and a header that (once
// admitted) would bring the points in all beyond max_points throw
// rio::ReadError naming the network; the last two before anything is stored
// for it.  A size of 0 (a blank header field) gives a network without points.
bool read_networks(rio::Reader& in, Header form, NetworkFile& file, const Admit& admit = {},
                   std::int64_t max_points = kMaxPoints);

// Writes the prompt and its " ? " line and reads the answer as one record
// into 80 blank-padded characters.
std::string ask(std::string_view prompt);

// A file name answer without its trailing blanks.
std::string file_name(const std::string& answer);

// Asks for a file name (the prompt, then " ? ") and returns it without
// trailing blanks.  A name longer than its 80 characters ends the run with
// the refusal ("cannot open input file", ...) rather than being cut.
std::string ask_file(std::string_view prompt, const std::string& refusal);

// Ends the program with a diagnostic (as a read failure does) when the file
// could not be opened, or when its data could not all be written.
void require_open(const rio::Reader& in);
void require_open(const rio::Writer& out);
void require_closed(rio::Writer& out);

}  // namespace translators
