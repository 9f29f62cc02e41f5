/*
 * Lets scenarios drive the car through its on-screen controls and read its state back. A step
 * looks up a HUD node, pushes pointer events at its place on screen and runs frames so that the
 * interface can react. Pedals and the steering wheel stay held between steps until a later step
 * releases them, and the wheel finger's state is kept here for that purpose. The registered paths
 * read the current run, its car and the HUD wheel without pressing anything.
 */
#include "game/vehicle/car_automation.hpp"

#include <cmath>
#include <map>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_readout.hpp"
#include "game/vehicle/car_steering_wheel.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "physics/vehicle_controller.hpp"

using engine::Automation;
using engine::Json;
using engine::ScenarioContext;
using engine::StepOutcome;
using engine::Vec2;

namespace {
// Each control is held by a finger of its own, so gas, brake and wheel work at the same time.
constexpr int kGasFinger = 11, kBrakeFinger = 12, kWheelFinger = 13, kButtonFinger = 14;
// Largest turn of the wheel finger in one frame, so steering 90 degrees takes 15 frames.
constexpr float kDragStepDegrees = 6.0f;

// The wheel finger's angle around the wheel centre, degrees counter-clockwise from +x (screen).
struct WheelFinger {
  bool held = false;
  // 90 degrees is the top of the wheel, where a new grip starts.
  float angle = 90;
};
// Outlives a single step so that successive steer steps continue from the same grip.
WheelFinger g_wheel;

// Takes a position in canvas screen coordinates and converts it to the window coordinates that
// input events carry. Callers run a frame after each push, which keeps a press and its release in
// separate frames.
void Push(engine::PointerEvent::Action action, int id, Vec2 screen) {
  engine::Engine::Get().input().PushPointer({action, id, engine::ui::Canvas::ScreenToWindow(screen)});
}

// Finds a visible control, or returns null with the reason in error. Layout runs first because
// callers take screen positions from the result, and these would be stale if the interface had
// changed since the last layout.
engine::ui::RectTransform* Node(const std::string& path, std::string& error) {
  engine::ui::LayoutRebuilder::LayoutAll();
  engine::GameObject* o = engine::Engine::Get().Find(path, true);
  if (!o) {
    error = "no UI node \"" + path + "\" (is a driving scene open?)";
    return nullptr;
  }
  if (!o->activeInHierarchy()) {
    error = "\"" + path + "\" is hidden";
    return nullptr;
  }
  auto* rt = o->GetComponent<engine::ui::RectTransform>();
  if (!rt) error = "\"" + path + "\" is not a UI node";
  return rt;
}

// Presses and releases in the middle of the node, with a frame after each. The centre is read
// again for the release, so a button that moves when pressed is still released over itself.
StepOutcome Click(const std::string& path, ScenarioContext& ctx, const std::string& step) {
  std::string error;
  auto* rt = Node(path, error);
  if (!rt) return StepOutcome::Failure(step + ": " + error);
  Push(engine::PointerEvent::Action::Down, kButtonFinger, rt->ScreenCenter());
  ctx.Frame();
  Push(engine::PointerEvent::Action::Up, kButtonFinger, rt->ScreenCenter());
  ctx.Frame();
  return StepOutcome::Success();
}

// Sends only one half of a touch: true puts the finger down and leaves it there, and a later false
// with the same finger number lifts it. The node has to be visible for the release as well.
StepOutcome Pedal(const std::string& path, int finger, bool down, ScenarioContext& ctx, const std::string& step) {
  std::string error;
  auto* rt = Node(path, error);
  if (!rt) return StepOutcome::Failure(step + ": " + error);
  Push(down ? engine::PointerEvent::Action::Down : engine::PointerEvent::Action::Up, finger, rt->ScreenCenter());
  ctx.Frame();
  return StepOutcome::Success();
}

// An empty result means the argument is accepted; otherwise it is the message to show.
std::string NeedBool(const Json& a, const char* step) {
  return a.is_boolean() ? "" : std::string(step) + " takes true (press) or false (release)";
}

// Shared by the argument check and RunGear, so a letter that passes the check is also found by
// at().
const std::map<std::string, int>& GearPositions() {
  static const std::map<std::string, int> m{{"D", GearBox::PositionD}, {"N", GearBox::PositionN},
                                            {"R", GearBox::PositionR}, {"P", GearBox::PositionP}};
  return m;
}

// Taps the lever's track at the height of the wanted position, then waits for the gear to engage.
StepOutcome RunGear(const Json& a, ScenarioContext& ctx) {
  const int position = GearPositions().at(a.get<std::string>());
  std::string error;
  auto* lever = Node("Canvas/SafeArea/GearBox/Lever", error);
  if (!lever) return StepOutcome::Failure("gear: " + error);
  // Press on the lever's track where that position lies (0 at the bottom, 3 at the top).
  engine::GameObject* trackNode = lever->gameObject().Find("Handle Slide Area");
  auto* track = trackNode ? trackNode->GetComponent<engine::ui::RectTransform>() : lever;
  const auto c = track->ScreenCorners();  // bottom-left, top-left, top-right, bottom-right
  const Vec2 bottom = (c[0] + c[3]) * 0.5f, top = (c[1] + c[2]) * 0.5f;
  // Keeps 2% clear of both track ends: position 0 lies at 0.02 of the height, 1 at 0.34, 2 at 0.66
  // and 3 at 0.98.
  const Vec2 at = glm::mix(bottom, top, 0.02f + 0.96f * static_cast<float>(position) / 3.0f);
  Push(engine::PointerEvent::Action::Down, kButtonFinger, at);
  ctx.Frame();
  Push(engine::PointerEvent::Action::Up, kButtonFinger, at);
  ctx.Frame();
  // The lever engages after resting 0.12 s.
  const double until = engine::Engine::Get().time().GameSeconds() + GearBox::ChangeDelay;
  // Waits on game time rather than a frame count, so the delay is covered at any frame rate.
  ctx.RunUntil([until] { return engine::Engine::Get().time().GameSeconds() > until + 1e-9; }, 2.0);
  ctx.Frame();
  return StepOutcome::Success();
}

// Turns the wheel by an amount relative to where the finger is now and leaves the finger down.
// Steering 90 and then -30 moves the finger from 90 to 0 and back to 30, a net 60 degrees
// clockwise.
StepOutcome RunSteer(const Json& a, ScenarioContext& ctx) {
  std::string error;
  auto* wheel = Node("Canvas/SafeArea/SteeringWheel", error);
  if (!wheel) return StepOutcome::Failure("steer: " + error);
  const Vec2 centre = wheel->ScreenCenter();
  const auto c = wheel->ScreenCorners();
  // Corners 0 and 2 are opposite, so this is a share of the diagonal. On a square wheel 0.35 of
  // the diagonal is about 0.495 of the side, just inside the rim.
  const float radius = 0.35f * glm::length(c[2] - c[0]);
  auto at = [&](float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return centre + radius * Vec2(std::cos(r), std::sin(r));
  };
  // Only the first steer after a release presses down; later ones go on from the stored angle.
  if (!g_wheel.held) {
    g_wheel = {true, 90};
    Push(engine::PointerEvent::Action::Down, kWheelFinger, at(g_wheel.angle));
    ctx.Frame();
  }
  // Clockwise on screen is a falling angle; small steps so no move passes half a turn.
  float left = a.get<float>();
  // A turn of 20 goes as 6, 6, 6 and 2. The small tolerance stops rounding remainders from costing
  // another frame.
  while (std::fabs(left) > 1e-4f) {
    const float step = std::clamp(left, -kDragStepDegrees, kDragStepDegrees);
    left -= step;
    g_wheel.angle -= step;
    Push(engine::PointerEvent::Action::Move, kWheelFinger, at(g_wheel.angle));
    ctx.Frame();
  }
  return StepOutcome::Success();
}

// Does nothing when the wheel is not held, so it can be repeated. If the wheel has been hidden
// meanwhile, the finger is still lifted, at the screen origin, so that it does not stay down for
// the rest of the scenario.
StepOutcome RunReleaseWheel(const Json&, ScenarioContext& ctx) {
  if (!g_wheel.held) return StepOutcome::Success();
  g_wheel.held = false;
  std::string error;
  auto* wheel = Node("Canvas/SafeArea/SteeringWheel", error);
  const Vec2 centre = wheel ? wheel->ScreenCenter() : Vec2(0.0f);
  Push(engine::PointerEvent::Action::Up, kWheelFinger, centre);
  ctx.Frame();
  return StepOutcome::Success();
}

const char* GearName(CarEnum::CurrentGear g) {
  switch (g) {
    case CarEnum::CurrentGear::D: return "D";
    case CarEnum::CurrentGear::R: return "R";
    case CarEnum::CurrentGear::N: return "N";
    case CarEnum::CurrentGear::P: return "P";
  }
  return "?";
}

// Answers the part of a path after "car". No value comes back when there is no current car, the
// name is unknown or the component behind it is missing; the exception is "engine", which reads
// false without an engine component.
std::optional<Json> ReadCar(std::string_view rest) {
  Cars* car = GameRun::CurrentCar();
  if (!car) return std::nullopt;
  engine::GameObject& go = car->gameObject();
  auto* vc = car->Controller.Get();
  if (rest == "position") {
    const engine::Vec3 p = CarPosition(go);
    return Json::array({p.x, p.y, p.z});
  }
  if (rest == "yaw") return Json(CarYawDegrees(go));
  if (rest == "speed") return Json(CarSpeedKmh(go));
  if (rest == "gear") {
    GearBox* gear = GearBox::InstanceIfExists();
    return gear ? std::optional<Json>(Json(GearName(gear->CurrentGear))) : std::nullopt;
  }
  if (rest == "engine") {
    CarEngine* e = car->CEngine.Get();
    return Json(e && e->IsEngineStart());
  }
  if (rest == "throttle") return vc ? std::optional<Json>(Json(vc->Throttle)) : std::nullopt;
  if (rest == "brake") return vc ? std::optional<Json>(Json(vc->Brake)) : std::nullopt;
  if (rest == "steer") return vc ? std::optional<Json>(Json(vc->Steering)) : std::nullopt;
  if (rest == "max_steer_angle") return vc ? std::optional<Json>(Json(vc->MaxSteerAngle)) : std::nullopt;
  // Matches the whole group as well as one lamp: "lamps" returns the object, while "lamps.left" is
  // cut after the dot and looked up as "left".
  if (rest.rfind("lamps", 0) == 0) {
    VehicleVisualEffects* fx = car->CVisualEffects.Get();
    if (!fx) return std::nullopt;
    // A missing or null entry counts as off, so a short list reads as no hazard lights instead of
    // being indexed past its end.
    auto lamp = [&](std::size_t i) { return i < fx->WarningList.size() && fx->WarningList[i] && fx->WarningList[i]->IsOn(); };
    Json lamps = Json::object();
    lamps["brake"] = fx->IsBrakeLightOn();
    lamps["head"] = fx->IsHeadLightOn();
    lamps["left"] = fx->IsSignalLeftOn();
    lamps["right"] = fx->IsSignalRightOn();
    // Hazard needs all four of the first warning lamps lit; one side signalling is not enough.
    lamps["hazard"] = lamp(0) && lamp(1) && lamp(2) && lamp(3);
    if (rest == "lamps") return lamps;
    return Automation::SubPath(lamps, rest.substr(rest.find('.') + 1));
  }
  return std::nullopt;
}

// Skips the visibility check and layout pass of Node, since reading a value needs no screen
// position.
CarSteeringWheel* HudWheel() {
  engine::GameObject* o = engine::Engine::Get().Find("Canvas/SafeArea/SteeringWheel", true);
  return o ? o->GetComponent<CarSteeringWheel>() : nullptr;
}
}  // namespace

