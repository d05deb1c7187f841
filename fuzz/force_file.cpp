// The force file under both reading policies (collect's and praxon's).
// What collect writes from the records read must read back whole.
#include <cstdlib>
#include <string>

#include "force_file.h"
#include "harness.h"

namespace {

// Reads the file to its end, writing the header and every record read into
// `copy` when given; returns the number of records.
int read_all(const std::string& text, runs::ForcePolicy policy, std::string* copy) {
  rio::Reader in(rio::in_memory, text, "in.fm");
  int records = 0;
  std::string sink;
  rio::Writer w(&sink);
  const int icode = runs::read_force_header(in, policy);
  if (copy) runs::write_force_header(w, icode);
  runs::ForceRecord rec;
  while (runs::read_force_record(in, policy, rec) == runs::ForceRead::record) {
    ++records;
    if (copy) runs::write_force_record(w, rec);
  }
  w.close();
  if (copy) *copy = sink;
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("force_file");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text = fuzz::text(data, size);
  fuzz::guarded([&] { read_all(text, runs::kPraxonPolicy, nullptr); });
  std::string copy;
  int records = -1;
  if (!fuzz::guarded([&] { records = read_all(text, runs::kCollectPolicy, &copy); })) return 0;
  // No value that is not finite is read, so none is written.
  fuzz::check_written(copy, "the collected records", text);
  int again = -1;
  if (!fuzz::guarded([&] { again = read_all(copy, runs::kCollectPolicy, nullptr); }) || again != records) {
    std::fprintf(stderr, "written force records do not read back (%d of %d):\n%s", again, records, copy.c_str());
    std::abort();
  }
  return 0;
}
