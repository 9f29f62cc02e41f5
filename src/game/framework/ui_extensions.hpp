#pragma once

namespace engine::ui {
class ScrollRect;
class RectTransform;
}  // namespace engine::ui

/// List scrolling helpers.
class UIExtensions {
public:
  /// Scrolls `scrollList` so that `target`, one of its elements, sits mid-window along `axis`
  /// (0 horizontal, 1 vertical), as far as the list's ends allow.
  static void ScrollToCenter(engine::ui::ScrollRect& scrollList, engine::ui::RectTransform& target, int axis);
};
