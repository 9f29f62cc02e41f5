#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "city_generator/city_generator.hpp"
#include "game/modes/city_nav_mesh.hpp"
#include "game/modes/level_file.hpp"

// The shipped taxi city: written by its generator, every fare drivable on the navigation mesh,
// no bay or the rank under a building, a kerb or a parked car.
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using engine::Vec3;

const fs::path kCity = fs::path(__FILE__).parent_path() / "../../../content/levels/vodid/level_001.json";

// A rectangle on the ground: middle, heading (degrees, turning +z towards +x) and full extents.
struct Rect {
  Vec2 Middle;
  float Yaw;
  Vec2 Size;
};

std::array<Vec2, 2> Axes(const Rect& r) {
  const float a = r.Yaw * engine::kDeg2Rad;
  return {Vec2(std::cos(a), -std::sin(a)), Vec2(std::sin(a), std::cos(a))};
}

// Separating axes: two rectangles overlap unless one of their four axes keeps them apart.
bool Overlap(const Rect& a, const Rect& b) {
  const auto aa = Axes(a), ab = Axes(b);
  for (const Vec2& axis : {aa[0], aa[1], ab[0], ab[1]}) {
    const auto reach = [&](const Rect& r, const std::array<Vec2, 2>& ax) {
      return 0.5f * (r.Size.x * std::fabs(glm::dot(ax[0], axis)) + r.Size.y * std::fabs(glm::dot(ax[1], axis)));
    };
    if (std::fabs(glm::dot(b.Middle - a.Middle, axis)) >= reach(a, aa) + reach(b, ab)) return false;
  }
  return true;
}

Rect Footprint(const LevelObstacle& o) { return {{o.Position.x, o.Position.z}, o.Yaw, {o.Size.x, o.Size.z}}; }

class CityLayout : public testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(LoadLevelFile(kCity.string(), _city, error)) << error;
    _mesh = BuildNavMesh(_city);
    ASSERT_NE(_mesh, nullptr);
  }
  static void TearDownTestSuite() { _mesh.reset(); }

  // What stands on `r`, or "" when nothing does and it lies on the ground.
  static std::string Blocker(const Rect& r) {
    const Vec2 half = 0.5f * _city.Ground.Size;
    for (float sx : {-0.5f, 0.5f})
      for (float sz : {-0.5f, 0.5f}) {
        const auto ax = Axes(r);
        const Vec2 corner = r.Middle + ax[0] * (sx * r.Size.x) + ax[1] * (sz * r.Size.y);
        if (std::fabs(corner.x) > half.x || std::fabs(corner.y) > half.y) return "off the ground";
      }
    for (const LevelObstacle& o : _city.Obstacles)
      if (Overlap(r, Footprint(o)))
        return std::string(ObstacleKindName(o.Kind)) + " at " + std::to_string(o.Position.x) + ", " +
               std::to_string(o.Position.z);
    return "";
  }

  static LevelDefinition _city;
  static std::shared_ptr<const physics::NavMesh> _mesh;
};
LevelDefinition CityLayout::_city;
std::shared_ptr<const physics::NavMesh> CityLayout::_mesh;

TEST_F(CityLayout, IsWhatTheGeneratorWrites) {
  std::ifstream in(kCity, std::ios::binary);
  std::ostringstream shipped;
  shipped << in.rdbuf();
  EXPECT_TRUE(shipped.str() == LevelToText(GenerateCity()))
      << "content/levels/vodid/level_001.json is stale: run parkora_city_generator";
}

TEST_F(CityLayout, TheRankAndEveryBayStandOnTheRoadClearOfEverything) {
  // The taxi's footprint at the rank, with room round it.
  const Rect rank{{_city.CarPosition.x, _city.CarPosition.z}, _city.CarRotation.y, {2.4f, 5.2f}};
  EXPECT_EQ(Blocker(rank), "") << "the taxi rank";
  for (const LevelBay& b : _city.Bays)
    EXPECT_EQ(Blocker({{b.Position.x, b.Position.z}, b.Yaw, {b.Width, b.Length}}), "") << "bay " << b.Id;
}

TEST_F(CityLayout, EveryFareHasARouteFromTheRankAndFromTheFareBefore) {
  Vec3 from = _city.CarPosition;
  for (int id = 1; id <= static_cast<int>(_city.Bays.size()); ++id) {
    const auto bay = std::find_if(_city.Bays.begin(), _city.Bays.end(), [id](const LevelBay& b) { return b.Id == id; });
    ASSERT_NE(bay, _city.Bays.end()) << "no bay " << id;
    for (const Vec3& start : {_city.CarPosition, from}) {
      const std::vector<Vec3> route = _mesh->FindRoute(start, bay->Position);
      ASSERT_GE(route.size(), 2u) << "bay " << id << " from " << start.x << ", " << start.z;
      EXPECT_LT(glm::length(route.back() - bay->Position), 0.5f) << "bay " << id << " is on the mesh";
    }
    from = bay->Position;
  }
}

}  // namespace
