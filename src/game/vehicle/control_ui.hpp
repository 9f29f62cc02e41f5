#pragma once
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/framework/component_base.hpp"

/// A placement of a HUD control in anchored coordinates.
struct Coordinate {
  engine::Vec2 Position{0.0f};
  engine::Vec2 AnchorMin{0.5f};
  engine::Vec2 AnchorMax{0.5f};
};

/// Places the on-screen controls for left-handed (layout 0) or right-handed (any other) play.
class ControlUI : public Toval::ComponentBase {
public:
  using Rect = engine::Handle<engine::ui::RectTransform>;
  Rect GearBox, SteeringWheel, Gas, Brake, ButtonStartStop, ButtonPause, ButtonProtected, PanelParking,
      PanelLicenseDigitalClock, Zoom;
  Coordinate GearBoxCoordLeft, SteeringWheelCoordLeft, GasCoordLeft, BrakeCoordLeft, ButtonStartStopCoordLeft,
      ButtonPauseCoordLeft, ButtonProtectedCoordLeft, PanelParkingCoordLeft, PanelLicenseCoordLeft, ZoomCoordLeft;
  Coordinate GearBoxCoordRight, SteeringWheelCoordRight, GasCoordRight, BrakeCoordRight, ButtonStartStopCoordRight,
      ButtonPauseCoordRight, ButtonProtectedCoordRight, PanelParkingCoordRight, PanelLicenseCoordRight, ZoomCoordRight;
  /// The row of signal, hazard and head-light buttons, which sits between the wheel and the lever and so
  /// changes sides with them.
  Rect LightButtons;
  Coordinate LightButtonsCoordLeft, LightButtonsCoordRight;

  /// Moves every set control to the placement of the layout setting.
  void ApplySetting();

  void Start() override;
  bool WantsUpdate() const override { return false; }
};
