// Record I/O internals shared by the sources of this folder; not part of the
// interface (that is recio.h alone).
#pragma once

#include <string>
#include <string_view>

#include "recio.h"

namespace rio::detail {

// The edits that take an item.
inline bool is_data(Op op) { return op == Op::I || op == Op::F || op == Op::E || op == Op::A; }

// ------------------------------------------------------------ fields ---

// Append one field of w columns to a record, as gfortran writes it (a value
// that does not fit fills the field with asterisks).  scale is the kP scale
// factor in force.  An A field of width 0 takes the text as it stands.
void append_int(std::string& out, long long v, int w);
void append_f(std::string& out, float v, int w, int d, int scale);
void append_e(std::string& out, float v, int w, int d, int scale);
void append_a(std::string& out, std::string_view s, int w);

// The field that shows v without asterisks in place of the F edit fW.D
// under scale factor `scale`: fW.D itself when v fits it, else as `how`
// says (see rio::Fit).  An E result is written with scale factor 1.
Edit fit(float v, int w, int d, int scale, Fit how);
// The I field that shows v in full: iW when v fits it, else the width of
// its digits and sign.
Edit fit(long long v, int w);

// ----------------------------------------------------------- numbers ---

// A real in the plain form [sign] digits [. digits] [e|E [sign] digits]
// starting at p, when it can be had exactly the quick way (see numbers.cpp);
// returns the end of the number, or nullptr to leave it to parse_real.
const char* quick_real(const char* p, const char* end, float& v);

// A real in any of Fortran's input forms.  `implied` decimals apply when the
// text has no decimal point, `scale` when it has no exponent (kP on input).
// Anything but ok leaves v unchanged: `bad` when the text is not a real,
// `not_finite` for NaN, an infinity or a value beyond the largest real.
enum class RealText : unsigned char { ok, bad, not_finite };
RealText parse_real(std::string_view t, int implied, int scale, float& v);

// An integer with an optional sign; false, leaving v unchanged, when the
// text is not one or does not fit an int.
bool parse_int(std::string_view t, int& v);

}  // namespace rio::detail
