#include <gtest/gtest.h>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

struct LayoutTest : UiTest {
  RectTransform* group = nullptr;

  // A 1000x400 panel whose top-left corner sits at canvas (100, 900), with `n` 100x50 children.
  std::vector<RectTransform*> Panel(int n) {
    group = &CreateUiNode("Panel", Root());
    group->SetAnchors(Vec2(0.0f), Vec2(0.0f), Vec2(0.0f, 1.0f));
    group->sizeDelta = {1000, 400};
    group->anchoredPosition = {100, 900};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < n; ++i) {
      kids.push_back(&CreateUiNode("Item" + std::to_string(i), &group->gameObject()));
      kids.back()->sizeDelta = {100, 50};
    }
    return kids;
  }
  // A child's rectangle relative to the panel's top-left corner, y growing downwards.
  Rect InPanel(RectTransform& rt) {
    LayoutRebuilder::LayoutAll();
    const Rect r = rt.CanvasRect();
    return {r.x - 100, 900 - (r.y + r.height), r.width, r.height};
  }
};

// A layout group added to a node that was laid out before arranges it from then on; once the group
// is removed, the children are placed by their own fields again.
TEST_F(LayoutTest, GroupAddedOrRemovedAfterALayoutTakesEffect) {
  auto kids = Panel(2);
  const Rect alone = InPanel(*kids[1]);
  auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 20, 20};
  h->spacing = 15;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  h->childAlignment = TextAnchor::MiddleCenter;
  // Block of 2*100 + 15 = 215 centred in the inner width 980.
  const float arranged = 10 + (980 - 215) / 2.0f + 115;
  ASSERT_NE(alone.x, arranged);
  EXPECT_FLOAT_EQ(InPanel(*kids[1]).x, arranged);
  group->gameObject().DestroyComponent(h);
  engine.Frame();
  kids[1]->anchoredPosition.x += 40;
  EXPECT_FLOAT_EQ(InPanel(*kids[1]).x, arranged + 40);
}

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenWithPaddingSpacingAndAlignment) {
  auto kids = Panel(3);
  auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
  h->padding = {10, 10, 20, 20};
  h->spacing = 15;
  h->childForceExpandWidth = h->childForceExpandHeight = false;
  h->childAlignment = TextAnchor::MiddleCenter;
  // Block of 3*100 + 2*15 = 330 centred in the inner width 980; height 50 centred in 360.
  const float left = 10 + (980 - 330) / 2.0f;
  for (int i = 0; i < 3; ++i) {
    const Rect r = InPanel(*kids[i]);
    EXPECT_FLOAT_EQ(r.x, left + i * 115.0f) << i;
    EXPECT_FLOAT_EQ(r.y, 20 + (360 - 50) / 2.0f) << i;
    EXPECT_EQ(r.size(), Vec2(100, 50));
  }
  // Controlling and expanding the widths shares the whole inner width.
  h->childControlWidth = h->childForceExpandWidth = true;
  h->childControlHeight = true;
  const Rect r1 = InPanel(*kids[1]);
  EXPECT_FLOAT_EQ(r1.width, (980 - 30) / 3.0f);
  EXPECT_FLOAT_EQ(r1.x, 10 + (980 - 30) / 3.0f + 15);
  EXPECT_FLOAT_EQ(r1.height, 50);  // controlled without expansion: the preferred height
}

TEST_F(LayoutTest, VerticalGroupWithSizeFitterGrowsWithItsRowsAndSkipsHiddenOnes) {
  auto kids = Panel(4);
  auto* v = group->gameObject().AddComponent<VerticalLayoutGroup>();
  v->padding = {0, 0, 5, 5};
  v->spacing = 10;
  v->childForceExpandHeight = false;
  auto* fit = group->gameObject().AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  kids[1]->gameObject().SetActive(false);
  kids[2]->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;
  kids[2]->anchoredPosition = {7, 7};
  LayoutRebuilder::LayoutAll();
  EXPECT_FLOAT_EQ(group->Size().y, 5 + 50 + 10 + 50 + 5);
  EXPECT_FLOAT_EQ(InPanel(*kids[0]).y, 5);
  EXPECT_FLOAT_EQ(InPanel(*kids[3]).y, 65);
  EXPECT_EQ(kids[2]->anchoredPosition, Vec2(7, 7));  // ignored by the layout
}

