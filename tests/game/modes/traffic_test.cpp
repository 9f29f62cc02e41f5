/*
 * Runs traffic cars and pedestrians on a small level, frame by frame, and checks when they set
 * off, stop, get hit and start over. A test places objects through JSON fields, registers and
 * opens level 31, and then steps game time with RunUntil until a state shows. The sign of a car's
 * throttle tells what it is doing: positive drives, negative reverses, zero stands. Times are
 * compared in game seconds, with a small margin for the length of a frame.
 */
#include <cmath>
#include <vector>

#include "game/modes/car_ai.hpp"
#include "game/modes/car_npc.hpp"
#include "game/modes/human_ai.hpp"
#include "game/modes/pedestrian_figure.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/modes/traffic_sounds.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "parking_fixture.hpp"
#include "physics/rigidbody.hpp"

namespace {
using engine::Json;
using engine::Vec3;

// Type, position and rotation go into both the members and the JSON, so a caller lists just the
// keys special to the object. `fields` is taken by value because it is extended here and then
// moved into the object.
LevelObject Object(const std::string& type, const Vec3& position, float yaw, Json fields) {
  LevelObject o;
  o.Type = type;
  o.Position = position;
  o.Rotation = Vec3(0, yaw, 0);
  fields["Type"] = type;
  fields["Position"] = {position.x, position.y, position.z};
  fields["Rotation"] = {0, yaw, 0};
  o.Fields = std::move(fields);
  return o;
}

/// A one-bay level far from the traffic, with `objects` placed.
LevelDefinition TrafficLevel(std::vector<LevelObject> objects) {
  // The tests open the level by this same number, 31, so the two must change together.
  LevelDefinition d = ParkingTest::Level(31, {ParkingTest::Bay(0, -20, 20)});
  d.Objects = std::move(objects);
  return d;
}

// Height is left out, so a car settling on its wheels or a figure falling over does not count as
// distance travelled.
float Flat(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

struct TrafficTest : ParkingTest {
  void SetUp() override {
    ParkingTest::SetUp();
    // The tests place objects by type name, so the builders are registered before a test opens its
    // level.
    RegisterTrafficObjectBuilders();
  }
  template <typename T>
  T& Only() {
    // The size check is an EXPECT because ASSERT needs a void function and this one returns a
    // reference. With nothing found, at(0) throws and the test fails there instead of reading past
    // the end.
    auto found = engine.FindObjectsOfType<T>();
    EXPECT_EQ(found.size(), 1u);
    return *found.at(0);
  }
  // Arrival is checked at this point, not at the car's middle, which lies about 2 m behind it.
  Vec3 HeadOf(CarNPC& npc) { return npc.Head.Get()->transform().position(); }
  double Now() { return engine.time().GameSeconds(); }
  /// Runs frames until `done` holds or `limit` game seconds pass; the game time it held at.
  template <typename F>
  double RunUntil(F done, double limit) {
    // `done` is tested before the first frame, so a condition that already holds costs no time,
    // and a limit of zero or less runs nothing. Running out of time returns normally too, so a
    // caller that depends on the condition must check it again afterwards.
    const double end = Now() + limit;
    while (!done() && Now() < end) engine.Frame();
    return Now();
  }
};
}  // namespace

TEST_F(TrafficTest, YoyoCarWaitsItsDelayAndPausesAtEachEndForItsStopTime) {
  // Head starts about 2 m ahead of the car's middle and is driven 9 m on to its target.
  Register(TrafficLevel({Object("CarNPC", Vec3(10, 0, 0), 0,
                                {{"LoopType", "Yoyo"}, {"Target", {10, 0, 11}}, {"Delay", 2}, {"StopTime", 1}, {"CarModel", 3}})}));
  Open(31);
  CarNPC& npc = Only<CarNPC>();
  const Vec3 start = HeadOf(npc);
  engine.RunSeconds(1.0);
  EXPECT_LT(Flat(HeadOf(npc), start), 0.05f) << "parked until the run starts";

  Click("Canvas/PanelIntro/ButtonPlay");
  const double run = Now();
  // The delay counts from Play, not from the opening of the level: the second spent parked above
  // must not shorten these 2 s.
  const double setOff = RunUntil([&] { return npc.Throttle() > 0.5f; }, 5);
  EXPECT_NEAR(setOff - run, 2.0, 0.05);
  // This wait begins with the throttle above 0.5, so zero can only mean arrival and not the parked
  // state before the run.
  const double arrived = RunUntil([&] { return npc.Throttle() == 0.0f; }, 20);
  EXPECT_LE(Flat(HeadOf(npc), Vec3(10, 0, 11)), CarNPC::kArrival + 0.02f);
  // The direction flips on arrival, before the stop time has passed, so the flag is already set
  // while the car stands.
  EXPECT_TRUE(npc.IsReturning());
  const double reverse = RunUntil([&] { return npc.Throttle() < -0.5f; }, 5);
  EXPECT_NEAR(reverse - arrived, 1.0, 0.05);
  // The car stops a little past the arrival radius while its brakes bite; it must end near it.
  engine.RunSeconds(1.0);
  EXPECT_LT(Flat(HeadOf(npc), Vec3(10, 0, 11)), Flat(start, Vec3(10, 0, 11))) << "backing towards the start";
  const double back = RunUntil([&] { return npc.Throttle() == 0.0f; }, 20);
  EXPECT_LE(Flat(HeadOf(npc), start), CarNPC::kArrival + 0.02f);
  EXPECT_FALSE(npc.IsReturning());
  // The second pause is 1 s again, not 2: Delay applies to the first start and StopTime to each
  // end checked here.
  const double forward = RunUntil([&] { return npc.Throttle() > 0.5f; }, 5);
  EXPECT_NEAR(forward - back, 1.0, 0.05);
}

// Yaw 180 faces the car down -z, and its target at z = -20 lies beyond the player at the origin,
// so it cannot arrive without meeting the player's car.
TEST_F(TrafficTest, HitTrafficCarStaysUntilARevivePutsItBackAndItSetsOffAfterItsDelay) {
  int crashes = 0;
  CarSounds::Get().CarCrash = [&] { ++crashes; };
  // It comes down the lane at the player's car standing at the origin.
  Register(TrafficLevel({Object("CarNPC", Vec3(0, 0, 14), 180,
                                {{"LoopType", "None"}, {"Target", {0, 0, -20}}, {"Delay", 1.5}, {"CarModel", 3}})}));
  Open(31);
  CarNPC& npc = Only<CarNPC>();
  const Vec3 start = npc.transform().position();
  Click("Canvas/PanelIntro/ButtonPlay");
  RunUntil([&] { return npc.IsHit(); }, 20);
  ASSERT_TRUE(npc.IsHit());
  EXPECT_EQ(crashes, 1) << "a traffic car crashes like one";
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::Revive);
  const Vec3 stopped = npc.transform().position();
  engine.RunSeconds(4.0);
  // Four seconds is well over the 1.5 s delay, so a car that was merely waiting would have set off
  // by now. The 0.3 m leaves room for the last of the braking.
  EXPECT_LT(Flat(npc.transform().position(), stopped), 0.3f) << "braked for good";
  EXPECT_EQ(npc.Throttle(), 0.0f);

