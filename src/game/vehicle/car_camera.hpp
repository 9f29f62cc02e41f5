#pragma once
#include "engine/handle.hpp"
#include "engine/shape_renderer.hpp"
#include "game/framework/component_base.hpp"

struct MirrorCoordinate;

/// The car's three mirror cameras (child "CarCamera" of the car); each draws into its own
/// texture, which the HUD's mirror images show.
class CarCamera : public Toval::ComponentBase {
public:
  /// The rear-view mirror camera.
  engine::Handle<engine::Camera> CameraBack;
  /// The side-mirror cameras.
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
  /// Turns both side cameras to the left and right angles of `c` (local Euler angles, degrees).
  void AimSides(const MirrorCoordinate& c);
  /// Degrees the side mirrors' mounts turn outwards from straight back; the stored yaws count from it.
  static constexpr float MountToe = 16.0f;

  /// Turns the left side camera to XL, YL (plus the mount's toe outwards), ZL.
  void AimLeft(const MirrorCoordinate& c);
  /// Turns the right side camera to XR, YR (minus the mount's toe, outwards on that side), ZR.
  void AimRight(const MirrorCoordinate& c);

  void Start() override;
  bool WantsUpdate() const override { return false; }

private:
  void Show(bool back, bool left, bool right);
};
