/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. Pointer
 * input becomes a fraction of the track, then a value, and passes through Set, which clamps,
 * redraws and notifies. The anchors are always derived from the value, never the other way round.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"

namespace engine::ui {

float Slider::Clamp(float v) const {
  // Sorted because minValue may exceed maxValue, and std::clamp requires its bounds in order.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // NaN would pass through std::clamp unchanged, as its comparisons are all false.
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Works for a descending range too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  const float before = value();
  _value = Clamp(v);
  UpdateVisuals();
  // The visuals are refreshed every time, but listeners run only on a real change.
  if (notify && _value != before) onValueChanged.Invoke(_value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = AxisIndex();
  const float n = normalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    // The other axis keeps its full span. At n = 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when
    // reversed.
    Vec2 lo(0.0f), hi(1.0f);
    if (Reversed())
      lo[axis] = 1.0f - n;
    else
      hi[axis] = n;
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vec2 lo(0.0f), hi(1.0f);
    // Equal anchors pin the handle to one point along the track without stretching it.
    lo[axis] = hi[axis] = Reversed() ? 1.0f - n : n;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

RectTransform* Slider::Track() {
  // Anchors are fractions of the parent's rectangle, so the pointer is measured against that same
  // parent.
  if (RectTransform* h = handleRect.Get())
    if (RectTransform* p = h->ParentRect()) return p;
  if (RectTransform* f = fillRect.Get())
    if (RectTransform* p = f->ParentRect()) return p;
  return &RequireRect(gameObject());
}

void Slider::UpdateFromPointer(Vec2 screen) {
  RectTransform* track = Track();
  Vec2 local;
  if (!track->ScreenToLocal(screen, local)) return;
  const Rect r = track->rect();
  const int axis = AxisIndex();
  if (r.size()[axis] <= 0) return;
  // On a track from -100 to 100, a pointer at 60 grabbed 10 off centre gives (60 - 10 + 100) / 200
  // = 0.75.
  float n = (local[axis] - _grabOffset[axis] - r.min()[axis]) / r.size()[axis];
  n = std::clamp(n, 0.0f, 1.0f);
  SetNormalizedValue(Reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  _grabOffset = Vec2(0.0f);
  // Grabbing the handle keeps it under the finger instead of jumping its centre there.
  if (RectTransform* h = handleRect.Get(); h && h->ContainsScreenPoint(eventData.pressPosition)) {
    RectTransform* track = Track();
    Vec2 pointer, centre;
    // Both points are in track space, as UpdateFromPointer expects; if either conversion fails the
    // offset stays zero.
    if (track->ScreenToLocal(eventData.pressPosition, pointer) && track->ScreenToLocal(h->ScreenCenter(), centre))
      _grabOffset = pointer - centre;
  }
  UpdateFromPointer(eventData.position);
}

// Without the threshold the handle follows even the smallest movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateFromPointer(eventData.position);
}

}  // namespace engine::ui
