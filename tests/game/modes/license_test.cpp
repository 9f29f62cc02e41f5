/*
 * Drives license runs through the full game scene. The tests build a course in memory, start it,
 * move the car onto bays, signal checks, stop lines and the finish, then read the score, tip,
 * clock and game state. A run begins at 100 points; a missed signal or a stopped engine takes 5
 * and a red light 10, and the run goes on at 80 but not at 75. Bays turn green in Id order, P
 * passes the green one, and the finish counts once none remain. PlaceCar lets game time pass as it
 * moves the car, so timed checks keep a small margin around each change.
 */
#include "engine/tween/path_mover.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "game/modes/anna_animation.hpp"
#include "game/modes/switch_open.hpp"
#include "game/modes/traffic_light.hpp"
#include "license_fixture.hpp"

namespace {
using Gear = GearBox;
using CarEnum::GameState;

// Three bays in a row, 8 m apart, north of the start.
LevelDefinition ThreeBays() {
  // The Ids rise with x, from -8 to 8, and that is the order in which the run takes the bays. Each
  // bay is 6.6 m long and centred on z = 10, so it covers z 6.7 to 13.3.
  return LicenseTest::Course(3, {ParkingTest::Bay(0, -8, 10), ParkingTest::Bay(1, 0, 10), ParkingTest::Bay(2, 8, 10)});
}
}  // namespace

TEST_F(LicenseTest, EachBayShowsItsNumberAtTheEndAwayFromItsSpot) {
  LevelDefinition level = ThreeBays();
  // The third bay's spot lies at its -z end: its number moves to +z and turns to face the spot.
  level.Bays[2].DirectionRequired = true;
  // Centred on z = -1.5 with a depth of 3, the spot covers local z -3 to 0, which is the -z half
  // of the bay.
  level.Bays[2].SpotPosition = {0.0f, 0.75f, -1.5f};
  level.Bays[2].SpotSize = {3.0f, 1.5f, 3.0f};
  Start(level);
  // A number has one child object per stroke, as on a seven-segment display, so the child count
  // shows which strokes were built.
  const int segments[] = {2, 5, 5};  // "1", "2", "3"
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    engine::GameObject* number = engine.Find("L_Level_3/Bays/ParkingLot_" + std::to_string(i) + "/Number");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(static_cast<int>(number->ChildCount()), segments[i]);
    const float z = number->transform().localPosition.z;
    // The sign of z tells the end: the bays without a spot of their own keep the number at -z, and
    // only index 2 may have it at +z. The next check keeps it within 3.3 m of the centre, half of
    // the 6.6 m length.
    EXPECT_EQ(z > 0.0f, i == 2);
    EXPECT_LT(std::fabs(z), 0.5f * level.Bays[i].Length) << "inside the bay";
  }
}

TEST_F(LicenseTest, BaysPassInOrderOnPAndTheFinishCountsOnlyAtZero) {
  Start(ThreeBays());
  EXPECT_EQ(Gm().GameState, GameState::Play);
  EXPECT_EQ(Text(Hud().TxtScore), "100");
  EXPECT_EQ(Text(Hud().TxtTestNumber), "3");
  EXPECT_EQ(TestBay(0).ColorState(), "orange");
  EXPECT_EQ(TestBay(1).ColorState(), "white");

  // A bay entered before its turn ignores the car; the finish ignores it while bays remain.
  PlaceCar(0, 10, 0, 0.5);
  EXPECT_EQ(TestBay(1).ColorState(), "white");
  // The finish stands at (0, 25). With three bays still open the touch changes nothing; the same
  // place ends the run after the third bay.
  TouchAt(0, 25);
  EXPECT_EQ(Gm().GameState, GameState::Play);

  const float xs[] = {-8, 0, 8};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    PlaceCar(xs[i], 10, 0, 0.1);
    EXPECT_EQ(TestBay(i).ColorState(), "orange") << "green shows a moment after the bell";
    // The colour is still orange 0.1 s after the car arrives. With 0.3 s more, 0.4 s in all, it
    // has had time to turn.
    engine.RunSeconds(0.3);
    EXPECT_EQ(TestBay(i).ColorState(), "green");
    EXPECT_TRUE(TestBay(i).IsSuccessTemp());
    // From the second bay on, the lever still stands in P from the bay before, so it goes through
    // N to make the next P a fresh shift.
    Shift(Gear::PositionN);
    Shift(Gear::PositionP);
    EXPECT_TRUE(TestBay(i).IsPassed());
    EXPECT_EQ(passes, i + 1);
    // The HUD counts the bays left, not those passed: 2 - i gives 2, 1 and 0.
    EXPECT_EQ(Text(Hud().TxtTestNumber), std::to_string(2 - i));
    Shift(Gear::PositionP);  // P again in a passed bay counts nothing
    EXPECT_EQ(passes, i + 1);
  }
  EXPECT_EQ(Test().GetRemainTest(), 0);
  EXPECT_EQ(Tip(), "Go to finish point");
  EXPECT_EQ(Gm().GameState, GameState::Play);
  PlaceCar(0, 25, 0, 0.2);
  EXPECT_EQ(Gm().GameState, GameState::EndGame);
  EXPECT_TRUE(engine.FindObjectOfType<AnnaAnimation>()->IsCheering()) << "the examiner cheers the pass";
  EXPECT_EQ(Text(Hud().TxtScore), "100");
}

