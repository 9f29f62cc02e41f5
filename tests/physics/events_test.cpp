/*
 * Checks which contact events the physics world delivers, to whom and how often, for collisions,
 * triggers, layer filters and occupants that vanish while inside. The tests attach logs that
 * append to one shared list, run frames and then compare or count its lines. A line names the
 * receiver by its log id and the other side by its tag, so the tags chosen for the objects decide
 * what is matched. Lists are sorted first where the order between two receivers does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.hpp"

using namespace physics_test;
using physics::BodyType;

namespace {

struct EventsTest : PhysicsFixture {
  int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
};

TEST_F(EventsTest, FallingBoxCollidesOnceWithContactDetails) {
  Log(Ground(), "ground");
  // The box is 1 m high, so its underside starts at 5.0 and falls 5 m to the ground's top at 0.
  GameObject* crate = Object("Crate", Vec3(0, 5.5f, 0), "Box");
  AddBox(crate, Vec3(1.0f));
  AddBody(crate, BodyType::Dynamic);
  auto* log = Log(crate, "crate");
  engine.RunSeconds(4.0);  // falls ~1 s, then rests: no repeated events
  // Sorting keeps the test independent of which side is told first.
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"crate.CollisionEnter:Ground", "ground.CollisionEnter:Box"}));
  ASSERT_EQ(log->Infos.size(), 1u);
  const auto& info = log->Infos[0];
  EXPECT_NEAR(info.Normal.y, 1.0f, 1e-3f);  // towards the receiving crate
  EXPECT_NEAR(info.Point.y, 0.0f, 0.05f);
  // A fall of 5 m ends at sqrt(2 * 9.81 * 5) = 9.9 m/s; the tolerance leaves room for the fixed
  // time steps.
  EXPECT_NEAR(info.RelativeSpeed, std::sqrt(2.0f * 9.81f * 5.0f), 0.3f);
  EXPECT_EQ(info.Other.Get()->name, "Ground");

  lines.clear();
  crate->transform().localPosition = Vec3(0, 5, 0);  // lifted away by code
  // One frame must be enough for a move written to the transform to end the contact and tell both
  // sides.
  engine.Frame();
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"crate.CollisionExit:Ground", "ground.CollisionExit:Box"}));
}

TEST_F(EventsTest, TriggerReportsEnterAndExitToBothSidesAndTheBodyObject) {
  GameObject* zone = Object("Zone", Vec3(5, 0, 0), "Bay");
  AddBox(zone, Vec3(2, 2, 2), true);
  Log(zone, "zone");
  // A kinematic body with a trigger probe on a child, like a car's corner probe.
  GameObject* car = Object("Car", Vec3(0, 0, 0), "Player");
  AddBody(car, BodyType::Kinematic);
  AddBox(car, Vec3(0.5f));
  GameObject* probe = Object("Probe", Vec3(0.5f, 0, 0), "ParkingPoint", car);
  AddBox(probe, Vec3(0.2f), true);
  Log(car, "car");
  Log(probe, "probe");
  // The car covers 180 * 4 / 60 = 12 m. The zone spans x = 4 to 6, so both the car's box and the
  // probe 0.5 m ahead of it are well past the zone at the end.
  for (int i = 0; i < 180; ++i) {  // 3 s at 4 m/s: into the zone, through and out
    car->transform().localPosition.x += 4.0f / 60.0f;
    engine.Frame();
  }
  EXPECT_EQ(Count("zone.TriggerEnter:ParkingPoint"), 1);
  EXPECT_EQ(Count("zone.TriggerExit:ParkingPoint"), 1);
  EXPECT_EQ(Count("probe.TriggerEnter:Bay"), 1);
  EXPECT_EQ(Count("probe.TriggerExit:Bay"), 1);
  // The body's object hears both its own collider and its child probe.
  EXPECT_EQ(Count("car.TriggerEnter:Bay"), 2);
  EXPECT_EQ(Count("car.TriggerExit:Bay"), 2);
  // The zone hears of the car's box and of the probe separately, each under the tag of the object
  // that carries the collider.
  EXPECT_EQ(Count("zone.TriggerEnter:Player"), 1);
  for (const auto& l : lines) EXPECT_EQ(l.find("Collision"), std::string::npos) << l;
}

TEST_F(EventsTest, TriggerNeverPushesNorCollides) {
  Log(Ground(), "ground");
  GameObject* pad = Object("Pad", Vec3(0, 2, 0), "Pad");
  // The pad fills y = 1.75 to 2.25 and the crate's underside starts at 3.5, so the crate has to
  // pass right through it on the way down.
  AddBox(pad, Vec3(4, 0.5f, 4), true);
  Log(pad, "pad");
  GameObject* crate = Object("Crate", Vec3(0, 4, 0), "Box");
  AddBox(crate, Vec3(1.0f));
  AddBody(crate, BodyType::Dynamic);
  engine.RunSeconds(3.0);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);  // fell through the pad onto the ground
  EXPECT_EQ(Count("pad.TriggerEnter:Box"), 1);
  EXPECT_EQ(Count("pad.TriggerExit:Box"), 1);
  EXPECT_EQ(Count("pad.CollisionEnter:Box"), 0);
  EXPECT_EQ(Count("ground.CollisionEnter:Box"), 1);
}

TEST_F(EventsTest, FastPassWithinOneFrameStillEntersAndExitsOnce) {
  GameObject* gate = Object("Gate", Vec3(0.7f, 0, 0), "Gate");
  AddBox(gate, Vec3(0.1f, 2, 2), true);
  Log(gate, "gate");
  GameObject* dart = Object("Dart", Vec3(0, 0, 0), "Dart");
  AddBody(dart, BodyType::Kinematic);
  AddBox(dart, Vec3(0.2f), true);
  // This frame brings the dart into the world at x = 0, which gives the next move a known start.
  engine.Frame();
  // One frame moves 1.2 m in two steps of 0.6 m: the first step overlaps the gate, the second is past it.
  dart->transform().localPosition.x = 1.2f;
  // The gate spans x = 0.65 to 0.75. After the first step the dart covers 0.5 to 0.7 and overlaps
  // it, after the second 1.1 to 1.3, so checking just the end position would miss the pass.
  engine.Frame();
  EXPECT_EQ(lines, (std::vector<std::string>{"gate.TriggerEnter:Dart", "gate.TriggerExit:Dart"}));
}

// How the other side disappears while a probe sits inside a trigger.
enum class Leave { Destroy, Deactivate, DisableCollider, DisableParent };

// Runs the same scene once for each way of leaving, which the test reads through GetParam.
class LeaveTest : public PhysicsFixture, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeaveTest, ExitIsDeliveredOnceWhenAnOccupantGoes) {
  GameObject* bay = Object("Bay", Vec3(0), "Bay");
  AddBox(bay, Vec3(4, 2, 4), true);
  Log(bay, "bay");
  GameObject* car = Object("Car", Vec3(0), "Player");
  AddBody(car, BodyType::Kinematic);
  GameObject* probe = Object("Probe", Vec3(0.5f, 0, 0), "ParkingPoint", car);
  auto* probeCollider = AddBox(probe, Vec3(0.2f), true);
  Log(car, "car");
  Frames(3);
  // The car has a body but no collider of its own, so the probe is the sole occupant and each log
  // gets one line. The test stops here if these enters are missing, since the exits below would
  // then mean nothing.
  ASSERT_EQ(lines, (std::vector<std::string>{"bay.TriggerEnter:ParkingPoint", "car.TriggerEnter:Bay"}));
  lines.clear();
  // Destroy and DisableParent take the car's log out together with the probe. The other two leave
  // the car active, so it can still be told of the exit.
  switch (GetParam()) {
    case Leave::Destroy: GameObject::Destroy(car); break;
    case Leave::Deactivate: probe->SetActive(false); break;
    case Leave::DisableCollider: probeCollider->SetEnabled(false); break;
    case Leave::DisableParent: car->SetActive(false); break;
  }
  Frames(3);
  const int bayExits = static_cast<int>(std::count(lines.begin(), lines.end(), "bay.TriggerExit:ParkingPoint"));
  EXPECT_EQ(bayExits, 1);
  // The body's object still hears it when only its collider was switched off.
  const int carExits = static_cast<int>(std::count(lines.begin(), lines.end(), "car.TriggerExit:Bay"));
  EXPECT_EQ(carExits, GetParam() == Leave::DisableCollider || GetParam() == Leave::Deactivate ? 1 : 0);
  // The total must equal the two counts, which rules out repeated enters or stray events.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(bayExits + carExits));
  // Coming back enters again.
  if (GetParam() != Leave::Destroy) {
    lines.clear();
    // All three are switched on whichever way was tested; those that were already on must not add
    // a second enter.
    probe->SetActive(true);
    car->SetActive(true);
    probeCollider->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "bay.TriggerEnter:ParkingPoint"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(Leave::Destroy, Leave::Deactivate, Leave::DisableCollider,
                                           Leave::DisableParent));

TEST_F(EventsTest, LayerMatrixFiltersContacts) {
  world->SetLayerCollision(1, 2, false);
  GameObject* ground = Ground();
  // The layer is set after the ground's collider was added but before the first frame, and the
  // filter must still use it.
  ground->layer = 2;
  GameObject* ghost = Object("Ghost", Vec3(0, 2, 0), "Ghost");
  ghost->layer = 1;
  AddBox(ghost, Vec3(1.0f));
  AddBody(ghost, BodyType::Dynamic);
  // Layer 3 is outside the disabled pair, so this box shows that the ground still stops others.
  GameObject* solid = Object("Solid", Vec3(3, 2, 0), "Solid");
  solid->layer = 3;
  AddBox(solid, Vec3(1.0f));
  AddBody(solid, BodyType::Dynamic);
  Log(ground, "ground");
  // In 1.5 s a free fall covers about 11 m, which takes the ghost far below the slab's underside
  // at y = -1.
  engine.RunSeconds(1.5);
  EXPECT_LT(ghost->transform().position().y, -2.0f);  // fell through
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.02f);
  EXPECT_EQ(lines, (std::vector<std::string>{"ground.CollisionEnter:Solid"}));

  // Turning the pair back on applies to objects already in the world.
  world->SetLayerCollision(1, 2, true);
  ghost->transform().localPosition = Vec3(0, 2, 0);
  // The ghost has gathered about 14.7 m/s by now; clearing it makes the second drop start from
  // rest.
  ghost->GetComponent<physics::Rigidbody>()->SetVelocity(Vec3(0));
  engine.RunSeconds(1.5);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.02f);
}

TEST_F(EventsTest, HandlerThatDestroysTheOtherSideIsSafe) {
  // Deactivates the other object from inside the enter callback, so the contact disappears while
  // its event is still being delivered.
  struct Eater : engine::Component {
    void OnTriggerEnter(const engine::ContactInfo& info) override {
      if (auto* o = info.Other.Get()) o->SetActive(false);
    }
  };
  GameObject* mouth = Object("Mouth", Vec3(0), "Mouth");
  AddBox(mouth, Vec3(2), true);
  mouth->AddComponent<Eater>();
  Log(mouth, "mouth");
  GameObject* food = Object("Food", Vec3(0, 3, 0), "Food");
  AddBox(food, Vec3(0.5f));
  AddBody(food, BodyType::Dynamic);
  engine.RunSeconds(2.0);
  EXPECT_FALSE(food->activeSelf());
  // The exit must still arrive, and just once, although the handler itself removed the occupant.
  EXPECT_EQ(lines, (std::vector<std::string>{"mouth.TriggerEnter:Food", "mouth.TriggerExit:Food"}));
}

}  // namespace
