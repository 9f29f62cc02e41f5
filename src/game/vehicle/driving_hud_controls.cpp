/*
 * Builds the parts of the driving interface, each function creating its nodes under the given
 * parent, adding the component that runs them and filling in that component's handles. The small
 * helpers at the top set placement, pictures and buttons for the builders below. Controllers for
 * the pedals and the gear go on a separate object, while the images reach them through handles.
 * Positions are written as sums of the control sizes, so resizing one control means revisiting its
 * neighbours and the shared edge constants.
 */
#include "game/vehicle/driving_hud_controls.hpp"

#include <string>

#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/framework/pointer_relay.hpp"
#include "game/ads/ad_view_space.hpp"
#include "game/framework/ui_style.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/hud_shield_ui.hpp"
#include "game/vehicle/mirror.hpp"
#include "game/vehicle/sensor_ui.hpp"
#include "game/vehicle/steering_wheel_rotate_back.hpp"
#include "game/vehicle/switch_head_line_ui.hpp"
#include "game/vehicle/switch_signal_ui.hpp"
#include "game/vehicle/switch_warning_ui.hpp"
#include "game/vehicle/impact_feedback.hpp"
#include "game/vehicle/tooltip_ui.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace driving_hud {
namespace {
// The bottom clusters, canvas units: the wheel's outer edge keeps the usual margin from the screen's side,
// the pedals and the lever stand side by side from the other side, and the light row keeps kRowGap from both.
constexpr float kEdge = UiStyle::EdgeMargin;
// The 460 is the wheel's width in BuildSteeringWheel; the two must change together.
constexpr float kWheelRight = kEdge + 460;            // the wheel's inner edge from its side of the screen
// Adds up, from the margin inwards, the gas pedal 170, a gap of 20, the brake 190, a gap of 24 and
// the lever panel 160. BuildPedals and BuildGearLever place their controls by the same figures,
// 564 units beyond the margin in total.
constexpr float kGearRight = kEdge + 170 + 20 + 190 + 24 + 160;  // the lever panel's inner edge from the other side
constexpr float kRowGap = 24;
constexpr float kLightSize = 110;

// A control anchored at one point of the screen, `pos` canvas units from it.
RectTransform& Place(RectTransform& rt, Vec2 anchor, Vec2 pos, Vec2 size) {
  // With both anchors on one point, sizeDelta is the control's full size, and the centred pivot
  // makes `pos` the offset of its centre. The edge sums in the builders rely on both.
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
  // Keeps the sprite's proportions inside the given size; the mirrors switch this off again.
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

// A button of the light row whose switch swaps its picture between the `active` and `current` sprites.
template <typename Switch, typename Owner>
Switch& SwitchButton(const std::string& name, GameObject* row, const std::string& sprite, Vec2 size,
                     engine::Handle<Image> Owner::*picture, const std::string& active, const std::string& current) {
  // The position is a placeholder, as the row's layout group arranges its children.
  Image& img = ButtonPicture(name, row, sprite, {0.5f, 0.5f}, {0, 0}, size);
  auto* sw = img.gameObject().AddComponent<Switch>();
  // The field is passed as a member pointer because the switches name their picture differently.
  // Owner is deduced apart from Switch, so the field may also be declared in a base class of the
  // switch.
  sw->*picture = H(img);
  sw->SpriteActive = active;
  sw->SpriteCurrent = current;
  return *sw;
}

// A turn-signal button: its picture and "_lit" twin.
template <typename Switch>
void SignalButton(const std::string& name, GameObject* row, const std::string& sprite, Vec2 size) {
  SwitchButton<Switch>(name, row, sprite, size, &Switch::SignalButton, sprite + "_lit", sprite);
}

// The factory's slider restyled as a lever: no fill, a knob, and the whole lever takes presses.
void StyleLever(engine::ui::Slider& lever) {
  // Gathers the slider's parts first and checks them before anything is changed. The two node
  // names have to match those the slider factory gives its children, and the message names the
  // slider concerned.
  RectTransform* fill = lever.fillRect.Get();
  RectTransform* knob = lever.handleRect.Get();
  Image* knobImage = knob ? knob->gameObject().GetComponent<Image>() : nullptr;
  GameObject* track = lever.gameObject().Find("Background");
  Image* trackImage = track ? track->GetComponent<Image>() : nullptr;
  GameObject* slide = lever.gameObject().Find("Handle Slide Area");
  const std::string of = " of slider \"" + lever.gameObject().name + "\"";
  ENGINE_REQUIRE(fill, "the fill" + of);
  ENGINE_REQUIRE(knobImage, "the handle's image" + of);
  ENGINE_REQUIRE(trackImage, "the image of node \"Background\"" + of);
  ENGINE_REQUIRE(slide, "node \"Handle Slide Area\"" + of);
  // The slider's fill is hidden, leaving the knob alone to show the position.
  fill->gameObject().SetActive(false);
  knob->sizeDelta = Vec2(0, 70);
  knobImage->sprite = "gear_knob";
  knobImage->color = Vec4(0.85f, 0.86f, 0.9f, 1);
  // The knob's centre travels between half a knob from either end.
  trackImage->rectTransform().Stretch();
  trackImage->color = Vec4(0.02f, 0.02f, 0.03f, 1);
  auto* rt = slide->GetComponent<RectTransform>();
  // Insets of 35 are half the 70-unit knob. They leave 340 - 70 = 270 units of travel, the figure
  // AddGearLetters spaces its letters by, so knob height, insets and letter spacing belong
  // together.
  rt->SetOffsetMin(Vec2(0, 35));
  rt->SetOffsetMax(Vec2(0, -35));
}

// The letters beside the lever's stops, handed to the gear box that lights the current one.
void AddGearLetters(GameObject* panel, GearBox& gear) {
  // Pairs each letter with its lever stop and the GearBox field that keeps its picture, so one
  // loop serves the four gears.
  const struct {
    const char* letter;
    int position;
    engine::Handle<Image> GearBox::*field;
  } letters[] = {{"P", GearBox::PositionP, &GearBox::PText}, {"R", GearBox::PositionR, &GearBox::RText},
                 {"N", GearBox::PositionN, &GearBox::NText}, {"D", GearBox::PositionD, &GearBox::DText}};
  // Stops 0 to 3 come out at y = -135, -45, 45 and 135, level with the knob's centre, because the
  // lever and the letters are both centred on the panel's height.
  for (const auto& l : letters) {
    // Beside the lever's stops: 0 at the bottom of the 340-unit track, 3 at the top.
    const float y = -135.0f + 90.0f * static_cast<float>(l.position);  // knob travel 270, from −135
    // A tap on a letter moves the lever there, as a tap on the lever's track does.
    Image& img = ButtonPicture(l.letter, panel, std::string("gear_") + l.letter, {0.5f, 0.5f}, {-40, y}, {60, 60});
    // The listener outlives this function, so it copies the stop number and holds the gear box by
    // handle; once the gear box is gone, a tap does nothing.
    img.gameObject().GetComponent<engine::ui::Button>()->onClick.AddListener(
        [h = H(gear), position = l.position] { if (GearBox* g = h.Get()) g->MoveLever(position); });
    gear.*l.field = H(img);
  }
  // Comes after the loop, when the four picture fields are filled in.
  gear.ResetGearText();
}

// The hazard button: the warning switch lights it and the two arrows on its upper corners.
void HazardButton(GameObject* row, Vec2 size) {
  auto& hazardSwitch = SwitchButton<SwitchWarningUI>("Hazard", row, "hazard_light", size, &SwitchWarningUI::HazardIcon,
                                                     "hazard_arrow_lit", "hazard_arrow");
  GameObject* hazard = &hazardSwitch.gameObject();
  Image& arrowL = Picture("ArrowLeft", hazard, "hazard_arrow", {0, 1}, {10, 5}, {40, 28});
  // One arrow sprite serves both sides; half a turn makes it point the other way.
  arrowL.rectTransform().transform().SetLocalEulerAngles({0, 0, 180});
  // The arrows overlap the button's corners, so they are kept from catching presses themselves.
  arrowL.raycastTarget = false;
  Image& arrowR = Picture("ArrowRight", hazard, "hazard_arrow", {1, 1}, {-10, 5}, {40, 28});
  arrowR.raycastTarget = false;
  hazardSwitch.SignalLeftIcon = H(arrowL);
  hazardSwitch.SignalRightIcon = H(arrowR);
}
}  // namespace

SteeringWheelParts BuildSteeringWheel(GameObject* area) {
  // The centre lies 230 units, half the width, inside the margin, so the wheel's outer edge falls
  // exactly on it.
  Image& wheel = Picture("SteeringWheel", area, "steering_wheel_1", {0, 0}, {kEdge + 230, 276}, {460, 460});
  auto* steer = wheel.gameObject().AddComponent<CarSteeringWheel>();
  auto* back = wheel.gameObject().AddComponent<SteeringWheelRotateBack>();
  // The turning-back component starts switched off. It and the wheel hold handles to each other,
  // so either can reach its partner.
  back->SetEnabled(false);
  back->steeringWheel = H(steer);
  steer->steeringWheel = wheel.gameObject().GetHandle();
  steer->backToZeroDegreeRotation = H(back);
  steer->returnValue = 1;  // every user of the output expects −1..1
  steer->SteeringWheelUi = H(wheel);
  return {wheel, steer};
}

PedalParts BuildPedals(GameObject* area, GameObject* controllers) {
  // Gas covers 0 to 170 units from the margin and the brake 190 to 380. Their heights differ, yet
  // both stand 36 units above the bottom: 171 - 135 and 146 - 110.
  Image& gas = Picture("Gas", area, "pedal_gas", {1, 0}, {-kEdge - 85, 171}, {170, 270});
  Image& brake = Picture("Brake", area, "pedal_brake", {1, 0}, {-kEdge - 190 - 95, 146}, {190, 220});
  auto* pedals = controllers->AddComponent<ControllerGasBrake>();
  // The controller asks these images whether the pedals are shown before it listens to the keys.
  pedals->GasPedal = gas.gameObject().GetHandle();
  pedals->BrakePedal = brake.gameObject().GetHandle();
  // The relays sit on the images and the controller on another object, so they capture a handle
  // and check it on each press instead of keeping a pointer.
  auto pedalHandle = H(pedals);
  auto* gasRelay = gas.gameObject().AddComponent<Toval::PointerRelay>();
  gasRelay->Down = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->ThrottleDown(); };
  gasRelay->Up = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->ThrottleUp(); };
  auto* brakeRelay = brake.gameObject().AddComponent<Toval::PointerRelay>();
  brakeRelay->Down = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->BrakeDown(); };
  brakeRelay->Up = [pedalHandle] { if (auto* p = pedalHandle.Get()) p->BrakeUp(); };
  return {gas, brake, pedals};
}