TEST_F(LicenseTest, EngineOffCostsPointsOnlyAfterTheFirstD) {
  Start(Course(1, {Bay(0, 0, 10)}));
  ButtonEngineStartStopUI& button = *Gm().C_ButtonEngine.Get();
  // Both engine stops in this test are made in P, so the only difference between the free one and
  // the one that costs 5 points is the D engaged in between.
  Shift(Gear::PositionN);
  Shift(Gear::PositionP);
  ASSERT_TRUE(Gear().IsGearP());
  // The button toggles, so the engine is first set to running; the click after it is then sure to
  // be a stop.
  button.SetEngineStart(true);
  button.OnClickStartStopEngine();
  EXPECT_FALSE(button.IsEngineStart());
  EXPECT_EQ(Hud().Score(), 100) << "before the first D the engine may stop";
  button.OnClickStartStopEngine();  // start again
  Shift(Gear::PositionD);
  EXPECT_TRUE(Test().IsStartLicense());
  Shift(Gear::PositionP);
  button.OnClickStartStopEngine();
  EXPECT_EQ(Hud().Score(), 95);
  EXPECT_EQ(Text(Hud().TxtScore), "95");
  EXPECT_EQ(Tip(), "Engine off");
}

TEST_F(LicenseTest, TwoMissedSignalsAndARedLightLeaveEightyAndOneMorePenaltyEndsOrOffersRevive) {
  struct Case {
    int revives;
    GameState after;
  };
  for (const Case c : {Case{1, GameState::Revive}, Case{0, GameState::EndGame}}) {
    SCOPED_TRACE(c.revives);
    // The level is built and started afresh for each case, so the second case begins at 100 points
    // again.
    LevelDefinition level = Course(4, {Bay(0, 20, -20)});
    level.Objects.push_back(Signal("Left", 0, 8));
    level.Objects.push_back(Signal("Right", -12, 8));
    level.Objects.push_back(Light(12, 8));
    Start(level);
    Gm().NumberRevive = c.revives;
    TouchAt(0, 8);
    EXPECT_EQ(Tip(), "No turn signal left");
    TouchAt(-12, 8);
    EXPECT_EQ(Tip(), "No turn signal right");
    TouchAt(12, 8);
    EXPECT_EQ(Tip(), "Traffic light is red");
    // Two missed signals at 5 each and the red light at 10: 100 - 5 - 5 - 10 = 80, the lowest
    // score seen here with the run still in Play.
    EXPECT_EQ(Hud().Score(), 80);
    EXPECT_EQ(Gm().GameState, GameState::Play) << "80 still passes";
    TouchAt(0, 8);  // the same check again costs again
    EXPECT_EQ(Hud().Score(), 75);
    // At 75 the run is lost. With a revive left the game offers it, with none it ends at once.
    EXPECT_EQ(Gm().GameState, c.after);
    if (c.revives > 0) {
      EXPECT_TRUE(Hud().IsStopTime()) << "the clock waits for the revive offer";
    }
  }
}

