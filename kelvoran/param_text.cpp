// The parameter text of one entity, brought from the Parameter section file
// into "fort.21" and read back free-format from there.  The ";" ends an
// entity's text and commas or blanks part its values, whatever the file's
// Global section declares; columns 65-80 (the back-pointer and the
// sequence number) never reach fort.21.
#include <string>

#include "mesh.h"
#include "model.h"

namespace kv {
namespace {

constexpr size_t kDataCols = 64;

[[noreturn]] void section_ended(const ScratchFile& section, long records, const DirEntry& e) {
  throw rio::ReadError(rio::program() + ": " + section.name() + ", record " + std::to_string(records + 1) +
                           ": the parameter section ends inside the parameter data of the entity of"
                           " directory record " +
                           std::to_string(e.dseq),
                       true);
}

}  // namespace

std::string param_part(std::string_view record, bool& has_text) {
  std::string_view cols = record.substr(0, std::min(record.size(), kDataCols));
  const size_t semi = cols.find(';');
  if (semi != std::string_view::npos) cols = cols.substr(0, semi);
  has_text = semi != 0;
  std::string part(cols);
  if (semi == std::string_view::npos) part.resize(kDataCols, ' ');  // 64 columns, blank-padded
  return part;
}

namespace {

// Appends what one parameter record gives to fort.21.
void copy_record(ScratchFile& param, std::string_view rec) {
  bool has_text = false;
  std::string part = param_part(rec, has_text);
  if (has_text) param.put(part);
}

}  // namespace

ParamText::ParamText(ScratchFile& section, ScratchFile& param, const DirEntry& e) : param_(param) {
  param_.create();
  section.rewind();
  std::string rec;
  long read = 0;
  for (long k = 1; k < e.pdata; ++k, ++read)
    if (!section.get(rec)) section_ended(section, read, e);
  for (int k = 0; k < e.pcount; ++k, ++read) {
    if (!section.get(rec)) section_ended(section, read, e);
    copy_record(param_, rec);
  }
}

ParamText::ParamText(ScratchFile& param, std::string_view records) : param_(param) {
  param_.create();
  while (!records.empty()) {
    const size_t nl = records.find('\n');
    copy_record(param_, records.substr(0, nl));
    records = nl == std::string_view::npos ? std::string_view() : records.substr(nl + 1);
  }
}

ParamText::~ParamText() {
  reader_.reset();
  param_.close_delete();
}

rio::Reader& ParamText::pass() {
  param_.flush();
  reader_ = std::make_unique<rio::Reader>(param_.name());
  if (!reader_->ok()) rio::fail_file("cannot read scratch file", param_.name(), reader_->open_status());
  return *reader_;
}

int count_of_type(const Model& m, int type) {
  int n = 0;
  for (int i = 1; i <= m.dir.ient; ++i)
    if (m.dir.entry(i).type == type) ++n;
  return n;
}

const DirEntry* nth_of_type(const Model& m, int type, int n) {
  int count = 0;
  for (int i = 1; i <= m.dir.ient; ++i)
    if (m.dir.entry(i).type == type && ++count == n) return &m.dir.entry(i);
  return nullptr;
}

const DirEntry* designated_of_type(const Model& m, int pointer, int type) {
  const DirEntry* e = m.dir.designated(pointer);
  return e && e->type == type ? e : nullptr;
}

}  // namespace kv
