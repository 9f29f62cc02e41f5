#pragma once
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class GameObject;
class ShapeRenderer;
}  // namespace engine

namespace render {

/// Which of the seven segments of a digit are painted, bit 0 the top then clockwise (top, upper
/// right, lower right, bottom, lower left, upper left) and bit 6 the middle; 0 for a character
/// without a glyph ("-" paints the middle).
unsigned SegmentsOf(char c);

/// Paints `text` (digits and "-"; anything else leaves a gap) flat on `parent`'s ground plane as
/// thin boxes, centred on its origin: the characters run along local +x and their tops point to
/// local +z, `height` metres tall, a lift of 2 cm over the ground. Returns the boxes painted.
std::vector<engine::ShapeRenderer*> PaintSegmentText(engine::GameObject* parent, const std::string& text, float height,
                                                     const engine::Vec4& color, float emissive = 0.0f);

}  // namespace render