  // The revive offer's revive: the player goes on and the traffic starts over.
  Car()->transform().SetPosition(Vec3(-8, 0.02f, 0));
  // The player was moved 8 m aside first, out of the lane the traffic car is about to drive again.
  // Reviving the player's car also resets the traffic car, and the checks after one frame rely on
  // that.
  Car()->Revive();
  engine.Frame();
  EXPECT_LT(Flat(npc.transform().position(), start), 0.05f);
  EXPECT_FALSE(npc.IsHit());
  const double revived = Now();
  // The delay runs afresh from the revive; the time spent standing after the crash does not count
  // towards it.
  const double setOff = RunUntil([&] { return npc.Throttle() > 0.5f; }, 5);
  EXPECT_NEAR(setOff - revived, 1.5, 0.05);
  engine.RunSeconds(2.0);
  EXPECT_GT(Flat(npc.transform().position(), start), 0.5f) << "driving again";
}

TEST_F(TrafficTest, CarBacksOutOfItsBayPausesThenTurnsAndDrivesOffToStayWhereItWasSent) {
  // Parked nose first facing +x, it backs out 4 m, then turns left down the lane to (9, 0, 14).
  Register(TrafficLevel({Object("CarNPC", Vec3(10, 0, 0), 90,
                                {{"LoopType", "None"}, {"Target", {8, 0, 0}}, {"Reverse", true}, {"Delay", 1},
                                 {"StopTime", 1}, {"DriveOff", {9, 0, 14}}, {"CarModel", 3}})}));
  Open(31);
  CarNPC& npc = Only<CarNPC>();
  const Vec3 start = npc.transform().position();
  // Yaw 0 is +z and grows towards +x, hence x before z in atan2: a forward of (1, 0, 0) gives
  // atan2(1, 0) = 90 degrees.
  const auto yaw = [&] {
    const Vec3 f = npc.transform().forward();
    return std::atan2(f.x, f.z) * engine::kRad2Deg;
  };
  Click("Canvas/PanelIntro/ButtonPlay");
  const double run = Now();
  const double setOff = RunUntil([&] { return npc.Throttle() < -0.5f; }, 5);
  EXPECT_NEAR(setOff - run, 1.0, 0.05) << "backs out after its delay";
  // IsDrivingOff turns true on reaching the lane, before the car moves again. That makes this the
  // start of the stop time, and the throttle is still zero.
  const double out = RunUntil([&] { return npc.IsDrivingOff(); }, 20);
  EXPECT_LE(Flat(HeadOf(npc), Vec3(8, 0, 0)), CarNPC::kArrival + 0.02f);
  EXPECT_NEAR(yaw(), 90.0f, 3.0f) << "straight out of the bay";
  EXPECT_EQ(npc.Throttle(), 0.0f);
  const double driveOff = RunUntil([&] { return npc.Throttle() > 0.5f; }, 5);
  EXPECT_NEAR(driveOff - out, 1.0, 0.05) << "stands in the lane for its stop time";
  RunUntil([&] { return npc.IsFinished(); }, 30);
  ASSERT_TRUE(npc.IsFinished());
  EXPECT_LE(Flat(HeadOf(npc), Vec3(9, 0, 14)), 1.0f);
  // The car turned from 90 degrees to about 0, facing +z. The margin is wide because the end
  // heading depends on how the steering brings it to the point.
  EXPECT_NEAR(yaw(), 0.0f, 20.0f) << "turned to face down the lane";
  const Vec3 stopped = npc.transform().position();
  engine.RunSeconds(3.0);
  EXPECT_LT(Flat(npc.transform().position(), stopped), 0.8f) << "stays where it drove off to";
  EXPECT_EQ(npc.Throttle(), 0.0f);

  // A revive puts it back in its bay, and it backs out again.
  npc.Revive();
  // Here the car is revived directly, not through the player's car. One frame later it must be
  // back in place with both progress flags cleared, or it would not reverse again.
  engine.Frame();
  EXPECT_LT(Flat(npc.transform().position(), start), 0.05f);
  EXPECT_FALSE(npc.IsDrivingOff());
  EXPECT_FALSE(npc.IsFinished());
  RunUntil([&] { return npc.Throttle() < -0.5f; }, 5);
  EXPECT_LT(npc.Throttle(), -0.5f);
}

