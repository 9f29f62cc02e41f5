#include <gtest/gtest.h>

#include <vector>

#include "render/ui_draw_data.hpp"

// The UI's triangles go to the program without a texture read only when all three corners sit
// on the font atlas's white pixel; anything else (text, a picture) keeps the textured program,
// and the runs keep the triangles' order, since later ones are blended over earlier ones.
namespace {
struct Uv {
  float x, y;
};
struct Vertex {
  Uv uv;
};
using UiRun = render::UiDrawData::Run;

bool Same(const std::vector<UiRun>& a, const std::vector<UiRun>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].First != b[i].First || a[i].Count != b[i].Count || a[i].Plain != b[i].Plain) return false;
  return true;
}

TEST(UiDrawDataTest, SplitsTrianglesIntoPlainAndTexturedRunsInOrder) {
  const Uv white{0.5f, 0.25f};
  // Vertices 0–3 on the white pixel, 4–6 a glyph's corners, 7 a corner off the white pixel.
  const std::vector<Vertex> vertices = {{white}, {white}, {white}, {white}, {{0.1f, 0.1f}}, {{0.2f, 0.1f}},
                                        {{0.2f, 0.2f}}, {{0.5f, 0.3f}}};
  const struct {
    const char* What;
    std::vector<unsigned short> Indices;
    unsigned First;
    std::vector<UiRun> Expected;
  } cases[] = {
      {"filled shapes only", {0, 1, 2, 0, 2, 3}, 0, {{0, 6, true}}},
      {"a glyph between two fills", {0, 1, 2, 4, 5, 6, 1, 2, 3}, 0, {{0, 3, true}, {3, 3, false}, {6, 3, true}}},
      {"one corner off the white pixel", {0, 1, 7, 0, 1, 2}, 0, {{0, 3, false}, {3, 3, true}}},
      {"a command starting part way", {4, 5, 6, 0, 1, 2, 1, 2, 3}, 3, {{3, 6, true}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    std::vector<UiRun> runs;
    render::UiDrawData::SplitRuns(c.Indices.data(), c.First, static_cast<unsigned>(c.Indices.size()) - c.First,
                                  vertices.data(), white, runs);
    EXPECT_TRUE(Same(runs, c.Expected));
  }
}
}  // namespace
