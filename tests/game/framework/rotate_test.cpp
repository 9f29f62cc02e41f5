/*
 * Checks two ways of turning an object: a steady spin that can be stopped and resumed from a given
 * angle, and a turn by pointer drag. Time advances through the engine's frames in the first test,
 * while the second calls the pointer handlers directly and runs no frame.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "game/framework/object_rotate.hpp"
#include "game/framework/rotate_item.hpp"

using namespace engine;

TEST(RotateTest, RotateItemTurnsMinusSixtyDegreesPerSecondAndPlayContinuesFromAnAngle) {
  Engine e;
  GameObject* go = GameObject::Create("turntable");
  auto* r = go->AddComponent<Toval::RotateItem>();
  e.RunSeconds(0.5);  // start; 30 steps
  const float before = r->rotation.y;
  e.RunSeconds(1.0);
  EXPECT_NEAR(Wrap180(r->rotation.y - before), -60.0f, 1.01f);  // one step of frame phase slack
  r->Stop();
  const float stopped = r->rotation.y;
  e.RunSeconds(0.5);
  EXPECT_EQ(r->rotation.y, stopped);
  const Quat dragged = EulerDegrees({0, 123, 0});
  r->Play(dragged);
  EXPECT_NEAR(r->rotation.y, 123.0f, 1e-3);
  // Two steps of one degree from 123 give about 121 to 122, whereas resuming from the angle kept
  // at Stop would show a jump.
  e.Frame();
  e.Frame();
  EXPECT_NEAR(Wrap360(go->transform().localEulerAngles().y), 122.0f, 1.01f);  // no jump
}

TEST(RotateTest, ObjectRotateDragAddsTheWholeDistanceFromThePress) {
  Engine e;
  GameObject* go = GameObject::Create("car");
  auto* o = go->AddComponent<Toval::ObjectRotate>();
  o->cam = &go->transform();
  Quat released;
  o->PointerUpCallback.push_back([&](const Quat& q) { released = q; });
  o->OnPointerDown({500, 300});
  o->OnDrag({500, 300}, {400, 300});  // +1 degree
  // Distance counts from the press, not from the last drag: 100 px gives 1 degree, then 200 px
  // gives 2, which sum to 3.
  o->OnDrag({500, 300}, {300, 300});  // +2 more
  EXPECT_NEAR(o->rotationVelocity.y, 3.0f, 1e-4);
  o->OnPointerUp();
  EXPECT_FALSE(o->IsRotating());
  EXPECT_NEAR(Wrap360(ToEulerDegrees(released).y), 3.0f, 1e-3);
}
