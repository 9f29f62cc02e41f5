/*
 * Sets a node's size to its measured preferred size along the axes that ask for it.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

void ContentSizeFitter::Fit() {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  RectTransform& rt = RequireRect(gameObject());
  // Measured once, before either axis changes, so the new width does not affect the height applied
  // here.
  const Vec2 pref = PreferredSizeOf(rt);
  if (horizontalFit == FitMode::PreferredSize) rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
  if (verticalFit == FitMode::PreferredSize) rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
}

}  // namespace engine::ui
