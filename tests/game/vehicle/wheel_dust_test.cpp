/*
 * Sets the car body's velocity directly and counts how many rear dust emitters are on afterwards,
 * expecting none at rest or rolling forwards and both while sliding.
 */
#include <gtest/gtest.h>

#include "drive_fixture.hpp"
#include "game/vehicle/wheel_dust.hpp"
#include "physics/rigidbody.hpp"

namespace {
struct WheelDustTest : DriveTest_ {};
}  // namespace

TEST_F(WheelDustTest, TheRearWheelsThrowDustOnlyWhileTheCarSlidesSideways) {
  OpenDriveTest();
  auto* dust = Car()->gameObject().GetComponent<WheelDust>();
  ASSERT_NE(dust, nullptr);
  auto emitting = [&] {
    int n = 0;
    for (auto& e : dust->Emitters) {
      EXPECT_NE(e.Get(), nullptr) << "a rear wheel has no dust";
      if (e.Get() && e.Get()->Emitting) ++n;
    }
    return n;
  };
  engine.Frame();
  EXPECT_EQ(emitting(), 0) << "standing still";
  physics::Rigidbody* body = Car()->CRigid.Get();
  body->SetVelocity(Car()->transform().forward() * 4.0f);
  engine.Frame();
  EXPECT_EQ(emitting(), 0) << "rolling straight on";
  // The whole velocity lies along the car's right axis, so it is pure side slip, and one frame
  // must be enough to start both emitters.
  body->SetVelocity(Car()->transform().right() * 5.0f);
  engine.Frame();
  EXPECT_EQ(emitting(), 2) << "sliding sideways";
  body->SetVelocity(engine::Vec3(0));
  engine.RunSeconds(0.3);
  EXPECT_EQ(emitting(), 0);
}
