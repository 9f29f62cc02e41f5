#include "engine/ui/ui_navigator.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/engine.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"

namespace engine::ui {
namespace {
using Direction = UiNavigator::Direction;

constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};
constexpr const char* kPadKeys[] = {"PadUp", "PadDown", "PadLeft", "PadRight"};
constexpr const char* kArrowKeys[] = {"Up", "Down", "Left", "Right"};
// Below this opacity a widget or a cover counts as not shown.
constexpr float kVisibleAlpha = 0.01f;
// How many earlier focus places are kept for returning to a screen.
constexpr std::size_t kHistory = 16;

int Index(Direction d) { return static_cast<int>(d); }

Vec2 Unit(Direction d) {
  switch (d) {
    case Direction::Up: return {0, 1};
    case Direction::Down: return {0, -1};
    case Direction::Left: return {-1, 0};
    case Direction::Right: break;
  }
  return {1, 0};
}

Rect ScreenBounds(const DrawItem& item) {
  const Rect& r = item.rect;
  const Vec2 local[4] = {r.min(), {r.x, r.y + r.height}, r.max(), {r.x + r.width, r.y}};
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = Vec2(item.toScreen * Vec4(local[i], 0.0f, 1.0f));
  return Rect::Bounding(std::begin(screen), std::end(screen));
}

bool ContainsRect(const Rect& outer, const Rect& inner, float slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.max().x <= outer.max().x + slack &&
         inner.max().y <= outer.max().y + slack;
}

// A visible graphic over the whole window that stops pointers: a popup's dimmer, a full-screen panel.
// A transparent catcher (a drag surface) is no screen of its own and does not count.
bool Covers(const DrawItem& item, Vec2 screenSize) {
  if (!item.graphic->raycastTarget || !item.blocksRaycasts || item.graphic->DrawColor().a <= kVisibleAlpha) return false;
  const Rect window{0, 0, screenSize.x, screenSize.y};
  if (item.clipped && !ContainsRect(item.clip, window, 1.0f)) return false;
  return ContainsRect(ScreenBounds(item), window, 1.0f);
}

bool IsWithin(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->Parent())
    if (o == ancestor) return true;
  return false;
}

// The scroll view whose content holds the node, nullptr when none does.
ScrollRect* ScrollOf(GameObject* node) {
  for (GameObject* o = node->Parent(); o; o = o->Parent())
    if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->IsActiveAndEnabled())
      if (RectTransform* content = sr->content.Get(); content && IsWithin(node, &content->gameObject())) return sr;
  return nullptr;
}

Rect BoundsOf(RectTransform& rt) {
  const auto corners = rt.ScreenCorners();
  return Rect::Bounding(corners.begin(), corners.end());
}

// The distance between two intervals (0 when they overlap).
float Gap(float aMin, float aMax, float bMin, float bMax) { return std::max({0.0f, bMin - aMax, aMin - bMax}); }

// How far `to` lies from `from` going in `d`: the gap between their facing edges, plus the sideways
// offset, counted double, so that a widget straight ahead beats a nearer one off to the side.
// Negative when `to` is not ahead at all.
float Score(const Rect& from, const Rect& to, Direction d) {
  const Vec2 u = Unit(d);
  const Vec2 v = to.center() - from.center();
  if (glm::dot(v, u) <= 1.0f) return -1.0f;
  const bool horizontal = u.x != 0;
  const int along = horizontal ? 0 : 1, across = 1 - along;
  const float gapAlong = Gap(from.min()[along], from.max()[along], to.min()[along], to.max()[along]);
  const float gapAcross = Gap(from.min()[across], from.max()[across], to.min()[across], to.max()[across]);
  return gapAlong + 2.0f * gapAcross + 0.25f * std::fabs(v[across]);
}

bool IsEditingText(GameObject* selected) {
  if (!selected) return false;
  for (auto& c : selected->Components())
    if (CastComponent<IUpdateSelectedHandler>(c.get()) && c->IsActiveAndEnabled()) return true;
  return false;
}
}  // namespace

UiNavigator::Fresh::Fresh(UiNavigator& n) : _n(n) {
  if (_n._depth++ == 0) _n.Invalidate();
}

const UiNavigator::Screen& UiNavigator::Current() {
  if (_screenValid) return _screen;
  LayoutRebuilder::LayoutAll();
  Read(DrawList::Collect());
  return _screen;
}

