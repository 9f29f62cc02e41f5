/*
 * Exercises the gear box together with the pedals, the engine button, the tooltip and the
 * dashboard cluster. Input goes in by touch, by key or by direct call, and the results are read
 * from the vehicle controller, the car and the HUD. A lever move engages only after a short delay,
 * so Shift waits it out while TouchLever leaves the gear pending. Which gears engage also depends
 * on the game mode, the newest Parking level and the engine, so tests set those before they shift.
 */
#include "drive_fixture.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/player_models.hpp"
#include "game/vehicle/button_engine_start_stop_ui.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/dashboard_instruments.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

namespace {
struct GearBoxTest : DriveTest_ {
  void SetUp() override {
    DriveTest_::SetUp();
    OpenDriveTest();
  }
  ControllerGasBrake& Pedals() { return *Gm().C_GasBrake.Get(); }
  ButtonEngineStartStopUI& EngineButton() { return *Gm().C_ButtonEngine.Get(); }
};
}  // namespace

// P starts with the brake at 1. Pressing gas lifts it but gives no throttle, and letting go does
// not restore it, so afterwards the car stands in P with brake 0.
TEST_F(GearBoxTest, GasInPReleasesTheBrakeWithoutThrottleAndReleasingDoesNotBrakeAgain) {
  ASSERT_TRUE(Gear().IsGearP());
  EXPECT_EQ(Vc().Brake, 1.0f);
  Press("Canvas/SafeArea/Gas", 1);
  EXPECT_EQ(Vc().Brake, 0.0f);
  EXPECT_EQ(Vc().Throttle, 0.0f);
  EXPECT_TRUE(Pedals().IsHeldGas());
  Release("Canvas/SafeArea/Gas", 1);
  EXPECT_EQ(Vc().Brake, 0.0f);
  EXPECT_EQ(Car()->CarStatus, CarEnum::CarStatus::Release);
}

// N cuts the throttle but leaves the brake as the gear before it had it: 1 when coming from P, 0
// when coming from D.
TEST_F(GearBoxTest, NeutralKeepsTheBrakeFromParkAndRollsFromDrive) {
  Shift(GearBox::PositionN);
  EXPECT_TRUE(Gear().IsGearN());
  EXPECT_EQ(Vc().Brake, 1.0f);
  Shift(GearBox::PositionD);
  // No pedal is pressed: D alone sets full throttle, and the speed limit of the active profile
  // keeps it to a creep.
  EXPECT_EQ(Vc().Throttle, 1.0f);
  engine.RunSeconds(2);
  const float moving = Vc().SpeedKmh();
  EXPECT_GT(moving, 3.0f);
  Shift(GearBox::PositionN);
  EXPECT_EQ(Vc().Throttle, 0.0f);
  EXPECT_EQ(Vc().Brake, 0.0f);
  engine.RunSeconds(0.5);
  // Half the earlier speed after half a second separates coasting from braking.
  EXPECT_GT(Vc().SpeedKmh(), 0.5f * moving) << "N lets the car roll on";
}

TEST_F(GearBoxTest, ShiftingWithTheBrakeHeldLeavesTheBrakeUntilItIsReleased) {
  // The brake is held by pointer 2 while the lever uses pointer 21, so both touches are live at
  // once.
  Press("Canvas/SafeArea/Brake", 2);
  EXPECT_TRUE(Car()->CVisualEffects->IsBrakeLightOn());
  Shift(GearBox::PositionD);
  EXPECT_TRUE(Gear().IsGearD());
  // The gear is engaged, but its throttle is held back until the brake is released a few lines
  // below.
  EXPECT_EQ(Vc().Throttle, 0.0f);
  EXPECT_EQ(Vc().Brake, 1.0f);
  Release("Canvas/SafeArea/Brake", 2);
  EXPECT_EQ(Vc().Throttle, 1.0f);
  EXPECT_EQ(Vc().Brake, 0.0f);
  EXPECT_FALSE(Car()->CVisualEffects->IsBrakeLightOn());
  Shift(GearBox::PositionR);
  // Reverse is expressed as negative throttle.
  EXPECT_EQ(Vc().Throttle, -1.0f);
}

TEST_F(GearBoxTest, LeverMovesWithinTheDelayEngageOnlyTheLastWithOneClick) {
  int reverse = 0, neutral = 0;
  // These counters catch a gear that engages for a moment on the way to D, which the final state
  // alone would not reveal.
  Gear().GearRCallback.push_back([&] { ++reverse; });
  Gear().GearNCallback.push_back([&] { ++neutral; });
  TouchLever(GearBox::PositionR);
  TouchLever(GearBox::PositionN);
  TouchLever(GearBox::PositionD);  // 4 frames: well within 0.12 s
  // The lever already stands at D, but the gear stays P until the delay has run out.
  EXPECT_TRUE(Gear().IsGearP());
  engine.RunSeconds(0.15);
  EXPECT_TRUE(Gear().IsGearD());
  EXPECT_EQ(reverse + neutral, 0);
  EXPECT_EQ(gearClicks, 1);
}

