/*
 * Changes settings through the popups and checks each change in three places: the popup's own
 * text, the stored preference and the running game, such as the car, the HUD, the sound or the
 * renderer. The tests start from default values, which several of them check first, and most carry
 * a choice from the menu into a level, where it must hold. Scripts are glued together from raw
 * strings, the path constants and Click, whose result is a finished step with its comma. Changes
 * inside a level are made over the pause popup through kSettingsFromPause.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/scenario_fixture.hpp"

// The settings popup as a player meets it: from the menu's and the pause popup's settings buttons,
// changed by clicks, and seen at once by the car and the HUD.
namespace {
using SettingsScenarioTest = ScenarioFixture;

// Bare path, ready for Click; reading a field below it takes "ui." in front and the field name
// behind.
const std::string kRows = "Canvas/PopupSetting/Panel/Body/";
const std::string kSteer = kRows + "ColumnLeft/MaxSteerAngle/";
const std::string kLayout = kRows + "ColumnLeft/Controller/";
// A complete field name for expect steps. It yields the wheel's rectangle as x, y, width and
// height.
const std::string kWheel = "ui.Canvas/SafeArea/SteeringWheel.rect";
// The HUD wheel's bounds in either layout: 36 units from the left or the right edge.
const std::string kWheelLeft = "[36,46,460,460]";
// The mirror image of the left layout on a canvas 1920 units wide: 1920 - 36 - 460 = 1424.
const std::string kWheelRight = "[1424,46,460,460]";

// Returns one whole step with its comma, so another step has to follow it; as the last entry it
// would leave the array with a trailing comma. kSettingsFromPause ends the same way.
std::string Click(const std::string& path) { return R"({"click":")" + path + R"("},)"; }

// Escape pauses the level; the pause popup's settings button opens the settings over it.
const std::string kSettingsFromPause = R"(
    {"key":"Escape"},{"wait":0.5},
    {"click":"Canvas/PopupPause/Panel/Body/ButtonSetting"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupPause","PopupSetting"]}},)";
}  // namespace

TEST_F(SettingsScenarioTest, LayoutAndSteerAngleChosenInTheMenuHoldInTheLevelAndChangeThereAtOnce) {
  // Four presses of Next take the angle from 39° to 35°, the fifth goes round to 42°, and one
  // press of Previous goes round again to 35°, stored as 7. The engine row's lock panel is off in
  // the menu but on in the level. There, 42° and the left wheel are expected while the popup is
  // still open and, after Resume, once time runs again. The spaces behind "RIGHT" belong to the
  // expected text.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/PanelTop/ButtonSetting"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupSetting","MenuMain"],"ui.)" + kSteer + R"(TxtControl.text":"39°",
               "ui.)" + kRows + R"(ColumnLeft/EngineStartStop/LockPanel.active":false}},)" +
                           Click(kLayout + "ButtonNext") + Click(kSteer + "ButtonNext") + Click(kSteer + "ButtonNext") +
                           Click(kSteer + "ButtonNext") + Click(kSteer + "ButtonNext") + R"(
    {"expect":{"ui.)" + kSteer + R"(TxtControl.text":"35°","ui.)" + kLayout + R"(TxtControl.text":"RIGHT  "}},)" +
                           Click(kSteer + "ButtonNext") + R"(
    {"expect":{"ui.)" + kSteer + R"(TxtControl.text":"42°"}},)" + Click(kSteer + "ButtonPrev") + R"(
    {"expect":{"ui.)" + kSteer + R"(TxtControl.text":"35°","prefs.st_maxsteerangle":7,"prefs.st_control":1}},
    {"key":"Escape"},{"wait":0.5},
    {"expect":{"ui.visible":["MenuMain"]}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":0.5},
    {"expect":{"car.max_steer_angle":35,")" + kWheel + R"(":)" + kWheelRight + R"(}},)" + kSettingsFromPause + R"(
    {"expect":{"ui.)" + kRows + R"(ColumnLeft/EngineStartStop/LockPanel.active":true,
               "ui.)" + kSteer + R"(TxtControl.text":"35°"}},)" +
                           Click(kSteer + "ButtonNext") + R"(
    {"expect":{"car.max_steer_angle":42}},)" + Click(kLayout + "ButtonPrev") + R"(
    {"expect":{")" + kWheel + R"(":)" + kWheelLeft + R"(}},
    {"click":"Canvas/PopupSetting/Panel/Buttons/ButtonOk"},{"wait":0.5},
    {"expect":{"ui.visible":["PopupPause"],"time.scale":0}},
    {"click":"Canvas/PopupPause/Panel/Buttons/ButtonResume"},{"wait":0.5},
    {"expect":{"ui.visible":[],"time.scale":1,"car.max_steer_angle":42,")" + kWheel + R"(":)" + kWheelLeft + R"(}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(SettingsScenarioTest, MirrorsAndSensorsSwitchedOffInALevelDisappearAtOnce) {
  // Starts level 3 directly, since the menu is not what is tested here. The engine runs and the
  // lever is in R before the first check, which must find mirror and sensor showing; without that,
  // their absence later would prove nothing. Each disappears while the game is still paused. Next
  // switches the mirror off and, pressed again, back on, so the choice goes round between two
  // values.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"play":{"type":"Parking","level":3}},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":0.5},
    {"engine":{}},{"wait":0.5},{"gear":"R"},{"wait":0.3},
    {"expect":{"car.gear":"R","ui.Canvas/SafeArea/Mirror/MirrorBack.active":true,
               "ui.Canvas/SafeArea/Sensor.active":true}},)" +
                           kSettingsFromPause + Click(kRows + "ColumnRight/Mirror/ButtonNext") + R"(
    {"expect":{"ui.Canvas/SafeArea/Mirror/MirrorBack.active":false,"prefs.st_mirror":0}},)" +
                           Click(kRows + "ColumnRight/Sensor/ButtonPrev") + R"(
    {"expect":{"ui.Canvas/SafeArea/Sensor.active":false,"prefs.st_sensor":0}},)" +
                           Click(kRows + "ColumnRight/Mirror/ButtonNext") + R"(
    {"expect":{"ui.Canvas/SafeArea/Mirror/MirrorBack.active":true}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(SettingsScenarioTest, GasReboundToAnotherKeyDrivesTheCarAndAKeyInUseIsRefusedWithTheReason) {
  // Once rebound, S no longer works the gas: in D the car only creeps (5.7 km/h after 1.5 s), and
  // G drives it on to about 21 km/h 1.5 s later.
  const std::string keys = "Canvas/PopupKeyBinding/Panel/Body/";
  // A belongs to the brake, so it is refused and key_gas stays null, meaning nothing was stored.
  // Change is then pressed again before G is offered. Only the first key is replaced: "S / Up"
  // becomes "G / Up". Two presses of Escape follow because two popups are open. The speed windows,
  // 3.7 to 7.7 for S and 16 to 26 for G, do not overlap, so creeping cannot pass for driving. G is
  // released at the end so that it does not stay held.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/PanelTop/ButtonSetting"},{"wait":0.5},
    {"click":"Canvas/PopupSetting/Panel/Buttons/ButtonKeys"},{"wait":0.5},
    {"expect":{"ui.)" + keys + R"(ColumnLeft/gas/TxtKey.text":"S / Up"}},)" +
                           Click(keys + "ColumnLeft/gas/ButtonChange") + R"(
    {"key":"A"},
    {"expect":{"ui.)" + keys + R"(TxtStatus.text":"A IS ALREADY USED FOR BRAKE","prefs.key_gas":null}},)" +
                           Click(keys + "ColumnLeft/gas/ButtonChange") + R"(
    {"key":"G"},
    {"expect":{"ui.)" + keys + R"(TxtStatus.text":"GAS IS NOW G","ui.)" + keys + R"(ColumnLeft/gas/TxtKey.text":"G / Up"}},
    {"key":"Escape"},{"wait":0.4},{"key":"Escape"},{"wait":0.4},
    {"expect":{"ui.visible":["MenuMain"]}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":0.3},
    {"key":"E"},{"wait":0.5},{"key":"D"},{"wait":0.3},
    {"key":"S","down":true},{"wait":1.5},
    {"expect":{"car.gear":"D","car.speed":{"near":5.7,"within":2}}},
    {"key":"S","down":false},{"key":"G","down":true},{"wait":1.5},
    {"expect":{"car.speed":{"near":21,"within":5}}},
    {"key":"G","down":false}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(SettingsScenarioTest, SnowPickedInTheSettingsFallsInTheNextLevelWhichPlaysAsInFineWeather) {
  // One press of Previous from the default reaches SNOW, stored as 2. The level must show the same
  // weather with its 450 drops, and the autopilot must still win within its limit. ParkingMaxLevel
  // reaching 2 shows that the win was also counted.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/PanelTop/ButtonSetting"},{"wait":0.5},)" +
                           Click(kRows + "ColumnRight/Weather/ButtonPrev") + R"(
    {"expect":{"ui.)" + kRows + R"(ColumnRight/Weather/TxtControl.text":"SNOW","prefs.st_weather":2}},
    {"click":"Canvas/PopupSetting/Panel/Buttons/ButtonOk"},{"wait":0.4},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":0.5},
    {"expect":{"weather.shown":"SNOW","weather.drops":450}},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"KestConfig.PlayerData.ParkingMaxLevel","equals":2},"timeout":10}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(SettingsScenarioTest, VolumeSlidersSetTheDeviceAtOnceAsMasterTimesEachAndHoldAfterARestart) {
  // Bare path of the volume rows, used for presses as it is and with "ui." in front for reading.
  const std::string rows = "Canvas/PopupVolume/Panel/Body/Rows/";
  // A press on a slider puts its value where the finger is: the middle is one half.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/PanelTop/ButtonSetting"},{"wait":0.5},
    {"click":"Canvas/PopupSetting/Panel/Buttons/ButtonVolume"},{"wait":0.5},
    {"expect":{"ui.)" + rows + R"(Master/TxtValue.text":"100%","sound.music_volume":1,"sound.effects_volume":1}},
    {"click":")" + rows + R"(Master/Slider"},
    {"expect":{"ui.)" + rows + R"(Master/TxtValue.text":"50%","sound.music_volume":0.5,"sound.effects_volume":0.5}},
    {"pointer":{"action":"down","target":")" + rows + R"(Effects/Slider","x":-250,"id":1}},
    {"pointer":{"action":"up","id":1}},
    {"expect":{"prefs.volume_effects":0,"sound.effects_volume":0,"sound.music_volume":0.5}},
    {"boot":{}},
    {"expect":{"sound.music_volume":0.5,"sound.effects_volume":0}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(SettingsScenarioTest, GraphicsQualityChosenInTheMenuHoldsInTheLevelChangesThereAtOnceAndAfterARestart) {
  const std::string quality = kRows + "ColumnLeft/Graphics/";
  // There are two qualities and the buttons go round: Next turns LOW into HIGH, and in the level
  // Previous leads to LOW and then to HIGH again. The level is asked for its quality before the
  // intro is closed, so the choice must already hold as the scene opens. The run ends on HIGH
  // deliberately: LOW is the starting value, and finding it after the restart would not show that
  // anything had been stored.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"click":"Canvas/PanelTop/ButtonSetting"},{"wait":0.5},
    {"expect":{"ui.)" + quality + R"(TxtControl.text":"LOW","render.quality":"LOW"}},)" +
                           Click(quality + "ButtonNext") + R"(
    {"expect":{"ui.)" + quality + R"(TxtControl.text":"HIGH","prefs.display_quality":1,"render.quality":"HIGH"}},
    {"click":"Canvas/PopupSetting/Panel/Buttons/ButtonOk"},{"wait":0.4},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"render.quality":"HIGH"}},
    {"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":0.5},)" +
                           kSettingsFromPause + R"(
    {"expect":{"ui.)" + quality + R"(TxtControl.text":"HIGH"}},)" + Click(quality + "ButtonPrev") + R"(
    {"expect":{"render.quality":"LOW","prefs.display_quality":0}},)" + Click(quality + "ButtonPrev") + R"(
    {"expect":{"render.quality":"HIGH","prefs.display_quality":1}},
    {"click":"Canvas/PopupSetting/Panel/Buttons/ButtonOk"},{"wait":0.5},
    {"click":"Canvas/PopupPause/Panel/Buttons/ButtonResume"},{"wait":0.5},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"KestConfig.PlayerData.ParkingMaxLevel","equals":2},"timeout":10},
    {"boot":{}},
    {"expect":{"render.quality":"HIGH"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}
