/*
 * Checks the world's sphere overlaps, overlap candidates and raycasts, and the motion of a yaw
 * joint. The overlap and ray tests ask right after building their scene, without running a frame,
 * so the queries must already see the new colliders. The candidates test runs frames between its
 * moves, because it compares the answers before and after each change. Unless a test says
 * otherwise, objects sit on layer 0 and queries skip triggers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "physics/capsule_collider.hpp"
#include "physics/convex_hull_collider.hpp"
#include "physics/cylinder_collider.hpp"
#include "physics/yaw_joint.hpp"
#include "physics_fixture.hpp"

using namespace physics_test;
using physics::BodyType;
using physics::QueryTriggers;

namespace {

struct QueryTest : PhysicsFixture {
  // Keeps the order of the results, so the comparisons below also fix that order, not just the set
  // of names.
  std::vector<std::string> Names(const std::vector<physics::Collider*>& cs) {
    std::vector<std::string> out;
    for (auto* c : cs) out.push_back(c->gameObject().name);
    return out;
  }
};

TEST_F(QueryTest, OverlapSphereHonoursLayersTriggersAndShapes) {
  // The solid shapes have their centres at or beyond the 1 m radius and just reach in: the wall to
  // 0.9, the post to -0.9, the pole to 0.95. The shape, not the position, must decide.
  GameObject* wall = Object("Wall", Vec3(1.0f, 0, 0));
  wall->layer = 5;
  AddBox(wall, Vec3(0.2f, 2, 2));
  GameObject* bay = Object("Bay", Vec3(0, 0, 0));
  AddBox(bay, Vec3(3, 1, 3), true);
  GameObject* post = Object("Post", Vec3(-1.1f, 0, 0));
  post->AddComponent<physics::CylinderCollider>()->Radius = 0.2f;
  GameObject* pole = Object("Pole", Vec3(0, 0, 1.05f));
  pole->AddComponent<physics::CapsuleCollider>()->Radius = 0.1f;
  GameObject* rock = Object("Rock", Vec3(0, 0, -1.1f));
  // The rock's origin is at z = -1.1, outside the sphere; the corner 0.3 further along z lies at
  // -0.8, inside.
  rock->AddComponent<physics::ConvexHullCollider>()->Points = {{0, 0, 0}, {0.3f, 0, 0}, {0, 0.3f, 0}, {0, 0, 0.3f}};
  GameObject* far = Object("Far", Vec3(5, 0, 0));
  AddBox(far, Vec3(1.0f));

  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0), 1.0f)), (std::vector<std::string>{"Wall", "Post", "Pole", "Rock"}));
  // The mask has one bit per layer, so 1u << 5 lets through layer 5 alone.
  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0), 1.0f, 1u << 5)), (std::vector<std::string>{"Wall"}));
  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0), 1.0f, 1u << 0)), (std::vector<std::string>{"Post", "Pole", "Rock"}));
  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0), 1.0f, 1u << 0, QueryTriggers::Collide)),
            (std::vector<std::string>{"Bay", "Post", "Pole", "Rock"}));
  // The wall's near face is at 0.9, out of reach for a radius of 0.5.
  EXPECT_TRUE(world->OverlapSphere(Vec3(0), 0.5f, 1u << 5).empty());
}

TEST_F(QueryTest, OverlapSphereNamesTheChildColliderOfABody) {
  GameObject* car = Object("Car", Vec3(0, 0, 0));
  AddBody(car, BodyType::Kinematic);
  AddBox(car, Vec3(1.0f));
  GameObject* nose = Object("Nose", Vec3(0, 0, 2), "Untagged", car);
  AddBox(nose, Vec3(0.5f));
  // The nose fills z = 1.75 to 2.25 and the car's box ends at 0.5. This sphere starts at 2.1 and
  // touches the nose alone; the next one covers 0.2 to 1.8 and touches both.
  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0, 0, 2.5f), 0.4f)), (std::vector<std::string>{"Nose"}));
  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0, 0, 1.0f), 0.8f)), (std::vector<std::string>{"Car", "Nose"}));
}

// The candidates stand for the sphere query's answer: nothing near means it finds nothing, and they
// change when an obstacle near the sphere comes, moves or goes, but not for one far away.
TEST_F(QueryTest, OverlapCandidatesChangeWithWhatIsNearTheSphereOnly) {
  GameObject* wall = Object("Wall", Vec3(3, 0, 0));
  AddBox(wall, Vec3(0.2f, 2, 2));
  GameObject* far = Object("Far", Vec3(20, 0, 0));
  AddBody(far, BodyType::Kinematic);
  AddBox(far, Vec3(1.0f));
  Frames(1);
  const auto candidates = [&] { return world->OverlapSphereCandidates(Vec3(0), 1.0f); };
  EXPECT_TRUE(candidates().empty());
  EXPECT_TRUE(world->OverlapSphere(Vec3(0), 1.0f).empty());

  wall->transform().SetPosition(Vec3(1.0f, 0, 0));
  Frames(1);
  // Kept as the reference: an equal list later means that nothing near the sphere has changed.
  const auto near = candidates();
  ASSERT_EQ(near.size(), 1u);
  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0), 1.0f)), (std::vector<std::string>{"Wall"}));
  EXPECT_TRUE(world->OverlapSphereCandidates(Vec3(0), 1.0f, 1u << 5).empty()) << "off the mask";

  far->transform().SetPosition(Vec3(25, 0, 0));
  Frames(1);
  EXPECT_EQ(candidates(), near) << "a far obstacle moved";
  // The same wall is still the one candidate, yet the list must differ, so it has to reflect where
  // a collider is and not just which one it is.
  wall->transform().SetPosition(Vec3(0.9f, 0, 0));
  Frames(1);
  EXPECT_NE(candidates(), near) << "the near one moved";
  // The 1 m box now starts at z = 0.7, inside the sphere, though its centre is at 1.2.
  far->transform().SetPosition(Vec3(0, 0, 1.2f));
  Frames(2);
  EXPECT_EQ(candidates().size(), 2u) << "one came near";
  EXPECT_EQ(Names(world->OverlapSphere(Vec3(0), 1.0f)), (std::vector<std::string>{"Wall", "Far"}));
  GameObject::Destroy(wall);
  Frames(1);
  EXPECT_EQ(candidates().size(), 1u) << "one went";
}

TEST_F(QueryTest, RaycastFindsTheNearestMatchingCollider) {
  GameObject* nearWall = Object("Near", Vec3(0, 0, 3));
  nearWall->layer = 4;
  AddBox(nearWall, Vec3(2, 2, 0.2f));
  GameObject* farWall = Object("FarWall", Vec3(0, 0, 6));
  AddBox(farWall, Vec3(2, 2, 0.2f));
  GameObject* gate = Object("Gate", Vec3(0, 0, 1));
  AddBox(gate, Vec3(2, 2, 0.2f), true);
  physics::RaycastHit hit;
  // The direction has length 2 but the distance is still 2.9 m, so the ray normalises it. The gate
  // at z = 1 is passed over because it is a trigger.
  ASSERT_TRUE(world->Raycast(Vec3(0), Vec3(0, 0, 2), 20.0f, physics::kAllLayers, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
  EXPECT_NEAR(hit.Distance, 2.9f, 1e-3f);
  EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hit.Point.z, 2.9f, 1e-3f);
  // Masking out layer 4 removes the near wall and lets the ray reach the far one.
  ASSERT_TRUE(world->Raycast(Vec3(0), Vec3(0, 0, 1), 20.0f, ~(1u << 4), hit));
  EXPECT_EQ(hit.Object.Get(), farWall);
  ASSERT_TRUE(world->Raycast(Vec3(0), Vec3(0, 0, 1), 20.0f, physics::kAllLayers, hit, QueryTriggers::Collide));
  EXPECT_EQ(hit.Object.Get(), gate);
  // The near wall's face is at 2.9, beyond the ray's length of 2.5.
  EXPECT_FALSE(world->Raycast(Vec3(0), Vec3(0, 0, 1), 2.5f, 1u << 4, hit));
  EXPECT_FALSE(world->Raycast(Vec3(0), Vec3(0, 0, -1), 20.0f, physics::kAllLayers, hit));
  // A zero direction must count as a miss.
  EXPECT_FALSE(world->Raycast(Vec3(0), Vec3(0), 20.0f, physics::kAllLayers, hit));
}

TEST_F(QueryTest, YawJointEasesToItsTargetWithinItsSpeedLimit) {
  GameObject* head = Object("Head", Vec3(0));
  head->transform().SetLocalEulerAngles(Vec3(10, 0, 0));  // tilted rest pose is kept
  auto* joint = head->AddComponent<physics::YawJoint>();
  // At 120 degrees per second a frame may turn the joint by 2 degrees, so 32 degrees take at least
  // 16 of the 60 frames.
  joint->MaxAngularSpeed = 120.0f;
  joint->TargetYaw = -32.0f;
  float last = 0.0f;
  for (int i = 0; i < 60; ++i) {
    engine.Frame();
    EXPECT_LE(std::fabs(joint->Yaw() - last), 120.0f / 60.0f + 1e-3f);
    last = joint->Yaw();
  }
  EXPECT_FLOAT_EQ(joint->Yaw(), -32.0f);
  const Vec3 e = head->transform().localEulerAngles();
  EXPECT_NEAR(e.x, 10.0f, 1e-3f);
  // The angle may be read back as 328, so it is wrapped before comparing with -32.
  EXPECT_NEAR(engine::Wrap180(e.y), -32.0f, 1e-3f);
  engine.time().SetTimeScale(0.0f);
  joint->TargetYaw = 40.0f;
  // With the time scale at zero the frames still run, but the new target must not move the joint.
  engine.RunSeconds(1.0);
  EXPECT_FLOAT_EQ(joint->Yaw(), -32.0f);
}

}  // namespace