RectTransform& BuildGearLever(GameObject* area, GameObject* controllers) {
  // Adding 80, half the panel's width, puts its inner edge exactly at kGearRight. Its lower edge
  // is at 236 - 200 = 36, in line with the pedals.
  RectTransform& gearPanel = Place(engine::ui::CreateImage("GearBox", area, "panel", Vec4(0.1f, 0.11f, 0.13f, 0.75f))
                                       .rectTransform(), {1, 0}, {-kGearRight + 80, 236}, {160, 400});
  engine::ui::Slider& lever = engine::ui::CreateSlider("Lever", &gearPanel.gameObject());
  Place(*lever.gameObject().GetComponent<RectTransform>(), {0.5f, 0.5f}, {30, 0}, {60, 340});
  lever.direction = engine::ui::Slider::Direction::BottomToTop;
  lever.minValue = 0;
  // Whole numbers from 0 to 3 give four stops, one for each gear position.
  lever.maxValue = 3;
  lever.wholeNumbers = true;
  StyleLever(lever);
  // Where the banner reaches the lever (narrow and 4:3 screens), the lever stands up out of its way.
  gearPanel.gameObject().AddComponent<AdViewSpace>();
  // Parks the lever in P without raising a change event, then has the knob redrawn at that value.
  lever.SetValueWithoutNotify(GearBox::PositionP);
  lever.UpdateVisuals();
  auto* gear = controllers->AddComponent<GearBox>();
  // The lever is handed over before AddGearLetters, which already calls into the gear box.
  gear->GearSlide = H(lever);
  AddGearLetters(&gearPanel.gameObject(), *gear);
  return gearPanel;
}

