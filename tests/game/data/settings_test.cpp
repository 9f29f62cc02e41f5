/*
 * Checks the settings and menu counters kept as plain preference keys, the option lists that
 * stored indexes point into, and the callbacks that announce a changed setting. Each test gets an
 * empty in-memory store, so a value read before any write shows what a missing key means. The
 * callback test switches between two registered scenes, because the current scene decides whether
 * subscribers are run.
 */
#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/game_pref.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_data.hpp"
#include "game/data/setting_pref.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using engine::PlayerPrefs;

namespace {
struct SettingsTest : ::testing::Test {
  engine::Engine engine;
  void SetUp() override { PlayerPrefs::OpenInMemory(); }
  void TearDown() override { PlayerPrefs::Close(); }
};

// Ties a stored key to the getter and the two setters that should use it, so a setter writing
// under another setting's key is caught.
struct BoolSetting {
  const char* key;
  std::function<bool()> get;
  std::function<void()> on, off;
};
const std::vector<BoolSetting>& BoolSettings() {
  // Built once on first use and kept for the whole run, which is what makes returning a reference
  // valid.
  static const std::vector<BoolSetting> all{
      {"st_sensor", SettingPref::IsSensorOn, SettingPref::SensorOn, SettingPref::SensorOff},
      {"st_mirror", SettingPref::IsMirrorOn, SettingPref::MirrorOn, SettingPref::MirrorOff},
      {"st_enginesound", SettingPref::IsEngineSoundOn, SettingPref::EngineSoundOn, SettingPref::EngineSoundOff},
      {"st_rotatecamera", SettingPref::IsRotateCameraOn, SettingPref::RotateCameraOn, SettingPref::RotateCameraOff},
      {"st_enginestartstop", SettingPref::IsEngineStartStopOn, SettingPref::EngineStartStopOn,
       SettingPref::EngineStartStopOff},
      {"st_swrelease", SettingPref::IsSwReleaseOn, SettingPref::SwReleaseOn, SettingPref::SwReleaseOff},
      {"st_arrowsuggestion", SettingPref::IsArrowSuggestionOn, SettingPref::ArrowSuggestionOn,
       SettingPref::ArrowSuggestionOff},
  };
  return all;
}
}  // namespace

TEST_F(SettingsTest, BooleansAreOnOnlyForExactlyOne) {
  for (const BoolSetting& s : BoolSettings()) {
    SCOPED_TRACE(s.key);
    EXPECT_FALSE(s.get());  // never written
    s.on();
    EXPECT_EQ(PlayerPrefs::GetInt(s.key), 1);
    EXPECT_TRUE(s.get());
    s.off();
    EXPECT_EQ(PlayerPrefs::GetInt(s.key), 0);
    EXPECT_FALSE(s.get());
    // On means exactly 1, not just any non-zero number, so 2 reads as off. The text "1" below
    // reads as off too, because it is not stored as an integer.
    PlayerPrefs::SetInt(s.key, 2);
    EXPECT_FALSE(s.get());
    PlayerPrefs::SetString(s.key, "1");
    EXPECT_FALSE(s.get());
  }
}

