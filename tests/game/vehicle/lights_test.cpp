/*
 * Covers the lamps, the turn signals with their cancelling by the wheel, the parking sensor, the
 * shield and the tooltip. The HUD buttons are clicked by path, and the effect is read from the
 * car's visual effects and from the button's own state, which have to agree. Sounds are checked
 * through the fixture's counters. The counters run on for the whole test, so checks over a time
 * span compare with a value taken at its start.
 */
#include "drive_fixture.hpp"
#include "engine/ui/text.hpp"
#include "game/data/item_models.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_sensor.hpp"
#include "game/vehicle/hud_shield_ui.hpp"
#include "game/vehicle/sensor_ui.hpp"
#include "game/vehicle/switch_signal_ui.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "physics/box_collider.hpp"

#include <algorithm>

namespace {
struct LightsTest : DriveTest_ {
  void SetUp() override {
    DriveTest_::SetUp();
    OpenDriveTest();
  }
  VehicleVisualEffects& Fx() { return *Car()->CVisualEffects.Get(); }
  SwitchSignalUI& Button(const char* name) {
    return *engine.Find(std::string("Canvas/SafeArea/LightButtons/") + name)->GetComponent<SwitchSignalUI>();
  }
};
}  // namespace

TEST_F(LightsTest, LeftWhileRightBlinksSwitchesOverWithOneClickSound) {
  Click("Canvas/SafeArea/LightButtons/SignalRight");
  ASSERT_TRUE(Fx().IsSignalRightOn());
  EXPECT_TRUE(Button("SignalRight").IsTurnOn());
  Click("Canvas/SafeArea/LightButtons/SignalLeft");
  EXPECT_TRUE(Fx().IsSignalLeftOn());
  EXPECT_FALSE(Fx().IsSignalRightOn());
  EXPECT_FALSE(Button("SignalRight").IsTurnOn()) << "the right button reset through its callback";
  // One sound per press: putting out the right signal as a side effect of pressing left adds none.
  EXPECT_EQ(turnSignals, 2);
  // The lamp ticks 0.1 s after coming on, then at 0.72 s and every 0.72 s.
  const int ticks = signalTicks;
  engine.RunSeconds(1.5);
  // Ticks at 0.1, 0.72 and 1.44 s fall inside the 1.5 s, so each of the two lamps gives three.
  EXPECT_EQ(signalTicks - ticks, 3 * 2);  // two left lamps
}

TEST_F(LightsTest, HazardCountsAsNeitherSignalAndEveryButtonWaitsForTheEngine) {
  Click("Canvas/SafeArea/LightButtons/Hazard");
  EXPECT_FALSE(Fx().IsSignalLeftOn());
  EXPECT_FALSE(Fx().IsSignalRightOn());
  // The warning lamps are lit although both signal flags read off, so code asking for a left or
  // right signal does not see the hazard.
  for (auto& lamp : Fx().WarningList) EXPECT_TRUE(lamp->IsOn());
  Click("Canvas/SafeArea/LightButtons/Hazard");
  for (auto& lamp : Fx().WarningList) EXPECT_FALSE(lamp->IsOn());
  Car()->CEngine->EngineStop();
  for (const char* b : {"SignalLeft", "SignalRight", "Hazard", "HeadLight"}) Click(std::string("Canvas/SafeArea/LightButtons/") + b);
  for (auto& lamp : Fx().WarningList) EXPECT_FALSE(lamp->IsOn());
  EXPECT_FALSE(Fx().IsHeadLightOn());
  // Neither the two hazard presses nor the four refused ones go through the turn-signal sound.
  EXPECT_EQ(turnSignals, 0);
}

TEST_F(LightsTest, TheWheelCancelsASignalOnlyAfterTurningPastThreeTenths) {
  Click("Canvas/SafeArea/LightButtons/SignalLeft");
  CarSteeringWheel& w = Wheel();
  auto steer = [&](float rotation) {
    // The rotation is written directly, without a finger on the wheel, so the axis is refreshed by
    // hand before the frame that reads it.
    w.rotation = rotation;
    w.UpdateAxis();
    engine.Frame();
  };
  steer(-100);  // axis −0.19: never armed
  steer(-10);
  EXPECT_TRUE(Fx().IsSignalLeftOn());
  steer(-200);  // −0.37: armed
  // On the same scale -120 is about -0.22, inside the limit after having been past it, which is
  // what cancels the signal.
  steer(-120);  // back inside −0.3: cancelled
  EXPECT_FALSE(Fx().IsSignalLeftOn());
  EXPECT_FALSE(Button("SignalLeft").IsTurnOn());
  // Through zero in one frame to the other side does not cancel.
  Click("Canvas/SafeArea/LightButtons/SignalLeft");
  steer(-200);
  // The axis jumps from -0.37 to about 0.09, so no frame sees it between -0.3 and zero.
  steer(50);
  EXPECT_TRUE(Fx().IsSignalLeftOn());
}

