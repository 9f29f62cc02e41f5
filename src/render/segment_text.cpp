#include "render/segment_text.hpp"

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"

namespace render {

namespace {
// Glyph cell as shares of the height: width, stroke, and the gap to the next glyph.
constexpr float kWidth = 0.56f;
constexpr float kStroke = 0.15f;
constexpr float kGap = 0.22f;
// Over the ground and its painted lines.
constexpr float kLift = 0.02f;
constexpr float kThickness = 0.01f;
}  // namespace

unsigned SegmentsOf(char c) {
  static constexpr unsigned kDigits[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  if (c >= '0' && c <= '9') return kDigits[c - '0'];
  return c == '-' ? 0x40u : 0u;
}

std::vector<engine::ShapeRenderer*> PaintSegmentText(engine::GameObject* parent, const std::string& text, float height,
                                                     const engine::Vec4& color, float emissive) {
  std::vector<engine::ShapeRenderer*> out;
  const float w = kWidth * height, t = kStroke * height, h = height;
  const float advance = w + kGap * height;
  float x = -0.5f * (static_cast<float>(text.size()) * advance - kGap * height) + 0.5f * w;
  for (char c : text) {
    const unsigned mask = SegmentsOf(c);
    // Middle and size (across x, along z) of each segment in the glyph's frame.
    const struct {
      float X, Z, SizeX, SizeZ;
    } segments[7] = {
        {0, 0.5f * (h - t), w, t},                      // top
        {0.5f * (w - t), 0.25f * h, t, 0.5f * h},       // upper right
        {0.5f * (w - t), -0.25f * h, t, 0.5f * h},      // lower right
        {0, -0.5f * (h - t), w, t},                     // bottom
        {-0.5f * (w - t), -0.25f * h, t, 0.5f * h},     // lower left
        {-0.5f * (w - t), 0.25f * h, t, 0.5f * h},      // upper left
        {0, 0, w, t},                                   // middle
    };
    for (int s = 0; s < 7; ++s) {
      if (!(mask & (1u << s))) continue;
      engine::ShapeRenderer* box = engine::AddShape(
          parent, "Segment", engine::ShapeRenderer::Kind::Box, engine::Vec3(x + segments[s].X, kLift, segments[s].Z),
          engine::Vec3(segments[s].SizeX, kThickness, segments[s].SizeZ), color, emissive);
      box->CastShadows = false;
      out.push_back(box);
    }
    x += advance;
  }
  return out;
}

}  // namespace render
