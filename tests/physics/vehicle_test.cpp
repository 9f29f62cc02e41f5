/*
 * Drives three very different car shapes on flat ground, slopes, kerbs and a moving deck and
 * checks how they stand, roll, speed up, brake and steer. Start positions are taken after a
 * settling time, so that sinking onto the springs is not counted as movement. Inputs such as
 * Throttle and Brake are fields that keep their value until a test changes them, while Use swaps
 * speed limits and forces without touching them. Measured values are printed for reading, and the
 * assertions alone decide.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "vehicle_fixture.hpp"

using namespace physics_test;

namespace {

class VehicleTest : public VehicleFixture, public ::testing::WithParamInterface<CarShape> {
protected:
  const CarShape& shape() const { return GetParam(); }
  // Converts nothing: the caller scales the value to the unit it names, such as metres times 1000
  // for mm.
  void Report(const char* what, double value, const char* unit) {
    std::printf("[vehicle] %-6s %-28s %9.4f %s\n", shape().Name.c_str(), what, value, unit);
  }
  /// A static slab tilted about x so the ground rises by `grade` towards +z; top through the origin.
  void Slope(float grade) {
    GameObject* g = Object("Slope", Vec3(0), "Ground");
    // A grade of 0.05 gives atan(0.05), about 2.86 degrees.
    const float angle = std::atan(grade) * engine::kRad2Deg;
    g->transform().SetLocalEulerAngles(Vec3(-angle, 0, 0));
    auto* box = AddBox(g, Vec3(200, 1, 200));
    // The offset sits in the collider, not in the object's position, so the slab turns about a
    // point on its top face and a car placed at the origin touches it at any grade.
    box->Center = Vec3(0, -0.5f, 0);
  }
};

TEST_P(VehicleTest, BrakedCarStandsStillForAMinute) {
  Ground("Ground", 2000.0f);
  auto* car = MakeCar(shape(), Vec3(0));
  car->Brake = 1.0f;
  car->Handbrake = 1.0f;
  Settle();
  const Vec3 start = Pos(car);
  float maxBounce = 0.0f;
  // The 3600 frames are run singly to catch the peak speed; a car that rocks and comes back would
  // pass the distance check alone.
  for (int i = 0; i < 60 * 60; ++i) {
    engine.Frame();
    maxBounce = std::max(maxBounce, glm::length(car->GetComponent<physics::Rigidbody>()->Velocity()));
  }
  const float moved = glm::length(Pos(car) - start);
  Report("P held 60 s: moved", moved * 1000.0, "mm");
  Report("P held 60 s: max body speed", maxBounce * 1000.0, "mm/s");
  EXPECT_LT(moved, 0.01f);
  EXPECT_LT(maxBounce, 0.002f);
  EXPECT_TRUE(car->IsHolding());
  EXPECT_EQ(car->WheelsOnGround(), 4);
  // Resting on its springs: the body's origin sits at ground level, every spring compressed alike.
  EXPECT_NEAR(Pos(car).y, 0.0f, 0.02f);
  for (const auto& w : car->Wheels()) EXPECT_NEAR(w.Compression, car->Wheels()[0].Compression, 0.005f);
}

TEST_P(VehicleTest, UnbrakedCarAtRestDoesNotCreep) {
  Ground("Ground", 2000.0f);
  auto* car = MakeCar(shape(), Vec3(0), 30.0f);
  // MakeCar has already installed the creep profile, but without throttle it must not drive the
  // car.
  Settle();
  const Vec3 start = Pos(car);
  engine.RunSeconds(20.0);
  const float moved = glm::length(Pos(car) - start);
  Report("free at rest 20 s: moved", moved * 1000.0, "mm");
  EXPECT_LT(moved, 0.01f);
}

TEST_P(VehicleTest, BrakeHoldsOnAFivePercentSlopeAndReleases) {
  Slope(0.05f);
  for (float yaw : {0.0f, 180.0f, 90.0f}) {  // facing uphill, downhill, across
    // The slab tilts about x, so shifting a car sideways leaves the ground under it at y = 0.
    auto* car = MakeCar(shape(), Vec3(yaw == 90.0f ? 20.0f : (yaw == 0.0f ? 0.0f : -20.0f), 0.05f, 0), yaw);
    car->transform().localPosition.y = 0.0f;
    car->Brake = 1.0f;
    Settle();
    const Vec3 start = Pos(car);
    engine.RunSeconds(20.0);
    const float moved = glm::length(Pos(car) - start);
    Report(yaw == 0 ? "5% uphill brake 20 s" : (yaw == 180 ? "5% downhill brake 20 s" : "5% across brake 20 s"),
           moved * 1000.0, "mm");
    EXPECT_LT(moved, 0.01f) << "yaw " << yaw;
    if (yaw == 180.0f) {
      car->Brake = 0.0f;  // released, it rolls down the hill
      engine.RunSeconds(5.0);
      EXPECT_GT(glm::length(Pos(car) - start), 1.0f);
    }
    // The frame after the destruction lets it take effect before the next car is built.
    GameObject::Destroy(&car->gameObject());
    engine.Frame();
  }
}

TEST_P(VehicleTest, CreepSettlesAtItsSpeedAndFullGasAtTheCap) {
  Ground("Ground", 2000.0f);
  auto* car = MakeCar(shape(), Vec3(0));
  Settle(1.0);
  car->Throttle = 1.0f;
  engine.RunSeconds(8.0);
  // Speed is read after 8 s and again after 10 s; nearly equal values show a plateau instead of a
  // slow climb that happens to pass 6.
  const float creep = car->SpeedKmh();
  engine.RunSeconds(2.0);
  Report("creep speed (limit 6)", car->SpeedKmh(), "km/h");
  EXPECT_NEAR(car->SpeedKmh(), 6.0f, 0.3f);
  EXPECT_NEAR(car->SpeedKmh(), creep, 0.05f);  // settled, not still climbing

  // The throttle stays at 1; the change of profile alone takes the car from creeping to full gas.
  Use(car, GasProfile(shape()));
  // t30 stays at -1 if 30 km/h is never reached, which then fails the lower bound below.
  float time = 0.0f, t30 = -1.0f;
  while (time < 25.0f) {
    engine.Frame();
    time += 1.0f / 60.0f;
    if (t30 < 0 && car->SpeedKmh() >= 30.0f) t30 = time;
  }
  Report("full gas 6->30 km/h", t30, "s");
  Report("full gas top speed (limit 40)", car->SpeedKmh(), "km/h");
  // The profile's force is 0.3 of the weight, about 2.94 m/s². Gaining 24 km/h, or 6.67 m/s, takes
  // about 2.3 s at full force, which lies inside the window.
  EXPECT_GT(t30, 1.5f);  // a passenger car, not a rocket
  EXPECT_LT(t30, 8.0f);
  EXPECT_NEAR(car->SpeedKmh(), 40.0f, 1.0f);
  EXPECT_LE(car->SpeedKmh(), 40.2f);
  for (const auto& w : car->Wheels()) EXPECT_TRUE(w.InContact);

  // Gas released: the creep profile's limit brings it down gently, without the brake.
  Use(car, CreepProfile(shape()));
  // The throttle is still held, so the lower speed limit is what slows the car; losing 4 to 20
  // km/h in 3 s counts as gentle.
  engine.RunSeconds(3.0);
  EXPECT_LT(car->SpeedKmh(), 36.0f);
  EXPECT_GT(car->SpeedKmh(), 20.0f);
}

TEST_P(VehicleTest, ReverseHasItsOwnLimit) {
  Ground("Ground", 2000.0f);
  auto* car = MakeCar(shape(), Vec3(0));
  Use(car, GasProfile(shape()));
  Settle(1.0);
  // Negative throttle drives backwards and the speed is signed, so the limit of 15 shows up as
  // -15.
  car->Throttle = -1.0f;
  engine.RunSeconds(12.0);
  Report("reverse top speed (limit 15)", car->SpeedKmh(), "km/h");
  EXPECT_NEAR(car->SpeedKmh(), -15.0f, 0.6f);
  EXPECT_LT(Pos(car).z, -20.0f);
}

TEST_P(VehicleTest, FullBrakeFromTenKmhStopsWithinTwoMetres) {
  Ground("Ground", 2000.0f);
  auto* car = MakeCar(shape(), Vec3(0));
  // The creep profile stops at 6 km/h, so its limit is raised or the car would never reach 9.8.
  car->MaxSpeedForward = 10.0f;
  Settle(1.0);
  car->Throttle = 1.0f;
  ASSERT_TRUE(engine.RunUntil([&] { return car->SpeedKmh() >= 9.8f; }, 20.0));
  car->Throttle = 0.0f;
  car->Brake = 1.0f;
  const Vec3 start = Pos(car);
  ASSERT_TRUE(engine.RunUntil([&] { return std::fabs(car->SpeedKmh()) < 0.01f; }, 5.0));
  const float distance = glm::length(Pos(car) - start);
  Report("brake 10 km/h -> 0", distance, "m");
  // From 9.8 km/h, or 2.72 m/s, stopping within 2 m needs at least 1.9 m/s² on average, and the
  // lower bound of 0.3 m allows up to about 12.
  EXPECT_LT(distance, 2.0f);
  EXPECT_GT(distance, 0.3f);  // brakes, not a wall
  engine.RunSeconds(2.0);
  // The distance must not change afterwards, so the car neither creeps on nor rolls back.
  EXPECT_NEAR(glm::length(Pos(car) - start), distance, 0.02f);
}

TEST_P(VehicleTest, TurningCircleMatchesTheSteeringGeometry) {
  Ground("Ground", 2000.0f);
  auto* car = MakeCar(shape(), Vec3(0));
  Settle(1.0);
  car->Steering = 1.0f;  // full lock to the right
  car->Throttle = 1.0f;
  // Gives the car time to reach a steady circle; points from the start-up would shift the centre
  // computed below.
  engine.RunSeconds(12.0);
  // Sample the middle of the front axle over one full turn.
  Vec3 sum(0);
  std::vector<Vec3> points;
  float turned = 0.0f;
  float lastYaw = car->transform().eulerAngles().y;
  // The second condition ends the loop after 60 s if the car never completes the circle.
  while (turned < 360.0f && points.size() < 60 * 60) {
    engine.Frame();
    const float yaw = car->transform().eulerAngles().y;
    // Wrapping handles the step over north: from 359 to 1 the difference is -358, which becomes 2.
    turned += engine::Wrap180(yaw - lastYaw);
    ASSERT_GE(engine::Wrap180(yaw - lastYaw), 0.0f) << "turning right raises the heading";
    lastYaw = yaw;
    Vec3 p = car->FrontAxleCenter();
    p.y = 0;
    points.push_back(p);
    sum += p;
  }
  ASSERT_GE(turned, 360.0f);
  // At a steady speed the points are spread evenly over one turn, so their mean is the centre of
  // the circle.
  const Vec3 centre = sum / static_cast<float>(points.size());
  float radius = 0.0f;
  for (const auto& p : points) radius += glm::length(p - centre);
  radius /= static_cast<float>(points.size());
  // The front axle's middle moves along the steered direction, so its radius is L / sin; the city
  // car gives 2.35 / sin(40°) = 3.66 m. The rear axle's middle would follow the smaller L / tan.
  const float expected = shape().Wheelbase / std::sin(shape().MaxSteer * engine::kDeg2Rad);
  Report("turning radius, front axle", radius, "m");
  Report("  geometry L / sin(max steer)", expected, "m");
  EXPECT_NEAR(radius, expected, 0.1f * expected);
  EXPECT_GT(centre.x - car->transform().position().x, -expected * 2.0f);
}

TEST_P(VehicleTest, DisabledCarRollsFreely) {
  Slope(0.05f);
  auto* car = MakeCar(shape(), Vec3(0), 180.0f);
  car->Brake = 1.0f;
  car->Handbrake = 1.0f;
  car->Throttle = 1.0f;
  car->SetEnabled(false);  // engine off: none of the inputs acts
  Settle(1.0);
  const Vec3 start = Pos(car);
  // A 5% slope pulls with about 0.49 m/s², enough for some 6 m in 5 s from rest, so 1 m leaves
  // ample room for rolling losses.
  engine.RunSeconds(5.0);
  // Downhill is -z: it rolls that way, pushed by nothing but gravity.
  EXPECT_LT(Pos(car).z - start.z, -1.0f);
  EXPECT_GT(car->SpeedKmh(), 1.0f);  // heading downhill (yaw 180): rolling forward
}

TEST_P(VehicleTest, TopSpeedDoesNotPassThroughAThinWallOrAHighKerb) {
  Ground("Ground", 2000.0f);
  GameObject* wall = Object("Wall", Vec3(0, 1.0f, 40.0f), "Obs");
  // At 40 km/h the car moves about 0.19 m per frame, more than three times the wall's 0.05 m, so
  // it could skip past the wall between two positions.
  AddBox(wall, Vec3(6, 2, 0.05f));
  auto* car = MakeCar(shape(), Vec3(0));
  Use(car, GasProfile(shape()));
  Settle(1.0);
  car->Throttle = 1.0f;
  // Added after settling, so the first entry belongs to the drive and not to the car being set
  // down.
  auto* log = Log(&car->gameObject(), "car");
  engine.RunSeconds(12.0);
  EXPECT_LT(Pos(car).z + 0.5f * shape().Length, 40.1f);
  ASSERT_FALSE(log->Infos.empty());
  Report("wall impact speed", log->Infos[0].RelativeSpeed * 3.6, "km/h");
  EXPECT_GT(log->Infos[0].RelativeSpeed * 3.6f, 25.0f);

  // A kerb higher than the body's clearance stops the car; a low one is driven over.
  for (float height : {0.35f, 0.08f}) {
    // Each kerb gets its own lane, because the first car, the wall and the earlier kerb stay in
    // the world.
    const float x = height > 0.2f ? 30.0f : 60.0f;
    GameObject* kerb = Object("Kerb", Vec3(x, 0.5f * height, 15.0f), "Kerb");
    AddBox(kerb, Vec3(6, height, 0.3f));
    auto* c2 = MakeCar(shape(), Vec3(x, 0, 0));
    Use(c2, GasProfile(shape()));
    c2->MaxSpeedForward = 20.0f;
    Settle(0.5);
    c2->Throttle = 1.0f;
    engine.RunSeconds(8.0);
    // The cars' clearances run from 0.14 to 0.18 m, so a kerb of 0.35 meets the body while one of
    // 0.08 fits beneath it and meets just the wheels.
    if (height > 0.2f)
      EXPECT_LT(Pos(c2).z, 15.0f) << "kerb " << height;
    else
      EXPECT_GT(Pos(c2).z, 20.0f) << "kerb " << height;
  }
}

TEST_P(VehicleTest, CarRidesAMovingPlatformWithItsBrakeOn) {
  Ground("Ground", 2000.0f);
  GameObject* carrier = Object("Carrier", Vec3(0, 0, 0));
  GameObject* deck = Object("Deck", Vec3(0, 0.15f, 0), "Platform", carrier);
  AddBox(deck, Vec3(4, 0.3f, shape().Length + 2.0f));
  AddBody(deck, physics::BodyType::Kinematic);
  // The deck's top is at 0.15 + 0.3 / 2 = 0.3, so the car starts standing on it.
  auto* car = MakeCar(shape(), Vec3(0, 0.3f, 0));
  car->Brake = 1.0f;
  Settle();
  // Attached after settling and before the offset is taken, so the drift below measures the ride
  // alone.
  car->GetComponent<physics::Rigidbody>()->AttachTo(carrier);
  const Vec3 offset = Pos(car) - carrier->transform().position();
  for (int i = 0; i < 300; ++i) {  // 5 s along a curve, speeding up and slowing down
    const float t = i / 300.0f;
    // The path starts at the origin, ends near x = 16 and swings out to z = 3 halfway, so the deck
    // pulls the car in changing directions.
    carrier->transform().localPosition = Vec3(8.0f * (1 - std::cos(engine::kPi * t)), 0, 3.0f * std::sin(engine::kPi * t));
    engine.Frame();
  }
  const Vec3 drift = Pos(car) - carrier->transform().position() - offset;
  Report("platform ride 5 s: drift", glm::length(drift) * 1000.0, "mm");
  EXPECT_LT(glm::length(drift), 0.05f);
  EXPECT_NEAR(car->SpeedKmh(), 0.0f, 0.1f);  // speed is over the deck
}

// The car's name becomes the suffix of the test name, so it may hold only letters, digits and
// underscores and must be unique.
INSTANTIATE_TEST_SUITE_P(Cars, VehicleTest, ::testing::ValuesIn(kCarShapes),
                         [](const ::testing::TestParamInfo<CarShape>& info) { return info.param.Name; });

}  // namespace
