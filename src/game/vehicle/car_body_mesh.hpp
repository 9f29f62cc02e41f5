#pragma once
#include <memory>

#include "engine/mesh_geometry.hpp"
#include "game/vehicle/car_layout.hpp"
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

/// Where the body's front (end 1) or tail (end -1) face is at x across and y up: the station z at
/// which that point first meets the shell coming from that end (lamps sit on it). `layout` is
/// CarLayoutOf(look).
float CarBodyFaceZ(const CarLook& look, const CarLayout& layout, int end, float x, float y);

/// How many models' meshes CarBodyMeshesOf has built so far.
int CarBodyMeshBuilds();