void UiNavigator::Read(const std::vector<DrawItem>& items) {
  _screenValid = true;
  const Vec2 size = Engine::Get().input().ScreenSize;
  std::size_t first = 0;
  _screen = Screen{};
  for (std::size_t i = items.size(); i-- > 0;)
    if (Covers(items[i], size)) {
      first = i;
      _screen.cover = items[i].graphic->gameObject().GetHandle();
      break;
    }
  // Looked up once per node: many graphics share a widget, and many widgets a scroll view.
  std::unordered_map<GameObject*, Selectable*> widgetOf;
  auto widgetAt = [&](GameObject* node) {
    std::vector<GameObject*> walked;
    Selectable* found = nullptr;
    for (GameObject* o = node; o; o = o->Parent()) {
      if (auto it = widgetOf.find(o); it != widgetOf.end()) {
        found = it->second;
        break;
      }
      walked.push_back(o);
      if ((found = o->GetComponent<Selectable>())) break;
    }
    for (GameObject* o : walked) widgetOf[o] = found;
    return found;
  };
  // Whether the CanvasGroups from a node up let its widgets react (CanvasGroup::EffectOn, shared by siblings).
  std::unordered_map<GameObject*, bool> groupsAllow;
  auto allowed = [&](GameObject* node) {
    std::vector<GameObject*> walked;
    bool ok = true;
    for (GameObject* o = node; o; o = o->Parent()) {
      if (auto it = groupsAllow.find(o); it != groupsAllow.end()) {
        ok = it->second;
        break;
      }
      walked.push_back(o);
      bool stop = false;
      for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        ok = ok && g->interactable;
        stop = stop || g->ignoreParentGroups;
      }
      if (!ok || stop) break;
    }
    // Every node walked lies at or below where the walk stopped, so they all share its answer.
    for (GameObject* o : walked) groupsAllow.try_emplace(o, ok);
    return ok;
  };
  std::unordered_map<GameObject*, bool> scrollsAt;  // by parent: whether a scroll view's content holds its children
  std::unordered_set<Selectable*> seen;
  for (std::size_t i = first; i < items.size(); ++i) {
    const DrawItem& item = items[i];
    if (!item.graphic->raycastTarget || !item.blocksRaycasts || item.groupAlpha <= kVisibleAlpha) continue;
    // What a pointer pressing this graphic would operate.
    GameObject* drawn = &item.graphic->gameObject();
    Selectable* widget = widgetAt(drawn);
    if (!widget || !seen.insert(widget).second) continue;
    if (!widget->navigation.enabled || !widget->interactable || !widget->IsActiveAndEnabled()) continue;
    if (!allowed(&widget->gameObject())) continue;
    GameObject* node = &widget->gameObject();
    const Rect bounds = drawn == node ? ScreenBounds(item) : BoundsOf(RequireRect(*node));
    if (bounds.width <= 0 || bounds.height <= 0) continue;
    // Masked out of sight: reachable only where scrolling brings it back.
    if (item.clipped && !item.clip.Contains(bounds.center())) {
      auto [it, fresh] = scrollsAt.try_emplace(node->Parent(), false);
      if (fresh) it->second = ScrollOf(node) != nullptr;
      if (!it->second) continue;
    }
    _screen.widgets.push_back({widget, node, bounds, item.clipped, item.clip});
  }
}

const UiNavigator::Candidate* UiNavigator::Find(const Screen& s, GameObject* node) const {
  if (!node) return nullptr;
  for (const Candidate& c : s.widgets)
    if (c.node == node) return &c;
  return nullptr;
}

void UiNavigator::FocusOn(const Candidate& c, bool automatic) {
  const bool moved = _focus.Get() != c.node;
  _focus = c.node->GetHandle();
  _focusCover = _screen.cover;
  _automatic = automatic;
  if (!moved) return;
  // A widget scrolled out of its list is brought to the middle of it.
  if (ScrollRect* sr = ScrollOf(c.node)) {
    RectTransform& view = sr->viewport.Get() ? *sr->viewport.Get() : RequireRect(sr->gameObject());
    if (!ContainsRect(BoundsOf(view), c.bounds, 0.5f)) {
      sr->CenterOn(RequireRect(*c.node));
      Invalidate();
    }
  }
}

void UiNavigator::Remember() {
  GameObject* node = _focus.Get();
  if (!node) return;
  std::erase_if(_history, [node](const Visit& v) { return v.node.Get() == node; });
  _history.push_back({_focus, _focusCover, _automatic});
  if (_history.size() > kHistory) _history.erase(_history.begin());
}

