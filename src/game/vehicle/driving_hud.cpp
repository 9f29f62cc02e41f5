#include "game/vehicle/driving_hud.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/vehicle/control_ui.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/framework/pointer_relay.hpp"
#include "game/ads/ad_view_space.hpp"
#include "game/framework/ui_style.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/camera_hud.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/controller_steer_wheel.hpp"
#include "game/vehicle/gamepad_controls.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/hud_shield_ui.hpp"
#include "game/vehicle/mirror.hpp"
#include "game/vehicle/sensor_ui.hpp"
#include "game/vehicle/steering_wheel_rotate_back.hpp"
#include "game/vehicle/switch_head_line_ui.hpp"
#include "game/vehicle/switch_signal_ui.hpp"
#include "game/vehicle/switch_warning_ui.hpp"
#include "game/vehicle/tooltip_ui.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {
// The bottom clusters, canvas units: the wheel's outer edge keeps the usual margin from the screen's side,
// the pedals and the lever stand side by side from the other side, and the light row keeps kRowGap from both.
constexpr float kEdge = UiStyle::EdgeMargin;
constexpr float kWheelRight = kEdge + 460;            // the wheel's inner edge from its side of the screen
constexpr float kGearRight = kEdge + 170 + 20 + 190 + 24 + 160;  // the lever panel's inner edge from the other side
constexpr float kRowGap = 24;
constexpr float kLightSize = 110;

// A control anchored at one point of the screen, `pos` canvas units from it.
RectTransform& Place(RectTransform& rt, Vec2 anchor, Vec2 pos, Vec2 size) {
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = Vec2(0.5f);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  return rt;
}

Image& Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 anchor, Vec2 pos,
               Vec2 size) {
  Image& img = engine::ui::CreateImage(name, parent, sprite);
  Place(img.rectTransform(), anchor, pos, size);
  img.preserveAspect = true;
  return img;
}

Image& ButtonPicture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 anchor, Vec2 pos,
                     Vec2 size) {
  Image& img = Picture(name, parent, sprite, anchor, pos, size);
  auto* b = img.gameObject().AddComponent<engine::ui::Button>();
  b->targetGraphic = img.GetHandle<engine::ui::Graphic>();
  return img;
}

template <typename T>
engine::Handle<T> H(T& c) {
  return c.template GetHandle<T>();
}
template <typename T>
engine::Handle<T> H(T* c) {
  return c->template GetHandle<T>();
}

// A turn-signal button of the light row: its picture and "_lit" twin swapped by its switch.
template <typename Switch>
void SignalButton(const std::string& name, GameObject* row, const std::string& sprite, Vec2 size) {
  Image& img = ButtonPicture(name, row, sprite, {0.5f, 0.5f}, {0, 0}, size);
  auto* sw = img.gameObject().AddComponent<Switch>();
  sw->SignalButton = H(img);
  sw->SpriteActive = sprite + "_lit";
  sw->SpriteCurrent = sprite;
}

// The same placement seen in a mirror: the right-handed layout of a left-handed one.
Coordinate Mirrored(const Coordinate& c) {
  return {Vec2(-c.Position.x, c.Position.y), Vec2(1 - c.AnchorMax.x, c.AnchorMin.y), Vec2(1 - c.AnchorMin.x, c.AnchorMax.y)};
}
Coordinate CoordOf(const RectTransform& rt) { return {rt.anchoredPosition, rt.anchorMin, rt.anchorMax}; }
}  // namespace

