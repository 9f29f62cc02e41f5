/*
 * Lets automation scenarios work the camera and mirror controls and read their state. The steps
 * press HUD nodes by path through the general click step, so the names here must match the nodes
 * that BuildCameraHud creates. The two readers look up the current scene objects on each query and
 * give no value when these are absent or the path is unknown. RegisterCameraAutomation ties both
 * sides to their step and path names.
 */
#include "game/vehicle/camera_automation.hpp"

#include <set>
#include <string>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "game/data/mirror_models.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/adjust_mirror_ui.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/mirror.hpp"
#include "game/vehicle/zoom_ui.hpp"

using engine::Automation;
using engine::Json;
using engine::ScenarioContext;
using engine::StepOutcome;

namespace {
constexpr const char* kHud = "Canvas/SafeArea/";

ControllerCamera* SceneCamera() {
  GameRun* gm = GameRun::Current();
  return gm ? gm->C_Camera.Get() : nullptr;
}

// Presses a HUD node through the UI's own click step, so hidden or covered controls fail as they would for a player.
StepOutcome ClickHud(const std::string& node, const std::string& step, ScenarioContext& ctx) {
  // The node is relative to kHud: "Zoom/ButtonZoom" becomes "Canvas/SafeArea/Zoom/ButtonZoom". On
  // failure the calling step's name is put in front, so the report names "zoom" and not just the
  // inner click.
  StepOutcome o = Automation::RunStep("click", Json(kHud + node), ctx);
  if (!o.Ok) o.Error = step + ": " + o.Error;
  return o;
}

const char* TypeName(CarEnum::CarCameraType t) {
  switch (t) {
    case CarEnum::CarCameraType::Smooth: return "Smooth";
    case CarEnum::CarCameraType::Orbit: return "Orbit";
    case CarEnum::CarCameraType::AttackTo: return "AttackTo";
  }
  return "?";
}

// Receives the part of the path after "camera", for example "fov". No value means either no camera
// in the scene or an unknown name.
std::optional<Json> ReadCamera(std::string_view rest) {
  ControllerCamera* c = SceneCamera();
  if (!c) return std::nullopt;
  if (rest == "index") return Json(c->CurrentView());
  if (rest == "next") return Json(c->Index());
  if (rest == "type") return Json(TypeName(c->CameraType));
  if (rest == "fov") return Json(c->FieldOfView());
  if (rest == "zoomed") {
    ZoomUI* z = ZoomUI::InstanceIfExists();
    // Without a zoom control this reads as false and not as a missing value, so a scenario can
    // still compare it.
    return Json(z && z->IsZoomed());
  }
  return std::nullopt;
}

bool Active(const engine::Handle<engine::GameObject>& h) {
  engine::GameObject* o = h.Get();
  return o && o->activeInHierarchy();
}

// All mirror paths, "aim" and "panel" included, need the scene's Mirror component; without it none
// has a value.
std::optional<Json> ReadMirror(std::string_view rest) {
  GameRun* gm = GameRun::Current();
  Mirror* m = gm ? gm->C_Mirror.Get() : nullptr;
  if (!m) return std::nullopt;
  // Matches the whole object and its members: "shown" returns all three flags, while "shown.left"
  // passes "left" to SubPath and returns one.
  if (rest.rfind("shown", 0) == 0) {
    Json shown = Json::object();
    shown["back"] = Active(m->MirrorBack);
    shown["left"] = Active(m->MirrorLeft);
    shown["right"] = Active(m->MirrorRight);
    if (rest == "shown") return shown;
    return Automation::SubPath(shown, rest.substr(rest.find('.') + 1));
  }
  if (rest == "panel") {
    AdjustMirrorUI* a = AdjustMirrorUI::InstanceIfExists();
    return Json(a && a->IsPanelShown());
  }
  if (rest.rfind("aim", 0) == 0) {
    Cars* car = GameRun::CurrentCar();
    const MirrorData* d = car ? MirrorModels::GetMirrorByCarId(car->Id) : nullptr;
    // ActiveCoord picks the aim to report. A car without a record, or a record that yields no aim,
    // gives no value.
    const MirrorCoordinate* c = d ? MirrorModels::ActiveCoord(*d) : nullptr;
    if (!c) return std::nullopt;
    const Json aim{{"XL", c->XL}, {"YL", c->YL}, {"ZL", c->ZL}, {"XR", c->XR}, {"YR", c->YR}, {"ZR", c->ZR}};
    if (rest == "aim") return aim;
    return Automation::SubPath(aim, rest.substr(rest.find('.') + 1));
  }
  return std::nullopt;
}

// The button names accepted by "mirror_adjust". They are also node names under the AdjustMirror
// panel, so a renamed arrow must be renamed here too.
const std::set<std::string>& AdjustButtons() {
  static const std::set<std::string> names{"ML_Left", "ML_Right", "ML_Up", "ML_Down", "MR_Left",
                                           "MR_Right", "MR_Up", "MR_Down", "Reset"};
  return names;
}
}  // namespace

void RegisterCameraAutomation() {
  Automation::RegisterStep(
      "camera", [](const Json& a) -> std::string { return a.is_object() ? "" : "camera takes {}"; },
      [](const Json&, ScenarioContext& ctx) { return ClickHud("ButtonCamera", "camera", ctx); });
  Automation::RegisterStep(
      "zoom",
      [](const Json& a) -> std::string { return a.is_boolean() ? "" : "zoom takes true (zoom out to the top view) or false (back)"; },
      [](const Json& a, ScenarioContext& ctx) {
        ZoomUI* z = ZoomUI::InstanceIfExists();
        // Tested before the wanted state is compared, so the step fails while the control is
        // hidden even if the zoom already is as asked.
        if (!z || !z->IsIconShown()) return StepOutcome::Failure("zoom: the zoom control is hidden (only the chase views have it)");
        const bool in = a.get<bool>();
        // The step sets a state and does not toggle: asking for true twice clicks once, and the
        // second request succeeds without a click. It also avoids pressing the button that is
        // hidden in that state.
        if (z->IsZoomed() == in) return StepOutcome::Success();
        return ClickHud(in ? "Zoom/ButtonZoom" : "Zoom/ButtonReset", "zoom", ctx);
      });
  Automation::RegisterStep(
      "mirror_adjust",
      [](const Json& a) -> std::string {
        // The type test must come first, since get<std::string>() throws on other JSON types.
        return a.is_string() && (a.get<std::string>() == "panel" || AdjustButtons().count(a.get<std::string>()))
                   ? ""
                   : "mirror_adjust takes \"panel\", \"ML_Left\", \"ML_Right\", \"ML_Up\", \"ML_Down\", the same with MR_, or \"Reset\"";
      },
      [](const Json& a, ScenarioContext& ctx) {
        const std::string b = a.get<std::string>();
        // "panel" presses the button that opens or closes the panel; "ML_Up" becomes
        // "AdjustMirror/ML_Up", which can be clicked only while the panel is open.
        return ClickHud(b == "panel" ? "ButtonAdjustMirror" : "AdjustMirror/" + b, "mirror_adjust", ctx);
      });
  Automation::RegisterPath("camera", ReadCamera);
  Automation::RegisterPath("mirror", ReadMirror);
}
