#pragma once
#include <functional>
#include <string>

#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

/// Takes an object's look from the packaged mesh bundle: when it starts, the mesh named BundleName
/// is built under the target object. When no open bundle holds that name, the object gets its
/// built-in look instead (BuiltIn), so a missing or damaged bundle changes nothing a player sees.
class ImportBundle : public Toval::ComponentBase {
public:
  /// The name of the mesh in the bundle.
  std::string BundleName;
  /// Builds the object's look when the bundle has none for it.
  std::function<void(engine::GameObject&)> BuiltIn;
  /// The object the look is built under; this component's own when not set.
  engine::Handle<engine::GameObject> _mesh;

  void Start() override;
  bool WantsUpdate() const override { return false; }
  /// Builds the look now if it is not built yet; true when it came from the bundle.
  bool Import();

private:
  bool _done = false;
  bool _fromBundle = false;
};