void BuildDrivingHud(GameObject* canvas, GameObject* controllers, GameObject* managers) {
  auto* gm = managers->GetComponent<GameRun>();
  auto* hud = managers->GetComponent<HudUI>();
  auto* layout = managers->GetComponent<ControlUI>();

  RectTransform& safe = engine::ui::CreateUiNode("SafeArea", canvas);
  safe.Stretch();
  GameObject* area = &safe.gameObject();

  // Steering wheel, bottom left (left-handed layout; ControlUI mirrors it for the right hand).
  Image& wheel = Picture("SteeringWheel", area, "steering_wheel_1", {0, 0}, {kEdge + 230, 276}, {460, 460});
  auto* steer = wheel.gameObject().AddComponent<CarSteeringWheel>();
  auto* back = wheel.gameObject().AddComponent<SteeringWheelRotateBack>();
  back->SetEnabled(false);
  back->steeringWheel = H(steer);
  steer->steeringWheel = wheel.gameObject().GetHandle();
  steer->backToZeroDegreeRotation = H(back);
  steer->returnValue = 1;  // every user of the output expects −1..1
  steer->SteeringWheelUi = H(wheel);

  // Pedals, bottom right: gas outside, brake inside.
  Image& gas = Picture("Gas", area, "pedal_gas", {1, 0}, {-kEdge - 85, 171}, {170, 270});
  Image& brake = Picture("Brake", area, "pedal_brake", {1, 0}, {-kEdge - 190 - 95, 146}, {190, 220});
  auto* pedals = controllers->AddComponent<ControllerGasBrake>();
  pedals->GasPedal = gas.gameObject().GetHandle();
  pedals->BrakePedal = brake.gameObject().GetHandle();
  auto pedalHandle = H(pedals);
  auto* gasRelay = gas.gameObject().AddComponent<Toval::PointerRelay>();
  gasRelay->Down = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->ThrottleDown(); };
  gasRelay->Up = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->ThrottleUp(); };
  auto* brakeRelay = brake.gameObject().AddComponent<Toval::PointerRelay>();
  brakeRelay->Down = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->BrakeDown(); };
  brakeRelay->Up = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->BrakeUp(); };

  // Gear lever left of the pedals: P at the top, D at the bottom, letters beside it.
  RectTransform& gearPanel = Place(engine::ui::CreateImage("GearBox", area, "panel", Vec4(0.1f, 0.11f, 0.13f, 0.75f))
                                       .rectTransform(), {1, 0}, {-kGearRight + 80, 236}, {160, 400});
  engine::ui::Slider& lever = engine::ui::CreateSlider("Lever", &gearPanel.gameObject());
  Place(*lever.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {30, 0}, {60, 340});
  lever.direction = engine::ui::Slider::Direction::BottomToTop;
  lever.minValue = 0;
  lever.maxValue = 3;
  lever.wholeNumbers = true;
  if (auto* fill = lever.fillRect.Get()) fill->gameObject().SetActive(false);
  if (auto* handle = lever.handleRect.Get()) {
    handle->sizeDelta = Vec2(0, 70);
    if (auto* img = handle->gameObject().GetComponent<Image>()) {
      img->sprite = "gear_knob";
      img->color = Vec4(0.85f, 0.86f, 0.9f, 1);
    }
  }
  // The whole lever takes presses; the knob's centre travels between half a knob from either end.
  if (GameObject* track = lever.gameObject().Find("Background")) {
    track->GetComponent<RectTransform>()->Stretch();
    if (auto* img = track->GetComponent<Image>()) img->color = Vec4(0.02f, 0.02f, 0.03f, 1);
  }
  if (GameObject* slide = lever.gameObject().Find("Handle Slide Area")) {
    auto* rt = slide->GetComponent<RectTransform>();
    rt->SetOffsetMin(Vec2(0, 35));
    rt->SetOffsetMax(Vec2(0, -35));
  }
  // Where the banner reaches the lever (narrow and 4:3 screens), the lever stands up out of its way.
  gearPanel.gameObject().AddComponent<AdViewSpace>();
  lever.SetValueWithoutNotify(GearBox::PositionP);
  lever.UpdateVisuals();
  auto* gear = controllers->AddComponent<GearBox>();
  gear->GearSlide = H(lever);
  const struct {
    const char* letter;
    int position;
    engine::Handle<Image> GearBox::*field;
  } letters[] = {{"P", GearBox::PositionP, &GearBox::PText}, {"R", GearBox::PositionR, &GearBox::RText},
                 {"N", GearBox::PositionN, &GearBox::NText}, {"D", GearBox::PositionD, &GearBox::DText}};
  for (const auto& l : letters) {
    // Beside the lever's stops: 0 at the bottom of the 340-unit track, 3 at the top.
    const float y = -135.0f + 90.0f * static_cast<float>(l.position);  // knob travel 270, from −135
    Image& img = Picture(l.letter, &gearPanel.gameObject(), std::string("gear_") + l.letter, {0.5f, 0.5f}, {-40, y}, {60, 60});
    img.raycastTarget = false;
    gear->*l.field = H(img);
  }
  gear->ResetGearText();

  // Engine button above the pedals.
  Image& engineImg = ButtonPicture("ButtonEngine", area, "engine_stop", {1, 0}, {-kEdge - 190, 390}, {130, 130});
  auto* engineButton = engineImg.gameObject().AddComponent<ButtonEngineStartStopUI>();
  engineButton->EngineImage = H(engineImg);

  // Signals, hazard and head lights in a row along the bottom edge, centred in the room the wheel and the
  // gear lever leave between them (on a 4:3 screen that room is barely wider than the row), and raised
  // above the banner while one is shown.
  RectTransform& lights = engine::ui::CreateUiNode("LightButtons", area);
  lights.anchorMin = Vec2(0, 0);
  lights.anchorMax = Vec2(1, 0);
  lights.pivot = Vec2(0.5f, 0);
  lights.sizeDelta = Vec2(-(kWheelRight + kGearRight + 2 * kRowGap), kLightSize);
  lights.anchoredPosition = Vec2((kWheelRight - kGearRight) * 0.5f, 30);
  auto* row = lights.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 20;
  row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  lights.gameObject().AddComponent<AdViewSpace>();
  GameObject* lightRow = &lights.gameObject();
  const Vec2 lightSize(kLightSize);
  SignalButton<SwitchSignalLeftUI>("SignalLeft", lightRow, "signal_left", lightSize);
  Image& hazard = ButtonPicture("Hazard", lightRow, "hazard_light", {0.5f, 0.5f}, {0, 0}, lightSize);
  auto* hazardSwitch = hazard.gameObject().AddComponent<SwitchWarningUI>();
  hazardSwitch->HazardIcon = H(hazard);
  hazardSwitch->SpriteActive = "hazard_arrow_lit";
  hazardSwitch->SpriteCurrent = "hazard_arrow";
  Image& arrowL = Picture("ArrowLeft", &hazard.gameObject(), "hazard_arrow", {0, 1}, {10, 5}, {40, 28});
  arrowL.rectTransform().transform().SetLocalEulerAngles({0, 0, 180});
  arrowL.raycastTarget = false;
  Image& arrowR = Picture("ArrowRight", &hazard.gameObject(), "hazard_arrow", {1, 1}, {-10, 5}, {40, 28});
  arrowR.raycastTarget = false;
  hazardSwitch->SignalLeftIcon = H(arrowL);
  hazardSwitch->SignalRightIcon = H(arrowR);
  SignalButton<SwitchSignalRightUI>("SignalRight", lightRow, "signal_right", lightSize);
  Image& head = ButtonPicture("HeadLight", lightRow, "head_light", {0.5f, 0.5f}, {0, 0}, lightSize);
  auto* headSwitch = head.gameObject().AddComponent<SwitchHeadLineUI>();
  headSwitch->HeadLightButton = H(head);
  headSwitch->SpriteActive = "head_light_lit";
  headSwitch->SpriteCurrent = "head_light";

  // Top corners: pause on the left, camera and parking sensor on the right.
  Image& pause = ButtonPicture("ButtonPause", area, "icon_pause", {0, 1}, {90, -90}, {110, 110});
  if (auto* b = pause.gameObject().GetComponent<engine::ui::Button>())
    b->onClick.AddListener([h = H(hud)] { if (auto* u = h.Get()) u->OnClickPause(); });
  Image& sensorImg = Picture("Sensor", area, "sensor", {1, 1}, {-90, -220}, {110, 110});
  sensorImg.raycastTarget = false;
  auto* sensor = sensorImg.gameObject().AddComponent<SensorUI>();
  sensor->SensorImage = H(sensorImg);
  sensor->SpriteActive = "sensor_lit";
  sensor->SpriteCurrent = "sensor";

  // Mirrors: the rear-view mirror top centre, the side mirrors at the upper screen edges.
  RectTransform& mirrorPanel = engine::ui::CreateUiNode("Mirror", area);
  mirrorPanel.Stretch();
  auto* mirror = mirrorPanel.gameObject().AddComponent<Mirror>();
  mirror->Content = mirrorPanel.gameObject().GetHandle();
  Image& rear = Picture("MirrorBack", &mirrorPanel.gameObject(), "rt:mirror_back", {0.5f, 1}, {0, -105}, {560, 170});
  Image& sideL = Picture("MirrorLeft", &mirrorPanel.gameObject(), "rt:mirror_left", {0, 0.62f}, {190, 0}, {300, 180});
  Image& sideR = Picture("MirrorRight", &mirrorPanel.gameObject(), "rt:mirror_right", {1, 0.62f}, {-190, 0}, {300, 180});
  for (Image* m : {&rear, &sideL, &sideR}) {
    m->preserveAspect = false;
    m->raycastTarget = false;
  }
  mirror->MirrorBack = rear.gameObject().GetHandle();
  mirror->MirrorLeft = sideL.gameObject().GetHandle();
  mirror->MirrorRight = sideR.gameObject().GetHandle();

  // Outside the driving interface: the shield count-down and the tooltip keep running after it hides.
  RectTransform& shieldNode = Place(engine::ui::CreateUiNode("ShieldTimer", canvas), {0, 1}, {230, -90}, {110, 110});
  auto* shield = shieldNode.gameObject().AddComponent<HudShieldUI>();
  Image& ring = engine::ui::CreateImage("CircleTime", &shieldNode.gameObject(), "circle", Vec4(0.3f, 0.65f, 1.0f, 0.85f));
  ring.rectTransform().Stretch();
  ring.raycastTarget = false;
  engine::ui::Text& seconds = engine::ui::CreateText("TxtTime", &ring.gameObject(), "15", 48);
  seconds.rectTransform().Stretch();
  seconds.alignment = engine::ui::TextAnchor::MiddleCenter;
  seconds.color = Vec4(1);
  shield->CircleTime = ring.gameObject().GetHandle();
  shield->TxtTime = H(seconds);
  ring.gameObject().SetActive(false);

  Image& tipPanel = engine::ui::CreateImage("Tooltip", canvas, "panel", Vec4(0.08f, 0.09f, 0.11f, 0.88f));
  Place(tipPanel.rectTransform(), {0.5f, 1}, {0, 140}, {900, 110});
  tipPanel.raycastTarget = false;
  auto* tip = tipPanel.gameObject().AddComponent<TooltipUI>();
  tip->Panel = H(tipPanel.rectTransform());
  tip->PositionDisplay = Vec2(0, -290);
  const struct {
    const char* name;
    const char* sprite;
    engine::Handle<GameObject> TooltipUI::*field;
  } icons[] = {{"WarningIcon", "hazard_light_active", &TooltipUI::WarningIcon},
               {"InfoIcon", "icon_info", &TooltipUI::InfoIcon},
               {"FinishIcon", "icon_finish", &TooltipUI::FinishIcon}};
  for (const auto& i : icons) {
    Image& icon = Picture(i.name, &tipPanel.gameObject(), i.sprite, {0, 0.5f}, {60, 0}, {80, 80});
    icon.raycastTarget = false;
    tip->*i.field = icon.gameObject().GetHandle();
    icon.gameObject().SetActive(false);
  }
  engine::ui::Text& tipText = engine::ui::CreateText("TxtMessage", &tipPanel.gameObject(), "", 40);
  tipText.rectTransform().Stretch();
  tipText.rectTransform().SetOffsetMin(Vec2(120, 0));
  tipText.alignment = engine::ui::TextAnchor::MiddleLeft;
  tipText.color = Vec4(1);
  tip->TxtMessage = H(tipText);

  auto* steerBridge = controllers->AddComponent<ControllerSteerWheel>();
  steerBridge->CarSteeringWheel = H(steer);
  if (gm) {
    gm->C_GasBrake = H(pedals);
    gm->C_Steering = H(steerBridge);
    gm->C_Mirror = H(mirror);
    gm->C_ButtonEngine = H(engineButton);
  }
  // The camera button, zoom, look buttons, hints and mirror adjusting.
  BuildCameraHud(area, controllers, gm);
  controllers->AddComponent<GamepadControls>();
  if (hud) hud->SafeArea = area->GetHandle();

  if (layout) {
    // The scene's placements are the left-handed layout; the right-handed one mirrors them.
    const struct {
      engine::Handle<RectTransform> ControlUI::*control;
      Coordinate ControlUI::*leftCoord;
      Coordinate ControlUI::*rightCoord;
      RectTransform* rt;
      bool mirror;
    } rows[] = {
        {&ControlUI::GearBox, &ControlUI::GearBoxCoordLeft, &ControlUI::GearBoxCoordRight, &gearPanel, true},
        {&ControlUI::SteeringWheel, &ControlUI::SteeringWheelCoordLeft, &ControlUI::SteeringWheelCoordRight,
         &wheel.rectTransform(), true},
        {&ControlUI::Gas, &ControlUI::GasCoordLeft, &ControlUI::GasCoordRight, &gas.rectTransform(), true},
        {&ControlUI::Brake, &ControlUI::BrakeCoordLeft, &ControlUI::BrakeCoordRight, &brake.rectTransform(), true},
        {&ControlUI::ButtonStartStop, &ControlUI::ButtonStartStopCoordLeft, &ControlUI::ButtonStartStopCoordRight,
         &engineImg.rectTransform(), true},
        // The camera button holds the other top corner: pause stays top left in both layouts.
        {&ControlUI::ButtonPause, &ControlUI::ButtonPauseCoordLeft, &ControlUI::ButtonPauseCoordRight,
         &pause.rectTransform(), false},
        {&ControlUI::LightButtons, &ControlUI::LightButtonsCoordLeft, &ControlUI::LightButtonsCoordRight, &lights,
         true},
    };
    for (const auto& r : rows) {
      layout->*r.control = H(*r.rt);
      layout->*r.leftCoord = CoordOf(*r.rt);
      layout->*r.rightCoord = r.mirror ? Mirrored(CoordOf(*r.rt)) : CoordOf(*r.rt);
    }
  }
  safe.gameObject().SetActive(false);
}
