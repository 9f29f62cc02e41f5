#pragma once
#include <string>
#include <vector>

#include "game/online/mesh_bundle.hpp"

/// The bundled meshes: each catalogue car's body as BuildCarLook draws it. A body the bundle cannot
/// hold is left out (its reason in `skipped`, one line each) and the game builds it itself.
/// Needs a running engine and the car catalogue loaded.
std::vector<BundleMesh> CarBodyMeshes(std::vector<std::string>& skipped);
