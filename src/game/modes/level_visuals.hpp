#pragma once
#include "engine/math.hpp"

namespace engine {
class GameObject;
}

/// Draws a car of catalogue `model`'s shape, stretched to fill `size` (width, height, length,
/// standing on the ground at the middle of its footprint) in `color`, on a child "Look" of `parent`.
void AddSizedCarLook(engine::GameObject* parent, int model, const engine::Vec3& size, const engine::Vec4& color);

/// Adds what a built level looks like to the renderer: engine::ShapeRenderer children for every
/// level shape under `root` (the ground in its surface's colour; each bay's painted outline, a faint
/// fill and its arrows, all following the bay's colour through LevelPaint; walls, kerbs, cones,
/// barriers, pillars, planters, parked cars, ramps and decks; lamps with a downward spot light at
/// night, trees, signs and bushes) and the level's sun, the child "Directional Light".
void AddLevelVisuals(engine::GameObject* root);
