/*
 * Scrolls by changing the content's anchoredPosition, whether the cause is a drag, a glide or a
 * requested normalized position. Content and viewport are compared in the viewport's local space,
 * and moves are corrected there before being converted to the content parent's space. While a drag
 * lasts, Update measures the content's speed, and after release the same velocity drives the
 * glide. Listeners hear of a move only when the normalized position differs from the one last
 * reported.
 */
#include "engine/ui/scroll_rect.hpp"

#include <cmath>

#include "engine/engine.hpp"

namespace engine::ui {
namespace {
// A displacement in the viewport's space expressed in the content parent's space.
Vec2 ViewToParentDelta(RectTransform& view, RectTransform& content, Vec2 delta) {
  RectTransform* parent = content.ParentRect();
  if (!parent || parent == &view) return delta;
  // Mapping both ends through the screen and subtracting cancels translation and keeps the scale
  // and rotation between the two spaces.
  Vec2 a, b;
  if (!parent->ScreenToLocal(view.LocalToScreen(Vec2(0.0f)), a) || !parent->ScreenToLocal(view.LocalToScreen(delta), b))
    return delta;
  return b - a;
}
}  // namespace

RectTransform& ScrollRect::View() {
  if (RectTransform* v = viewport.Get()) return *v;
  return RequireRect(gameObject());
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) {
  RectTransform* c = content.Get();
  if (!c) return false;
  RectTransform& view = View();
  // Rotated content is measured by the box enclosing its four corners.
  const auto corners = c->ScreenCorners();
  Vec2 local[4];
  for (int i = 0; i < 4; ++i)
    if (!view.ScreenToLocal(corners[i], local[i])) return false;
  contentBounds = Rect::Bounding(std::begin(local), std::end(local));
  viewBounds = view.rect();
  return true;
}

Vec2 ScrollRect::ClampOffset(Vec2 delta) {
  Vec2 offset(0.0f);
  Rect c, v;
  if (movementType != MovementType::Clamped || !Bounds(c, v)) return offset;
  // Tests where the content would be after the move; the result is a correction to add to delta,
  // not a replacement for it.
  const Vec2 lo = c.min() + delta, hi = c.max() + delta;
  for (int axis = 0; axis < 2; ++axis) {
    if (c.size()[axis] <= v.size()[axis]) {
      // Content that fits stays at the start: its left edge, or its top edge.
      offset[axis] = axis == 0 ? v.min().x - lo.x : v.max().y - hi.y;
    } else if (lo[axis] > v.min()[axis]) {
      // With a view of 0 to 100, content from -10 to 290 and delta 30, lo is 20 and the offset
      // -20, so the content moves only 10.
      offset[axis] = v.min()[axis] - lo[axis];
    } else if (hi[axis] < v.max()[axis]) {
      offset[axis] = v.max()[axis] - hi[axis];
    }
  }
  return offset;
}

void ScrollRect::MoveContent(Vec2 delta, bool clamp) {
  RectTransform* c = content.Get();
  if (!c) return;
  if (clamp) delta += ClampOffset(delta);
  c->anchoredPosition += ViewToParentDelta(View(), *c, delta);
}

void ScrollRect::NotifyIfMoved() {
  if (!content.Get()) return;
  const Vec2 n = normalizedPosition();
  if (n == _lastNotified) return;
  // Stored before the listeners run, so one that scrolls again is compared with the current value.
  _lastNotified = n;
  onValueChanged.Invoke(n);
}

Vec2 ScrollRect::normalizedPosition() {
  Rect c, v;
  if (!Bounds(c, v)) return Vec2(0.0f);
  Vec2 n(0.0f, 1.0f);  // content that fits is shown from its left and top edges
  for (int axis = 0; axis < 2; ++axis) {
    const float room = c.size()[axis] - v.size()[axis];
    // Content 300 wide starting at -50 in a view of 0 to 100 has 200 of room, giving 0.25.
    if (room > 0) n[axis] = (v.min()[axis] - c.min()[axis]) / room;
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Rect c, v;
  if (!Bounds(c, v)) return;
  Vec2 delta(0.0f);
  for (int axis = 0; axis < 2; ++axis) {
    const float room = c.size()[axis] - v.size()[axis];
    // The inverse of normalizedPosition: with 200 of room, n = 0.25 puts the content's edge 50
    // before the view's.
    if (room > 0) delta[axis] = v.min()[axis] - n[axis] * room - c.min()[axis];
  }
  MoveContent(delta, true);
  NotifyIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::CenterOn(RectTransform& child) {
  Vec2 centre;
  if (!View().ScreenToLocal(child.ScreenCenter(), centre)) return;
  Vec2 delta = View().rect().center() - centre;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  StopMovement();
  MoveContent(delta, true);
  NotifyIfMoved();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button == PointerEventData::InputButton::Left) StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* c = content.Get();
  // While one pointer drags, a second one cannot take over.
  if (!c || _dragging || eventData.button != PointerEventData::InputButton::Left) return;
  if (!View().ScreenToLocal(eventData.position, _pointerStart)) return;
  _dragging = true;
  _dragPointer = eventData.pointerId;
  _contentStart = c->anchoredPosition;
  StopMovement();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* c = content.Get();
  if (!c || !_dragging || eventData.pointerId != _dragPointer) return;
  Vec2 local;
  if (!View().ScreenToLocal(eventData.position, local)) return;
  // Measured from the drag's start rather than the last event, so after pulling 30 past a bound
  // the pointer must come back 30 before the content moves.
  Vec2 delta = local - _pointerStart;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  c->anchoredPosition = _contentStart + ViewToParentDelta(View(), *c, delta);
  // A zero move applies just the bounds correction.
  MoveContent(Vec2(0.0f), true);
  NotifyIfMoved();
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.pointerId != _dragPointer) return;
  _dragging = false;
  _dragPointer = -1;
  // With inertia on, the velocity measured during the drag is left for Update to glide on.
  if (!inertia) StopMovement();
}

void ScrollRect::OnDisable() {
  _dragging = false;
  _dragPointer = -1;
  StopMovement();
}

void ScrollRect::OnAfterLayout() {
  RectTransform* c = content.Get();
  if (!c || _dragging) return;
  // New content or viewport sizes can leave the content outside its bounds even though nobody
  // scrolled.
  const Vec2 offset = ClampOffset(Vec2(0.0f));
  if (offset != Vec2(0.0f)) {
    MoveContent(offset, false);
    LayoutRebuilder::LayoutSubtree(c->gameObject());
  }
  NotifyIfMoved();
}

void ScrollRect::Update() {
  // Scrolling runs on real time so that it works under a paused game.
  const float dt = static_cast<float>(Engine::Get().time().UnscaledDeltaTime());
  Rect c, v;
  if (dt <= 0 || !Bounds(c, v)) return;
  const Vec2 pos = c.min();
  if (_dragging) {
    // Taken from the content's real movement, so content held at a bound by clamping slows to
    // zero.
    const Vec2 instant = (pos - _lastContentPos) / dt;
    // Smooths out jitter between frames: at dt = 0.02 the new sample weighs 0.2.
    _velocity = glm::mix(_velocity, instant, std::min(dt * 10.0f, 1.0f));
  } else if (inertia && glm::length(_velocity) > 1.0f) {
    // The power of dt makes the slowdown independent of frame rate: at 0.135, half a second leaves
    // about 0.37 of the speed.
    _velocity *= std::pow(decelerationRate, dt);
    if (!horizontal) _velocity.x = 0;
    if (!vertical) _velocity.y = 0;
    const Vec2 step = _velocity * dt;
    MoveContent(step, true);
    // Measured again because c still holds the bounds from before the move, and both the check
    // below and _lastContentPos need the new ones.
    Bounds(c, v);
    // An axis that ran into its bound stops there.
    const Vec2 moved = c.min() - pos;
    for (int axis = 0; axis < 2; ++axis)
      if (std::abs(moved[axis]) < std::abs(step[axis]) * 0.5f) _velocity[axis] = 0;
    NotifyIfMoved();
  } else {
    _velocity = Vec2(0.0f);
  }
  // Kept up to date outside drags too, so a drag's first speed sample does not include older
  // movement.
  _lastContentPos = c.min();
}

}  // namespace engine::ui
