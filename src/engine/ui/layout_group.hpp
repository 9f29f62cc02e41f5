#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

class RectTransform;

/// Space kept free inside a layout group's rectangle, canvas units.
struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

/// Base of the components that place their children. The layout pass (LayoutRebuilder) calls
/// Arrange before it descends into the children.
class LayoutGroup : public Component {
public:
  Padding padding;
  /// Where the block of children sits when it is smaller than the group.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Places the children (sets their anchors to the top-left corner, positions and sizes).
  virtual void Arrange() = 0;
  /// The size the group wants for its current children, canvas units.
  virtual Vec2 PreferredSize() = 0;

  /// The active children that take part in layout, in sibling order.
  std::vector<RectTransform*> LayoutChildren() const;
  bool WantsUpdate() const override { return false; }

protected:
  /// Puts a child's rectangle at `pos` (top-left corner, measured right and down from the group's
  /// top-left corner) with `size`, canvas units.
  static void Place(RectTransform& child, Vec2 pos, Vec2 size);
  /// The fraction (0, 0.5, 1) of spare space left of / above the block for the alignment.
  Vec2 AlignmentFraction() const;
};

/// Preferred size of a node for layout: LayoutElement, its own layout group, its text, else its current size.
Vec2 PreferredSizeOf(RectTransform& node);

/// Shared logic of the row and column groups.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
  /// Gap between neighbours, canvas units.
  float spacing = 0.0f;
  /// The group sets the children's widths / heights (to their preferred size, expanded when forced).
  bool childControlWidth = false;
  bool childControlHeight = false;
  /// Spare space goes to the children (their size when controlled, their slot otherwise).
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void Arrange() override;
  Vec2 PreferredSize() override;

protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
  bool _vertical;
};

}  // namespace engine::ui