TEST_F(LightsTest, SensorBeepsInDriveAndReverseOnlyWhileSomethingIsNear) {
  auto& sensor = *engine.Find("Canvas/SafeArea/Sensor")->GetComponent<SensorUI>();
  engine.Frame();
  EXPECT_FALSE(sensor.IsBeeping());
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform().localPosition = {0, 0.5f, 3.2f};
  wall->AddComponent<physics::BoxCollider>()->Size = {3, 1, 0.2f};
  engine.RunSeconds(0.2);
  ASSERT_TRUE(Car()->IsSensorDetect());
  EXPECT_FALSE(sensor.IsBeeping()) << "quiet in P";
  // The brake stays held to the end of the test; otherwise the car would creep in D or R and
  // change the distance to the wall.
  Press("Canvas/SafeArea/Brake", 2);
  Shift(GearBox::PositionD);
  EXPECT_TRUE(sensor.IsBeeping());
  const int beeps = sensorBeeps;
  engine.RunSeconds(0.5);
  // 0.5 s holds two full intervals of 0.22 s, at 0.22 and 0.44.
  EXPECT_EQ(sensorBeeps - beeps, 2);  // every 0.22 s
  // The indicator's colour follows how near the wall is.
  float sensorZ = -1e9f;  // the front sensors' distance along the car
  // The car faces +z, so the largest z belongs to the front sensors.
  for (auto& sensor : Car()->CSensors) sensorZ = std::max(sensorZ, sensor->transform().position().z);
  const float gaps[] = {1.0f, 0.6f, 0.2f};  // within the radius, two thirds of it, a third of it
  for (int i = 0; i < 3; ++i) {
    // The extra 0.1 is half the wall's thickness of 0.2, so the gap is measured to its near face
    // and not to its centre.
    wall->transform().localPosition = {0, 0.5f, sensorZ + gaps[i] + 0.1f};
    engine.RunSeconds(0.1);
    EXPECT_EQ(Car()->SensorProximity(), i + 1) << "wall " << gaps[i] << " m ahead";
    EXPECT_EQ(engine.Find("Canvas/SafeArea/Sensor")->GetComponent<engine::ui::Image>()->color, SensorUI::ProximityColor(i + 1));
  }
  Shift(GearBox::PositionN);
  // The wall is still at its nearest here, so the silence comes from N alone.
  EXPECT_FALSE(sensor.IsBeeping());
  Shift(GearBox::PositionR);
  EXPECT_TRUE(sensor.IsBeeping());
  SettingPref::SensorOff();
  // The stored setting is applied by hand to the car's sensors and to the indicator, since each
  // has its own ApplySetting.
  for (auto& s : Car()->CSensors) s->ApplySetting();
  sensor.ApplySetting();
  engine.Frame();
  EXPECT_FALSE(Car()->IsSensorDetect());
  EXPECT_FALSE(sensor.IsBeeping());
}

TEST_F(LightsTest, ShieldRunsFifteenSecondsAndASecondPressCostsNothing) {
  auto& shield = *HudShieldUI::InstanceIfExists();
  const int stock = ItemModels::GetItemData().ShieldAmount;
  shield.UseShield();
  engine.RunSeconds(3);
  shield.UseShield();
  EXPECT_EQ(ItemModels::GetItemData().ShieldAmount, stock - 1);
  EXPECT_TRUE(shield.IsActiveShield());
  EXPECT_TRUE(Car()->ShieldEffect->activeSelf());
  // 15 - 3 = 12: the second press neither costs an item nor restarts the time.
  EXPECT_EQ(shield.TimeLeft(), 12);
  // 3 + 12.1 s is just past the fifteen seconds.
  engine.RunSeconds(12.1);
  EXPECT_FALSE(shield.IsActiveShield());
  EXPECT_FALSE(Car()->ShieldEffect->activeSelf());
}

TEST_F(LightsTest, ASecondTooltipReplacesTheFirstAndStaysItsFullTime) {
  auto& tip = *TooltipUI::InstanceIfExists();
  tip.Show("Engine off", CarEnum::TooltipIconType::Warning);
  engine.RunSeconds(1);
  tip.Show("Go to finish point", CarEnum::TooltipIconType::Finish);
  EXPECT_EQ(tip.TxtMessage->text, "Go to finish point");
  EXPECT_FALSE(tip.WarningIcon->activeSelf());
  EXPECT_TRUE(tip.FinishIcon->activeSelf());
  // This is 2.9 s after the first message and 1.9 s after the second. The tooltip goes before 2.1
  // s, so a timer left from the first message would have hidden it by now.
  engine.RunSeconds(1.9);
  EXPECT_TRUE(tip.IsShown());
  EXPECT_EQ(tip.Panel->anchoredPosition, tip.PositionDisplay);
  engine.RunSeconds(0.2);
  EXPECT_FALSE(tip.IsShown());
}

// Every lamp of the player's car glows with its halo while lit, and only then.
TEST_F(LightsTest, EachLampShowsItsHaloOnlyWhileLit) {
  std::vector<CarLamp*> lamps;
  for (auto* list : {&Fx().LightList, &Fx().HeadLightList, &Fx().WarningList})
    for (auto& h : *list) lamps.push_back(h.Get());
  // The fixed count keeps the loop from passing on empty or shortened lists.
  ASSERT_EQ(lamps.size(), 8u);
  for (CarLamp* lamp : lamps) {
    ASSERT_NE(lamp, nullptr);
    SCOPED_TRACE(lamp->gameObject().name);
    engine::ShapeRenderer* halo = lamp->Halo.Get();
    ASSERT_NE(halo, nullptr);
    // Switched off first, so the check does not depend on the state in which the lamp was created.
    lamp->SetOn(false);
    EXPECT_FALSE(halo->Enabled());
    lamp->SetOn(true);
    EXPECT_TRUE(halo->Enabled());
    lamp->SetOn(false);
    EXPECT_FALSE(halo->Enabled());
  }
}
