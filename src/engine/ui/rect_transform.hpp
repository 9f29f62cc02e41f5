#pragma once
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {

class Canvas;
struct IAfterLayout;

/// Placement of a user-interface node inside its parent's rectangle.
///
/// Spaces: "local" is the node's own plane in canvas units, origin at its pivot; "screen" is window
/// pixels with the origin at the bottom-left corner and y up (the UI's world space); "canvas" is the
/// root canvas's units with the origin at its bottom-left corner. The node's Transform carries the
/// local scale and the rotation (about z); its local position is derived from the anchors here.
/// A Transform local position written by other code (a tween) is taken over as a move of
/// anchoredPosition at the next synchronisation.
class RectTransform : public Component {
public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  /// Lower-left anchor as a fraction of the parent's rectangle.
  Vec2 anchorMin{0.5f};
  /// Upper-right anchor as a fraction of the parent's rectangle.
  Vec2 anchorMax{0.5f};
  /// The point of the own rectangle that is placed, and rotated and scaled about, as a fraction of its size.
  Vec2 pivot{0.5f};
  /// Pivot position relative to the anchor reference point, canvas units.
  Vec2 anchoredPosition{0.0f};
  /// Size beyond the anchors' span, canvas units (the size itself when both anchors coincide).
  Vec2 sizeDelta{100.0f, 100.0f};

  /// The own rectangle in local space (origin at the pivot), canvas units.
  Rect rect();
  /// Width and height in canvas units.
  Vec2 Size() { return rect().size(); }
  /// Lower-left corner relative to the anchors' lower-left point, canvas units.
  Vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  /// Upper-right corner relative to the anchors' upper-right point, canvas units.
  Vec2 offsetMax() const { return anchoredPosition + sizeDelta * (Vec2(1.0f) - pivot); }
  void SetOffsetMin(Vec2 v);
  void SetOffsetMax(Vec2 v);
  /// Sets anchors and pivot and keeps the size; a convenience for building trees in code.
  void SetAnchors(Vec2 min, Vec2 max, Vec2 pivotPoint);
  /// Stretches the node over its parent's whole rectangle (zero offsets).
  void Stretch();
  /// Makes the size along the axis `size` canvas units, whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 corners[4]);
  std::array<Vec2, 4> ScreenCorners();
  /// The centre of the rectangle in screen pixels.
  Vec2 ScreenCenter();
  /// The axis-aligned bounds of the rectangle in canvas units (root canvas, origin bottom-left).
  Rect CanvasRect();
  /// Local (pivot-relative) point to screen pixels.
  Vec2 LocalToScreen(Vec2 local);
  /// Matrix from local space to screen pixels.
  Mat4 LocalToScreenMatrix();
  /// Screen pixels to local space; false when the node's plane is seen edge-on.
  bool ScreenToLocal(Vec2 screen, Vec2& local);
  /// Whether the screen point falls inside the rectangle, rotation and scale included.
  bool ContainsScreenPoint(Vec2 screen);

  static bool ScreenPointToLocalPointInRectangle(RectTransform& rt, Vec2 screen, Vec2& local) {
    return rt.ScreenToLocal(screen, local);
  }
  static bool RectangleContainsScreenPoint(RectTransform& rt, Vec2 screen) { return rt.ContainsScreenPoint(screen); }

  /// The parent's RectTransform, nullptr at a root.
  RectTransform* ParentRect() const;
  /// The canvas without a canvas above it that holds this node, nullptr outside any canvas.
  Canvas* RootCanvas() const;
  /// Writes the Transform local position of this node and its ancestors from their anchors.
  void SyncChain();
  /// Writes this node's Transform local position from its anchors (the parent must be in sync).
  void Sync();
  /// rect() for passes that walk the tree top-down and know the parent's rect (nullptr: no parent rect).
  Rect RectInParent(const Rect* parentRect) const;
  /// Sync() with the parent's rect given.
  void SyncInParent(const Rect* parentRect);
  /// Screen pixels to local space through a known local-to-screen matrix; false when seen edge-on.
  static bool ScreenToLocal(const Mat4& localToScreen, Vec2 screen, Vec2& local);

  bool WantsUpdate() const override { return false; }

private:
  friend class Canvas;
  friend class LayoutRebuilder;
  Canvas* OwnRootCanvas() const;
  Canvas* _canvas = nullptr;  // the Canvas on this node, set by it: layout asks on every query
  mutable GameObject* _parentSeen = nullptr;
  mutable Handle<RectTransform> _parentRect;  // cached: looking components up is the costly part of layout
  bool _synced = false;
  Vec2 _syncedLocal{0.0f};  // the local position last written, to notice moves made by others
  // The node's layout parts in component order, found again only when its components change.
  std::uint64_t _partsVersion = ~std::uint64_t{0};
  std::vector<Component*> _fitters;  // ContentSizeFitter
  std::vector<Component*> _groups;   // LayoutGroup
  std::vector<std::pair<Component*, IAfterLayout*>> _afterLayout;
};

/// The RectTransform of a node, added when missing.
RectTransform& RequireRect(GameObject& node);

}  // namespace engine::ui
