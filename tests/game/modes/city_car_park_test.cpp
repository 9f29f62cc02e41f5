#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "game/modes/city_nav_mesh.hpp"
#include "game/modes/level_file.hpp"

namespace {

namespace fs = std::filesystem;
using engine::Vec3;

const fs::path kCity = fs::path(__FILE__).parent_path() / "../../../content/levels/vodid/level_001.json";

bool OnFootprint(const LevelObstacle& o, const Vec3& p) {
  // Parked cars stand turned by a right angle or not at all.
  const bool across = std::fmod(std::fabs(o.Yaw), 180.0f) > 45.0f;
  const float halfX = 0.5f * (across ? o.Size.z : o.Size.x), halfZ = 0.5f * (across ? o.Size.x : o.Size.z);
  return std::fabs(p.x - o.Position.x) <= halfX && std::fabs(p.z - o.Position.z) <= halfZ;
}

// The car parks are reachable from the taxi rank: the aisle behind every parked car is on the
// mesh. Their parked cars are solid: no route ends on one.
TEST(CityCarPark, IsReachableFromTheRankAndItsParkedCarsAreCutOut) {
  LevelDefinition city;
  std::string error;
  ASSERT_TRUE(LoadLevelFile(kCity.string(), city, error)) << error;
  const auto mesh = BuildNavMesh(city);
  ASSERT_NE(mesh, nullptr);

  int parked = 0;
  for (const LevelObstacle& car : city.Obstacles) {
    if (car.Kind != ObstacleKind::ParkedCar) continue;
    ++parked;
    const float yaw = car.Yaw * engine::kDeg2Rad;
    const Vec3 aisle = car.Position - Vec3(std::sin(yaw), 0.0f, std::cos(yaw)) * (0.5f * car.Size.z + 3.0f);
    const std::vector<Vec3> in = mesh->FindRoute(city.CarPosition, aisle);
    ASSERT_GE(in.size(), 2u) << aisle.x << ", " << aisle.z;
    EXPECT_LT(glm::length(in.back() - aisle), 0.5f) << "the aisle at " << aisle.x << ", " << aisle.z << " is on the mesh";
    const std::vector<Vec3> route = mesh->FindRoute(city.CarPosition, car.Position);
    if (!route.empty()) {
      EXPECT_FALSE(OnFootprint(car, route.back())) << car.Position.x << ", " << car.Position.z;
    }
  }
  EXPECT_GT(parked, 0);
}

}  // namespace
