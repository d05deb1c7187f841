// The parameter data of the entities kelvoran meshes, given as parameter
// records: a rational B-spline surface, a trimmed surface and a rational
// B-spline curve.  "fort.21" goes to the scratch folder.
#include <string>

#include "harness.h"
#include "mesh.h"
#include "mesh_output.h"

namespace {
// The meshers' state is large: one for the whole fuzzing run.
kv::MeshState* g_state = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::setup("kelvoran_parameters");
  g_state = new kv::MeshState();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string records = fuzz::text(data, size);
  fuzz::run("", [&] {
    fuzz::guarded([&] {
      kv::ParamText text(g_state->param, records);
      kv::read_surface(text, g_state->surface);
    });
    fuzz::guarded([&] {
      kv::ParamText text(g_state->param, records);
      kv::read_trimmed_surface(text);
    });
    fuzz::guarded([&] {
      kv::ParamText text(g_state->param, records);
      kv::read_curve(text, g_state->curve);
    });
    return 0;
  });
  return 0;
}
