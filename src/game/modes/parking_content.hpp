#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/framework/component_base.hpp"

/// Places the game scene's intro rig for this level when the level object starts: the rig
/// "ParkingCameraRotateContent" and its camera "CameraIntro".
class ParkingContent : public Toval::ComponentBase {
public:
  /// Local position of "ParkingCameraRotateContent", metres.
  engine::Vec3 PositionPanelIntro{0.0f};
  /// Local position of "CameraIntro", metres.
  engine::Vec3 PositionCameraIntro{0.0f, 12.0f, -16.0f};
  /// Local Euler angles of "CameraIntro", degrees.
  engine::Vec3 CameraRotate{35.0f, 0.0f, 0.0f};

  void Start() override;
  bool WantsUpdate() const override { return false; }

private:
  engine::Handle<engine::GameObject> _panelIntro;
  engine::Handle<engine::GameObject> _cameraIntro;
};