EngineButtonParts BuildEngineButton(GameObject* area) {
  // 190 units from the margin is the middle of the 380-unit pedal pair. The lower edge, 390 - 65 =
  // 325, clears the gas pedal's top at 306.
  Image& engineImg = ButtonPicture("ButtonEngine", area, "engine_stop", {1, 0}, {-kEdge - 190, 390}, {130, 130});
  auto* engineButton = engineImg.gameObject().AddComponent<ButtonEngineStartStopUI>();
  engineButton->EngineImage = H(engineImg);
  return {engineImg, engineButton};
}

RectTransform& BuildLightButtons(GameObject* area) {
  // Centred in the room the wheel and the gear lever leave between them (on a 4:3 screen that room is
  // barely wider than the row), and raised above the banner while one is shown.
  RectTransform& lights = engine::ui::CreateUiNode("LightButtons", area);
  lights.anchorMin = Vec2(0, 0);
  lights.anchorMax = Vec2(1, 0);
  lights.pivot = Vec2(0.5f, 0);
  // The anchors span the screen's width, so a negative sizeDelta is what gets cut off: both
  // clusters and a gap beside each. On a 1920-unit area with margin m this leaves 848 - 2m, while
  // four buttons and three gaps need 500.
  lights.sizeDelta = Vec2(-(kWheelRight + kGearRight + 2 * kRowGap), kLightSize);
  // The free room is off centre by half the difference of the two clusters. The margins cancel
  // out, leaving (460 - 564) / 2 = -52, a shift towards the wheel.
  lights.anchoredPosition = Vec2((kWheelRight - kGearRight) * 0.5f, 30);
  auto* row = lights.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  row->spacing = 20;
  row->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  // Without forced expansion the buttons stay together in the middle instead of spreading over the
  // whole width.
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  lights.gameObject().AddComponent<AdViewSpace>();
  GameObject* lightRow = &lights.gameObject();
  const Vec2 lightSize(kLightSize);
  // The order of creation is the order along the row, with hazard between the two signals.
  SignalButton<SwitchSignalLeftUI>("SignalLeft", lightRow, "signal_left", lightSize);
  HazardButton(lightRow, lightSize);
  SignalButton<SwitchSignalRightUI>("SignalRight", lightRow, "signal_right", lightSize);
  SwitchButton<SwitchHeadLineUI>("HeadLight", lightRow, "head_light", lightSize, &SwitchHeadLineUI::HeadLightButton,
                                 "head_light_lit", "head_light");
  return lights;
}