TEST_F(LicenseTest, TheRightSignalPassesACheckAndTheHazardLightsDoNot) {
  LevelDefinition level = Course(5, {Bay(0, 20, -20)});
  level.Objects.push_back(Signal("Right", 0, 8));
  Start(level);
  VehicleVisualEffects& lights = *Car()->CVisualEffects.Get();
  lights.TurnSignalRight(true);
  TouchAt(0, 8);
  EXPECT_EQ(Hud().Score(), 100);
  // The right signal goes off before the hazard lights come on; left on, it could satisfy the
  // check by itself and hide what the hazard lights do.
  lights.TurnSignalRight(false);
  lights.TurnWarningLight(true);
  TouchAt(0, 8);
  EXPECT_EQ(Hud().Score(), 95);
}

TEST_F(LicenseTest, AReviveRestoresEightyAndTheClock) {
  LevelDefinition level = Course(6, {Bay(0, 20, -20)}, 100);
  level.Objects.push_back(Signal("Left", 0, 8));
  Start(level);
  // Five misses at 5 points each take 100 to 75. The fourth leaves 80, which still plays, so the
  // fifth is the one that brings the offer.
  for (int i = 0; i < 5; ++i) TouchAt(0, 8);
  ASSERT_EQ(Hud().Score(), 75);
  ASSERT_EQ(Gm().GameState, GameState::Revive);
  const int paused = Hud().Time();
  engine.RunSeconds(3);
  EXPECT_EQ(Hud().Time(), paused) << "paused during the offer";
  Car()->Revive();
  // The revive lifts the score from 75 to 80 and not back to 100, so one more missed signal would
  // lose the run again.
  EXPECT_EQ(Hud().Score(), 80);
  EXPECT_EQ(Text(Hud().TxtScore), "80");
  // The extra 0.05 s carries the clock safely past its second tick, so exactly two seconds are
  // gone.
  engine.RunSeconds(2.05);
  EXPECT_EQ(Hud().Time(), paused - 2);
}

TEST_F(LicenseTest, ClockShowsMinutesAndSecondsAndOffersExtraTimeOnce) {
  int offers = 0;
  Start(Course(7, {Bay(0, 0, 10)}, 62));
  // The hook only counts the offers, so no popup answers them and the test grants the extra time
  // itself further down.
  LicenseHooks::Get().ShowOutOfTime = [&] { ++offers; };
  // Hours and minutes, then seconds.
  EXPECT_EQ(Text(Hud().TxtMinute), "00:01");
  EXPECT_EQ(Text(Hud().TxtSecond), "02");
  engine.RunSeconds(3.05);
  EXPECT_EQ(Text(Hud().TxtMinute), "00:00");
  EXPECT_EQ(Text(Hud().TxtSecond), "59");
  // 3.05 s and 59 s make 62.05 s, just past the 62 s the course allows.
  engine.RunSeconds(59);
  EXPECT_EQ(Hud().Time(), 0);
  EXPECT_EQ(Tip(), "Out of time");
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(Gm().GameState, GameState::Play);
  // Granting time also marks the offer as used. That is why the next time-out, 5 s later, ends the
  // run without raising the count.
  Hud().AddedOutOfTime(5);
  EXPECT_TRUE(Gm().IsAddedOutOfTime);
  engine.RunSeconds(5.05);
  EXPECT_EQ(offers, 1) << "the second time-out loses";
  EXPECT_EQ(Gm().GameState, GameState::EndGame);
}

TEST_F(LicenseTest, FailZoneLosesAfterGreenBeforePAndIsHarmlessAfterP) {
  for (const bool parkFirst : {false, true}) {
    SCOPED_TRACE(parkFirst);
    LevelDefinition level = Course(8, {Bay(0, -8, 10), Bay(1, 8, 10)});
    level.Objects.push_back(Object("LicensePointDeath", {-8, 0, 15}, {{"Lot", 0}, {"Size", {3.4, 2, 1}}}));
    Start(level);
    TouchAt(-8, 15.5);
    EXPECT_EQ(Gm().GameState, GameState::Play) << "before the bay turned green the zone is harmless";
    // The car stands in the bay long enough for it to turn green. Only from then until P is the
    // zone behind the bay, centred on z = 15, able to lose the run.
    PlaceCar(-8, 10, 0, 0.5);
    ASSERT_TRUE(TestBay(0).IsSuccessTemp());
    if (parkFirst) {
      Shift(Gear::PositionN);
      Shift(Gear::PositionP);
    }
    TouchAt(-8, 15.5);
    EXPECT_EQ(Gm().GameState, parkFirst ? GameState::Play : GameState::EndGame);
  }
}

