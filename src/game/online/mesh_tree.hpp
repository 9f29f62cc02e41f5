#pragma once
#include <optional>
#include <string>

#include "game/online/mesh_bundle.hpp"

namespace engine {
class GameObject;
}

/// Turns a look built of scene objects (shapes and lights) into a bundled mesh and back.
namespace MeshTree {
/// The tree under `root` (its descendants, not `root` itself) as the mesh `name`; none, with the
/// reason in `why`, when a node carries anything but a shape or a light.
std::optional<BundleMesh> Capture(const std::string& name, const engine::GameObject& root, std::string& why);
/// Builds `mesh`'s nodes under `parent`.
void Build(const BundleMesh& mesh, engine::GameObject& parent);
}  // namespace MeshTree
