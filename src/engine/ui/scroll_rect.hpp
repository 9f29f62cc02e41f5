#pragma once
#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A scroll view: dragging moves its content inside the viewport along the allowed axes,
/// kept within bounds (Clamped) and optionally gliding on after release (inertia).
/// Normalized positions run 0..1: horizontal 0 shows the content's left edge, 1 its right edge;
/// vertical 0 shows its bottom edge, 1 its top edge.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IAfterLayout {
public:
  enum class MovementType { Unrestricted, Clamped };

  /// The node that moves (usually a child of the viewport, with a layout group and size fitter).
  Handle<RectTransform> content;
  /// The visible window; the scroll view's own rectangle when empty.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  /// Keeps moving after a drag ends, slowing down by decelerationRate.
  bool inertia = true;
  /// Fraction of the velocity kept after one second of gliding.
  float decelerationRate = 0.135f;
  /// Run with the normalized position whenever the content moves.
  UiEvent<Vec2> onValueChanged;

  Vec2 normalizedPosition();
  void SetNormalizedPosition(Vec2 n);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  /// Gliding speed of the content, canvas units per second.
  Vec2 velocity() const { return _velocity; }
  void StopMovement() { _velocity = Vec2(0.0f); }
  /// Scrolls so that the child's centre sits at the viewport's centre (as far as the bounds allow).
  void CenterOn(RectTransform& child);
  /// Whether a pointer is dragging the content now.
  bool IsDragging() const { return _dragging; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnAfterLayout() override;
  void Update() override;
  void OnDisable() override;

private:
  RectTransform& View();
  /// Content bounds and view bounds in the viewport's local space.
  bool Bounds(Rect& contentBounds, Rect& viewBounds);
  /// How far the content must move (viewport space) to respect the bounds after moving by `delta`.
  Vec2 ClampOffset(Vec2 delta);
  /// Moves the content by `delta` in viewport space along the allowed axes, clamped when asked.
  void MoveContent(Vec2 delta, bool clamp);
  void NotifyIfMoved();

  bool _dragging = false;
  int _dragPointer = -1;
  Vec2 _pointerStart{0.0f};   // viewport space
  Vec2 _contentStart{0.0f};   // content anchoredPosition at drag start
  Vec2 _velocity{0.0f};
  Vec2 _lastContentPos{0.0f};
  Vec2 _lastNotified{-1.0f};
};

}  // namespace engine::ui
