/*
 * Opens the settings popup on an in-memory preference store, presses its rows, and compares what a
 * row shows with what was stored or applied. The fixture writes the defaults before the popup is
 * built, so tests can rely on known starting choices. Rows are found by their path under the
 * popup's body and pressed through the methods for next and previous. One table drives the test of
 * wrapping and storing; the others check texts, pictures, window hooks and render quality. The
 * store, the window hooks and the popup itself are reached through statics, while the engine and
 * canvas belong to the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/display_pref.hpp"
#include "game/data/setting_pref.hpp"
#include "game/ui/display_hooks.hpp"
#include "game/ui/popup_setting.hpp"
#include "game/ui/setting_base.hpp"
#include "render/render_quality.hpp"

namespace {
// By declaration order events is constructed after engine and destroyed before it. canvas is only
// a borrowed pointer, set while the popup is being built.
struct SettingPopupTest : ::testing::Test {
  engine::Engine engine;
  engine::ui::EventSystem events;
  engine::GameObject* canvas = nullptr;

  // The defaults go into the store before the popup is created and shown, so the rows open on
  // them. One frame runs between the build and Show.
  void SetUp() override {
    engine::PlayerPrefs::OpenInMemory();
    SettingPref::Default();
    engine.input().ScreenSize = engine::Vec2(1920, 1080);
    engine.BeginBuild();
    canvas = &engine::ui::CreateCanvas("Canvas").gameObject();
    PopupSetting::Create(canvas);
    engine.EndBuild();
    engine.Frame();
    PopupSetting::Instance()->Show();
  }
  void TearDown() override { engine::PlayerPrefs::Close(); }
  // The path is relative to the popup's body: "ColumnLeft/Graphics" looks up
  // "PopupSetting/Panel/Body/ColumnLeft/Graphics".
  engine::GameObject& Row(const std::string& path) {
    engine::GameObject* row = canvas->Find("PopupSetting/Panel/Body/" + path);
    EXPECT_NE(row, nullptr) << path;
    return *row;
  }
  // Each row keeps its setting component on the row node itself. Asking for the base type lets one
  // helper serve rows of different kinds.
  SettingBase& Setting(const std::string& path) { return *Row(path).GetComponent<SettingBase>(); }
  // Reads the label, so a test using it checks the text the player sees and not just the index.
  std::string Shown(const std::string& path) { return Setting(path).TxtControl->text; }
};

// What the wrap test expects of one row: where it is, which key it writes, and how its index
// becomes the stored number.
struct RowCase {
  const char* path;
  const char* key;
  // Number of choices; valid indices run from 0 to count - 1, and the test uses it as the modulus
  // for wrapping.
  int count;
  bool onOff;  // index 0 stores 1 (on), index 1 stores 0
};
const RowCase kRows[] = {
    {"ColumnLeft/MaxSteerAngle", "st_maxsteerangle", 8, false},
    {"ColumnLeft/SteeringWheelAngle", "st_steeringwheelangle", 2, false},
    {"ColumnLeft/ReleaseSpeed", "st_steeringreleasespeed", 4, false},
    {"ColumnLeft/AlwaysRelease", "st_swrelease", 2, true},
    {"ColumnLeft/SteeringWheel", "st_steeringwheel", 4, false},
    {"ColumnLeft/Controller", "st_control", 2, false},
    {"ColumnLeft/EngineStartStop", "st_enginestartstop", 2, true},
    {"ColumnLeft/RotateCamera", "st_rotatecamera", 2, true},
    {"ColumnLeft/Graphics", "display_quality", 2, false},
    {"ColumnRight/Sensor", "st_sensor", 2, true},
    {"ColumnRight/Mirror", "st_mirror", 2, true},
    {"ColumnRight/EngineSound", "st_enginesound", 2, true},
    {"ColumnRight/Music", "music", 2, true},
    {"ColumnRight/Sound", "sound", 2, true},
    {"ColumnRight/ArrowSuggestion", "st_arrowsuggestion", 2, true},
    {"ColumnRight/Weather", "st_weather", 3, false},
    {"ColumnRight/Fullscreen", "display_fullscreen", 2, true},
    {"ColumnRight/VSync", "display_vsync", 2, true},
};
}  // namespace

// Each row goes once round with Next, back to its starting choice, and then backwards over the
// edge with Prev. The start is read from the row because the defaults are not all the first
// choice.
TEST_F(SettingPopupTest, EveryRowWrapsBothWaysAndStoresEachChoiceAtOnce) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.path);
    SettingBase& row = Setting(c.path);
    // On/off rows list ON first, so index 0 is stored as 1 and index 1 as 0. Other rows store the
    // index itself, for example 2 for the third weather.
    auto stored = [&](int index) { return c.onOff ? (index == 0 ? 1 : 0) : index; };
    const int start = row.Index();
    // With 8 choices and a start at index 3, the expected indices are 4, 5, 6, 7, 0, 1, 2, 3.
    for (int step = 1; step <= c.count; ++step) {
      row.OnClickNext();
      const int expected = (start + step) % c.count;
      // This must stop the test on a mismatch: the full round proves that the row reaches index 0,
      // and the loop that steps to 0 below would never end without that.
      ASSERT_EQ(row.Index(), expected);
      EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), stored(expected));
    }
    while (row.Index() != 0) row.OnClickNext();
    // From index 0 the previous choice is the last one: index 7 of 8, or index 1 of 2.
    row.OnClickPrev();
    EXPECT_EQ(row.Index(), c.count - 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), stored(c.count - 1));
    // Reopening shows what was stored.
    PopupSetting::Instance()->Show();
    EXPECT_EQ(row.Index(), c.count - 1);
  }
}

TEST_F(SettingPopupTest, RowsShowTheirChoicesAndTheChosenPictures) {
  EXPECT_EQ(Shown("ColumnLeft/MaxSteerAngle"), "39°");
  EXPECT_EQ(Shown("ColumnLeft/SteeringWheelAngle"), "1080°");
  EXPECT_EQ(Shown("ColumnRight/Sensor"), "ON");
  EXPECT_EQ(Shown("ColumnRight/Weather"), "FINE");
  // Four presses lead from 39 to 35, and the fifth goes to 42.
  for (int i = 0; i < 4; ++i) Setting("ColumnLeft/MaxSteerAngle").OnClickNext();
  EXPECT_EQ(Shown("ColumnLeft/MaxSteerAngle"), "35°");
  Setting("ColumnLeft/MaxSteerAngle").OnClickNext();
  EXPECT_EQ(Shown("ColumnLeft/MaxSteerAngle"), "42°");

  Setting("ColumnLeft/SteeringWheel").OnClickPrev();
  EXPECT_EQ(Row("ColumnLeft/SteeringWheel").Find("TxtControl/Picture")->GetComponent<engine::ui::Image>()->sprite,
            "steering_wheel_4");
  // Reads the node's own flag, so the answer does not depend on whether a parent is hidden.
  auto layoutShown = [&](const char* name) { return Row("ColumnLeft/Controller").Find(std::string("TxtControl/") + name)->activeSelf(); };
  EXPECT_TRUE(layoutShown("LayoutLeft"));
  EXPECT_FALSE(layoutShown("LayoutRight"));
  Setting("ColumnLeft/Controller").OnClickNext();
  EXPECT_FALSE(layoutShown("LayoutLeft"));
  EXPECT_TRUE(layoutShown("LayoutRight"));
  // Outside a level the engine mode can be changed and its lock is not shown.
  EXPECT_FALSE(Row("ColumnLeft/EngineStartStop").Find("LockPanel")->activeSelf());
  // The row has two choices, so one press that ends in off also shows that the default was on.
  Setting("ColumnLeft/EngineStartStop").OnClickNext();
  EXPECT_FALSE(SettingPref::IsEngineStartStopOn());
}

// The hooks are replaced by recorders before any press, so the rows report here what they ask of
// the window.
TEST_F(SettingPopupTest, TheWindowRowsChangeTheWindowThroughItsHooksAndVSyncStartsOn) {
  std::vector<std::string> calls;
  DisplayHooks::Get().SetFullscreen = [&](bool on) { calls.push_back(on ? "full" : "window"); };
  DisplayHooks::Get().SetVSync = [&](bool on) { calls.push_back(on ? "vsync" : "no vsync"); };
  EXPECT_EQ(Shown("ColumnRight/Fullscreen"), "OFF");
  EXPECT_EQ(Shown("ColumnRight/VSync"), "ON") << "never set: on";
  // OFF is index 1, so Prev reaches index 0, which is on. VSync starts at index 0, so Next turns
  // it off.
  Setting("ColumnRight/Fullscreen").OnClickPrev();
  Setting("ColumnRight/VSync").OnClickNext();
  // Comparing the whole list also proves that each press called its own hook exactly once, in the
  // order of the presses.
  EXPECT_EQ(calls, (std::vector<std::string>{"full", "no vsync"}));
  EXPECT_TRUE(DisplayPref::IsFullscreen());
  EXPECT_FALSE(DisplayPref::IsVSyncOn());
}

TEST_F(SettingPopupTest, TheGraphicsRowDrawsTheRunningGameAtTheChosenQualityAtOnce) {
  // Never chosen and no renderer started: the suggestion is LOW, and nothing is stored for it.
  EXPECT_EQ(Shown("ColumnLeft/Graphics"), "LOW");
  // Showing a suggestion must not write it, or it could no longer be told from a choice the player
  // made.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(DisplayPref::QualityKey));
  Setting("ColumnLeft/Graphics").OnClickNext();
  EXPECT_EQ(Shown("ColumnLeft/Graphics"), "HIGH");
  // No frame runs between the press and this check, so the row itself has to set the level.
  EXPECT_EQ(engine.Local<render::RenderQuality>().Level, render::Quality::High);
  Setting("ColumnLeft/Graphics").OnClickNext();
  EXPECT_EQ(Shown("ColumnLeft/Graphics"), "LOW");
  EXPECT_EQ(engine.Local<render::RenderQuality>().Level, render::Quality::Low);
  // What another engine of the same game (a restart) starts from: the stored choice.
  DisplayPref::SetQuality(render::Quality::High);
  // The level is put back to Low by hand so that High can only come from ApplyQuality reading the
  // stored choice.
  engine.Local<render::RenderQuality>().Level = render::Quality::Low;
  DisplayPref::ApplyQuality();
  EXPECT_EQ(engine.Local<render::RenderQuality>().Level, render::Quality::High);
}
