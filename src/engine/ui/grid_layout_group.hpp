#pragma once
#include "engine/ui/layout_group.hpp"

namespace engine::ui {

/// Lays its children out in a grid of equal cells (level selection grids).
class GridLayoutGroup : public LayoutGroup {
public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  /// Size of every cell, canvas units.
  Vec2 cellSize{100.0f, 100.0f};
  /// Gaps between columns (x) and rows (y), canvas units.
  Vec2 spacing{0.0f};
  /// The corner the first child goes into.
  Corner startCorner = Corner::UpperLeft;
  /// Horizontal fills a row before starting the next one; Vertical fills columns first.
  StartAxis startAxis = StartAxis::Horizontal;
  /// Flexible fits as many cells along the start axis as the rectangle holds.
  Constraint constraint = Constraint::Flexible;
  /// Columns or rows for the fixed constraints (at least 1).
  int constraintCount = 2;

  void Arrange() override;
  Vec2 PreferredSize() override;

  /// Columns and rows the current children fill.
  glm::ivec2 GridSize() const;
};

}  // namespace engine::ui
