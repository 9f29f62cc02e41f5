#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine::ui {

/// How a root canvas scales its reference resolution to the window.
enum class ScreenMatchMode {
  MatchWidthOrHeight,  ///< blend of width and height matching by matchWidthOrHeight (logarithmic)
  Expand,              ///< the whole reference area always fits; the canvas grows along one axis
  Shrink,              ///< the canvas never exceeds the reference area along either axis
};

/// A screen-space surface holding a user-interface tree, drawn over the 3D view.
/// On a node without a canvas above it, it fills the window and scales the reference resolution
/// to it; deeper in a tree it only takes part in sorting when overrideSorting is set.
class Canvas : public Component {
public:
  /// Design size of the interface in canvas units (landscape).
  Vec2 referenceResolution{1920.0f, 1080.0f};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// 0 matches the window width, 1 its height; 0.5 keeps the reference area's shrink below 14 %
  /// along either axis from 4:3 to 21:9.
  float matchWidthOrHeight = 0.5f;
  /// Drawing and hit-testing order among canvases; higher is on top.
  int sortingOrder = 0;
  /// A nested canvas with this set sorts by its own sortingOrder instead of drawing with its parent.
  bool overrideSorting = false;

  /// Whether no canvas sits above this one.
  bool IsRootCanvas() const;
  /// The canvas at the top of this one's chain (itself for a root).
  Canvas* RootCanvas();
  /// Screen pixels per canvas unit, from the window size (Input::ScreenSize).
  float ScaleFactor() const;
  /// Size of the root canvas in canvas units: the window size divided by the scale factor.
  Vec2 CanvasSize() const;
  /// Whether this canvas starts its own sorting batch (root, or nested with overrideSorting).
  bool SortsOwnBatch() const { return IsRootCanvas() || overrideSorting; }

  /// Every root canvas of the scene that is active, lowest sortingOrder first (scene order breaks ties).
  static std::vector<Canvas*> RootCanvases();
  /// Window pixels (origin top-left, as Input reports them) to screen pixels (origin bottom-left).
  static Vec2 WindowToScreen(Vec2 window);
  /// Screen pixels to window pixels.
  static Vec2 ScreenToWindow(Vec2 screen);

  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine::ui
