/*
 * Loads mesh bundles from the resources folder and looks meshes up by name. Awake goes through the
 * listed files, takes those already opened in this run from a shared map and passes the others to
 * Open, which checks the size, reads the bytes and has MeshBundleFormat parse them. LoadAsset then
 * searches the bundles that opened, so it finds nothing before Awake has run.
 */
#include "game/online/kest_load_asset_bundle.hpp"

#include <fstream>
#include <map>

#include "engine/log.hpp"
#include "engine/per_engine.hpp"
#include "engine/settings_file.hpp"

namespace {
// Bundles already opened in this run by path (nullptr: refused, and said so once).
struct OpenedBundles : engine::PerEngine<OpenedBundles> {
  std::map<std::string, std::shared_ptr<const OpenBundle>> ByPath;
};
}  // namespace

// The pointer leads into Meshes, so it is good only as long as the bundle lives.
const BundleMesh* OpenBundle::Find(const std::string& name) const {
  for (const BundleMesh& m : Meshes)
    if (m.Name == name) return &m;
  return nullptr;
}

std::string KestLoadAssetBundle::CreatePath(const std::string& fileName) {
  return engine::Paths::ContentDir() + "/resources/" + fileName;
}

std::shared_ptr<const OpenBundle> KestLoadAssetBundle::Open(const std::string& path, std::string& why) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    why = "cannot be opened";
    return nullptr;
  }
  // The file was opened at its end, so the position is its size.
  const std::streamoff size = in.tellg();
  // The size is checked before the bytes are read, so a huge file costs nothing.
  if (size < 0) {
    why = "cannot be read";
    return nullptr;
  }
  // An empty reason means the size is allowed.
  if (why = MeshBundleFormat::TooBig(static_cast<std::uint64_t>(size)); !why.empty()) return nullptr;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  MeshBundleFormat::ReadResult read = MeshBundleFormat::Read(bytes);
  if (!read.Ok()) {
    why = read.Error;
    return nullptr;
  }
  auto bundle = std::make_shared<OpenBundle>();
  bundle->Meshes = std::move(read.Meshes);
  return bundle;
}

void KestLoadAssetBundle::Awake() {
  Toval::SingletonGame<KestLoadAssetBundle>::Awake();
  auto& opened = OpenedBundles::Get().ByPath;
  for (const std::string& name : _assetPaths) {
    const std::string path = CreatePath(name);
    auto it = opened.find(path);
    if (it == opened.end()) {
      std::string why;
      // A refusal is stored too, as nullptr, so the next instance to wake neither reads the file
      // nor logs again.
      it = opened.emplace(path, Open(path, why)).first;
      if (!it->second) engine::Log::Warning("mesh bundle " + name + ": " + why + "; the built-in meshes are used");
    }
    if (it->second) _bundles.push_back(it->second);
  }
}

const BundleMesh* KestLoadAssetBundle::LoadAsset(const std::string& assetName) const {
  const BundleMesh* found = nullptr;
  // The search goes on after a match, which lets a later bundle replace a mesh of an earlier one.
  for (const auto& bundle : _bundles)
    if (const BundleMesh* m = bundle->Find(assetName)) found = m;
  return found;
}
