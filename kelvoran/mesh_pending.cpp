// Placeholder until the meshers land (they replace this file): each option
// writes its heading and returns to the menu, as for a directory without
// entities of its type.
#include <cstdio>

#include "dialogue.h"
#include "meshers.h"

namespace kv {
namespace {
void pending(const char* heading) {
  dlg::empty();
  dlg::put({heading});
  rio::flush_all();
  std::fprintf(stderr, "%s: meshing is not built yet\n", rio::program().c_str());
}
}  // namespace

void mesh128s(Model&) { pending(" output specified 128 entities to new mesh file"); }
void mesh144s(Model&) { pending(" output specified 144 entities to new mesh file"); }

}  // namespace kv
