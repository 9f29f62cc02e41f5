#pragma once
#include "engine/handle.hpp"
#include "game/flow/car_enum.hpp"
#include "game/framework/component_base.hpp"

namespace render {
class CameraController;
}

/// The camera switcher of the game scene: the player cycles through six views with the camera
/// button (three chase views, a low chase view, an orbit and the driver's seat), remembered
/// under "camera_index".
class ControllerCamera : public Toval::ComponentBase {
public:
  /// The kind of the current view; the mirrors and the driver's head read it.
  CarEnum::CarCameraType CameraType = CarEnum::CarCameraType::Smooth;

  /// Starts the views on the one shown last.
  void StartCamera();
  /// Shows the view at the index and moves the index on.
  void ChangeView();
  bool IsSmooth() const { return CameraType == CarEnum::CarCameraType::Smooth; }
  bool IsOrbit() const { return CameraType == CarEnum::CarCameraType::Orbit; }
  bool IsAttackTo() const { return CameraType == CarEnum::CarCameraType::AttackTo; }
  static int GetCameraIndex();
  void SaveCameraIndex();
  /// The view the next press shows.
  int Index() const { return _index; }

  void Update() override;

private:
  render::CameraController* Follow() const;
  int _index = 0;
};
