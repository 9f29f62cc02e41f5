// Any bytes as the packaged mesh bundle. Reading never crashes, a refusal always says why, and a
// bundle it accepts writes out to the same bytes and builds its meshes without fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "game/online/mesh_bundle.hpp"
#include "game/online/mesh_tree.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const MeshBundleFormat::ReadResult read = MeshBundleFormat::Read(bytes);
  if (!read.Ok()) {
    if (!read.Meshes.empty()) __builtin_trap();  // refused means nothing read
    return 0;
  }
  if (MeshBundleFormat::Write(read.Meshes) != bytes) __builtin_trap();
  engine::Engine engine;
  engine::GameObject* root = engine.CreateObject("Root", nullptr);
  for (const BundleMesh& mesh : read.Meshes) MeshTree::Build(mesh, *root);
  return 0;
}