TEST_F(GearBoxTest, TheFirstLevelsKeepReverseAndDriveOutButStillClick) {
  const struct {
    // The level serves as both the one being played and the newest one reached; the lock applies
    // when the player has got no further.
    int level;
    int position;
  } cases[] = {{1, GearBox::PositionR}, {2, GearBox::PositionD}};
  GameContext::GameType = CarEnum::GameType::Parking;
  for (const auto& c : cases) {
    GameContext::SetCurrentParking(c.level);
    PlayerModels::GetPlayerData().ParkingMaxLevel = c.level;
    // The click counter runs on through the loop, so each case compares with its own starting
    // value.
    const int clicks = gearClicks;
    Shift(c.position);
    EXPECT_TRUE(Gear().IsGearP()) << "level " << c.level;
    // A refused move also has to send the slider back, or the lever would show a gear that is not
    // engaged.
    EXPECT_EQ(Gear().GearSlide->value(), GearBox::PositionP) << "the lever shows the engaged gear";
    EXPECT_EQ(Vc().Brake, 1.0f);
    EXPECT_EQ(gearClicks, clicks + 1);
  }
  // The other modes keep every gear, whatever Parking level is the newest.
  for (const CarEnum::GameType mode : {CarEnum::GameType::License, CarEnum::GameType::Vodid})
    for (const auto& c : cases) {
      // The same levels and positions that Parking refused are repeated here, so the mode is the
      // only thing that changes.
      GameContext::GameType = mode;
      GameContext::SetCurrentParking(c.level);
      PlayerModels::GetPlayerData().ParkingMaxLevel = c.level;
      Shift(c.position);
      EXPECT_EQ(GearBox::PositionOf(Gear().CurrentGear), c.position) << CarEnum::Name(mode) << ", level " << c.level;
    }
  GameContext::GameType = CarEnum::GameType::Parking;
  // Once the player is further on, the same level allows it.
  PlayerModels::GetPlayerData().ParkingMaxLevel = 5;
  Shift(GearBox::PositionD);
  EXPECT_TRUE(Gear().IsGearD());
}

// Walks the button through its refusals in order: in D while moving, in P while still rolling,
// then accepted at rest. With the engine off it tries to start in D, which is refused, and in P,
// which works. The order matters because each step relies on the speed and gear left by the one
// before.
TEST_F(GearBoxTest, EngineButtonWorksOnlyInParkAndStandingAndSwitchesTheLampsOff) {
  ASSERT_TRUE(EngineButton().IsEngineStart());
  Click("Canvas/SafeArea/LightButtons/SignalLeft");
  Click("Canvas/SafeArea/LightButtons/HeadLight");
  VehicleVisualEffects& fx = *Car()->CVisualEffects.Get();
  ASSERT_TRUE(fx.IsSignalLeftOn());
  ASSERT_TRUE(fx.IsHeadLightOn());
  // Moving in D: refused; in N while rolling: refused (not P).
  Shift(GearBox::PositionD);
  engine.RunSeconds(1.5);
  Click("Canvas/SafeArea/ButtonEngine");
  EXPECT_TRUE(Car()->CEngine->IsEngineStart());
  Shift(GearBox::PositionP);
  // Confirms that the car is still above the stop speed, so the refusal that follows comes from
  // rolling and not from the gear.
  EXPECT_GT(Car()->Speed(), ButtonEngineStartStopUI::StopSpeed);
  Click("Canvas/SafeArea/ButtonEngine");
  EXPECT_TRUE(Car()->CEngine->IsEngineStart()) << "still rolling";
  // Two seconds in P bring the car to rest before the press that must succeed.
  engine.RunSeconds(2);
  int stops = 0;
  EngineButton().EngineStopCallback.push_back([&] { ++stops; });
  Click("Canvas/SafeArea/ButtonEngine");
  EXPECT_FALSE(Car()->CEngine->IsEngineStart());
  EXPECT_FALSE(EngineButton().IsEngineStart());
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(fx.IsSignalLeftOn());
  EXPECT_FALSE(fx.IsHeadLightOn());
  // Stopping the engine also disables the vehicle controller, so the car takes no drive while it
  // is off.
  EXPECT_FALSE(Car()->Controller->Enabled());
  // Stopped: starting needs P too.
  Gear().GearD();
  // The gear was set by a direct call, without the lever and its delay, so the press can follow at
  // once.
  Click("Canvas/SafeArea/ButtonEngine");
  EXPECT_FALSE(Car()->CEngine->IsEngineStart());
  Gear().GearP();
  Click("Canvas/SafeArea/ButtonEngine");
  EXPECT_TRUE(Car()->CEngine->IsEngineStart());
}

