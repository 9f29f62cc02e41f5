#pragma once
#include "engine/component.hpp"

namespace engine::ui {

/// Overrides what a layout group reads from a child. Negative values mean "not set".
class LayoutElement : public Component {
public:
  /// The layout groups above skip this node entirely.
  bool ignoreLayout = false;
  /// Preferred width and height, canvas units.
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  /// Share of the spare space a group hands out (relative weight).
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;

  bool WantsUpdate() const override { return false; }
};

}  // namespace engine::ui
