/*
 * Places children in equal cells and reports the size such a grid takes. Both Arrange and
 * PreferredSize start from GridSize, which turns the child count, the constraint and the rectangle
 * into columns and rows. Arrange then turns each child's index into a cell, while PreferredSize
 * turns the cell counts back into a length.
 */
#include "engine/ui/grid_layout_group.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {
namespace {
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

// n cells need only n - 1 gaps, so one gap is added to the space before dividing: 320 wide with
// cells of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a
// cell that fits exactly.
int FitCount(float space, float cell, float gap) {
  if (cell + gap <= 0) return 1;
  return std::max(1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))));
}
}  // namespace

glm::ivec2 GridLayoutGroup::GridSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  if (n == 0) return {0, 0};
  const Vec2 inner = RequireRect(gameObject()).Size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
  const int count = std::max(1, constraintCount);
  int cols = 1, rows = 1;
  switch (constraint) {
    case Constraint::FixedColumnCount:
      // With fewer children than columns the grid shrinks to the children, so alignment works on
      // the cells really used: 2 children at a count of 5 give 2 by 1.
      cols = std::min(count, n);
      rows = CeilDiv(n, count);
      break;
    case Constraint::FixedRowCount:
      rows = std::min(count, n);
      cols = CeilDiv(n, count);
      break;
    case Constraint::Flexible:
      if (startAxis == StartAxis::Horizontal) {
        cols = std::min(FitCount(inner.x, cellSize.x, spacing.x), n);
        rows = CeilDiv(n, cols);
      } else {
        rows = std::min(FitCount(inner.y, cellSize.y, spacing.y), n);
        cols = CeilDiv(n, rows);
      }
      break;
  }
  return {cols, rows};
}

void GridLayoutGroup::Arrange() {
  const auto kids = LayoutChildren();
  if (kids.empty()) return;
  const glm::ivec2 grid = GridSize();
  const Vec2 inner = RequireRect(gameObject()).Size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
  const Vec2 block = Vec2(grid) * cellSize + Vec2(grid - 1) * spacing;
  // A block larger than the inner area makes this offset negative unless the fraction is 0.
  const Vec2 start = Vec2(padding.left, padding.top) + (inner - block) * AlignmentFraction();
  const int corner = static_cast<int>(startCorner);
  // Children fill along the start axis: `line` counts cells along it, `across` the lines.
  const bool rowsFirst = startAxis == StartAxis::Horizontal;
  const int perLine = rowsFirst ? grid.x : grid.y;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    const int index = static_cast<int>(i);
    int col = rowsFirst ? index % perLine : index / perLine;
    int row = rowsFirst ? index / perLine : index % perLine;
    // The corner's enum value is read as two bits, odd for right and 2 or more for lower, so the
    // order of Corner matters. Mirroring column 0 of 3 gives column 2.
    if (corner % 2 == 1) col = grid.x - 1 - col;
    if (corner / 2 == 1) row = grid.y - 1 - row;
    Place(*kids[i], start + Vec2(col, row) * (cellSize + spacing), cellSize);
  }
}

Vec2 GridLayoutGroup::PreferredSize() {
  const glm::ivec2 grid = GridSize();
  // The clamp keeps an empty grid, 0 by 0, from adding a negative gap; only the padding remains.
  Vec2 size = Vec2(grid) * cellSize + Vec2(glm::max(grid - 1, 0)) * spacing +
              Vec2(padding.left + padding.right, padding.top + padding.bottom);
  // A flexible grid takes its line length from the rectangle, so that axis keeps its size.
  if (constraint == Constraint::Flexible) {
    const Vec2 current = RequireRect(gameObject()).Size();
    if (startAxis == StartAxis::Horizontal)
      size.x = current.x;
    else
      size.y = current.y;
  }
  return size;
}

}  // namespace engine::ui