TEST_F(GearBoxTest, DriveCreepsAtTheGasReleasedSpeedAndGasGivesTheFasterProfile) {
  const CarSpec& model = *CarSpecs::Get(3);
  Shift(GearBox::PositionD);
  engine.RunSeconds(4);
  // Entry 0 of the engine list is the profile for gas released, entry 1 the one for gas held.
  EXPECT_NEAR(Vc().SpeedKmh(), model.EngineConfigList[0].MaxSpeedForward, 1.0f);
  Press("Canvas/SafeArea/Gas", 1);
  // The limit changes as soon as the pedal goes down; the speed needs the seconds that follow to
  // catch up.
  EXPECT_FLOAT_EQ(Vc().MaxSpeedForward, model.EngineConfigList[1].MaxSpeedForward);
  engine.RunSeconds(3);
  EXPECT_GT(Vc().SpeedKmh(), 2 * model.EngineConfigList[0].MaxSpeedForward);
  // Forward is +z, so a growing z shows that the car really travelled.
  EXPECT_GT(Car()->transform().position().z, 5.0f);
}

TEST_F(GearBoxTest, KeysWorkThePedalsAndTheLever) {
  // One press of this key goes from P straight to D, unlike the gamepad's D-pad, which moves one
  // position at a time.
  engine.input().PushKey("D", true);
  engine.Frame();
  engine.input().PushKey("D", false);
  engine.RunSeconds(0.15);
  EXPECT_TRUE(Gear().IsGearD());
  engine.input().PushKey("A", true);
  engine.Frame();
  EXPECT_EQ(Vc().Brake, 1.0f);
  // The brake key goes up and the gas key down before the same frame, so the change of pedal is
  // handled in one step.
  engine.input().PushKey("A", false);
  engine.input().PushKey("Up", true);
  engine.Frame();
  EXPECT_EQ(Vc().Brake, 0.0f);
  EXPECT_TRUE(Pedals().IsHeldGas());
}

// An input that does nothing says why in the tooltip; one that works says nothing.
TEST_F(GearBoxTest, RefusedInputsSayWhyInTheTooltip) {
  const struct {
    const char* what;
    int newestLevel;
    bool engineOff;
    int position;
    const char* message;  // nullptr: the input works and nothing is said
  } cases[] = {
      {"R on level 1", 1, false, GearBox::PositionR, "Reverse is locked on this level: drive forward in D"},
      {"D on level 2", 2, false, GearBox::PositionD, "Drive is locked on this level: reverse in R"},
      {"D with the engine off", 5, true, GearBox::PositionD,
       "Start the engine first: the car does not move with the engine off"},
      {"D with the engine on", 5, false, GearBox::PositionD, nullptr},
  };
  // The gear locks are the Parking levels'.
  GameContext::GameType = CarEnum::GameType::Parking;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every row starts from P, whatever gear the row before it engaged.
    Shift(GearBox::PositionP);
    GameContext::SetCurrentParking(c.newestLevel);
    PlayerModels::GetPlayerData().ParkingMaxLevel = c.newestLevel;
    if (c.engineOff) Car()->CEngine->EngineStop();
    TooltipUI& tip = *TooltipUI::InstanceIfExists();
    // Emptied after the setup, so only text written by the shift under test can be found.
    tip.TxtMessage->text.clear();
    Shift(c.position);
    EXPECT_EQ(tip.TxtMessage->text, c.message ? c.message : "");
    // The engine is started again so that the row which stopped it does not affect the next one.
    Car()->CEngine->EngineStart();
  }
  // The engine button outside P.
  Shift(GearBox::PositionN);
  TooltipUI::InstanceIfExists()->TxtMessage->text.clear();
  Click("Canvas/SafeArea/ButtonEngine");
  // The engine is running and the lever is in N, so the press is refused because of the gear.
  EXPECT_EQ(TooltipUI::InstanceIfExists()->TxtMessage->text, "Stop in P to switch the engine off");
}

// The cluster on the dash reads the car: the engaged gear lit, the needle turning with the speed.
TEST_F(GearBoxTest, TheDashboardClusterShowsTheGearAndTheSpeed) {
  // Speed 0 sits at minus half the sweep. Twice the full scale must stop at plus half, so the
  // needle is clamped and cannot run past the end of the dial.
  EXPECT_FLOAT_EQ(DashboardInstruments::NeedleDegrees(0), -DashboardInstruments::SweepDegrees / 2);
  EXPECT_FLOAT_EQ(DashboardInstruments::NeedleDegrees(DashboardInstruments::FullScaleKmh * 2),
                  DashboardInstruments::SweepDegrees / 2);
  DashboardInstruments& cluster = *Car()->gameObject().GetComponentInChildren<DashboardInstruments>();
  // The lamps follow the lever's order, index 0 for P and index 3 for D.
  auto lit = [&](int i) { return cluster.GearLamps[i]->Emissive > 0; };
  engine.Frame();
  EXPECT_TRUE(lit(0) && !lit(1) && !lit(2) && !lit(3)) << "P";
  // The needle's angle at rest is the baseline, so the check does not depend on how the needle was
  // mounted.
  const float rest = cluster.Needle->transform().localEulerAngles().y;
  Shift(GearBox::PositionD);
  Press("Canvas/SafeArea/Gas", 1);
  engine.RunSeconds(2);
  EXPECT_TRUE(lit(3) && !lit(0)) << "D";
  // The wrap keeps the difference right when the angle passes 360: from 350 to 20 is -330, which
  // wraps to 30.
  EXPECT_GT(engine::Wrap180(cluster.Needle->transform().localEulerAngles().y - rest), 10.0f);
}