TEST_F(LayoutTest, GridFillsRowsOrColumnsPerConstraint) {
  struct Case {
    GridLayoutGroup::Constraint constraint;
    GridLayoutGroup::StartAxis axis;
    GridLayoutGroup::Corner corner;
    int count;
    glm::ivec2 grid;
    glm::ivec2 cellOfLast;  // column, row of the 5th child
  };
  const Case cases[] = {
      {GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::StartAxis::Horizontal, GridLayoutGroup::Corner::UpperLeft, 2, {2, 3}, {0, 2}},
      {GridLayoutGroup::Constraint::FixedRowCount, GridLayoutGroup::StartAxis::Vertical, GridLayoutGroup::Corner::UpperLeft, 2, {3, 2}, {2, 0}},
      {GridLayoutGroup::Constraint::Flexible, GridLayoutGroup::StartAxis::Horizontal, GridLayoutGroup::Corner::UpperLeft, 0, {4, 2}, {0, 1}},
      {GridLayoutGroup::Constraint::FixedColumnCount, GridLayoutGroup::StartAxis::Horizontal, GridLayoutGroup::Corner::LowerRight, 3, {3, 2}, {1, 0}},
  };
  auto kids = Panel(5);
  auto* g = group->gameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {200, 100};
  g->spacing = {40, 10};
  for (const auto& c : cases) {
    g->constraint = c.constraint;
    g->startAxis = c.axis;
    g->startCorner = c.corner;
    g->constraintCount = c.count;
    EXPECT_EQ(g->GridSize(), c.grid);
    const Rect r = InPanel(*kids[4]);
    EXPECT_FLOAT_EQ(r.x, c.cellOfLast.x * 240.0f);
    EXPECT_FLOAT_EQ(r.y, c.cellOfLast.y * 110.0f);
    EXPECT_EQ(r.size(), Vec2(200, 100));
  }
}

TEST_F(LayoutTest, HorizontalLevelGridContentFitsItsColumns) {
  // The level grid of a horizontal scroll view: two rows, growing to the right.
  auto kids = Panel(7);
  auto* g = group->gameObject().AddComponent<GridLayoutGroup>();
  g->cellSize = {150, 150};
  g->spacing = {20, 20};
  g->padding = {30, 30, 0, 0};
  g->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  g->startAxis = GridLayoutGroup::StartAxis::Vertical;
  g->constraintCount = 2;
  auto* fit = group->gameObject().AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::LayoutAll();
  EXPECT_FLOAT_EQ(group->Size().x, 30 + 4 * 150 + 3 * 20 + 30);
  EXPECT_FLOAT_EQ(InPanel(*kids[6]).x, 30 + 3 * 170.0f);
}

TEST_F(LayoutTest, TextMeasureDrivesPreferredSize) {
  auto kids = Panel(0);
  auto* h = group->gameObject().AddComponent<HorizontalLayoutGroup>();
  h->childControlWidth = true;
  h->childForceExpandWidth = false;
  Text& label = CreateText("Label", &group->gameObject(), "abcd", 40);
  Text::SetMeasure([](const std::string& s, float size, Text::FontStyle) { return Vec2(s.size() * size, size); });
  EXPECT_FLOAT_EQ(InPanel(label.rectTransform()).width, 160);
  Text::SetMeasure(nullptr);
  EXPECT_FLOAT_EQ(InPanel(label.rectTransform()).width, 80);  // the estimate: half an em per character
}

}  // namespace
}  // namespace engine::ui::testing