TEST_F(TrafficTest, HitPedestrianScreamsInItsGenderFallsAndIsGoneThreeSecondsLater) {
  const struct {
    const char* gender;
    int man, woman;
  } cases[] = {{"Male", 1, 0}, {"FeMale", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gender);
    int man = 0, woman = 0;
    TrafficSounds::Get().ScreamMan = [&] { ++man; };
    TrafficSounds::Get().ScreamWoman = [&] { ++woman; };
    // Walks across in front of the car, which rolls into it as it passes the middle.
    Register(TrafficLevel({Object("HumanAI", Vec3(-4, 0, 4), 90,
                                  {{"Gender", c.gender}, {"Path", {{-4, 0, 4}, {4, 0, 4}}}, {"Duration", 6}, {"Loop", "Once"}})}));
    Open(31);
    Click("Canvas/PanelIntro/ButtonPlay");
    HumanAI& human = Only<HumanAI>();
    EXPECT_TRUE(human.IsWalking());
    RunUntil([&] { return human.transform().position().x > -0.4f; }, 8);
    // The player's car gets its speed directly, without engine or gear, once the pedestrian is
    // just short of the middle of its path.
    Car()->CRigid.Get()->SetVelocity(Vec3(0, 0, 3));
    const double hit = RunUntil([&] { return human.IsDead(); }, 8);
    ASSERT_TRUE(human.IsDead());
    EXPECT_EQ(man, c.man);
    EXPECT_EQ(woman, c.woman);
    EXPECT_FALSE(human.IsWalking());
    EXPECT_FALSE(human.Path()->IsPlaying());
    EXPECT_EQ(Gm().GameState, CarEnum::GameState::Revive) << "the player's car takes the revive-or-lose step";
    const Vec3 at = human.transform().position();
    const Vec3 forward = human.transform().forward();
    engine.RunSeconds(0.3);
    const Vec3 moved = human.transform().position() - at;
    // The dot product measures travel along the forward axis saved at the hit, since the fall may
    // turn the figure. At yaw 90 that axis is +x.
    EXPECT_GT(moved.x * forward.x + moved.z * forward.z, 1.0f) << "thrown along its forward axis";
    // A condition that never holds turns RunUntil into a wait for a fixed moment. With a hit at
    // 5.0 and the clock now at 5.3, it runs 2.5 s and stops at 7.8; the next 0.3 s crosses the
    // three-second mark.
    RunUntil([&] { return false; }, hit + 2.8 - Now());
    EXPECT_TRUE(human.gameObject().activeSelf());
    engine.RunSeconds(0.3);
    EXPECT_FALSE(human.gameObject().activeSelf());
    EXPECT_EQ(man + woman, 1) << "one scream";
  }
}

