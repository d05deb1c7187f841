// The force file: the solver's report of one run, a header and then one
// record per computed speed.
//
// A record is a fixed-column record line "(7f10.0,i8)" (speed, heel, yaw,
// dkeel, drudr, sink, trim, icode) followed by group lines of six reals read
// free-format, each group starting on a new line.  The record's own icode
// decides which optional groups follow: the six viscous groups when it is 3,
// 4, 103 or 104, the wl group when it lies in 101..199.  The header has one
// title line per line of a record of the header's icode; only the icode in
// columns 71-78 of its first line is read.
//
// The reader is shared by collect and praxon, which treat a
// deviating file differently; the difference is held in ForcePolicy.
#pragma once

#include <string_view>

#include "recio.h"

namespace runs {

// Group lines of a record, in file order.
enum ForceGroup : int {
  kWetted = 0,  // swethl swetkl swetbl swetbb swetrd swetwg
  kLengthCrew,  // xwethl, two values, wcrew xcrew wxcrew
  kSl,
  kSt,
  kVhl,  // the solver's viscous groups: hull, keel, bulb, wing,
  kVkl,  // rudder, frud
  kVbl,
  kVwg,
  kVrd,
  kVfr,
  kCf,
  kDy,
  kWl,
  kForceGroups  // 13
};

// icode 3, 4, 103 or 104: the six viscous groups are present.
bool viscous_groups_present(int icode);
// 101 <= icode <= 199: the wl group is present.
bool wl_group_present(int icode);
// Whether group g is present in a record of this icode.
bool group_present(int g, int icode);
// Lines of a record (and of a header) of this icode: 7, 8, 13 or 14.
int force_lines(int icode);

struct ForceRecord {
  float speed = 0, heel = 0, yaw = 0, dkeel = 0, drudr = 0, sink = 0, trim = 0;
  int icode = 0;
  // Six values per group line (x, y, z force, then x, y, z moment for the
  // force groups); groups absent under the icode hold 0.
  float group[kForceGroups][6] = {};
};

// How a reader treats a file that deviates from the layout.
struct ForcePolicy {
  bool zero_icode_as_2;      // an icode of 0 (header or record line) is taken as 2
  bool incomplete_is_fatal;  // an incomplete last record ends the program
};
// collect: icode 0 taken as 2, an incomplete last record ignored.
inline constexpr ForcePolicy kCollectPolicy{true, false};
// praxon: icode kept as read, an incomplete last record fatal.
inline constexpr ForcePolicy kPraxonPolicy{false, true};

// Reads the header and returns its icode (after the policy).  An end of
// input anywhere in the header, or an unreadable icode, throws
// rio::ReadError.
int read_force_header(rio::Reader& in, ForcePolicy policy);

enum class ForceRead {
  record,       // a complete record was read into the target
  end_of_file,  // the file ended where a record line would begin
  incomplete,   // the file ended inside a record (only when not fatal)
};

// Reads the next record.  The target is changed only when a complete record
// was read; a null value in a group line reads as 0.  An unreadable number
// throws rio::ReadError; so does an incomplete record when the policy makes
// it fatal.
ForceRead read_force_record(rio::Reader& in, ForcePolicy policy, ForceRecord& rec);

// The collected layout.  The header's shape follows the icode given; a
// record carries the lines of its own icode.  An icode of 0 is written as 2.
void write_force_header(rio::Writer& out, int icode);
void write_force_record(rio::Writer& out, const ForceRecord& rec);

}  // namespace runs
