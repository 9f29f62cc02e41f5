/*
 * Builds an object's look at most once, from a bundle mesh or the BuiltIn callback, and remembers
 * which.
 */
#include "game/online/import_bundle.hpp"

#include "engine/game_object.hpp"
#include "game/online/kest_load_asset_bundle.hpp"
#include "game/online/mesh_tree.hpp"

void ImportBundle::Start() { Import(); }

bool ImportBundle::Import() {
  if (_done) return _fromBundle;
  // Set before building, so a repeated call returns the first answer.
  _done = true;
  engine::GameObject* target = _mesh.Get();
  if (!target) target = &gameObject();
  if (const BundleMesh* mesh = KestLoadAssetBundle::Instance()->LoadAsset(BundleName)) {
    MeshTree::Build(*mesh, *target);
    _fromBundle = true;
  } else if (BuiltIn) {
    BuiltIn(*target);
  }
  return _fromBundle;
}
