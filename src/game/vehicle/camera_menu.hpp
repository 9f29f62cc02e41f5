#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

/// The menu camera's field of view settles from a wide opening shot to 60.3 degrees.
class CameraMenu : public Toval::ComponentBase {
public:
  /// The camera whose field of view settles.
  engine::Handle<engine::GameObject> Cam;

  void Update() override;
};
