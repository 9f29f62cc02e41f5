/*
 * Exercises the physics world through whole engine frames: tests build small scenes, let game time
 * run, then compare transforms, step counts, ray hits or logged errors with values worked out by
 * hand. Control goes from a changed transform or time scale, through a frame that runs zero or
 * more fixed steps, back to the transforms being checked. The tests on the shared fixture use its
 * one engine and world. The determinism test builds its own pair inside a helper, because a second
 * world is refused while one exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/log.hpp"
#include "physics/mesh_collider.hpp"
#include "physics_fixture.hpp"

using namespace physics_test;
using physics::BodyType;

namespace {

struct WorldTest : PhysicsFixture {};

TEST_F(WorldTest, StepsFollowScaledGameTime) {
  // A frame is 1/60 s and a step 1/120 s of scaled time, so scale 1 gives two steps a frame. At
  // 0.25 a frame earns only half a step, and the fraction has to carry over: 8 frames give 4
  // steps. Each case adds up to whole steps, so no remainder leaks into the next.
  const struct {
    float scale;
    int frames;
    std::int64_t steps;
  } cases[] = {{1.0f, 3, 6}, {0.0f, 5, 0}, {0.25f, 8, 4}, {2.0f, 2, 8}};
  for (const auto& c : cases) {
    engine.time().SetTimeScale(c.scale);
    const auto before = world->StepCount();
    Frames(c.frames);
    EXPECT_EQ(world->StepCount() - before, c.steps) << "time scale " << c.scale;
  }
  engine.time().SetTimeScale(1.0f);
  engine.Frame();
  EXPECT_EQ(world->StepsLastFrame(), 2);
}

TEST_F(WorldTest, SecondWorldIsRefused) {
  // The error count below is exact, so anything logged earlier has to go first.
  engine::Log::ClearErrors();
  EXPECT_EQ(physics::PhysicsWorld::Install(engine), nullptr);
  EXPECT_EQ(physics::PhysicsWorld::Get(), world.get());
  EXPECT_EQ(engine::Log::Errors().size(), 1u);
}

TEST_F(WorldTest, BodyFallsUnderGravityAndRestsOnGround) {
  Ground();
  GameObject* ball = Object("Ball", Vec3(0, 20, 0));
  ball->AddComponent<physics::SphereCollider>()->Radius = 0.5f;
  AddBody(ball, BodyType::Dynamic);
  engine.RunSeconds(1.0);
  // Free fall: 20 - g t^2 / 2 (semi-implicit Euler runs a little ahead of the exact curve).
  EXPECT_NEAR(ball->transform().position().y, 20.0f - 0.5f * 9.81f, 0.1f);
  // The 19.5 m drop takes about 2 s, which leaves some 3 s to settle. The centre then rests one
  // radius above the ground's top at y = 0.
  engine.RunSeconds(4.0);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball->transform().position().x, 0.0f, 1e-3f);
}

TEST_F(WorldTest, TimeScaleZeroFreezesBodies) {
  GameObject* ball = Object("Ball", Vec3(0, 20, 0));
  ball->AddComponent<physics::SphereCollider>();
  AddBody(ball, BodyType::Dynamic);
  // The ball is already moving when time stops, so a step that still ran would show. That is why
  // the positions are compared exactly.
  engine.RunSeconds(0.5);
  const Vec3 at = ball->transform().position();
  engine.time().SetTimeScale(0.0f);
  engine.RunSeconds(1.0);
  EXPECT_EQ(ball->transform().position(), at);
}

TEST_F(WorldTest, TransformScaleSizesTheShape) {
  Ground();
  GameObject* crate = Object("Crate", Vec3(0, 3, 0));
  // Scale 2 turns the unit box into a 2 m cube, whose centre rests at 1.0. If the scale were
  // ignored it would rest at 0.5.
  crate->transform().localScale = Vec3(2.0f);
  AddBox(crate, Vec3(1.0f));
  AddBody(crate, BodyType::Dynamic);
  engine.RunSeconds(3.0);
  EXPECT_NEAR(crate->transform().position().y, 1.0f, 0.02f);
}

TEST_F(WorldTest, MovingDynamicTransformTeleportsBody) {
  Ground();
  GameObject* crate = Object("Crate", Vec3(0, 0.5f, 0));
  AddBox(crate, Vec3(1.0f));
  auto* rb = AddBody(crate, BodyType::Dynamic);
  engine.RunSeconds(0.5);
  crate->transform().localPosition = Vec3(10, 0.5f, 0);
  rb->SetVelocity(Vec3(0));
  engine.RunSeconds(0.5);
  // Checks both sides: the old body pose must not overwrite the edited transform, and the body
  // itself must have moved.
  EXPECT_NEAR(crate->transform().position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(rb->WorldCenterOfMass().x, 10.0f, 1e-3f);
}

TEST_F(WorldTest, KinematicBodyPushesWithTheVelocityOfItsMoves) {
  Ground();
  GameObject* crate = Object("Crate", Vec3(2, 0.5f, 0));
  AddBox(crate, Vec3(1.0f));
  AddBody(crate, BodyType::Dynamic, 10.0f);
  GameObject* pusher = Object("Pusher", Vec3(0, 0.5f, 0));
  AddBox(pusher, Vec3(1.0f, 1.0f, 3.0f));
  auto* kin = AddBody(pusher, BodyType::Kinematic);
  // 120 frames of 1/30 m carry the pusher 4 m. Its front face ends at 4.5, so a crate pushed ahead
  // has its centre near 5.0; the 4.9 bound below allows for slight contact overlap.
  for (int i = 0; i < 120; ++i) {
    pusher->transform().localPosition.x += 2.0f / 60.0f;  // 2 m/s
    engine.Frame();
  }
  EXPECT_NEAR(kin->Velocity().x, 2.0f, 0.01f);
  EXPECT_NEAR(pusher->transform().position().x, 4.0f, 1e-4f);
  // The crate was pushed ahead of the pusher, not run through.
  EXPECT_GT(crate->transform().position().x, 4.9f);
}

TEST_F(WorldTest, ChildCollidersFormTheBodysCompoundShape) {
  Ground();
  GameObject* root = Object("Root", Vec3(0, 3, 0));
  auto* rb = AddBody(root, BodyType::Dynamic);
  // The root has no collider of its own and balances on the leg, so tipping about x and z is
  // locked to keep the heights exact.
  rb->FreezeRotationX = rb->FreezeRotationZ = true;
  GameObject* leg = Object("Leg", Vec3(0, -1.0f, 0), "Untagged", root);
  AddBox(leg, Vec3(1.0f));
  engine.RunSeconds(3.0);
  // The child box (1 m below the root) stands on the ground; the root rides 1 m above it.
  EXPECT_NEAR(root->transform().position().y, 1.5f, 0.02f);
  EXPECT_NEAR(leg->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(leg->GetComponent<physics::BoxCollider>()->AttachedRigidbody(), rb);
}

TEST_F(WorldTest, StaticColliderFollowsItsTransform) {
  GameObject* wall = Object("Wall", Vec3(0, 0, 5));
  AddBox(wall, Vec3(4, 4, 0.2f));
  physics::RaycastHit hit;
  ASSERT_TRUE(world->Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 50.0f, physics::kAllLayers, hit));
  // The wall is 0.2 thick, so its near face lies 0.1 before its centre: 4.9 for z = 5, and 7.9
  // after the move to z = 8.
  EXPECT_NEAR(hit.Distance, 4.9f, 1e-3f);
  wall->transform().localPosition.z = 8.0f;
  engine.Frame();
  ASSERT_TRUE(world->Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 50.0f, physics::kAllLayers, hit));
  EXPECT_NEAR(hit.Distance, 7.9f, 1e-3f);
}

TEST_F(WorldTest, TriangleMeshIsStaticGroundOnly) {
  GameObject* floor = Object("Floor", Vec3(0));
  auto* mesh = floor->AddComponent<physics::MeshCollider>();
  mesh->Vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
  // Both triangles are wound to face up: for the first, (20,0,20) × (20,0,0) = (0,400,0).
  mesh->Indices = {0, 2, 1, 0, 3, 2};
  GameObject* ball = Object("Ball", Vec3(0, 2, 0));
  ball->AddComponent<physics::SphereCollider>()->Radius = 0.5f;
  AddBody(ball, BodyType::Dynamic);
  engine.RunSeconds(2.0);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);

  engine::Log::ClearErrors();
  GameObject* moving = Object("Moving", Vec3(20, 2, 0));
  auto* bad = moving->AddComponent<physics::MeshCollider>();
  bad->Vertices = mesh->Vertices;
  bad->Indices = mesh->Indices;
  AddBody(moving, BodyType::Dynamic);
  engine.Frame();
  EXPECT_FALSE(bad->InWorld());
  // Stops the test here on a wrong count, as the next line reads element 0.
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("Moving"), std::string::npos);
}

TEST_F(WorldTest, CarriedBodyRidesAMovingPlatform) {
  // Frictionless surfaces: without being carried the crate would stay behind as the platform slides away.
  for (bool attach : {false, true}) {
    // Objects of the first pass stay in the scene, so the second pass works 50 m away in z.
    GameObject* platform = Object(attach ? "PlatformA" : "PlatformB", Vec3(0, 0.25f, attach ? 0.0f : 50.0f));
    AddBox(platform, Vec3(6, 0.5f, 6))->Friction = 0.0f;
    AddBody(platform, BodyType::Kinematic);
    GameObject* crate = Object("Crate", Vec3(0, 1.0f, attach ? 0.0f : 50.0f));
    AddBox(crate, Vec3(1.0f))->Friction = 0.0f;
    auto* rb = AddBody(crate, BodyType::Dynamic);
    engine.RunSeconds(0.5);
    if (attach) rb->AttachTo(platform);
    const float start = crate->transform().position().x;
    // The eased moves add up to about 0.95 m. The platform reaches 3 m either side of its middle,
    // so even the crate left behind stays supported.
    for (int i = 0; i < 60; ++i) {
      // Speeds up to 1.5 m/s and back down, like a path with easing.
      platform->transform().localPosition.x += 1.5f * std::sin(engine::kPi * i / 60.0f) / 60.0f;
      engine.Frame();
    }
    const float platformMoved = platform->transform().position().x;
    const float crateMoved = crate->transform().position().x - start;
    if (attach)
      EXPECT_NEAR(crateMoved, platformMoved, 0.03f);
    else
      EXPECT_NEAR(crateMoved, 0.0f, 0.03f);
    // Also runs in the pass that never attached, so detaching a free body has to be harmless.
    rb->Detach();
  }
}

// Builds the same little pile twice and compares every pose bit for bit.
std::vector<Vec3> RunPile() {
  engine::Engine e;
  // The world is held by this local and released on return, before the engine declared above it.
  // Without that the second run's install would be refused.
  auto w = physics::PhysicsWorld::Install(e);
  GameObject* g = GameObject::Create("Ground");
  g->transform().localPosition = Vec3(0, -0.5f, 0);
  g->AddComponent<physics::BoxCollider>()->Size = Vec3(50, 1, 50);
  std::vector<GameObject*> crates;
  for (int i = 0; i < 6; ++i) {
    GameObject* c = GameObject::Create("Crate");
    c->transform().localPosition = Vec3(0.1f * i, 0.6f + 1.05f * i, 0.05f * i);
    c->transform().SetLocalEulerAngles(Vec3(0, 13.0f * i, 0));
    c->AddComponent<physics::BoxCollider>();
    c->AddComponent<physics::Rigidbody>()->Mass = 1.0f + i;
    crates.push_back(c);
  }
  GameObject* ball = GameObject::Create("Ball");
  ball->transform().localPosition = Vec3(-6, 1, 0);
  ball->AddComponent<physics::SphereCollider>();
  ball->AddComponent<physics::Rigidbody>()->Mass = 20.0f;
  e.Frame();
  // At 8 m/s the ball covers the 6 m to the pile in about 0.75 s, so the result includes
  // collisions as well as settling.
  ball->GetComponent<physics::Rigidbody>()->SetVelocity(Vec3(8, 3, 0));
  e.RunSeconds(4.0);
  std::vector<Vec3> out;
  // Crates come first and the ball last, so "object 6" in a failure message is the ball.
  for (auto* c : crates) out.push_back(c->transform().position());
  out.push_back(ball->transform().position());
  return out;
}

// Uses no fixture, since the fixture's world would block the ones the helper installs.
TEST(WorldDeterminism, SameSceneSameResult) {
  const auto a = RunPile();
  const auto b = RunPile();
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "object " << i;
}

}  // namespace