TEST_F(LicenseTest, LightIsRedThenGreenForItsPhaseFromTheRunStart) {
  LevelDefinition level = Course(9, {Bay(0, 0, 10)});
  level.Objects.push_back(Light(12, 8, 5));
  Start(level);
  TrafficLight& light = *engine.FindObjectOfType<TrafficLight>();
  EXPECT_TRUE(light.IsRed());
  EXPECT_FALSE(light.IsGreen());
  engine.RunSeconds(4.7);
  EXPECT_TRUE(light.IsRed());
  // This is 4.9 s after Start returns, yet the 5 s red phase must be over: the phase counts from
  // the start of the run, a little earlier than that.
  engine.RunSeconds(0.2);
  EXPECT_TRUE(light.IsGreen());
  EXPECT_FALSE(light.IsRed());
  TouchAt(12, 8);
  EXPECT_EQ(Hud().Score(), 100) << "green: the stop line is free";
  engine.RunSeconds(4.5);
  EXPECT_TRUE(light.IsRed());
}

TEST_F(LicenseTest, BarrierOpensHalfwayStaysOpenThenClosesAndTheSwitchWorksAgain) {
  LevelDefinition level = Course(10, {Bay(0, 0, 10)});
  level.Objects.push_back(Object("BarrierSwitch", {12, 0, 18},
                                 {{"Size", {5, 0.3, 0.3}},
                                  {"Path", {{12, 0, 18}, {12, 3, 18}, {12, 0, 18}}},
                                  {"Duration", 2},
                                  {"TimeClose", 3},
                                  {"Switch", {{"Position", {12, 0, 8}}, {"Size", {4, 2, 2}}}}}));
  Start(level);
  SwitchOpen& pad = *engine.FindObjectOfType<SwitchOpen>();
  engine::GameObject& barrier = *engine.Find("L_Level_10/Objects/BarrierSwitch_1");
  EXPECT_NEAR(barrier.transform().position().y, 0, 1e-3);
  TouchAt(12, 8);
  EXPECT_TRUE(pad.IsOpen());
  // The path goes up and down in 2 s, so the top is reached after 1 s. The barrier waits there for
  // 3 s, until about 4 s, and needs 1 s more to come down; the checks fall at 1.2, 3.2 and 5.7 s.
  engine.RunSeconds(1.2);
  EXPECT_NEAR(barrier.transform().position().y, 3, 0.05) << "halfway along the path: open";
  engine.RunSeconds(2.0);
  EXPECT_NEAR(barrier.transform().position().y, 3, 0.05) << "open for TimeClose";
  engine.RunSeconds(2.5);
  EXPECT_NEAR(barrier.transform().position().y, 0, 0.05) << "down again";
  EXPECT_FALSE(pad.IsOpen());
  TouchAt(12, 8);
  EXPECT_TRUE(pad.IsOpen());
}

TEST_F(LicenseTest, InAParkingLevelARedLightOrAMissedSignalOffersReviveEvenWithoutRevivesLeft) {
  for (const bool light : {true, false}) {
    SCOPED_TRACE(light);
    GameContext::GameType = CarEnum::GameType::Parking;
    LevelDefinition level = Level(11, {Bay(0, 20, -20)});
    level.Objects.push_back(light ? Light(0, 8) : Signal("Left", 0, 8));
    Play(level);
    // With no revives left a license run would end here, while a parking level still makes the
    // offer.
    Gm().NumberRevive = 0;
    HeadAt(0, 8);
    EXPECT_EQ(Gm().GameState, GameState::Revive);
    // Both passes register the same level number, so the first template is removed before the
    // second is built. Clearing the list keeps TearDown from unregistering it again.
    for (const auto& path : registered) engine::TemplateStore::Unregister(path);
    registered.clear();
  }
}
