#pragma once
#include <vector>

#include "engine/ui/rect.hpp"

namespace engine {
class GameObject;
}

namespace engine::ui {

class RectTransform;

/// A component that adjusts itself once the layout pass has placed everything (a scroll view clamping its content).
struct IAfterLayout {
  virtual ~IAfterLayout() = default;
  virtual void OnAfterLayout() = 0;
};

/// The layout pass: top-down through every active canvas, each node fits its size
/// (ContentSizeFitter), takes its place from its anchors, then its layout group places its children.
/// The event system runs it before each pointer event and once after LateUpdate, so handlers,
/// the renderer and the automation see current rectangles.
class LayoutRebuilder {
public:
  /// Lays out every root canvas.
  static void LayoutAll();
  /// Lays out one subtree (its ancestors are synchronised first).
  static void LayoutSubtree(GameObject& root);

private:
  // Brings the node's cached lists of layout parts up to date with its components.
  static void FindParts(RectTransform& rt);
  // Lays out `node` and its subtree; `parentRect` is the parent's rectangle, nullptr when the
  // parent is no UI node. Collects the active IAfterLayout parts on the way.
  static void Walk(GameObject& node, const Rect* parentRect, std::vector<IAfterLayout*>& after);
  static void Run(GameObject& root);
};

}  // namespace engine::ui
