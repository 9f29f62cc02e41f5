#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine::ui {

/// The topmost raycast target under a pointer.
struct RaycastResult {
  Handle<GameObject> gameObject;
  /// Where the pointer was, screen pixels (origin bottom-left).
  Vec2 screenPosition{0.0f};
};

/// The state of one pointer (the mouse or one finger) handed to event handlers.
/// Positions are screen pixels with the origin at the bottom-left corner, y up.
struct PointerEventData {
  enum class InputButton { Left, Right, Middle };

  /// 0 for the mouse, fingers from 1 (as Input reports them).
  int pointerId = 0;
  InputButton button = InputButton::Left;
  /// Current position, screen pixels.
  Vec2 position{0.0f};
  /// Movement since the previous event of this pointer, screen pixels.
  Vec2 delta{0.0f};
  /// Where the current press began, screen pixels.
  Vec2 pressPosition{0.0f};
  /// The object that took the press (pointer-down or click handler), empty when none.
  Handle<GameObject> pointerPress;
  /// The raycast target the press landed on, before looking for a handler.
  Handle<GameObject> rawPointerPress;
  /// The object receiving drag events for this press, empty when none.
  Handle<GameObject> pointerDrag;
  /// The object the pointer hovers (enter/exit), empty when none.
  Handle<GameObject> pointerEnter;
  RaycastResult pointerCurrentRaycast;
  /// Whether the pointer is held down.
  bool pressed = false;
  /// Whether a drag has begun for this press.
  bool dragging = false;
  /// Whether releasing over the pressed object still counts as a click.
  bool eligibleForClick = false;
  /// Whether a drag waits for the event system's threshold; handlers of potential drags may clear it.
  bool useDragThreshold = true;
  /// Consecutive clicks within the double-click time.
  int clickCount = 0;
  /// Real time of the last click, seconds.
  double clickTime = -1.0;
  /// Whether the UI took this pointer's current press (or hover); others do not see it then.
  bool claimed = false;
};

}  // namespace engine::ui
