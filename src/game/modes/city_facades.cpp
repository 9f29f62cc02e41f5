#include "game/modes/city_facades.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "engine/shape_renderer.hpp"
#include "game/modes/level_builder.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Storey height and the ground floor's height, metres.
constexpr float kStorey = 3.0f;
constexpr float kGroundFloor = 3.6f;
// How far the dressing stands out of the wall, metres.
constexpr float kDepth = 0.06f;
// How far in front of a side the street must be free for it to be dressed, metres.
constexpr float kStreetProbe = 2.5f;

const Vec4 kGlass{0.22f, 0.32f, 0.42f, 1.0f};
const Vec4 kShopGlass{0.55f, 0.72f, 0.78f, 1.0f};
// Sign boards cycle through these, so neighbouring shops differ.
const Vec4 kSigns[] = {{0.85f, 0.2f, 0.18f, 1.0f}, {0.15f, 0.5f, 0.8f, 1.0f}, {0.95f, 0.7f, 0.1f, 1.0f},
                       {0.2f, 0.65f, 0.35f, 1.0f}, {0.6f, 0.3f, 0.7f, 1.0f}};

Vec2 Rotate(Vec2 local, float yawDegrees) {
  const float r = yawDegrees * engine::kDeg2Rad;
  // Yaw turns local +z towards world +x.
  return {local.x * std::cos(r) + local.y * std::sin(r), -local.x * std::sin(r) + local.y * std::cos(r)};
}

bool InsideFootprint(const LevelObstacle& o, Vec2 p) {
  const Vec2 local = Rotate(p - Vec2(o.Position.x, o.Position.z), -o.Yaw);
  return std::fabs(local.x) <= 0.5f * o.Size.x && std::fabs(local.y) <= 0.5f * o.Size.z;
}

bool FacesStreet(const LevelDefinition& level, Vec2 p) {
  const Vec2 half = 0.5f * level.Ground.Size;
  const Vec2 g{level.Ground.Position.x, level.Ground.Position.z};
  if (std::fabs(p.x - g.x) > half.x || std::fabs(p.y - g.y) > half.y) return false;
  for (const LevelObstacle& o : level.Obstacles)
    if (o.Kind == ObstacleKind::Wall && InsideFootprint(o, p)) return false;
  return true;
}

}  // namespace

int AddCityFacades(engine::GameObject& root, const LevelDefinition& level) {
  engine::GameObject* facades = engine::GameObject::Create("Facades", &root);
  int shapes = 0;
  int shop = 0;
  for (std::size_t i = 0; i < level.Obstacles.size(); ++i) {
    const LevelObstacle& b = level.Obstacles[i];
    if (b.Kind != ObstacleKind::Wall || b.Size.y < kGroundFloor + 0.5f) continue;
    engine::GameObject* building = PlaceLevelObject("Building_" + std::to_string(i), facades, b.Position, b.Yaw);
    // The four sides: outward normal in the building's frame, and the side's width.
    const struct {
      Vec2 Normal;
      float Width, Reach;
    } sides[] = {{{1, 0}, b.Size.z, b.Size.x}, {{-1, 0}, b.Size.z, b.Size.x}, {{0, 1}, b.Size.x, b.Size.z},
                 {{0, -1}, b.Size.x, b.Size.z}};
    for (const auto& side : sides) {
      const Vec2 front = Vec2(b.Position.x, b.Position.z) + Rotate(side.Normal * (0.5f * side.Reach + kStreetProbe), b.Yaw);
      if (!FacesStreet(level, front)) continue;
      const Vec2 at = side.Normal * (0.5f * side.Reach + 0.5f * kDepth);
      // Box sizes are along the building's x and z: the side's width runs across its normal.
      const auto size = [&side](float width, float height, float depth) {
        return side.Normal.x != 0.0f ? Vec3(depth, height, width) : Vec3(width, height, depth);
      };
      const auto add = [&](const Vec3& s, float y, const Vec4& colour, float out) {
        engine::AddShape(building, "Dressing", engine::ShapeRenderer::Kind::Box,
                         Vec3(at.x + side.Normal.x * out, y, at.y + side.Normal.y * out), s, colour);
        ++shapes;
      };
      const float width = side.Width - 1.2f;
      if (width < 1.0f) continue;
      add(size(width, 2.2f, kDepth), 1.5f, kShopGlass, 0.0f);
      add(size(width, 0.7f, 0.25f), 3.05f, kSigns[shop++ % std::size(kSigns)], 0.1f);
      for (float y = kGroundFloor + 0.8f; y + 1.6f < b.Size.y; y += kStorey) add(size(width, 1.4f, kDepth), y + 0.7f, kGlass, 0.0f);
    }
  }
  return shapes;
}
