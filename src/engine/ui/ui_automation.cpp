/*
 * Lets a scripted scenario press and drag the UI and read its state back. RegisterUiAutomation
 * hands the automation registry a validator and a runner for each step, plus the readers for the
 * state paths. A runner lays out the UI, works out a screen point, then pushes pointer input and
 * runs frames so that the event system reacts as it would to a player. Runners read their argument
 * without checking it again, so its validator must have accepted it first. Readers return nullopt
 * when they have no answer.
 */
#include "engine/ui/ui_automation.hpp"

#include <cmath>
#include <sstream>

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace engine::ui {
namespace {
// The click step presses with a pointer of its own so that it never disturbs a finger a
// "pointer" step holds down (a pedal held while a button is clicked).
constexpr int kClickPointer = 99;
constexpr int kDefaultPointer = 1;
// Each step of a drag runs one frame, so this also bounds how many frames one "steps" value can
// ask for.
constexpr int kMaxDragSteps = 600;

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Point(Vec2 p) {
  std::ostringstream out;
  out << "(" << std::lround(p.x) << ", " << std::lround(p.y) << ")";
  return out.str();
}

// Screen units per canvas unit, 1 for a node under no canvas. At a scale of 2 an offset of 10
// canvas units moves the point by 20 on the screen.
float CanvasScale(RectTransform& rt) {
  Canvas* c = rt.RootCanvas();
  return c ? c->ScaleFactor() : 1.0f;
}

// Finds an active UI node by path; on failure says why.
RectTransform* Locate(const std::string& path, std::string& error) {
  GameObject* node = Engine::Get().Find(path, true);
  if (!node) {
    error = "no UI node " + Quote(path);
    return nullptr;
  }
  if (!node->activeInHierarchy()) {
    GameObject* hidden = node;
    // The walk goes on to the root and keeps the last inactive node it meets, the outermost one.
    // With both Popup and its Button switched off, the message names Popup, since showing Button
    // alone would not help.
    for (GameObject* o = node; o; o = o->Parent())
      if (!o->activeSelf()) hidden = o;
    error = Quote(path) + " is inactive (" + Quote(hidden->Path()) + " is hidden)";
    return nullptr;
  }
  auto* rt = node->GetComponent<RectTransform>();
  if (!rt) error = Quote(path) + " is not a UI node (it has no RectTransform)";
  return rt;
}

bool IsWithin(GameObject* o, GameObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// Checks that a press at `screen` would land on `target` (or inside it) and that it would react.
std::string CheckReachable(RectTransform& target, Vec2 screen) {
  EventSystem* es = EventSystem::Current();
  const Vec2 window = Engine::Get().input().ScreenSize;
  const Vec2 canvasPoint = screen / CanvasScale(target);
  if (screen.x < 0 || screen.y < 0 || screen.x > window.x || screen.y > window.y)
    return "the point " + Point(canvasPoint) + " is outside the window";
  GameObject* hit = es->Raycast(screen);
  if (!hit) return "nothing that takes pointers is at " + Point(canvasPoint);
  // A hit on a descendant counts as a hit on the target, such as the label inside a toggle's row.
  if (!IsWithin(hit, &target.gameObject())) return Quote(hit->Path()) + " is on top at " + Point(canvasPoint);
  // Takes the selectable nearest the hit, and objects just when it is the target itself or one of
  // its ancestors; one nested deeper in the target is left alone.
  if (auto* sel = hit->GetComponentInParent<Selectable>(); sel && IsWithin(&target.gameObject(), &sel->gameObject()))
    if (!sel->IsInteractable()) return Quote(sel->gameObject().Path()) + " is not interactable";
  return {};
}

void Push(PointerEvent::Action action, int id, Vec2 screen) {
  Engine::Get().input().PushPointer({action, id, Canvas::ScreenToWindow(screen)});
}

std::string ValidateClick(const Json& arg) {
  if (!arg.is_string() || arg.get<std::string>().empty()) return "click takes the path of a UI node, such as \"Canvas/Popup/Button\"";
  return {};
}

StepOutcome RunClick(const Json& arg, ScenarioContext& ctx) {
  const std::string path = arg.get<std::string>();
  if (!EventSystem::Current()) return StepOutcome::Failure("click " + Quote(path) + ": no UI event system is running");
  // Positions are measured below, so pending layout has to be done first or the press would aim at
  // an old place.
  LayoutRebuilder::LayoutAll();
  std::string error;
  RectTransform* rt = Locate(path, error);
  if (!rt) return StepOutcome::Failure("click: " + error);
  const Vec2 centre = rt->ScreenCenter();
  if (std::string why = CheckReachable(*rt, centre); !why.empty())
    return StepOutcome::Failure("click " + Quote(path) + ": " + why);
  // Down and up go in separate frames, so that widgets see the press before the release. Both use
  // the centre measured beforehand, even if the node moves in between.
  Push(PointerEvent::Action::Down, kClickPointer, centre);
  ctx.Frame();
  Push(PointerEvent::Action::Up, kClickPointer, centre);
  ctx.Frame();
  return StepOutcome::Success();
}

std::string ValidatePointer(const Json& arg) {
  if (!arg.is_object()) return "pointer takes an object: {\"action\": \"down|drag|up\", \"target\": path, \"x\": 0, \"y\": 0, \"id\": 1}";
  const auto action = arg.find("action");
  if (action == arg.end() || !action->is_string()) return "pointer needs \"action\": \"down\", \"drag\" or \"up\"";
  const std::string a = action->get<std::string>();
  if (a != "down" && a != "drag" && a != "up") return "pointer action " + Quote(a) + " is not one of down, drag, up";
  // A field with an unknown name is refused, so a misspelt "stpes" is reported instead of silently
  // falling back to the default.
  for (auto& [key, value] : arg.items()) {
    if (key == "action") continue;
    if (key == "target") {
      if (!value.is_string() || value.get<std::string>().empty()) return "pointer \"target\" must be a UI node path";
    } else if (key == "x" || key == "y") {
      if (!value.is_number() || !std::isfinite(value.get<double>())) return "pointer \"" + key + "\" must be a number (canvas units)";
    } else if (key == "id") {
      if (!value.is_number_integer() || value.get<long long>() < 0 || value.get<long long>() > 1000)
        return "pointer \"id\" must be a whole number from 0 to 1000";
    } else if (key == "steps") {
      if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > kMaxDragSteps)
        return "pointer \"steps\" must be a whole number from 1 to " + std::to_string(kMaxDragSteps);
    } else {
      return "pointer does not know the field " + Quote(key);
    }
  }
  // RunPointer dereferences the target for a down; drag and up can start from where the pointer
  // already is.
  if (a == "down" && !arg.contains("target")) return "pointer down needs a \"target\"";
  return {};
}

StepOutcome RunPointer(const Json& arg, ScenarioContext& ctx) {
  EventSystem* es = EventSystem::Current();
  if (!es) return StepOutcome::Failure("pointer: no UI event system is running");
  LayoutRebuilder::LayoutAll();
  const std::string action = arg["action"].get<std::string>();
  const int id = arg.value("id", kDefaultPointer);
  const Vec2 offset(arg.value("x", 0.0), arg.value("y", 0.0));
  const PointerEventData* known = es->Pointer(id);

  Vec2 screen;
  RectTransform* target = nullptr;
  float scale = 1.0f;
  if (arg.contains("target")) {
    std::string error;
    target = Locate(arg["target"].get<std::string>(), error);
    if (!target) return StepOutcome::Failure("pointer " + action + ": " + error);
    scale = CanvasScale(*target);
    screen = target->ScreenCenter() + offset * scale;
  } else if (known) {
    const auto roots = Canvas::RootCanvases();
    // With no target there is no canvas to ask, so the last root canvas gives the scale. A pointer
    // at (100, 50) with x 20 and scale 2 goes to (140, 50).
    scale = roots.empty() ? 1.0f : roots.back()->ScaleFactor();
    screen = known->position + offset * scale;
  } else {
    return StepOutcome::Failure("pointer " + action + ": pointer " + std::to_string(id) + " has no position yet; give a \"target\"");
  }

  if (action == "down") {
    if (std::string why = CheckReachable(*target, screen); !why.empty())
      return StepOutcome::Failure("pointer down on " + Quote(arg["target"].get<std::string>()) + ": " + why);
    Push(PointerEvent::Action::Down, id, screen);
    ctx.Frame();
  } else if (action == "drag") {
    // Copied before any frame runs, because the event system's record may change as the pointer
    // moves. An unknown pointer starts at the destination, so its moves all land there.
    const Vec2 from = known ? known->position : screen;
    const int steps = arg.value("steps", 1);
    for (int i = 1; i <= steps; ++i) {
      // Evenly spaced points, the last one on the destination: from x 100 to 200 in 4 steps gives
      // 125, 150, 175 and 200.
      Push(PointerEvent::Action::Move, id, glm::mix(from, screen, static_cast<float>(i) / static_cast<float>(steps)));
      ctx.Frame();
    }
  } else {
    Push(PointerEvent::Action::Up, id, screen);
    ctx.Frame();
  }
  return StepOutcome::Success();
}

std::optional<Json> ReadText(GameObject& node) {
  // The input field is asked first, because its child texts can include the placeholder, which the
  // searches below could return instead of what was typed.
  if (auto* field = node.GetComponent<InputField>()) return Json(field->text());
  if (auto* text = node.GetComponent<Text>()) return Json(text->text);
  if (auto* text = node.GetComponentInChildren<Text>(false)) return Json(text->text);
  if (auto* text = node.GetComponentInChildren<Text>(true)) return Json(text->text);
  return std::nullopt;
}

std::optional<Json> ReadValue(GameObject& node) {
  if (auto* s = node.GetComponent<Slider>()) return Json(s->value());
  if (auto* d = node.GetComponent<Dropdown>()) return Json(d->value());
  if (auto* t = node.GetComponent<Toggle>()) return Json(t->isOn());
  if (auto* sr = node.GetComponent<ScrollRect>()) {
    const Vec2 n = sr->normalizedPosition();
    return Json::array({n.x, n.y});
  }
  return std::nullopt;
}

std::optional<Json> ReadUiPath(std::string_view rest) {
  // Splits at the last dot, so node names may hold dots: "Canvas/v1.2/Label.text" reads "text" of
  // "Canvas/v1.2/Label".
  const auto dot = rest.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  const std::string path(rest.substr(0, dot));
  const std::string_view property = rest.substr(dot + 1);
  GameObject* node = Engine::Get().Find(path, true);
  // Answered before the null check: a node that does not exist reads as false, not as unanswered.
  if (property == "active") return Json(node && node->activeInHierarchy());
  if (!node) return std::nullopt;
  if (property == "text") return ReadText(*node);
  if (property == "value") return ReadValue(*node);
  if (property == "sprite") {
    auto* image = node->GetComponent<Image>();
    return image ? std::optional<Json>(Json(image->sprite)) : std::nullopt;
  }
  if (property == "interactable") {
    auto* sel = node->GetComponent<Selectable>();
    return sel ? std::optional<Json>(Json(sel->IsInteractable())) : std::nullopt;
  }
  if (property == "rect") {
    auto* rt = node->GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    LayoutRebuilder::LayoutAll();
    const Rect r = rt->CanvasRect();
    // Keeps two decimals, so 12.3456 reads as about 12.35 and small float noise stays out of
    // comparisons.
    auto round = [](float v) { return std::round(v * 100.0f) / 100.0f; };
    return Json::array({round(r.x), round(r.y), round(r.width), round(r.height)});
  }
  return std::nullopt;
}
}  // namespace

void RegisterUiAutomation() {
  Automation::RegisterStep("click", ValidateClick, RunClick);
  Automation::RegisterStep("pointer", ValidatePointer, RunPointer);
  Automation::RegisterPath("ui", ReadUiPath);
  // The widget gamepad and keyboard navigation has focused: its node's path, null when none
  // (also while driving, when the pad belongs to the car).
  Automation::RegisterPath("ui.focus", [](std::string_view rest) -> std::optional<Json> {
    if (!rest.empty()) return std::nullopt;
    EventSystem* es = EventSystem::Current();
    // Without an event system the answer is null too, the same as nothing focused.
    GameObject* focused = es ? es->navigator().Focused() : nullptr;
    return focused ? Json(focused->Path()) : Json(nullptr);
  });
}

}  // namespace engine::ui
