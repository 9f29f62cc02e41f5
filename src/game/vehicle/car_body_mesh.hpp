#pragma once
#include <memory>

#include "engine/mesh_geometry.hpp"
#include "game/vehicle/car_look.hpp"

/// The generated panels of one car model, shared by every car drawn with it.
struct CarBodyMeshes {
  /// Painted: the body cut round each wheel, its bonnet, flanks and tail, and the roof.
  std::shared_ptr<const engine::MeshGeometry> Shell;
  /// Trim-coloured: the front and the rear bumper, wrapped round the corners.
  std::shared_ptr<const engine::MeshGeometry> Bumpers;
};

/// The meshes of the model `look` describes (its style and sizes; its colours play no part):
/// built the first time a model asks, then the same ones for the rest of the run.
const CarBodyMeshes& CarBodyMeshesOf(const CarLook& look);

/// How many models' meshes CarBodyMeshesOf has built so far.
int CarBodyMeshBuilds();
