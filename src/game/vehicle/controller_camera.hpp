#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/image.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

namespace render {
class CameraController;
}

/// The camera switcher of the game scene: the player cycles through six views with the camera
/// button (three chase views, a low chase view, an orbit and the driver's seat), remembered
/// under "camera_index". Sits on the camera button, whose presses it takes.
class ControllerCamera : public Toval::ComponentBase,
                         public engine::ui::IPointerDownHandler,
                         public engine::ui::IPointerUpHandler {
public:
  /// Preference key of the view last shown.
  static constexpr const char* CameraIndexKey = "camera_index";
  /// Number of views the button cycles through.
  static constexpr int ViewCount = 6;
  /// The zoomed top-down view: distance, height (metres), view-height ratio, field of view (degrees).
  static constexpr float ZoomDistance = 6.3f, ZoomHeight = 34.0f, ZoomRatio = 0.2f, ZoomFieldOfView = 71.0f;

  /// The camera button's picture.
  engine::Handle<engine::ui::Image> CameraButton;
  /// Pressed and normal button pictures.
  std::string SpriteActive = "icon_camera_lit";
  std::string SpriteCurrent = "icon_camera";
  /// The kind of the current view; the mirrors and the driver's head read it.
  CarEnum::CarCameraType CameraType = CarEnum::CarCameraType::Smooth;
  /// Hand hint shown over the orbit view.
  engine::Handle<engine::GameObject> HandTouchTutorial;
  /// Panel holding the two look buttons of the driver's-seat view.
  engine::Handle<engine::GameObject> TouchCarInteriorView;

  /// Starts the views on the one shown last (view 3 in Vodid).
  void StartCamera();
  /// Shows the view at the index and moves the index on.
  void ChangeView();
  /// The camera button is pressed: pressed picture, next view.
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  /// The camera button is released: normal picture.
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  /// The high top-down view (chase views only).
  void Zoom();
  /// Back to the current chase view's own distance, height, ratio and field of view.
  void ResetZoom();
  /// Dismisses the orbit hand hint for good.
  void OnClickNeverShow();
  bool IsSmooth() const { return CameraType == CarEnum::CarCameraType::Smooth; }
  bool IsOrbit() const { return CameraType == CarEnum::CarCameraType::Orbit; }
  bool IsAttackTo() const { return CameraType == CarEnum::CarCameraType::AttackTo; }
  /// The stored view, 0..5 (a stored value outside that range reads 0).
  static int GetCameraIndex();
  /// Stores the index of the view about to be shown.
  void SaveCameraIndex();
  /// The view the next press shows.
  int Index() const { return _index; }
  /// The view on screen, -1 before the views start.
  int CurrentView() const { return _currentView; }
  /// The main camera's field of view, degrees (0 without a camera).
  float FieldOfView() const;

  /// Lets the chase views swing round while the gear box is in R.
  void Start() override;
  void Update() override;

private:
  render::CameraController* Follow() const;
  engine::Camera* MainCamera();
  void SetFieldOfView(float degrees);
  void ApplyChase(const std::array<float, 3>& view, float fieldOfView, bool followVelocity);

  std::vector<std::array<float, 3>> _viewList;
  std::vector<float> _fieldOfViews;
  engine::Handle<engine::Camera> _mainCamera;
  int _index = 0;
  int _currentView = -1;
  std::array<float, 3> _viewTemp{0, 0, 0};
  float _fieldOfViewTemp = 0;
};
