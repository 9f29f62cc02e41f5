/*
 * Moves the on-screen controls between their left-handed and right-handed places by copying stored
 * placements into their transforms. Start applies the setting once and subscribes ApplySetting to
 * later changes, so both cases take the same path.
 */
#include "game/vehicle/control_ui.hpp"

#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"

void ControlUI::Start() {
  ApplySetting();
  if (auto* cb = SettingCallback::Instance()) cb->SettingControl_Callback.push_back([h = GetHandle<ControlUI>()] {
    if (auto* c = h.Get()) c->ApplySetting();
  });
}

void ControlUI::ApplySetting() {
  const bool left = SettingPref::ControlIndex() == 0;
  struct Row {
    Rect ControlUI::*control;
    Coordinate ControlUI::*leftCoord;
    Coordinate ControlUI::*rightCoord;
  };
  // Rows hold pointers to members, not objects, so this one static table serves every ControlUI; a
  // new control needs a row here to be moved.
  static const Row rows[] = {
      {&ControlUI::GearBox, &ControlUI::GearBoxCoordLeft, &ControlUI::GearBoxCoordRight},
      {&ControlUI::SteeringWheel, &ControlUI::SteeringWheelCoordLeft, &ControlUI::SteeringWheelCoordRight},
      {&ControlUI::Gas, &ControlUI::GasCoordLeft, &ControlUI::GasCoordRight},
      {&ControlUI::Brake, &ControlUI::BrakeCoordLeft, &ControlUI::BrakeCoordRight},
      {&ControlUI::ButtonStartStop, &ControlUI::ButtonStartStopCoordLeft, &ControlUI::ButtonStartStopCoordRight},
      {&ControlUI::ButtonPause, &ControlUI::ButtonPauseCoordLeft, &ControlUI::ButtonPauseCoordRight},
      {&ControlUI::ButtonProtected, &ControlUI::ButtonProtectedCoordLeft, &ControlUI::ButtonProtectedCoordRight},
      {&ControlUI::PanelParking, &ControlUI::PanelParkingCoordLeft, &ControlUI::PanelParkingCoordRight},
      {&ControlUI::PanelLicenseDigitalClock, &ControlUI::PanelLicenseCoordLeft, &ControlUI::PanelLicenseCoordRight},
      {&ControlUI::Zoom, &ControlUI::ZoomCoordLeft, &ControlUI::ZoomCoordRight},
      {&ControlUI::LightButtons, &ControlUI::LightButtonsCoordLeft, &ControlUI::LightButtonsCoordRight},
  };
  for (const Row& r : rows) {
    engine::ui::RectTransform* rt = (this->*r.control).Get();
    // An unset control is skipped, so a scene need not have them all.
    if (!rt) continue;
    // The start/stop button keeps its scene placement while the player does not use it.
    if (r.control == &ControlUI::ButtonStartStop && !SettingPref::IsEngineStartStopOn()) continue;
    // With ControlIndex 0 the gear lever takes GearBoxCoordLeft, with 1 GearBoxCoordRight.
    // Position and anchors are written together because the position is measured from the anchors.
    const Coordinate& c = this->*(left ? r.leftCoord : r.rightCoord);
    rt->anchoredPosition = c.Position;
    rt->anchorMin = c.AnchorMin;
    rt->anchorMax = c.AnchorMax;
  }
}