void UiNavigator::Refresh() {
  const Screen& s = Current();
  GameObject* cover = s.cover.Get();
  if (GameObject* pressed = _pointerPressed.Get()) {
    _pointerPressed.Reset();
    if (const Candidate* c = Find(s, pressed)) {
      if (_focus.Get() != pressed) Remember();
      FocusOn(*c, false);
    }
  }
  const Candidate* current = Find(s, _focus.Get());
  if (current && _focusCover.Get() == cover) {
    // The navigator's own pick gives way to the screen's default once that shows (a delayed button).
    if (_automatic)
      for (const Candidate& c : s.widgets)
        if (c.widget->navigation.isDefault) {
          if (c.node != current->node) FocusOn(c, true);
          break;
        }
    return;
  }
  // The screen changed, or the focused widget went: back to where this screen had focus last.
  Remember();
  _focus.Reset();
  _focusCover = s.cover;
  for (std::size_t i = _history.size(); i-- > 0;) {
    const Visit v = _history[i];
    if (v.cover.Get() != cover) continue;
    if (const Candidate* c = Find(s, v.node.Get())) {
      _history.erase(_history.begin() + static_cast<std::ptrdiff_t>(i));
      FocusOn(*c, v.automatic);
      return;
    }
  }
  const Candidate* pick = nullptr;
  for (const Candidate& c : s.widgets)
    if (c.widget->navigation.isDefault) {
      pick = &c;
      break;
    }
  for (const Candidate& c : s.widgets)
    if (!pick && !c.widget->navigation.isCancel) pick = &c;
  if (!pick && !s.widgets.empty()) pick = &s.widgets.front();
  if (pick) FocusOn(*pick, true);
}

bool UiNavigator::Engaged() {
  Fresh fresh(*this);
  if (!GameplayOwnsInput || !GameplayOwnsInput()) return true;
  return Current().cover.Get() != nullptr;
}

GameObject* UiNavigator::Focused() {
  Fresh fresh(*this);
  if (!Engaged()) return nullptr;
  Refresh();
  return Find(Current(), _focus.Get()) ? _focus.Get() : nullptr;
}

bool UiNavigator::StepSlider(Direction d) {
  auto* slider = dynamic_cast<Slider*>(Find(Current(), _focus.Get())->widget);
  if (!slider) return false;
  using SD = Slider::Direction;
  const bool horizontal = slider->direction == SD::LeftToRight || slider->direction == SD::RightToLeft;
  if (horizontal != (d == Direction::Left || d == Direction::Right)) return false;
  const bool forward = d == Direction::Right || d == Direction::Up;
  const bool reversed = slider->direction == SD::RightToLeft || slider->direction == SD::TopToBottom;
  const float step = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10.0f;
  const float before = slider->value();
  slider->SetValue(before + (forward != reversed ? step : -step));
  // At its end the slider lets focus go on.
  return slider->value() != before;
}

bool UiNavigator::Move(Direction d) {
  Fresh fresh(*this);
  Refresh();
  const Screen& s = Current();
  const Candidate* from = Find(s, _focus.Get());
  if (!from) return false;
  if (StepSlider(d)) return true;
  const Candidate* best = nullptr;
  float bestScore = 0;
  for (const Candidate& c : s.widgets) {
    if (&c == from) continue;
    const float score = Score(from->bounds, c.bounds, d);
    if (score >= 0 && (!best || score < bestScore)) best = &c, bestScore = score;
  }
  if (!best) return false;
  Remember();
  FocusOn(*best, false);
  return true;
}

void UiNavigator::SetFocus(Selectable* widget) {
  Fresh fresh(*this);
  if (!widget) return;
  _pointerPressed = widget->gameObject().GetHandle();
  Refresh();
}

void UiNavigator::Submit(bool down) {
  Fresh fresh(*this);
  if (!down) {
    if (!_pressing) return;
    _pressing = false;
    _events.ReleaseAt(PointerId, _pressed.Get());
    _pressed.Reset();
    Invalidate();
    return;
  }
  Refresh();
  const Candidate* c = Find(Current(), _focus.Get());
  // A slider is set with the directions; a press would jump it to the middle.
  if (!c || dynamic_cast<Slider*>(c->widget)) return;
  if (_pressing) _events.ReleaseAt(PointerId, nullptr);
  _pressing = true;
  _pressed = c->node->GetHandle();
  _events.PressAt(PointerId, c->node);
  Invalidate();
}

