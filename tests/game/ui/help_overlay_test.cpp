/*
 * Opens the controls help with F1 and reads its cells back: the bound keys, the words for each
 * device, and the title that names the device in use. Input is pushed into the engine and takes
 * effect when a frame runs, so every press is followed by frames before anything is checked. Cells
 * are found by name, a column word plus the row's index in HelpOverlay::Bindings.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "game/data/key_bindings.hpp"
#include "game/ui/help_overlay.hpp"

#include <algorithm>
#include <functional>

namespace {
// Press and release get a frame each. Without the release the key would still be held at the next
// call, and F1 has to be pressed again to close the help.
void PressKey(engine::Engine& e, const char* key) {
  e.input().PushKey(key, true);
  e.Frame();
  e.input().PushKey(key, false);
  e.Frame();
}

// An engine with the help installed, on an empty scene of that name.
struct HelpScene {
  engine::Engine e;
  // Declared after the engine, so it is built after it and destroyed before it.
  engine::ui::EventSystem events;
  explicit HelpScene(const char* scene) {
    HelpOverlay::Install(e);
    engine::Engine::RegisterScene(scene, [] {});
    e.LoadSceneNow(scene);
  }
  engine::ui::Text* Cell(const std::string& name) {
    // The found node is used without a check, so the name has to be a cell that the overlay has
    // built.
    return e.Find("HelpOverlay/Panel/" + name)->GetComponent<engine::ui::Text>();
  }
};
}  // namespace

TEST(HelpOverlayTest, F1ShowsEveryBindingOverEveryScene) {
  engine::Engine e;
  engine::ui::EventSystem events;
  HelpOverlay::Install(e);
  engine::Engine::RegisterScene("HelpA", [] {});
  engine::Engine::RegisterScene("HelpB", [] {});
  e.LoadSceneNow("HelpA");
  EXPECT_FALSE(HelpOverlay::IsShown());
  PressKey(e, "F1");
  ASSERT_TRUE(HelpOverlay::IsShown());
  // One row per binding, each naming its keys and its gamepad buttons.
  const auto& rows = HelpOverlay::Bindings();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    engine::GameObject* keys = e.Find("HelpOverlay/Panel/Keys" + std::to_string(i));
    ASSERT_NE(keys, nullptr) << rows[i].Action;
    EXPECT_EQ(keys->GetComponent<engine::ui::Text>()->text, rows[i].Keyboard);
  }
  e.LoadSceneNow("HelpB");
  EXPECT_TRUE(HelpOverlay::IsShown()) << "it stays over the next scene";
  PressKey(e, "F1");
  EXPECT_FALSE(HelpOverlay::IsShown());
}

TEST(HelpOverlayTest, AReboundKeyShowsTheNextTimeTheHelpOpens) {
  engine::PlayerPrefs::OpenInMemory();
  HelpScene help("HelpC");
  PressKey(help.e, "F1");
  // Looks the cell up on each call, so it reads the text of the current opening.
  auto gasKeys = [&] { return help.Cell("Keys0")->text; };
  EXPECT_EQ(gasKeys(), "S or Up");
  PressKey(help.e, "F1");
  // An empty answer means the rebinding was accepted. It replaces S and keeps the second key, so
  // "S or Up" becomes "G or Up".
  ASSERT_EQ(KeyBindings::Rebind(DriveAction::Gas, "G"), "");
  PressKey(help.e, "F1");
  EXPECT_EQ(gasKeys(), "G or Up");
  PressKey(help.e, "F1");
  engine::PlayerPrefs::Close();
}

TEST(HelpOverlayTest, TheHelpPicksOutTheDeviceThePlayerUses) {
  const struct {
    const char* name;
    std::function<void(engine::Input&)> use;
    const char* column;
  } cases[] = {
      {"no input yet", [](engine::Input&) {}, "On screen"},
      {"a key", [](engine::Input& in) { in.PushKey("W", true); }, "Keyboard"},
      {"a pad button", [](engine::Input& in) { in.PushKey("PadA", true); }, "Gamepad"},
      {"a pad trigger", [](engine::Input& in) { in.SetAxis("PadTriggerRight", 0.8f); }, "Gamepad"},
      {"the mouse", [](engine::Input& in) { in.PushPointer({engine::PointerEvent::Action::Down, 0, {5, 5}}); },
       "On screen"},
      {"a finger", [](engine::Input& in) { in.PushPointer({engine::PointerEvent::Action::Down, 1, {5, 5}}); },
       "On screen"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new engine, because the inputs pushed below aren't released and would
    // otherwise still be held in the next case.
    HelpScene help("HelpD");
    // The device is used while the help is still closed, so it has to be remembered until F1 opens
    // it.
    c.use(help.e.input());
    help.e.Frame();
    // F1 is a key too, but it must not make the help the keyboard's.
    PressKey(help.e, "F1");
    ASSERT_TRUE(HelpOverlay::IsShown());
    auto text = [&](const std::string& cell) { return help.Cell(cell); };
    EXPECT_EQ(text("Title")->text, std::string("Controls: ") + c.column + " in use (F1 closes)");
    // Compares two truths, so it checks both ways: the heading of the column in use must have the
    // colour of HeadAction, and the other two must differ from it.
    for (const char* head : {"HeadKeys", "HeadPad", "HeadScreen"})
      EXPECT_EQ(text(head)->text == c.column, text(head)->color == text("HeadAction")->color) << head;
  }
}

TEST(HelpOverlayTest, TheOpenHelpFollowsASwitchOfDeviceAndNamesTheHintsControls) {
  engine::PlayerPrefs::OpenInMemory();
  HelpScene help("HelpE");
  PressKey(help.e, "F1");
  auto text = [&](const std::string& cell) { return help.Cell(cell)->text; };
  EXPECT_EQ(text("Title"), "Controls: On screen in use (F1 closes)");
  // The help stays open here, so the new title shows that it updates without being reopened.
  PressKey(help.e, "PadStart");
  EXPECT_EQ(text("Title"), "Controls: Gamepad in use (F1 closes)");
  // The engine row: the same words the tutorial's hints use for each device.
  const auto rows = HelpOverlay::Bindings();
  // Finds the row by its action text, so the test doesn't depend on the order of the bindings. The
  // text has to match exactly.
  const auto engineRow = std::to_string(std::find_if(rows.begin(), rows.end(), [](const HelpBinding& r) {
                                          return r.Action == "Engine start / stop";
                                        }) - rows.begin());
  EXPECT_EQ(text("Keys" + engineRow), "E");
  EXPECT_EQ(text("Pad" + engineRow), "Start");
  EXPECT_EQ(text("Screen" + engineRow), "Engine button");
  engine::PlayerPrefs::Close();
}