Image& BuildPauseButton(GameObject* area, HudUI* hud) {
  Image& pause = ButtonPicture("ButtonPause", area, "icon_pause", {0, 1}, {90, -90}, {110, 110});
  // Holds the HUD by handle, so a click after it is gone has no effect.
  pause.gameObject().GetComponent<engine::ui::Button>()->onClick.AddListener(
      [h = H(hud)] { if (auto* u = h.Get()) u->OnClickPause(); });
  return pause;
}

void BuildSensor(GameObject* area) {
  Image& sensorImg = Picture("Sensor", area, "sensor", {1, 1}, {-90, -220}, {110, 110});
  // An indicator and not a button, so it lets presses through.
  sensorImg.raycastTarget = false;
  auto* sensor = sensorImg.gameObject().AddComponent<SensorUI>();
  sensor->SensorImage = H(sensorImg);
  sensor->SpriteActive = "sensor_lit";
  sensor->SpriteCurrent = "sensor";
}

Mirror* BuildMirrors(GameObject* area) {
  RectTransform& mirrorPanel = engine::ui::CreateUiNode("Mirror", area);
  mirrorPanel.Stretch();
  auto* mirror = mirrorPanel.gameObject().AddComponent<Mirror>();
  // The whole panel is the mirror component's content, with the three pictures below it.
  mirror->Content = mirrorPanel.gameObject().GetHandle();
  Image& rear = Picture("MirrorBack", &mirrorPanel.gameObject(), "rt:mirror_back", {0.5f, 1}, {0, -105}, {560, 170});
  // The side mirrors hang at 62% of the screen's height, each centre 190 units in from its side,
  // which leaves 40 units outside the 300-unit frame.
  Image& sideL = Picture("MirrorLeft", &mirrorPanel.gameObject(), "rt:mirror_left", {0, 0.62f}, {190, 0}, {300, 180});
  Image& sideR = Picture("MirrorRight", &mirrorPanel.gameObject(), "rt:mirror_right", {1, 0.62f}, {-190, 0}, {300, 180});
  for (Image* m : {&rear, &sideL, &sideR}) {
    // Overrides what Picture set: the mirror images fill their frames whatever their proportions.
    m->preserveAspect = false;
    m->raycastTarget = false;
  }
  mirror->MirrorBack = rear.gameObject().GetHandle();
  mirror->MirrorLeft = sideL.gameObject().GetHandle();
  mirror->MirrorRight = sideR.gameObject().GetHandle();
  return mirror;
}

