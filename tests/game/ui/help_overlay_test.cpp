#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "game/data/key_bindings.hpp"
#include "game/ui/help_overlay.hpp"

namespace {
void PressKey(engine::Engine& e, const char* key) {
  e.input().PushKey(key, true);
  e.Frame();
  e.input().PushKey(key, false);
  e.Frame();
}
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
  engine::Engine e;
  engine::ui::EventSystem events;
  engine::PlayerPrefs::OpenInMemory();
  HelpOverlay::Install(e);
  engine::Engine::RegisterScene("HelpC", [] {});
  e.LoadSceneNow("HelpC");
  PressKey(e, "F1");
  auto gasKeys = [&] { return e.Find("HelpOverlay/Panel/Keys0")->GetComponent<engine::ui::Text>()->text; };
  EXPECT_EQ(gasKeys(), "S or Up");
  PressKey(e, "F1");
  ASSERT_EQ(KeyBindings::Rebind(DriveAction::Gas, "G"), "");
  PressKey(e, "F1");
  EXPECT_EQ(gasKeys(), "G or Up");
  PressKey(e, "F1");
  engine::PlayerPrefs::Close();
}
