#pragma once
#include "engine/handle.hpp"
#include "engine/shape_renderer.hpp"
#include "game/framework/component_base.hpp"

/// The car's three mirror cameras (child "CarCamera" of the car); each draws into its own
/// texture, which the HUD's mirror images show.
class CarCamera : public Toval::ComponentBase {
public:
  engine::Handle<engine::Camera> CameraBack;
  engine::Handle<engine::Camera> CameraLeft;
  engine::Handle<engine::Camera> CameraRight;

  /// All three cameras off.
  void Hide();
  /// Only the rear-view camera on.
  void ShowRearBack();
  /// All three on.
  void ShowAll();
  /// Aims the side cameras as the car's mirror record says (defaults or the player's aim).
  void ApplyMirrorAim(int carId);

  void Start() override;
  bool WantsUpdate() const override { return false; }

private:
  void Show(bool back, bool left, bool right);
};