TEST_F(SettingsTest, DefaultsWriteEveryKeyAndPointIntoTheLists) {
  // A missing index reads as 0, while Default writes 3 for the steer angle. The getters therefore
  // do not supply the defaults, and Default has to run for a new player to get them.
  EXPECT_EQ(SettingPref::MaxSteerAngleIndex(), 0);
  EXPECT_EQ(SettingPref::ControlIndex(), 0);
  SettingPref::Default();
  const std::vector<std::pair<const char*, int>> stored{
      {"st_weather", 0},        {"st_sensor", 1},           {"st_mirror", 1},
      {"st_enginesound", 1},    {"st_rotatecamera", 1},     {"st_steeringwheel", 0},
      {"st_steeringwheelangle", 0}, {"st_maxsteerangle", 3}, {"st_steeringreleasespeed", 1},
      {"st_control", 0},        {"st_enginestartstop", 1},  {"st_swrelease", 0},
      {"st_arrowsuggestion", 1}};
  for (const auto& [key, value] : stored) {
    EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_EQ(PlayerPrefs::GetInt(key), value) << key;
  }
  // Together with the loop above, an equal count shows that Default writes these 13 keys and no
  // others.
  EXPECT_EQ(PlayerPrefs::Keys().size(), stored.size());
  // The checked at() throws when a default index lies outside its list, so the test fails instead
  // of reading past the end.
  const auto at = [](const std::vector<SettingVal>& list, int i) { return list.at(static_cast<std::size_t>(i)); };
  // The stored number is a position, not an angle: index 3 selects the entry whose value is 39.
  EXPECT_EQ(at(SettingData::MaxSteerAngleList(), SettingPref::MaxSteerAngleIndex()).Value, 39);
  EXPECT_EQ(at(SettingData::SteerReleaseSpeedList(), SettingPref::SteerReleaseSpeedIndex()).Value, 150);
  const SettingVal wheel = at(SettingData::SteeringWheelAngleList(), SettingPref::SteeringWheelAngleIndex());
  // The value is half of the angle shown: 540 goes with "1080°", so the two must not be used in
  // place of each other.
  EXPECT_EQ(wheel.Value, 540);
  EXPECT_EQ(wheel.Description, "1080°");
  EXPECT_EQ(SettingData::WeatherList().at(static_cast<std::size_t>(SettingPref::WeatherKeyIndex())), "FINE");
  EXPECT_EQ(SettingData::OnOffList(), (std::vector<std::string>{"ON", "OFF"}));
  EXPECT_EQ(SettingData::SteeringWheelList().size(), 4u);
  EXPECT_EQ(SettingData::MaxSteerAngleList().back().Description, "35°");
  EXPECT_EQ(SettingData::SteerReleaseSpeedList().back().Value, 350);
}

TEST_F(SettingsTest, MenuCountersArePlainIntegers) {
  EXPECT_EQ(GamePref::GetSpinFree(), 0);
  GamePref::SetNumberFreeWheel(1);
  // A negative count comes back unchanged, so code that spends spins has to keep its own lower
  // bound.
  GamePref::SetNumberVideoWheel(-2);  // not clamped by the store
  GamePref::SetNumberFreeGift(5);
  EXPECT_EQ(GamePref::GetSpinFree(), 1);
  EXPECT_EQ(GamePref::GetSpinVideo(), -2);
  EXPECT_EQ(GamePref::GetFreeGiftVideo(), 5);
  EXPECT_FALSE(GamePref::IsIgnoreHandCameraTut());
  GamePref::IgnoreHandCameraTutorial();
  EXPECT_TRUE(GamePref::IsIgnoreHandCameraTut());
  EXPECT_EQ(PlayerPrefs::GetInt("cam_hand_tut"), 1);
}

TEST_F(SettingsTest, CallbacksFireOutsideTheMenuOnly) {
  engine::Engine::RegisterScene("MenuScene", [] {});
  engine::Engine::RegisterScene("GameScene", [] {});
  // Loaded before anything is subscribed, since callbacks run only while the current scene is not
  // the menu.
  engine.LoadSceneNow("GameScene");
  SettingCallback* cb = SettingCallback::Instance();
  std::vector<std::string> fired;
  cb->SettingCar_Callback.push_back([&] {
    fired.push_back("car");
    // Subscribing while the list runs grows the list under the call.
    for (int i = 0; i < 8; ++i) cb->SettingCar_Callback.push_back([&] { fired.push_back("late"); });
  });
  cb->SettingControl_Callback.push_back([&] { fired.push_back("control"); });
  cb->ArrowTutorial_Callback.push_back([&] { fired.push_back("arrow"); });
  cb->Call_SteeringWheel();  // no subscriber: nothing
  cb->Call_Car();
  EXPECT_EQ(fired.front(), "car");
  // One "car" and eight "late" entries: subscribers added during the call still run in that same
  // call.
  EXPECT_EQ(fired.size(), 9u);
  fired.clear();
  cb->Call_Control();
  cb->Call_ArrowTutorial();
  // Each call reaches its own list only, so the nine car subscribers stay silent here.
  EXPECT_EQ(fired, (std::vector<std::string>{"control", "arrow"}));

  engine.LoadSceneNow("MenuScene");
  SettingCallback* menu = SettingCallback::Instance();
  fired.clear();
  menu->SettingSystem_Callback.push_back([&] { fired.push_back("system"); });
  menu->Call_System();
  // The subscriber is in place and its call was made, so the empty list shows that the menu scene
  // held it back.
  EXPECT_TRUE(fired.empty());
}