bool UiNavigator::Cancel() {
  Fresh fresh(*this);
  Refresh();
  const Screen& s = Current();
  for (auto it = s.widgets.rbegin(); it != s.widgets.rend(); ++it) {
    if (!it->widget->navigation.isCancel) continue;
    GameObject* node = it->node;
    if (_pressing) _events.ReleaseAt(PointerId, nullptr);
    _pressing = false;
    _events.PressAt(PointerId, node);
    _events.ReleaseAt(PointerId, node);
    Invalidate();
    return true;
  }
  _cancelUnclaimed = true;
  return false;
}

void UiNavigator::PointerUsed(GameObject* pressed) {
  _highlight = false;
  if (Selectable* widget = pressed ? pressed->GetComponentInParent<Selectable>() : nullptr)
    _pointerPressed = widget->gameObject().GetHandle();
}

std::optional<UiNavigator::Ring> UiNavigator::HighlightRing(const std::vector<DrawItem>& drawn) {
  if (!_highlight) return std::nullopt;
  Fresh fresh(*this);
  Read(drawn);
  GameObject* node = Focused();
  const Candidate* c = Find(Current(), node);
  if (!c) return std::nullopt;
  return Ring{RequireRect(*node).ScreenCorners(), c->clipped, c->clip};
}

void UiNavigator::Process() {
  Fresh fresh(*this);
  _cancelUnclaimed = false;
  Input& input = Engine::Get().input();
  // Arrow keys and Return edit the text of a focused input field instead.
  const bool keys = !IsEditingText(_events.currentSelectedGameObject());
  auto key = [&](const char* pad, const char* board, bool (Input::*test)(const std::string&) const) {
    return (input.*test)(pad) || (keys && board && (input.*test)(board));
  };

  // The stick counts as a fifth D-pad: a push past stickPress, held until it falls below stickRelease.
  const float x = input.GetAxis("PadLeftX"), y = -input.GetAxis("PadLeftY");
  std::optional<Direction> stick;
  const float held = _stick ? (Unit(*_stick).x != 0 ? std::fabs(x) : std::fabs(y)) : 0.0f;
  if (_stick && held >= stickRelease && glm::dot(Vec2(x, y), Unit(*_stick)) > 0)
    stick = _stick;
  else if (std::max(std::fabs(x), std::fabs(y)) >= stickPress)
    stick = std::fabs(x) >= std::fabs(y) ? (x > 0 ? Direction::Right : Direction::Left)
                                         : (y > 0 ? Direction::Up : Direction::Down);
  const bool stickPushed = stick && stick != _stick;
  _stick = stick;

  std::optional<Direction> pressed;
  for (Direction d : kDirections)
    if (key(kPadKeys[Index(d)], kArrowKeys[Index(d)], &Input::GetKeyDown)) pressed = d;
  if (stickPushed) pressed = stick;
  const double now = Engine::Get().time().RealSeconds();
  bool repeat = false;
  if (!pressed && _held) {
    const bool holding = key(kPadKeys[Index(*_held)], kArrowKeys[Index(*_held)], &Input::GetKey) || _stick == _held;
    if (!holding) {
      _held.reset();
    } else if (now >= _nextRepeat) {
      repeat = true;
      _nextRepeat = now + repeatInterval;
    }
  }
  const bool submitDown = key("PadA", "Return", &Input::GetKeyDown) || (keys && input.GetKeyDown("Space"));
  const bool submitUp = key("PadA", "Return", &Input::GetKeyUp) || (keys && input.GetKeyUp("Space"));
  // Escape is the keyboard's back, except while it restores the text of a field being edited.
  const bool cancel = input.GetKeyDown("PadB") || input.GetKeyDown("PadBack") || (keys && input.GetKeyDown("Escape"));
  // A press the navigator made is always let go, whatever has come up meanwhile.
  if (submitUp && !submitDown) Submit(false);
  if (!pressed && !repeat && !submitDown && !cancel) return;
  if (!Engaged()) {
    _held.reset();
    return;
  }
  _highlight = true;
  if (pressed) {
    Move(*pressed);
    _held = pressed;
    _nextRepeat = now + repeatDelay;
  } else if (repeat) {
    Move(*_held);
  }
  if (submitDown) {
    Submit(true);
    if (submitUp) Submit(false);
  }
  if (cancel) Cancel();
}

}  // namespace engine::ui
