/*
 * Turns queued window pointer events into handler calls on UI objects. Process runs in the input
 * phase: it brings layout up to date before each event, finds the topmost graphic under the
 * pointer, and updates hover, press, drag and release from state kept per pointer id. Events the
 * UI does not claim are passed on through the input's unclaimed list. Typed text and keys then go
 * to the selected object. PressAt and ReleaseAt drive the same press and release steps without a
 * hit test.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/ui/canvas.hpp"
#include "engine/ui/draw_list.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {
EventSystem* g_current = nullptr;

Handle<GameObject> HandleOf(GameObject* o) { return o ? o->GetHandle() : Handle<GameObject>{}; }

// Calls fn on every active, enabled component of `go` implementing H; true when there was one.
template <typename H, typename F>
bool Execute(GameObject* go, F&& fn) {
  if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return false;
  // Works on a copy, since a handler may add or remove components. The shared pointers keep the
  // components alive until the loop ends.
  std::vector<std::shared_ptr<Component>> comps = go->Components();
  bool any = false;
  for (auto& c : comps) {
    auto* h = CastComponent<H>(c.get());
    // Tested just before each call, because an earlier handler may have disabled or destroyed this
    // component.
    if (!h || c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    any = true;
    fn(*h);
  }
  return any;
}

template <typename H>
bool HasHandler(GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  for (auto& c : go->Components())
    if (CastComponent<H>(c.get()) && !c->IsDestroyed() && c->IsActiveAndEnabled()) return true;
  return false;
}

// The nearest object from `go` up through its ancestors that handles H.
template <typename H>
GameObject* FindHandler(GameObject* go) {
  for (GameObject* o = go; o; o = o->Parent())
    if (HasHandler<H>(o)) return o;
  return nullptr;
}

template <typename H, typename F>
GameObject* ExecuteHierarchy(GameObject* go, F&& fn) {
  // Only the nearest handling object receives the event. It is returned so that the caller can
  // remember who took it.
  GameObject* target = FindHandler<H>(go);
  if (target) Execute<H>(target, fn);
  return target;
}

// Lists the object first and the root last; null gives an empty chain.
std::vector<GameObject*> Chain(GameObject* o) {
  std::vector<GameObject*> out;
  for (; o; o = o->Parent()) out.push_back(o);
  return out;
}
}  // namespace

EventSystem::EventSystem() : _engine(&Engine::Get()), _previous(g_current) {
  // The newest system becomes current, and the one before it is remembered so that the destructor
  // can bring it back.
  g_current = this;
  _inputHook = _engine->AddHook(FramePhase::Input, [this] { Process(); });
  _layoutHook = _engine->AddHook(FramePhase::LateUpdate, [] { LayoutRebuilder::LayoutAll(); });
}

EventSystem::~EventSystem() {
  // The engine may already be gone or replaced by another one, in which case these hook ids mean
  // nothing to it.
  if (Engine::Exists() && &Engine::Get() == _engine) {
    _engine->RemoveHook(_inputHook);
    _engine->RemoveHook(_layoutHook);
  }
  if (g_current == this) g_current = _previous;
}

EventSystem* EventSystem::Current() { return g_current; }

const PointerEventData* EventSystem::Pointer(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it == _pointers.end() ? nullptr : &it->second.data;
}

GameObject* EventSystem::Raycast(Vec2 screen) {
  const auto items = DrawList::Collect();
  // Goes through the drawing order backwards, so the first match is the graphic drawn on top.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    Vec2 local;
    // The point is taken into the graphic's own space, so rotated and scaled rectangles are tested
    // exactly and not by their bounds.
    if (RectTransform::ScreenToLocal(it->toScreen, screen, local) && it->rect.Contains(local))
      return &it->graphic->gameObject();
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return false;
  // Layout may have changed since the last event, and Raycast relies on current rectangles.
  LayoutRebuilder::LayoutAll();
  return Raycast(it->second.data.position) != nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  GameObject* old = _selected.Get();
  if (old == object) return;
  // Stored before the callbacks, so a handler that asks for the selection sees the new one and
  // selecting the same object again returns early.
  _selected = HandleOf(object);
  Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::Process() {
  // With several systems alive, only the current one drains the queue; otherwise they would
  // compete for the same events.
  if (g_current != this) return;
  Input& input = _engine->input();
  auto& pending = input.PendingPointers();
  while (!pending.empty()) {
    const PointerEvent e = pending.front();
    // Removed from the queue before handling, so the copy stays valid whatever the handlers do to
    // the queue.
    pending.pop_front();
    // Handlers of the previous event may have opened or moved things.
    LayoutRebuilder::LayoutAll();
    HandleEvent(e);
  }
  _navigator.Process();
  // Read after the pointer events and the navigator, since both can move the selection.
  GameObject* selected = _selected.Get();
  if (selected && !selected->activeInHierarchy()) {
    SetSelectedGameObject(nullptr);
    selected = nullptr;
  }
  const std::string typed = std::move(input.PendingText());
  // A moved-from string has unspecified content, so it is cleared explicitly. This happens even
  // with nothing selected, so old text does not reach a field focused later.
  input.PendingText().clear();
  Execute<IUpdateSelectedHandler>(selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(input, typed); });
}

void EventSystem::PressAt(int pointerId, GameObject* target) {
  if (!target) return;
  PointerState& s = _pointers[pointerId];
  s.data.pointerId = pointerId;
  LayoutRebuilder::LayoutAll();
  // The press lands at the target's centre, so handlers that read the position get a point that
  // fits the object.
  s.data.position = RequireRect(*target).ScreenCenter();
  s.data.delta = Vec2(0.0f);
  s.data.pointerCurrentRaycast = {HandleOf(target), s.data.position};
  // A press still held by this pointer is ended first. The null target means that it ends without
  // a click.
  if (s.data.pressed) Release(s, nullptr);
  Press(s, target);
}

// Passing the pressed object as target completes a click, while null or an unrelated object only
// releases. The pointer's state is then dropped, so the next PressAt with this id starts fresh.
void EventSystem::ReleaseAt(int pointerId, GameObject* target) {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return;
  if (it->second.data.pressed) Release(it->second, target);
  _pointers.erase(it);
}

void EventSystem::HandleEvent(const PointerEvent& e) {
  const Vec2 screen = Canvas::WindowToScreen(e.Position);
  auto [it, fresh] = _pointers.try_emplace(e.PointerId);
  PointerState& s = it->second;
  PointerEventData& p = s.data;
  p.pointerId = e.PointerId;
  // Computed before position is overwritten. A pointer seen for the first time has no earlier
  // position, so its delta is zero.
  p.delta = fresh ? Vec2(0.0f) : screen - p.position;
  p.position = screen;
  GameObject* hit = Raycast(screen);
  p.pointerCurrentRaycast = {HandleOf(hit), screen};
  // A finger or the mouse takes over from the pad: the highlight goes, focus follows a press.
  _navigator.PointerUsed(e.action == PointerEvent::Action::Down ? hit : nullptr);
  bool claimed = hit != nullptr;
  switch (e.action) {
    case PointerEvent::Action::Down:
      if (p.pressed) Release(s, hit);  // the release of the previous press was lost
      UpdateHover(p, hit);
      Press(s, hit);
      // Remembered for the whole press, so later moves and the release go to whoever owned the
      // start.
      p.claimed = claimed;
      break;
    case PointerEvent::Action::Move:
      UpdateHover(p, hit);
      if (p.pressed) {
        Drag(p);
        // A drag begun on the UI stays claimed when it leaves it, and one begun on the 3D view
        // stays unclaimed while crossing a button.
        claimed = p.claimed;
      }
      break;
    case PointerEvent::Action::Up:
      if (p.pressed) {
        Release(s, hit);
        claimed = p.claimed;
      }
      break;
  }
  if (!claimed) _engine->input().UnclaimedPointers().push_back(e);
  if (e.action == PointerEvent::Action::Up && e.PointerId != 0) {
    // A lifted finger no longer hovers anything and is forgotten.
    UpdateHover(p, nullptr);
    _pointers.erase(it);
  }
}

void EventSystem::UpdateHover(PointerEventData& p, GameObject* hit) {
  GameObject* old = p.pointerEnter.Get();
  if (old == hit) return;
  // Exit and enter events stop at the nearest common ancestor. Moving from A/B to A/C sends an
  // exit to B and an enter to C, while A stays hovered and hears nothing. With no common ancestor,
  // both chains are notified up to their roots.
  const auto oldChain = Chain(old);
  const auto newChain = Chain(hit);
  auto inOld = [&](GameObject* o) { return std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end(); };
  GameObject* common = nullptr;
  for (GameObject* o : newChain)
    if (inOld(o)) {
      common = o;
      break;
    }
  // Updated before the handlers run, so they see the new hovered object in the event data.
  p.pointerEnter = HandleOf(hit);
  for (GameObject* o : oldChain) {
    if (o == common) break;
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
  }
  for (GameObject* o : newChain) {
    if (o == common) break;
    Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
  }
}

void EventSystem::Press(PointerState& s, GameObject* hit) {
  PointerEventData& p = s.data;
  p.pressed = true;
  p.eligibleForClick = true;
  p.dragging = false;
  // Reset on each press, because a potential-drag handler may have cleared it during the previous
  // one.
  p.useDragThreshold = true;
  p.delta = Vec2(0.0f);
  p.pressPosition = p.position;

  // Pressing anything moves keyboard focus: onto an input field, or away from the one edited.
  SetSelectedGameObject(FindHandler<ISelectHandler>(hit));

  GameObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
  // An object that handles clicks but not presses still has to be remembered, or the release could
  // not match it.
  if (!press) press = FindHandler<IPointerClickHandler>(hit);
  const double now = _engine->time().RealSeconds();
  // The time runs from the last click's release to this press. With multiClickSeconds at 0.3, a
  // click at 10.0 and a press at 10.2 on the same object raise the count; a press at 10.4 starts
  // again at 1.
  if (press && press == s.lastClicked.Get() && now - p.clickTime < multiClickSeconds)
    ++p.clickCount;
  else
    p.clickCount = 1;
  p.pointerPress = HandleOf(press);
  p.rawPointerPress = HandleOf(hit);
  // Searched separately from the press, so a button inside a scroll view takes the press while the
  // scroll view stands ready to drag.
  p.pointerDrag = HandleOf(FindHandler<IDragHandler>(hit));
  Execute<IInitializePotentialDragHandler>(p.pointerDrag.Get(), [&](IInitializePotentialDragHandler& h) {
    h.OnInitializePotentialDrag(p);
  });
}

void EventSystem::Drag(PointerEventData& p) {
  GameObject* drag = p.pointerDrag.Get();
  if (!drag) return;
  if (!p.dragging) {
    // Measured from where the press began and not from the last move, so slow movement adds up
    // until it reaches the threshold.
    if (p.useDragThreshold && glm::length(p.position - p.pressPosition) < dragThreshold) return;
    p.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
  } else if (p.delta == Vec2(0.0f)) {
    return;
  }
  // A drag takes the pointer over: whatever it pressed is released without a click.
  if (GameObject* press = p.pointerPress.Get(); press && press != drag) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    // The press target has had its release, so clearing this and the handles keeps Release from
    // sending it a second one or a click.
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
  }
  // Read again, because the handlers called above may have cleared the drag target.
  if (p.pointerDrag.Get()) Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(PointerState& s, GameObject* hit) {
  PointerEventData& p = s.data;
  GameObject* press = p.pointerPress.Get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
  // A click needs the release to resolve to the pressed object. Releasing on a button's label
  // still counts, since the search climbs to the button, but an object without a click handler
  // gets none.
  if (press && p.eligibleForClick && press == FindHandler<IPointerClickHandler>(hit)) {
    // Recorded before the click handlers run; the next Press compares against this time and object
    // to count repeated clicks.
    p.clickTime = _engine->time().RealSeconds();
    s.lastClicked = HandleOf(press);
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
  }
  if (p.dragging) {
    GameObject* drag = p.pointerDrag.Get();
    // Sent after the release and any click, while dragging and the drag handle are still set for
    // the handler to read.
    Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
  }
  p.pressed = false;
  p.eligibleForClick = false;
  p.dragging = false;
  // Cleared last, so that the handlers above could still see what had been pressed and dragged.
  p.pointerPress.Reset();
  p.rawPointerPress.Reset();
  p.pointerDrag.Reset();
}

}  // namespace engine::ui
