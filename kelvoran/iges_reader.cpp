// The IGES reader: option 1 of the menu.  Every section of the file is
// copied unchanged (80 columns a record) into its scratch file; the
// directory section is also parsed into the directory record.  Column 73
// alone decides where a record belongs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "dialogue.h"
#include "kelvoran.h"
#include "network.h"

namespace kv {
namespace {

constexpr size_t kRecLen = 80;
const rio::Format kCount("(a,i8)");

// The IGES file as a sequence of 80-column records.
class Records {
 public:
  explicit Records(rio::Reader& r) : r_(r) {}
  // Reads the next record; false at the end of the file.
  bool next() {
    if (!r_.next_record()) return false;
    std::string_view c = r_.current();
    rec_.assign(c.substr(0, std::min(c.size(), kRecLen)));
    rec_.resize(kRecLen, ' ');
    // Older systems end a file with empty lines or a DOS end-of-file
    // character (^Z, byte 26) after its last record.
    trailing_ = c.find_first_not_of(" \t\r\x1a") == std::string_view::npos;
    return true;
  }
  // Reads the next record where the file must go on.
  void need() {
    if (!next()) r_.fail("end of the IGES file before its terminate section", true);
  }
  const std::string& rec() const { return rec_; }
  char section() const { return rec_[72]; }
  // True when the whole line (also beyond column 80) is empty or holds only
  // blanks and ^Z characters.
  bool trailing() const { return trailing_; }
  rio::Reader& reader() { return r_; }

 private:
  rio::Reader& r_;
  std::string rec_;
  bool trailing_ = false;
};

// Integer field of a directory record, columns col..col+w-1 (1-based):
// right-justified, an optional sign before the digits, an all-blank field
// 0.  Blanks inside the field are ignored, or read as zeros with
// blanks_zero (the status number, whose eight digits are four two-digit
// parts).  Anything else is a read failure.
int field(Records& f, int col, int w, bool blanks_zero = false) {
  std::string_view s = std::string_view(f.rec()).substr(static_cast<size_t>(col - 1), static_cast<size_t>(w));
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  size_t p = 0;
  while (p < s.size() && blank(s[p])) ++p;
  bool neg = false, sign = false;
  if (p < s.size() && (s[p] == '+' || s[p] == '-')) {
    neg = s[p] == '-';
    sign = true;
    ++p;
  }
  long long v = 0;
  bool digits = false;
  for (; p < s.size(); ++p) {
    if (blank(s[p])) {
      if (blanks_zero) {
        v *= 10;
        digits = true;
      }
      continue;
    }
    if (s[p] < '0' || s[p] > '9')
      f.reader().fail("bad integer in columns " + std::to_string(col) + "-" + std::to_string(col + w - 1) +
                          " of a directory record",
                      false);
    v = v * 10 + (s[p] - '0');
    digits = true;
  }
  if (!digits && sign)
    f.reader().fail("bad integer in columns " + std::to_string(col) + "-" + std::to_string(col + w - 1) +
                        " of a directory record",
                    false);
  // At most 8 digits: always within 32 bits.
  return static_cast<int>(neg ? -v : v);
}

// Copies the records of one section (letter S, G or P) into its scratch
// file, with the heading before the first record and the count line after.
void copy_section(Records& f, ScratchFile& file, char letter, std::string_view heading,
                  std::string_view count_text) {
  file.create();
  int count = 0;
  while (f.section() == letter) {
    if (count == 0) rio::out().line(heading);
    ++count;
    file.put(f.rec());
    f.need();
  }
  rio::out().write(kCount, count_text, count);
  file.rewind();
}

void read_directory(Records& f, Model& m) {
  ScratchFile& file = m.section(kDirectory);
  file.create();
  Directory& dir = m.dir;
  dir.ient = 0;
  while (f.section() == 'D') {
    if (dir.ient == 0) rio::out().line(" reading directory section");
    if (dir.ient == kMaxEnt) {
      rio::out().line(" error reading directory section (ient>maxent)");
      rio::stop();
    }
    DirEntry& e = dir.entry(++dir.ient);
    file.put(f.rec());
    e.type = field(f, 1, 8);
    e.pdata = field(f, 9, 8);
    e.structure = field(f, 17, 8);
    e.font = field(f, 25, 8);
    e.level = field(f, 33, 8);
    e.view = field(f, 41, 8);
    e.xform = field(f, 49, 8);
    e.labdisp = field(f, 57, 8);
    e.status = field(f, 65, 8, true);
    e.dseq = field(f, 74, 7);

    f.need();
    if (f.section() != 'D') {
      rio::out().line(" error reading directory section");
      rio::stop();
    }
    file.put(f.rec());
    field(f, 1, 8);  // the entity type number again, not kept
    e.weight = field(f, 9, 8);
    e.color = field(f, 17, 8);
    e.pcount = field(f, 25, 8);
    e.form = field(f, 33, 8);
    e.label = f.rec().substr(56, kLabelLen);
    e.subscript = field(f, 65, 8);
    field(f, 74, 7);  // the sequence number, not kept
    f.need();
  }
  rio::out().write(kCount, " ient=", dir.ient);
  file.rewind();
}

[[noreturn]] void file_error() {
  rio::out().line(" error reading file");
  rio::stop();
}

// The terminate section runs to the end of the file.  Trailing lines after
// a terminate record end the file there, provided only more of them follow:
// a record after them is refused, a terminate record included.
void read_terminate(Records& f, ScratchFile& file) {
  file.create();
  int count = 0;
  do {
    if (count > 0 && f.trailing()) {
      while (f.next())
        if (!f.trailing()) file_error();
      break;
    }
    if (f.section() != 'T') file_error();
    if (count == 0) rio::out().line(" reading terminate section");
    ++count;
    file.put(f.rec());
  } while (f.next());
  rio::out().write(kCount, " it  =", count);
  file.rewind();
}

}  // namespace

void read_iges(rio::Reader& iges, Model& m) {
  Records f(iges);
  if (!f.next()) iges.fail("the IGES file is empty", true);
  dlg::empty();
  copy_section(f, m.section(kStart), 'S', " reading start section", " is  =");
  copy_section(f, m.section(kGlobal), 'G', " reading global section", " ig  =");
  read_directory(f, m);
  copy_section(f, m.section(kParameter), 'P', " reading parameter section", " ip  =");
  read_terminate(f, m.section(kTerminate));
}

void readiges(Model& m) {
  for (;;) {
    dlg::empty();
    dlg::put({" read new IGES file"});
    const std::string name(trimmed(dlg::ask_line(" enter filename: ", kNameLen)));
    if (names_scratch_file(name)) {
      // Reading it would destroy it: the scratch files are made anew.
      rio::flush_all();
      std::fprintf(stderr, "%s: %s is a scratch file of this program; give another name\n",
                   rio::program().c_str(), name.c_str());
      continue;
    }
    rio::Reader iges(name);
    if (!iges.ok()) continue;
    read_iges(iges, m);
    return;
  }
}

void input_new_file(Model& m) {
  delete_sections(m);
  readiges(m);
}

void delete_sections(Model& m) {
  for (ScratchFile& f : m.sections) f.close_delete();
}

}  // namespace kv
