#include "game/framework/ui_extensions.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"

using engine::Vec2;
using engine::Vec3;
using engine::ui::Rect;
using engine::ui::RectTransform;

namespace {
// Scratch corners, reused by every call (the UI runs on the main thread only).
Vec3 s_corners[4];

// The axis-aligned bounds of `node` in the local space of `view`.
Rect BoundsIn(RectTransform& view, RectTransform& node) {
  node.GetWorldCorners(s_corners);
  Vec2 local[4];
  for (int i = 0; i < 4; ++i) view.ScreenToLocal(Vec2(s_corners[i]), local[i]);
  return Rect::Bounding(local, local + 4);
}
}  // namespace

void UIExtensions::ScrollToCenter(engine::ui::ScrollRect& list, RectTransform& target, int axis) {
  RectTransform* viewport = list.viewport.Get();
  RectTransform& view = viewport ? *viewport : engine::ui::RequireRect(list.gameObject());
  const Rect bounds = BoundsIn(view, target);
  const Rect viewRect = view.rect();
  const float offset = viewRect.min()[axis] + viewRect.size()[axis] * 0.5f - bounds.center()[axis];
  RectTransform* content = list.content.Get();
  const float contentSize = content ? BoundsIn(view, *content).size()[axis] : 0.0f;
  const float room = contentSize - viewRect.size()[axis];
  // Content no larger than the view cannot scroll; dividing by its zero room would write NaN.
  if (std::fabs(room) < 1e-4f) return;
  const float current = axis == 0 ? list.horizontalNormalizedPosition() : list.verticalNormalizedPosition();
  const float next = std::clamp(current - offset / room, 0.0f, 1.0f);
  if (axis == 0)
    list.SetHorizontalNormalizedPosition(next);
  else
    list.SetVerticalNormalizedPosition(next);
}
