/*
 * Builds each catalogue car under a temporary root object, captures that tree as a named mesh, and
 * collects failures as text.
 */
#include "mesh_bundler/car_body_bundle.hpp"

#include "engine/game_object.hpp"
#include "game/online/bundle_mesh_names.hpp"
#include "game/online/mesh_tree.hpp"
#include "game/vehicle/car_catalogue_look.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/car_spec.hpp"

std::vector<BundleMesh> CarBodyMeshes(std::vector<std::string>& skipped) {
  std::vector<BundleMesh> meshes;
  for (const CarSpec& car : CarSpecs::All()) {
    engine::GameObject* root = engine::GameObject::Create("Car");
    BuildCarLook(CarLookForId(car.Id), root);
    std::string why;
    if (auto mesh = MeshTree::Capture(CarBodyMeshName(car.Id), *root, why))
      meshes.push_back(std::move(*mesh));
    else
      skipped.push_back(CarBodyMeshName(car.Id) + ": " + why);
    // Reached whether the capture succeeded or failed, so no car's root outlives its own pass.
    engine::GameObject::Destroy(root);
  }
  return meshes;
}
