#pragma once
#include <vector>

#include "engine/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {

class Graphic;
class Canvas;

/// One graphic in drawing order with what its ancestors do to it.
struct DrawItem {
  Graphic* graphic = nullptr;
  /// The graphic's rectangle in its local space and the matrix from there to screen pixels.
  Rect rect;
  Mat4 toScreen{1.0f};
  /// The canvas whose batch draws it.
  Canvas* canvas = nullptr;
  /// Product of the CanvasGroup alphas above it (already in Graphic::DrawColor).
  float groupAlpha = 1.0f;
  /// Whether CanvasGroups above let pointers hit it.
  bool blocksRaycasts = true;
  /// Whether a RectMask above clips it; clip is then the visible area, screen pixels.
  bool clipped = false;
  Rect clip;
};

/// The active graphics of every canvas in the order they are drawn: canvases by sortingOrder
/// (scene order breaks ties), then depth-first through the hierarchy, parents before children and
/// earlier siblings before later ones. What comes later is drawn on top and hit first.
class DrawList {
public:
  /// Collects the list, bringing node placements up to date on the way; layout groups and size
  /// fitters apply only after LayoutRebuilder::LayoutAll().
  static std::vector<DrawItem> Collect();
};

}  // namespace engine::ui
