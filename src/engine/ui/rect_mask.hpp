#pragma once
#include "engine/component.hpp"

namespace engine::ui {

/// Clips the subtree below to the node's rectangle, for drawing and for hit-testing (scroll view viewports).
/// Clipping uses the screen-axis-aligned bounds of the rectangle.
class RectMask : public Component {
public:
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine::ui
