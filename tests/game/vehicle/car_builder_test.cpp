/*
 * Builds cars from the shipped catalogue and lets the physics run on flat ground to see that they
 * are put together and behave as their specs say. A spec goes into the builder, the test sets
 * throttle and brake on the vehicle controller, the engine advances simulated seconds, and the
 * readout functions give position, yaw and speed. The checks use tolerances because the results
 * come from simulation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/engine.hpp"
#include "game/vehicle/car_builder.hpp"
#include "game/vehicle/car_readout.hpp"
#include "game/vehicle/car_spec.hpp"
#include "physics/box_collider.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"
#include "physics/vehicle_controller.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

struct CarBuilderTest : ::testing::Test {
  engine::Engine engine;
  // Declared after the engine it is installed in, so it is built second and destroyed first.
  std::unique_ptr<physics::PhysicsWorld> world = physics::PhysicsWorld::Install(engine);
  void SetUp() override {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../../content/cars.json";
    ASSERT_TRUE(CarSpecs::Load(path.lexically_normal().string()));
    GameObject* ground = GameObject::Create("Ground");
    // The box is 1 m thick and centred at -0.5, which puts its top face at y = 0, the height the
    // cars are placed at.
    ground->transform().localPosition = Vec3(0, -0.5f, 0);
    ground->AddComponent<physics::BoxCollider>()->Size = Vec3(2000, 1, 2000);
  }
};

TEST_F(CarBuilderTest, TreeCarriesTheTaggedProbesAndPoints) {
  const CarSpec& model = *CarSpecs::Get(8);
  GameObject* car = BuildCarObject(model, nullptr);
  EXPECT_EQ(car->tag, "Player");
  ASSERT_NE(car->GetComponent<physics::VehicleController>(), nullptr);
  ASSERT_NE(car->GetComponent<physics::Rigidbody>(), nullptr);
  const struct {
    const char* path;
    const char* tag;
    bool trigger;
  } parts[] = {{"ParkingPoint_FL", "ParkingPoint", true}, {"ParkingPoint_FR", "ParkingPoint", true},
               {"ParkingPoint_RL", "ParkingPoint", true}, {"ParkingPoint_RR", "ParkingPoint", true},
               {"CarHead", "CarHead", true},              {"ChipTop", "ChipTop", true},
               {"ChipBottom", "ChipBottom", true},        {"CubeCollider", "CubeCollider", true}};
  // Positions are local to the car, whose origin is taken as the middle of its footprint: nothing
  // may lie further out than half the width or half the length.
  for (const auto& p : parts) {
    GameObject* o = car->Find(p.path);
    ASSERT_NE(o, nullptr) << p.path;
    EXPECT_EQ(o->tag, p.tag);
    EXPECT_EQ(o->layer, kCarLayer);
    auto* c = o->GetComponent<physics::Collider>();
    ASSERT_NE(c, nullptr) << p.path;
    EXPECT_EQ(c->IsTrigger, p.trigger);
    const Vec3 at = o->transform().localPosition;
    EXPECT_LE(std::fabs(at.x), 0.5f * model.Width) << p.path;
    EXPECT_LE(std::fabs(at.z), 0.5f * model.Length) << p.path;
  }
  EXPECT_GT(car->Find("ChipTop")->transform().localPosition.z, car->Find("ChipBottom")->transform().localPosition.z);
  // Front is +z and left is -x, so the front left point needs a positive z and a negative x.
  EXPECT_GT(car->Find("ParkingPoint_FL")->transform().localPosition.z, 0.0f);
  EXPECT_LT(car->Find("ParkingPoint_FL")->transform().localPosition.x, 0.0f);
  for (const char* name : {"CarCamera", "PointParking/Head", "DriverPivot"}) EXPECT_NE(car->Find(name), nullptr) << name;
  GameObject* sensors = car->Find("Sensors");
  ASSERT_NE(sensors, nullptr);
  int front = 0, rear = 0;
  for (const auto& s : sensors->Children()) {
    const Vec3 p = s->transform().localPosition;
    // For a car 4.6 m long this accepts a sensor between 2.2 and 2.4 m from the middle, at either
    // end; the sign of z then decides which bumper it counts for.
    EXPECT_NEAR(std::fabs(p.z), 0.5f * model.Length, 0.1f) << s->name;  // on the bumper
    EXPECT_LT(std::fabs(p.x), 0.5f * model.Width) << s->name;
    (p.z > 0 ? front : rear)++;
  }
  EXPECT_EQ(front, 4);
  EXPECT_EQ(rear, 4);
}

TEST_F(CarBuilderTest, ReadoutsReportPoseAndSpeed) {
  GameObject* car = BuildCarObject(*CarSpecs::Get(0), nullptr);
  car->transform().localPosition = Vec3(5, 0, -3);
  car->transform().SetLocalEulerAngles(Vec3(0, 90, 0));
  engine.RunSeconds(1.0);
  EXPECT_NEAR(CarPosition(*car).x, 5.0f, 0.01f);
  EXPECT_NEAR(CarYawDegrees(*car), 90.0f, 0.1f);
  car->GetComponent<physics::VehicleController>()->Throttle = -1.0f;
  engine.RunSeconds(4.0);
  EXPECT_NEAR(CarSpeedKmh(*car), -5.0f, 0.3f);  // reverse creep
  // At 5 km/h, about 1.4 m/s, four seconds cover at most some 5.6 m, so needing only 1 m of travel
  // from x = 5 leaves ample room for the pull-away.
  EXPECT_LT(CarPosition(*car).x, 4.0f);           // backing towards -x while facing +x
}

// Every model of the catalogue: stands still held, creeps at its gas-released limit, stops short.
TEST_F(CarBuilderTest, EveryCatalogueCarDrivesLikeACar) {
  for (const CarSpec& model : CarSpecs::All()) {
    GameObject* car = BuildCarObject(model, nullptr);
    // Ids are unique, so each car gets its own spot 10 m from the next. The ground ends at x =
    // 1000, which limits this layout to ids below 100.
    car->transform().localPosition = Vec3(10.0f * model.Id, 0, 0);
    auto* vc = car->GetComponent<physics::VehicleController>();
    // The first 1.5 s let the car settle with the brake on; only then is the position noted, so
    // the settling does not count as creeping.
    vc->Brake = 1.0f;
    engine.RunSeconds(1.5);
    const Vec3 held = CarPosition(*car);
    engine.RunSeconds(3.0);
    EXPECT_LT(glm::length(CarPosition(*car) - held), 0.001f) << model.Name;
    EXPECT_EQ(vc->WheelsOnGround(), 4) << model.Name;
    vc->Brake = 0.0f;
    vc->Throttle = 1.0f;
    engine.RunSeconds(6.0);
    // Nothing selects a profile here, so the limit compared is that of the first one, which a
    // newly built car starts with.
    EXPECT_NEAR(CarSpeedKmh(*car), model.EngineConfigList[0].MaxSpeedForward, 0.4f) << model.Name;
    const Vec3 braking = CarPosition(*car);
    vc->Throttle = 0.0f;
    vc->Brake = 1.0f;
    engine.RunSeconds(2.0);
    EXPECT_LT(glm::length(CarPosition(*car) - braking), 1.0f) << model.Name;
    EXPECT_NEAR(CarSpeedKmh(*car), 0.0f, 0.01f) << model.Name;
    // Wrapping makes a reading just under a full turn count as a small angle: 359.8 becomes -0.2
    // and passes.
    EXPECT_NEAR(engine::Wrap180(CarYawDegrees(*car)), 0.0f, 0.5f) << model.Name;  // straight, no pull to a side
    GameObject::Destroy(car);
    engine.Frame();
  }
}

}  // namespace