// Each step is registered with a check, which returns an empty string for good arguments, and a
// runner. The runners convert their argument without testing its type, so they depend on the check
// having passed.
void RegisterCarAutomation() {
  Automation::RegisterStep(
      "drive_test",
      [](const Json& a) -> std::string {
        if (!a.is_object()) return "drive_test takes an object, e.g. {\"car\": 3}";
        if (a.contains("car") && (!a["car"].is_number_integer() || a["car"].get<int>() < 0))
          return "drive_test \"car\" must be a car id (0 or more)";
        return "";
      },
      [](const Json& a, ScenarioContext& ctx) {
        // Set before the scene loads because the scene builds its car from this id; without "car"
        // it is 0.
        DriveTest::CarId = a.value("car", 0);
        // A grip left from an earlier scenario would make the first steer skip its press in the
        // new scene.
        g_wheel = {};
        engine::Engine::Get().LoadScene("DriveTestScene");
        const bool ready = ctx.RunUntil(
            [] {
              GameRun* gm = GameRun::Current();
              // Waits for both the car and the Play state, as a run can exist before either is
              // ready. A wait that ends without them is reported as a missing car.
              return gm && gm->car && gm->GameState == CarEnum::GameState::Play;
            },
            5);
        if (!ready) return StepOutcome::Failure("drive_test: no car " + std::to_string(DriveTest::CarId) + " in the catalogue");
        // Let the car settle on its springs before the scenario drives.
        for (int i = 0; i < 30; ++i) ctx.Frame();
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "gear",
      [](const Json& a) -> std::string {
        return a.is_string() && GearPositions().count(a.get<std::string>()) ? "" : "gear takes \"P\", \"R\", \"N\" or \"D\"";
      },
      RunGear);
  Automation::RegisterStep(
      "gas", [](const Json& a) { return NeedBool(a, "gas"); },
      [](const Json& a, ScenarioContext& ctx) { return Pedal("Canvas/SafeArea/Gas", kGasFinger, a.get<bool>(), ctx, "gas"); });
  Automation::RegisterStep(
      "brake", [](const Json& a) { return NeedBool(a, "brake"); },
      [](const Json& a, ScenarioContext& ctx) {
        return Pedal("Canvas/SafeArea/Brake", kBrakeFinger, a.get<bool>(), ctx, "brake");
      });
  Automation::RegisterStep(
      "steer",
      [](const Json& a) -> std::string {
        // The limit of 3600 is ten full turns, which takes 600 frames at 6 degrees each.
        return a.is_number() && std::isfinite(a.get<double>()) && std::fabs(a.get<double>()) <= 3600
                   ? ""
                   : "steer takes degrees of wheel rotation, positive clockwise (at most 3600 either way)";
      },
      RunSteer);
  Automation::RegisterStep(
      "release_wheel", [](const Json& a) -> std::string { return a.is_object() ? "" : "release_wheel takes {}"; },
      RunReleaseWheel);
  Automation::RegisterStep(
      "engine", [](const Json& a) -> std::string { return a.is_object() ? "" : "engine takes {}"; },
      [](const Json&, ScenarioContext& ctx) { return Click("Canvas/SafeArea/ButtonEngine", ctx, "engine"); });
  Automation::RegisterStep(
      "signal",
      [](const Json& a) -> std::string {
        static const std::map<std::string, int> names{{"left", 0}, {"right", 0}, {"hazard", 0}, {"head", 0}};
        return a.is_string() && names.count(a.get<std::string>()) ? "" : "signal takes \"left\", \"right\", \"hazard\" or \"head\"";
      },
      [](const Json& a, ScenarioContext& ctx) {
        // Needs an entry for every name the check accepts, because at() throws on a missing key.
        static const std::map<std::string, std::string> nodes{{"left", "SignalLeft"},
                                                              {"right", "SignalRight"},
                                                              {"hazard", "Hazard"},
                                                              {"head", "HeadLight"}};
        return Click("Canvas/SafeArea/LightButtons/" + nodes.at(a.get<std::string>()), ctx, "signal");
      });

  Automation::RegisterPath("car", [](std::string_view rest) { return ReadCar(rest); });
  Automation::RegisterPath("wheel", [](std::string_view rest) -> std::optional<Json> {
    CarSteeringWheel* w = HudWheel();
    // The axis is static, so it can be read with no wheel in the scene, unlike the rotation below.
    if (rest == "axis") return Json(CarSteeringWheel::axis);
    if (rest == "rotation" && w) return Json(w->rotation);
    return std::nullopt;
  });
  Automation::RegisterPath("GameManager", [](std::string_view rest) -> std::optional<Json> {
    GameRun* gm = GameRun::Current();
    // Without a current run none of these paths has a value.
    if (!gm) return std::nullopt;
    if (rest == "GameState") return Json(CarEnum::Name(gm->GameState));
    if (rest == "NumberRevive") return Json(gm->NumberRevive);
    if (rest == "IsAddedOutOfTime") return Json(gm->IsAddedOutOfTime);
    return std::nullopt;
  });
}