TEST_F(TrafficTest, PedestrianStepsMatchTheDistanceWalked) {
  // 6 m in 6 s: about 8.6 steps of 0.7 m, each a change of the leading leg.
  Register(TrafficLevel({Object("HumanAI", Vec3(10, 0, 0), 0,
                                {{"Gender", "Male"}, {"Path", {{10, 0, 0}, {10, 0, 6}}}, {"Duration", 6}, {"Loop", "Once"}})}));
  Open(31);
  HumanAI& human = Only<HumanAI>();
  const PedestrianFigure& figure = *human.Figure.Get();
  int changes = 0;
  float last = 0.0f;
  const Vec3 from(10, 0, 0);
  RunUntil([&] {
    const float hip = figure.HipAngle();
    // Frames with a hip angle of exactly zero are skipped and `last` keeps the earlier sign, so +,
    // 0, - counts as one change and not as none. The first nonzero angle counts nothing.
    if (hip != 0.0f && last != 0.0f && (hip > 0) != (last > 0)) ++changes;
    if (hip != 0.0f) last = hip;
    return human.Path()->IsComplete();
  }, 10);
  const float walked = Flat(human.transform().position(), from);
  EXPECT_NEAR(walked, 6.0f, 0.1f);
  // 6 / 0.7 is about 8.6, so 8, 9 or 10 changes pass. The margin covers the unfinished steps at
  // both ends.
  EXPECT_NEAR(changes, walked / PedestrianFigure::kStepLength, 1.5);
}

TEST_F(TrafficTest, PathCarHitTwicePausesOnceAndEveryPathCarStopsWhenThePlayerHitsOne) {
  Register(TrafficLevel({Object("CarAI", Vec3(10, 0, 0), 0, {{"Path", {{10, 0, 0}, {10, 0, 20}}}, {"Duration", 10}}),
                         Object("CarAI", Vec3(-10, 0, 0), 0, {{"Path", {{-10, 0, 0}, {-10, 0, 20}}}, {"Duration", 10}})}));
  Open(31);
  auto cars = engine.FindObjectsOfType<CarAI>();
  ASSERT_EQ(cars.size(), 2u);
  CarAI& hit = *cars[0];
  engine::ContactInfo player;
  player.OtherTag = Tags::Player;
  // The handler is called directly with the player's tag, so no physics contact is needed and the
  // hits come exactly when the test wants them.
  hit.OnCollisionEnter(player);
  EXPECT_TRUE(hit.IsAccident());
  EXPECT_FALSE(hit.Path()->IsPlaying());
  // The path is started again by hand because a second pause would not show on a path that is
  // already paused.
  hit.Path()->Play();
  hit.OnCollisionEnter(player);
  EXPECT_TRUE(hit.Path()->IsPlaying()) << "the second hit pauses nothing";

  // The player's car's crash rule stops every path car through its seam.
  EXPECT_TRUE(cars[1]->Path()->IsPlaying());
  // Both paths are playing at this point, the hit car's through the restart above, so each one
  // found stopped was stopped by this call.
  VehicleHooks::Get().PauseAllCarAI();
  for (CarAI* car : cars) EXPECT_FALSE(car->Path()->IsPlaying());
}
