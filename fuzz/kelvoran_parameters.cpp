// The parameter data of the entities kelvoran meshes, given as parameter
// records: a rational B-spline surface, a trimmed surface and a rational
// B-spline curve.  "fort.21" goes to the scratch folder.
#include <cmath>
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
    fuzz::also_input(records);  // the parameter scratch file copies it
    fuzz::guarded([&] {
      kv::ParamText text(g_state->param, records);
      kv::read_surface(text, g_state->surface);
      // A surface that reads must evaluate to finite points or refuse
      // itself as unreadable: a 3 x 3 grid over its range.
      const kv::Surface& s = g_state->surface;
      int index = 1;
      kv::BelowFirstKnot below;
      for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
          const float u = s.u0 + (s.u1 - s.u0) * (0.5f * static_cast<float>(i)) * 0.999999f;
          const float v = s.v0 + (s.v1 - s.v0) * (0.5f * static_cast<float>(j)) * 0.999999f;
          const kv::Point p = kv::surface_point(s, u, v, index, below);
          if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) __builtin_trap();
        }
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
