/*
 * Checks that anchors, pivots, offsets, rotation and scale give the right rectangles and screen
 * points when the window, a parent or a transform changes. The fixture supplies the engine and
 * root canvas; the tests hang nodes under it, write their public fields and read the geometry
 * back. Window size and match mode set the canvas scale, which links canvas units to screen
 * pixels. The last test covers the opposite direction, where a written local position flows back
 * into the anchored position during a layout pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui_fixture.hpp"

namespace engine::ui::testing {
namespace {

// The 0.05 tolerance leaves room for expected canvas sizes rounded to two decimals. EXPECT rather
// than ASSERT reports all four fields even after one fails.
void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
  EXPECT_NEAR(r.x, x, 0.05f) << what;
  EXPECT_NEAR(r.y, y, 0.05f) << what;
  EXPECT_NEAR(r.width, w, 0.05f) << what;
  EXPECT_NEAR(r.height, h, 0.05f) << what;
}

struct AspectCase {
  const char* name;
  Vec2 window;
  ScreenMatchMode mode;
  Vec2 canvasSize;
};

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsFollowTheCanvasAtEveryAspectRatio) {
  // Matched sizes follow the geometric mean of the two window-to-reference ratios: 1440x1080 gives
  // 0.75 and 1, so the scale is sqrt(0.75) = 0.866 and the width 1440 / 0.866 = 1662.77. Expand
  // takes the smaller ratio, 0.75, which gives 1920x1440.
  const AspectCase cases[] = {
      {"16:9 full HD", {1920, 1080}, ScreenMatchMode::MatchWidthOrHeight, {1920, 1080}},
      {"16:9 720p", {1280, 720}, ScreenMatchMode::MatchWidthOrHeight, {1920, 1080}},
      {"16:10", {1920, 1200}, ScreenMatchMode::MatchWidthOrHeight, {1821.47f, 1138.42f}},
      {"4:3", {1440, 1080}, ScreenMatchMode::MatchWidthOrHeight, {1662.77f, 1247.08f}},
      {"21:9", {2560, 1080}, ScreenMatchMode::MatchWidthOrHeight, {2217.03f, 935.31f}},
      {"4:3 expand", {1440, 1080}, ScreenMatchMode::Expand, {1920, 1440}},
      {"21:9 expand", {2560, 1080}, ScreenMatchMode::Expand, {2560, 1080}},
  };
  RectTransform& corner = CreateUiNode("TopRight", Root());
  // Anchors and pivot share the top-right corner, so the right edge lies at w - 20 and the left
  // one at w - 20 - 200 = w - 220.
  corner.SetAnchors(Vec2(1.0f), Vec2(1.0f), Vec2(1.0f));
  corner.sizeDelta = {200, 100};
  corner.anchoredPosition = {-20, -20};
  RectTransform& stretched = CreateUiNode("Stretched", Root());
  stretched.Stretch();
  stretched.SetOffsetMin({10, 10});
  stretched.SetOffsetMax({-10, -30});
  RectTransform& centred = CreateUiNode("Centred", Root());
  centred.sizeDelta = {400, 300};
  RectTransform& inner = CreateUiNode("Inner", &centred.gameObject());
  inner.SetAnchors(Vec2(0.0f), Vec2(0.0f), Vec2(0.0f));
  inner.sizeDelta = {50, 50};

  // The nodes are built once; a case changes only the window and match mode, so the rectangles
  // must follow without an explicit layout pass.
  for (const auto& c : cases) {
    engine.input().ScreenSize = c.window;
    canvas->screenMatchMode = c.mode;
    const Vec2 size = canvas->CanvasSize();
    EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f) << c.name;
    EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f) << c.name;
    const float w = c.canvasSize.x, h = c.canvasSize.y;
    ExpectRect(corner.CanvasRect(), w - 220, h - 120, 200, 100, c.name);
    ExpectRect(stretched.CanvasRect(), 10, 10, w - 20, h - 40, c.name);
    ExpectRect(centred.CanvasRect(), w / 2 - 200, h / 2 - 150, 400, 300, c.name);
    ExpectRect(inner.CanvasRect(), w / 2 - 200, h / 2 - 150, 50, 50, c.name);
    // The canvas covers the window exactly.
    const auto px = corner.ScreenCorners();
    // Index 2 is the top-right corner, and the 20-unit margin is scaled to pixels before it is
    // taken off the window size.
    EXPECT_NEAR(px[2].x, c.window.x - 20 * canvas->ScaleFactor(), 0.05f) << c.name;
    EXPECT_NEAR(px[2].y, c.window.y - 20 * canvas->ScaleFactor(), 0.05f) << c.name;
  }
}

TEST_F(RectTransformTest, DefaultMatchKeepsMostOfTheReferenceAreaVisible) {
  // Between 4:3 and 21:9 the 1920x1080 design area loses less than 14 % along either axis.
  for (Vec2 window : {Vec2(1440, 1080), Vec2(1920, 1200), Vec2(2560, 1080), Vec2(2340, 1080)}) {
    engine.input().ScreenSize = window;
    const Vec2 size = canvas->CanvasSize();
    // 1440x1080 and 2560x1080 are the tightest cases: one axis shrinks to 0.866 of the reference
    // while the other grows.
    EXPECT_GT(std::min(size.x / 1920.0f, size.y / 1080.0f), 0.86f) << window.x << "x" << window.y;
  }
}

TEST_F(RectTransformTest, StretchedAnchorsAndSizeWithCurrentAnchors) {
  RectTransform& parent = CreateUiNode("Parent", Root());
  parent.sizeDelta = {800, 600};
  RectTransform& child = CreateUiNode("Child", &parent.gameObject());
  child.anchorMin = {0.25f, 0.25f};
  child.anchorMax = {0.75f, 0.75f};
  child.sizeDelta = {-20, -20};
  // The anchors span half the parent, 400x300, and the negative delta takes 20 off each axis.
  EXPECT_EQ(child.Size(), Vec2(380, 280));
  child.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
  // The anchors already supply 400 of the requested 500, so the delta becomes the remaining 100.
  EXPECT_FLOAT_EQ(child.sizeDelta.x, 100);
  EXPECT_EQ(child.Size(), Vec2(500, 280));
  parent.sizeDelta = {1000, 600};  // the child keeps its share of the parent plus its delta
  EXPECT_EQ(child.Size(), Vec2(600, 280));
  ExpectRect(child.CanvasRect(), 960 - 300, 540 - 140, 600, 280, "after parent resize");
}

TEST_F(RectTransformTest, RotatedAndScaledNodesMapPointsBothWays) {
  RectTransform& node = CreateUiNode("Wheel", Root());
  node.sizeDelta = {200, 100};
  node.transform().SetLocalEulerAngles({0, 0, 90});
  node.transform().localScale = {2, 2, 1};
  // Long side now vertical: 200 canvas units wide, 400 tall, around the centre (960, 540).
  ExpectRect(node.CanvasRect(), 860, 340, 200, 400, "rotated bounds");
  Vec2 local;
  // The point lies 150 above the centre; undoing the scale of 2 leaves 75 along the node's own x
  // axis.
  ASSERT_TRUE(node.ScreenToLocal(Vec2(960, 540 + 150), local));
  EXPECT_NEAR(local.x, 75, 1e-3);  // up on screen is +x of a node turned a quarter anticlockwise
  EXPECT_NEAR(local.y, 0, 1e-3);
  EXPECT_TRUE(node.ContainsScreenPoint({960, 540 + 150}));
  EXPECT_FALSE(node.ContainsScreenPoint({960 + 150, 540}));
  const Vec2 back = node.LocalToScreen(local);
  EXPECT_NEAR(back.x, 960, 1e-3);
  EXPECT_NEAR(back.y, 690, 1e-3);

  // A canvas scaled to a smaller window: screen pixels shrink with it.
  engine.input().ScreenSize = {960, 540};
  // The canvas scale is now 0.5, so the node covers 100x200 pixels around (480, 270): 75 up is
  // inside the half height of 100, 75 sideways is beyond the half width of 50.
  EXPECT_TRUE(RectTransform::RectangleContainsScreenPoint(node, {480, 270 + 75}));
  EXPECT_FALSE(RectTransform::RectangleContainsScreenPoint(node, {480 + 75, 270}));

  // Scaled to nothing (a popup's opening scale) the node contains no point and nothing breaks.
  node.transform().localScale = {0, 0, 1};
  EXPECT_FALSE(node.ContainsScreenPoint({480, 270}));
}

TEST_F(RectTransformTest, LocalPositionWrittenByOthersMovesTheAnchoredPosition) {
  RectTransform& node = CreateUiNode("Panel", Root());
  node.anchoredPosition = {10, 20};
  // Writes the anchored position through to the transform, so the later direct write replaces a
  // value that was already in step.
  node.SyncChain();
  EXPECT_FLOAT_EQ(node.transform().localPosition.x, 10);
  node.transform().localPosition = {0, -500, 0};  // a tween sets the local position directly
  LayoutRebuilder::LayoutAll();
  EXPECT_EQ(node.anchoredPosition, Vec2(0, -500));
  EXPECT_EQ(Vec2(node.transform().localPosition), Vec2(0, -500));
  // Anchors keep working after the move: a parent resize re-places the node from its anchors.
  node.anchorMin = node.anchorMax = Vec2(0.0f);
  LayoutRebuilder::LayoutAll();
  // The anchored position (0, -500) now counts from the canvas's bottom-left corner, which is
  // (-960, -540) from its centre.
  EXPECT_EQ(Vec2(node.transform().localPosition), Vec2(-960, -1040));
}

}  // namespace
}  // namespace engine::ui::testing
