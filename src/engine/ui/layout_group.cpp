/*
 * Measures and places the children of layout groups. LayoutChildren picks who takes part,
 * PreferredSizeOf measures a node and recurses through nested groups, and Place writes the result
 * into the child's rectangle. Rows and columns share one algorithm that indexes vectors by a main
 * axis, along which children follow each other, and a cross axis.
 */
#include "engine/ui/layout_group.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine::ui {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (auto& ch : gameObject().Children()) {
    if (!ch->activeInHierarchy()) continue;
    auto* rt = ch->GetComponent<RectTransform>();
    if (!rt) continue;
    // A disabled LayoutElement has no say, so its child stays in the layout.
    if (auto* le = ch->GetComponent<LayoutElement>(); le && le->Enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform& child, Vec2 pos, Vec2 size) {
  child.anchorMin = child.anchorMax = Vec2(0.0f, 1.0f);
  child.sizeDelta = size;
  // Positions run downwards here but anchoredPosition runs upwards and refers to the pivot, hence
  // the sign. A 100 by 40 child at (10, 20) with a centred pivot gets (60, -40).
  child.anchoredPosition = Vec2(pos.x + child.pivot.x * size.x, -(pos.y + (1.0f - child.pivot.y) * size.y));
}

Vec2 LayoutGroup::AlignmentFraction() const {
  const int a = static_cast<int>(childAlignment);
  // Relies on TextAnchor values running left to right in rows of three, top row first: 5 gives (1,
  // 0.5).
  return {static_cast<float>(a % 3) * 0.5f, static_cast<float>(a / 3) * 0.5f};
}

Vec2 PreferredSizeOf(RectTransform& node) {
  Vec2 size = node.Size();
  GameObject& go = node.gameObject();
  if (auto* group = go.GetComponent<LayoutGroup>(); group && group->Enabled())
    size = group->PreferredSize();
  else if (auto* text = go.GetComponent<Text>(); text && text->Enabled())
    size = text->PreferredSize();
  // Applied last, and per axis, so a set width overrides the measured one while an unset height
  // keeps it.
  if (auto* le = go.GetComponent<LayoutElement>(); le && le->Enabled()) {
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

namespace {
struct AxisFlags {
  bool control, expand;
};

float FlexibleOf(RectTransform& child, int axis, bool forceExpand) {
  if (auto* le = child.GetComponent<LayoutElement>(); le && le->Enabled()) {
    const float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    // An explicit 0 counts as set and keeps a child from growing even when the group forces
    // expansion.
    if (f >= 0) return f;
  }
  return forceExpand ? 1.0f : 0.0f;
}
}  // namespace

void HorizontalOrVerticalLayoutGroup::Arrange() {
  const auto kids = LayoutChildren();
  if (kids.empty()) return;
  const int main = _vertical ? 1 : 0;
  const int cross = 1 - main;
  const AxisFlags flags[2] = {{childControlWidth, childForceExpandWidth}, {childControlHeight, childForceExpandHeight}};
  const Vec2 padStart(padding.left, padding.top);
  const Vec2 inner = RequireRect(gameObject()).Size() - Vec2(padding.left + padding.right, padding.top + padding.bottom);
  const Vec2 align = AlignmentFraction();

  const std::size_t n = kids.size();
  std::vector<Vec2> sizes(n);
  std::vector<float> flex(n), slotExtra(n, 0.0f);
  float total = spacing * static_cast<float>(n - 1), flexSum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 current = kids[i]->Size();
    // Measuring can recurse through a whole subtree, so it is skipped when the group controls
    // neither axis.
    const Vec2 pref = flags[0].control || flags[1].control ? PreferredSizeOf(*kids[i]) : current;
    sizes[i][main] = flags[main].control ? pref[main] : current[main];
    // An uncontrolled child keeps its cross size; a controlled one fills the group when expansion
    // is forced and otherwise takes its preferred size.
    sizes[i][cross] = !flags[cross].control ? current[cross] : flags[cross].expand ? inner[cross] : pref[cross];
    flex[i] = FlexibleOf(*kids[i], main, flags[main].expand);
    total += sizes[i][main];
    flexSum += flex[i];
  }
  float spare = inner[main] - total;
  if (spare > 0 && flexSum > 0) {
    for (std::size_t i = 0; i < n; ++i) {
      // Spare space is split by weight: 80 units over weights 1 and 3 give 20 and 60.
      const float share = spare * flex[i] / flexSum;
      if (flags[main].control)
        sizes[i][main] += share;
      else
        slotExtra[i] = share;
    }
    // The children or their slots now fill the axis, so nothing is left for alignment to shift.
    spare = 0;
  }
  // Children that overflow the main axis start at the padding instead of being pushed out before
  // it.
  float along = std::max(spare, 0.0f) * align[main];
  for (std::size_t i = 0; i < n; ++i) {
    Vec2 pos;
    // A child that keeps its size is aligned within its widened slot.
    pos[main] = padStart[main] + along + slotExtra[i] * align[main];
    pos[cross] = padStart[cross] + (inner[cross] - sizes[i][cross]) * align[cross];
    Place(*kids[i], pos, sizes[i]);
    along += sizes[i][main] + slotExtra[i] + spacing;
  }
}

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() {
  const auto kids = LayoutChildren();
  const int main = _vertical ? 1 : 0;
  const int cross = 1 - main;
  const bool control[2] = {childControlWidth, childControlHeight};
  Vec2 out(0.0f);
  for (RectTransform* k : kids) {
    const Vec2 current = k->Size();
    const Vec2 pref = control[0] || control[1] ? PreferredSizeOf(*k) : current;
    const Vec2 used(control[0] ? pref.x : current.x, control[1] ? pref.y : current.y);
    out[main] += used[main];
    out[cross] = std::max(out[cross], used[cross]);
  }
  // The guard matters because the size is unsigned and 0 - 1 would wrap to a huge count.
  if (!kids.empty()) out[main] += spacing * static_cast<float>(kids.size() - 1);
  return out + Vec2(padding.left + padding.right, padding.top + padding.bottom);
}

}  // namespace engine::ui
