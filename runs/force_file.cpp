/*
 * Reads and writes force files in fixed rio layouts. The header's icode sets how many title lines
 * are skipped, and each record's own icode, through group_present, sets which group lines are read
 * or written. A record is read into a local copy and assigned to the caller's target only after
 * every present group has been read. On writing, an icode of 0 becomes 2.
 */
#include "force_file.h"

#include <array>
#include <string>

namespace runs {

namespace {

const rio::Format kHeaderIcode("(70x,i8)");
const rio::Format kRecordLineIn("(7f10.0,i8)");
const rio::Format kRecordLineOut("(7f10.5,i8)");
const rio::Format kGroupOut("(6e13.5)");
const rio::Format kTitleLine("(7a10,i8)");
const rio::Format kGroupTitles("(6a13)");

const std::array<const char*, 7> kRecordNames = {"speed", "heel", "yaw", "dkeel", "drudr", "sink", "trim"};

// Names of the six values of each group line.
std::array<std::string, 6> group_names(int g) {
  if (g == kWetted) return {"swethl", "swetkl", "swetbl", "swetbb", "swetrd", "swetwg"};
  if (g == kLengthCrew) return {"xwethl", "xxxxxx", "xxxxxx", "wcrew", "xcrew", "wxcrew"};
  // Groups 0 and 1 return above, so their empty suffixes are never used; the others get cfx..cmz
  // plus the suffix, e.g. cfxsl for kSl.
  static const char* const kSuffix[kForceGroups] = {"",    "",    "sl",  "st", "vhl", "vkl", "vbl",
                                                    "vwg", "vrd", "vfr", "cf", "dy",  "wl"};
  std::string s = kSuffix[g];
  return {"cfx" + s, "cfy" + s, "cfz" + s, "cmx" + s, "cmy" + s, "cmz" + s};
}

// force_lines gives 7 for both 0 and 2, so writing 0 as 2 changes no layout.
int written_icode(int icode) { return icode == 0 ? 2 : icode; }

}  // namespace

bool viscous_groups_present(int icode) { return icode == 3 || icode == 4 || icode == 103 || icode == 104; }

bool wl_group_present(int icode) { return icode >= 101 && icode <= 199; }

bool group_present(int g, int icode) {
  if (g >= kVhl && g <= kVfr) return viscous_groups_present(icode);
  if (g == kWl) return wl_group_present(icode);
  return g >= 0 && g < kForceGroups;
}

int force_lines(int icode) {
  // Record line, four fixed groups, six viscous, cf and dy, then wl: icode 3 gives 1+4+6+2 = 13,
  // 150 gives 8, 104 gives 14.
  return 1 + 4 + (viscous_groups_present(icode) ? 6 : 0) + 2 + (wl_group_present(icode) ? 1 : 0);
}

int read_force_header(rio::Reader& in, ForcePolicy policy) {
  int icode = 0;
  in.read(kHeaderIcode, icode);
  if (policy.zero_icode_as_2 && icode == 0) icode = 2;
  // k starts at 1 because the icode line is itself the header's first line.
  for (int k = 1; k < force_lines(icode); ++k) in.skip();
  return icode;
}

ForceRead read_force_record(rio::Reader& in, ForcePolicy policy, ForceRecord& rec) {
  // Checked before the record line, so a file ending cleanly between records is told apart from
  // one ending inside a record.
  if (in.at_end()) return ForceRead::end_of_file;
  ForceRecord r;
  in.read(kRecordLineIn, r.speed, r.heel, r.yaw, r.dkeel, r.drudr, r.sink, r.trim, r.icode);
  if (policy.zero_icode_as_2 && r.icode == 0) r.icode = 2;
  try {
    for (int g = 0; g < kForceGroups; ++g) {
      if (!group_present(g, r.icode)) continue;
      rio::ListRead lr(in);
      lr >> std::span<float>(r.group[g], 6);
      lr.end();
    }
  } catch (const rio::ReadError& e) {
    // An unreadable number is rethrown under either policy.
    if (!e.end_of_input() || policy.incomplete_is_fatal) throw;
    return ForceRead::incomplete;
  }
  rec = r;
  return ForceRead::record;
}

void write_force_header(rio::Writer& out, int icode) {
  icode = written_icode(icode);
  out.write(kTitleLine, kRecordNames[0], kRecordNames[1], kRecordNames[2], kRecordNames[3], kRecordNames[4],
            kRecordNames[5], kRecordNames[6], icode);
  for (int g = 0; g < kForceGroups; ++g) {
    if (!group_present(g, icode)) continue;
    auto n = group_names(g);
    out.write(kGroupTitles, n[0], n[1], n[2], n[3], n[4], n[5]);
  }
}

void write_force_record(rio::Writer& out, const ForceRecord& rec) {
  const int icode = written_icode(rec.icode);
  // A value too wide for f10.5 would be written as asterisks, which no
  // reader reads back: only such a value gets a narrower form of its own
  // (always ten columns, which an f10.0 field reads back).
  auto f = [](float v) { return rio::fitted(v, rio::Fit::narrower); };
  out.write(kRecordLineOut, f(rec.speed), f(rec.heel), f(rec.yaw), f(rec.dkeel), f(rec.drudr), f(rec.sink),
            f(rec.trim), icode);
  // The written icode, not rec.icode, picks the groups, matching the icode on the record line.
  for (int g = 0; g < kForceGroups; ++g)
    if (group_present(g, icode)) out.write(kGroupOut, std::span<const float>(rec.group[g], 6));
}

}  // namespace runs
