#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/framework/singleton_game.hpp"
#include "game/online/mesh_bundle.hpp"

/// An open bundle: its meshes by name.
struct OpenBundle {
  std::vector<BundleMesh> Meshes;
  /// The mesh of that name, or nullptr.
  const BundleMesh* Find(const std::string& name) const;
};

/// Opens the packaged mesh bundles when it wakes and hands out their meshes by name. A bundle is
/// read and checked once a run: a missing or damaged one gives one log line and supplies nothing,
/// so the objects that wanted its meshes keep their built-in ones.
class KestLoadAssetBundle : public Toval::SingletonGame<KestLoadAssetBundle> {
public:
  /// The open bundles, in opening order.
  std::vector<std::shared_ptr<const OpenBundle>> _bundles;
  /// The bundle files in the packaged resources.
  std::vector<std::string> _assetPaths = {"meshdata"};

  void Awake() override;
  bool WantsUpdate() const override { return false; }

  /// The packaged read-only resources folder joined with `fileName`.
  static std::string CreatePath(const std::string& fileName);
  /// The mesh `assetName` from the open bundles (the last one holding that name wins), or nullptr.
  const BundleMesh* LoadAsset(const std::string& assetName) const;
  /// Reads and checks the bundle at `path`: the open bundle, or nullptr with the reason in `why`.
  static std::shared_ptr<const OpenBundle> Open(const std::string& path, std::string& why);
};
