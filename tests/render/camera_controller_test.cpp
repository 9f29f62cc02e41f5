#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "render/camera_controller.hpp"

using namespace engine;
using render::CameraController;

namespace {
struct CameraTest : ::testing::Test {
  Engine engine;
  GameObject* car = GameObject::Create("car");
  CameraController* cam = GameObject::Create("cam")->AddComponent<CameraController>();
  void SetUp() override {
    // As on the game's cars: the eye sits under the head pivot, which turns it.
    GameObject* pivot = GameObject::Create("DriverPivot", car);
    pivot->transform().localPosition = {-0.4f, 1.0f, 0.0f};
    GameObject* eye = GameObject::Create("DriverEye", pivot);
    eye->transform().localPosition = {0.0f, 0.2f, 0.1f};
    cam->Target = car->GetHandle();
  }
};
}  // namespace

TEST_F(CameraTest, SmoothFollowSitsBehindAndAboveAndTurnsWithTheCar) {
  car->transform().SetLocalEulerAngles({0, 90, 0});  // facing +x
  engine.Frame();
  const Vec3 p = cam->transform().position();
  EXPECT_NEAR(p.x, -9.1f, 1e-3);
  EXPECT_NEAR(p.y, 10.0f, 1e-3);
  EXPECT_NEAR(p.z, 0.0f, 1e-3);
  // It looks at a point 1.8 m above the car.
  const Vec3 f = cam->transform().forward();
  const Vec3 toAim = glm::normalize(Vec3(0, 1.8f, 0) - p);
  EXPECT_GT(glm::dot(f, toAim), 0.9999f);
  // A turn of the car is followed smoothly, not at once.
  car->transform().SetLocalEulerAngles({0, 180, 0});
  engine.Frame();
  EXPECT_GT(cam->transform().position().z, 0.0f);  // swinging round, a little at a time
  EXPECT_LT(cam->transform().position().z, 1.0f);
  EXPECT_GT(cam->transform().position().x, -9.1f - 1e-3);
  engine.RunSeconds(5);
  EXPECT_NEAR(cam->transform().position().z, 9.1f, 0.05f);
}

TEST_F(CameraTest, ReversingSwingsTheSmoothViewRoundToLookTheWayTheCarBacks) {
  engine.Frame();  // behind the car, which faces +z
  EXPECT_NEAR(cam->transform().position().z, -9.1f, 1e-3);
  cam->Reversing = true;
  engine.RunSeconds(5);
  EXPECT_NEAR(cam->transform().position().z, 9.1f, 0.05f) << "in front, looking back over the car";
  EXPECT_LT(cam->transform().forward().z, 0.0f);
  // Following the direction of travel already looks the way the car goes: no extra turn.
  cam->FollowVelocity = true;
  car->transform().SetPosition({0, 0, -1});
  engine.RunSeconds(5);
  EXPECT_GT(cam->transform().position().z, 0.0f);
}

TEST_F(CameraTest, AttachedSitsOnTheDriversEyeAndOrbitKeepsItsAnglesUntilDragged) {
  cam->AttackTo();
  engine.Frame();
  EXPECT_NEAR(glm::length(cam->transform().position() - Vec3(-0.4f, 1.2f, 0.1f)), 0.0f, 1e-4);
  cam->Orbit();
  cam->PointerStatus = 1;
  engine.Frame();
  const float yaw = cam->OrbitYaw;
  cam->PointerStatus = 0;
  cam->PointerDelta = {100, 0};
  engine.Frame();
  EXPECT_FLOAT_EQ(cam->OrbitYaw, yaw);
  cam->PointerStatus = 2;
  cam->PointerDelta = {100, 0};
  engine.Frame();
  EXPECT_NEAR(cam->OrbitYaw, yaw + 30, 1e-3);
  EXPECT_NEAR(glm::length(cam->transform().position() - Vec3(0, 1, 0)), cam->OrbitDistance, 1e-3);
}
