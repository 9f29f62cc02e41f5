#include "game/vehicle/driving_hud.hpp"

#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/vehicle/control_ui.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/camera_hud.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/controller_steer_wheel.hpp"
#include "game/vehicle/driving_hud_controls.hpp"
#include "game/vehicle/gamepad_controls.hpp"
#include "game/vehicle/mirror.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;
using namespace driving_hud;

namespace {
// The same placement seen in a mirror: the right-handed layout of a left-handed one.
Coordinate Mirrored(const Coordinate& c) {
  return {Vec2(-c.Position.x, c.Position.y), Vec2(1 - c.AnchorMax.x, c.AnchorMin.y), Vec2(1 - c.AnchorMin.x, c.AnchorMax.y)};
}
Coordinate CoordOf(const RectTransform& rt) { return {rt.anchoredPosition, rt.anchorMin, rt.anchorMax}; }

// The controls whose placement follows the player's hand setting.
struct HandedControls {
  RectTransform& GearBox;
  RectTransform& SteeringWheel;
  RectTransform& Gas;
  RectTransform& Brake;
  RectTransform& ButtonStartStop;
  RectTransform& ButtonPause;
  RectTransform& LightButtons;
};

// Hands the controls to ControlUI with both placements: the scene's is the left-handed layout, the
// right-handed one mirrors it.
void RecordLayouts(ControlUI& layout, const HandedControls& c) {
  const struct {
    engine::Handle<RectTransform> ControlUI::*control;
    Coordinate ControlUI::*leftCoord;
    Coordinate ControlUI::*rightCoord;
    RectTransform* rt;
    bool mirror;
  } rows[] = {
      {&ControlUI::GearBox, &ControlUI::GearBoxCoordLeft, &ControlUI::GearBoxCoordRight, &c.GearBox, true},
      {&ControlUI::SteeringWheel, &ControlUI::SteeringWheelCoordLeft, &ControlUI::SteeringWheelCoordRight,
       &c.SteeringWheel, true},
      {&ControlUI::Gas, &ControlUI::GasCoordLeft, &ControlUI::GasCoordRight, &c.Gas, true},
      {&ControlUI::Brake, &ControlUI::BrakeCoordLeft, &ControlUI::BrakeCoordRight, &c.Brake, true},
      {&ControlUI::ButtonStartStop, &ControlUI::ButtonStartStopCoordLeft, &ControlUI::ButtonStartStopCoordRight,
       &c.ButtonStartStop, true},
      // The camera button holds the other top corner: pause stays top left in both layouts.
      {&ControlUI::ButtonPause, &ControlUI::ButtonPauseCoordLeft, &ControlUI::ButtonPauseCoordRight, &c.ButtonPause,
       false},
      {&ControlUI::LightButtons, &ControlUI::LightButtonsCoordLeft, &ControlUI::LightButtonsCoordRight,
       &c.LightButtons, true},
  };
  for (const auto& r : rows) {
    layout.*r.control = H(*r.rt);
    layout.*r.leftCoord = CoordOf(*r.rt);
    layout.*r.rightCoord = r.mirror ? Mirrored(CoordOf(*r.rt)) : CoordOf(*r.rt);
  }
}
}  // namespace

void BuildDrivingHud(GameObject* canvas, GameObject* controllers, GameObject* managers) {
  auto* gm = managers->GetComponent<GameRun>();
  auto* hud = managers->GetComponent<HudUI>();
  auto* layout = managers->GetComponent<ControlUI>();
  ENGINE_REQUIRE(gm, "GameRun on \"" + managers->name + "\"");
  ENGINE_REQUIRE(hud, "HudUI on \"" + managers->name + "\"");
  ENGINE_REQUIRE(layout, "ControlUI on \"" + managers->name + "\"");

  RectTransform& safe = engine::ui::CreateUiNode("SafeArea", canvas);
  safe.Stretch();
  GameObject* area = &safe.gameObject();

  // Bottom: the wheel on the left (left-handed layout; ControlUI mirrors it for the right hand), the
  // pedals on the right, the gear lever left of them, the engine button above them, and the light
  // buttons between the wheel and the lever.
  auto [wheel, steer] = BuildSteeringWheel(area);
  auto [gas, brake, pedals] = BuildPedals(area, controllers);
  RectTransform& gearPanel = BuildGearLever(area, controllers);
  auto [engineImg, engineButton] = BuildEngineButton(area);
  RectTransform& lights = BuildLightButtons(area);
  // Top corners: pause on the left, camera and parking sensor on the right; the mirrors along the top.
  engine::ui::Image& pause = BuildPauseButton(area, hud);
  BuildSensor(area);
  Mirror* mirror = BuildMirrors(area);
  // Outside the driving interface: the shield count-down and the tooltip keep running after it hides.
  BuildShieldTimer(canvas);
  BuildImpactFlash(canvas);
  BuildTooltip(canvas);

  auto* steerBridge = controllers->AddComponent<ControllerSteerWheel>();
  steerBridge->CarSteeringWheel = H(steer);
  gm->C_GasBrake = H(pedals);
  gm->C_Steering = H(steerBridge);
  gm->C_Mirror = H(mirror);
  gm->C_ButtonEngine = H(engineButton);
  // The camera button, zoom, look buttons, hints and mirror adjusting.
  BuildCameraHud(area, controllers, gm);
  controllers->AddComponent<GamepadControls>();
  hud->SafeArea = area->GetHandle();
  RecordLayouts(*layout, {gearPanel, wheel.rectTransform(), gas.rectTransform(), brake.rectTransform(),
                          engineImg.rectTransform(), pause.rectTransform(), lights});
  safe.gameObject().SetActive(false);
}
