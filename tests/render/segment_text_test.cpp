/*
 * Checks the mapping from characters to segment masks, then the boxes laid out for a whole string.
 * The first test calls the mapping alone and needs no engine. The second paints under a parent in
 * a live engine and judges the outer bounds of the returned boxes together, so their order does
 * not matter.
 */
#include "render/segment_text.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"

namespace {

int Bits(unsigned mask) { return __builtin_popcount(mask); }

TEST(SegmentText, EachDigitPaintsItsOwnSegments) {
  // Segments lit per digit, as a seven-segment display shows them.
  const int lit[] = {6, 2, 5, 5, 4, 5, 6, 3, 7, 6};
  for (char c = '0'; c <= '9'; ++c) EXPECT_EQ(Bits(render::SegmentsOf(c)), lit[c - '0']) << c;
  EXPECT_EQ(render::SegmentsOf('1'), 0x06u) << "the two on the right";
  EXPECT_EQ(render::SegmentsOf('-'), 0x40u) << "the middle alone";
  EXPECT_EQ(render::SegmentsOf('x'), 0u);
  // No two digits look alike.
  for (char a = '0'; a <= '9'; ++a)
    for (char b = a + 1; b <= '9'; ++b) EXPECT_NE(render::SegmentsOf(a), render::SegmentsOf(b)) << a << b;
}

TEST(SegmentText, TextIsCentredOnItsParentFlatAndAsTallAsAsked) {
  engine::Engine engine;
  engine::GameObject* parent = engine.CreateObject("Bay", nullptr);
  const std::vector<engine::ShapeRenderer*> boxes = render::PaintSegmentText(parent, "8-8", 2.0f, engine::Vec4(1));
  // An 8 lights 7 segments and the dash 1, so 7 + 1 + 7 = 15 boxes.
  ASSERT_EQ(boxes.size(), 15u);
  float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
  for (const engine::ShapeRenderer* b : boxes) {
    const engine::Vec3 at = b->transform().localPosition;
    minX = std::min(minX, at.x - b->Size.x / 2);
    maxX = std::max(maxX, at.x + b->Size.x / 2);
    minZ = std::min(minZ, at.z - b->Size.z / 2);
    maxZ = std::max(maxZ, at.z + b->Size.z / 2);
    EXPECT_GT(at.y, 0.0f) << "over the ground";
    EXPECT_LT(b->Size.y, 0.05f) << "painted, not built";
  }
  EXPECT_NEAR(minX + maxX, 0.0f, 1e-4f) << "centred across";
  // The text's height lies along z: 2 units centred on the parent run from -1 to 1.
  EXPECT_NEAR(minZ, -1.0f, 1e-4f);
  EXPECT_NEAR(maxZ, 1.0f, 1e-4f);
}

}  // namespace
