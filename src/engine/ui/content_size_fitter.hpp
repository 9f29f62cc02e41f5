#pragma once
#include "engine/component.hpp"

namespace engine::ui {

/// Resizes its node to its preferred size (its layout group's or text's) along the chosen axes,
/// so that scroll view content grows with its rows.
class ContentSizeFitter : public Component {
public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Applies the fit now (the layout pass calls it before the node's own layout group runs).
  void Fit();
  bool WantsUpdate() const override { return false; }
};

}  // namespace engine::ui