void BuildShieldTimer(GameObject* canvas) {
  RectTransform& shieldNode = Place(engine::ui::CreateUiNode("ShieldTimer", canvas), {0, 1}, {230, -90}, {110, 110});
  // The component sits on the outer node, which stays active when the ring is hidden.
  auto* shield = shieldNode.gameObject().AddComponent<HudShieldUI>();
  Image& ring = engine::ui::CreateImage("CircleTime", &shieldNode.gameObject(), "circle", Vec4(0.3f, 0.65f, 1.0f, 0.85f));
  ring.rectTransform().Stretch();
  ring.raycastTarget = false;
  // The count is a child of the ring, so switching the ring off or on takes the number along.
  engine::ui::Text& seconds = engine::ui::CreateText("TxtTime", &ring.gameObject(), "15", 48);
  seconds.rectTransform().Stretch();
  seconds.alignment = engine::ui::TextAnchor::MiddleCenter;
  seconds.color = Vec4(1);
  shield->CircleTime = ring.gameObject().GetHandle();
  shield->TxtTime = H(seconds);
  ring.gameObject().SetActive(false);
}

void BuildTooltip(GameObject* canvas) {
  Image& tipPanel = engine::ui::CreateImage("Tooltip", canvas, "panel", Vec4(0.08f, 0.09f, 0.11f, 0.88f));
  // Starts out of sight: the 110-unit panel is centred 140 above the top edge, so its lower side
  // is still 85 above it.
  Place(tipPanel.rectTransform(), {0.5f, 1}, {0, 140}, {900, 110});
  tipPanel.raycastTarget = false;
  auto* tip = tipPanel.gameObject().AddComponent<TooltipUI>();
  tip->Panel = H(tipPanel.rectTransform());
  // Where the panel belongs when shown: centred 290 below the top edge, covering 235 to 345.
  tip->PositionDisplay = Vec2(0, -290);
  const struct {
    const char* name;
    const char* sprite;
    engine::Handle<GameObject> TooltipUI::*field;
  } icons[] = {{"WarningIcon", "hazard_light_active", &TooltipUI::WarningIcon},
               {"InfoIcon", "icon_info", &TooltipUI::InfoIcon},
               {"FinishIcon", "icon_finish", &TooltipUI::FinishIcon}};
  for (const auto& i : icons) {
    // The three icons share one place and start hidden, so whoever shows a message has to switch
    // on the one that fits.
    Image& icon = Picture(i.name, &tipPanel.gameObject(), i.sprite, {0, 0.5f}, {60, 0}, {80, 80});
    icon.raycastTarget = false;
    tip->*i.field = icon.gameObject().GetHandle();
    icon.gameObject().SetActive(false);
  }
  engine::ui::Text& tipText = engine::ui::CreateText("TxtMessage", &tipPanel.gameObject(), "", 40);
  tipText.rectTransform().Stretch();
  // The icon ends at 60 + 40 = 100 units, so the text begins 20 units after it.
  tipText.rectTransform().SetOffsetMin(Vec2(120, 0));
  tipText.alignment = engine::ui::TextAnchor::MiddleLeft;
  tipText.color = Vec4(1);
  tip->TxtMessage = H(tipText);
}

void BuildImpactFlash(GameObject* canvas) {
  // Starts with alpha 0 and switched off, so nothing shows until the feedback component acts on
  // it.
  Image& flash = engine::ui::CreateImage("ImpactFlash", canvas, "", Vec4(0.9f, 0.12f, 0.08f, 0.0f));
  flash.rectTransform().Stretch();
  // The flash covers the whole canvas and would otherwise catch the presses meant for the
  // controls.
  flash.raycastTarget = false;
  // The component goes on the canvas, so switching the flash off does not switch off its own
  // object.
  canvas->AddComponent<ImpactFeedback>()->Flash = H(flash);
  flash.gameObject().SetActive(false);
}

}  // namespace driving_hud
