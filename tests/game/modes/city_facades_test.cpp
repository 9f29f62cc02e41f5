#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
#include "game/modes/city_facades.hpp"

namespace {

using engine::Vec3;

LevelObstacle Building(float x, float z, float height, ObstacleKind kind = ObstacleKind::Wall) {
  LevelObstacle o;
  o.Kind = kind;
  o.Position = Vec3(x, 0.0f, z);
  o.Size = Vec3(6.0f, height, 6.0f);
  return o;
}

// The side of its building a dressing stands on: "+x", "-x", "+z" or "-z".
std::string SideOf(const Vec3& local) {
  if (std::fabs(local.x) > std::fabs(local.z)) return local.x > 0 ? "+x" : "-x";
  return local.z > 0 ? "+z" : "-z";
}

}  // namespace

// Two buildings wall to wall, one at the edge of the ground, a low wall and a kerb deck: only sides
// with the street in front are dressed, and nothing reaches above its roof.
TEST(CityFacadesTest, OnlyStreetSidesAreDressedAndEveryDressingStaysOnItsWall) {
  engine::Engine engine;
  LevelDefinition level;
  level.Mode = CarEnum::GameType::Vodid;
  level.Ground.Size = engine::Vec2(40.0f, 40.0f);
  level.Obstacles = {Building(0, -5, 10), Building(6.5f, -5, 10), Building(0, 16, 5), Building(-12, 0, 1),
                     Building(10, 10, 0.15f, ObstacleKind::Deck)};
  const struct {
    std::size_t building;
    std::set<std::string> sides;  // empty: not dressed at all
  } cases[] = {
      {0, {"-x", "+z", "-z"}}, {1, {"+x", "+z", "-z"}}, {2, {"-x", "+x", "-z"}}, {3, {}}, {4, {}},
  };
  engine::GameObject* root = engine::GameObject::Create("City");
  EXPECT_GT(AddCityFacades(*root, level), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE("building " + std::to_string(c.building));
    engine::GameObject* b = root->Find("Facades/Building_" + std::to_string(c.building));
    if (c.sides.empty()) {
      EXPECT_EQ(b, nullptr);
      continue;
    }
    ASSERT_NE(b, nullptr);
    std::set<std::string> sides;
    const LevelObstacle& o = level.Obstacles[c.building];
    for (const auto& child : b->Children()) {
      const auto* shape = child->GetComponent<engine::ShapeRenderer>();
      ASSERT_NE(shape, nullptr);
      const Vec3 at = child->transform().localPosition;
      sides.insert(SideOf(at));
      EXPECT_LE(at.y + 0.5f * shape->Size.y, o.Size.y) << "above the roof";
      EXPECT_GE(at.y - 0.5f * shape->Size.y, 0.0f) << "below the ground";
      // Flush with the wall: its inner face on the building's side, within the sign board's reach.
      const float across = SideOf(at)[1] == 'x' ? std::fabs(at.x) - 0.5f * shape->Size.x : std::fabs(at.z) - 0.5f * shape->Size.z;
      EXPECT_NEAR(across, 0.5f * 6.0f, 0.15f);
    }
    EXPECT_EQ(sides, c.sides);
  }
}
