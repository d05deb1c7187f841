// The network (a structured surface grid of imax x jmax points with a title
// and an integer code klue) and its file: reading, writing and the two text
// helpers that go with it.
//
// Point (i,j), 1-based, lives at element (i-1) + (j-1)*idim of the caller's
// x, y and z arrays.  The routines keep no state; the caller owns every array,
// the title and every count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Position of the last character that is not a blank (0 when none).  Only
// the blank character counts as blank.
int lenchr(std::string_view text);

// The text without its trailing blanks (its first lenchr(text) characters).
inline std::string_view trimmed(std::string_view text) {
  return text.substr(0, static_cast<size_t>(lenchr(text)));
}

// Element of point (i,j), 1-based, in an array with leading dimension idim
// (i fastest), computed in 64 bits.
inline std::int64_t at(int i, int j, int idim) {
  return static_cast<std::int64_t>(i - 1) + static_cast<std::int64_t>(j - 1) * idim;
}

// Sets characters 1..n of the text to blanks (n <= 0 does nothing).
void blank(std::string& text, int n);

// Reads the first network of a file.  The title's declared length is its
// size on entry (the caller keeps it blank-padded).  Without a subblock
// (isub == 0) imax and jmax become the file's sizes; with one, the file must
// hold exactly (i2-i1+1) x (j2-j1+1) points, which are stored there.
// ierr: 0 on success, the open status when the file cannot be opened, 1 when
// the header cannot be read, the sizes differ from the subblock, or the
// network does not fit the caller's arrays (nothing is stored then).
void readnet(int channel, std::string_view fname, std::string& title, int& ierr, int isub, float* x, float* y,
             float* z, int idim, int jdim, int& imax, int& jmax, int i1, int i2, int j1, int j2, int& klue);

// Writes the network, or with an active subblock (after asking on standard
// input) only the subblock.  ierr: 0 on success (also when the user declines),
// else the open status.
void writnet(int channel, std::string_view fname, const std::string& title, int& ierr, int isub, const float* x,
             const float* y, const float* z, int idim, int jdim, int imax, int jmax, int i1, int i2, int j1,
             int j2, int klue);
