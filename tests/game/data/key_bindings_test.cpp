/*
 * Applies a table of rebinds to the key bindings, then pushes key events into the engine's input
 * to see which action each key works. The steps share one in-memory preference store, opened
 * before the test and closed after it. Each table row therefore starts from the bindings left by
 * the rows above it.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/key_bindings.hpp"

namespace {
struct KeyBindingsTest : ::testing::Test {
  engine::Engine engine;
  void SetUp() override { engine::PlayerPrefs::OpenInMemory(); }
  void TearDown() override { engine::PlayerPrefs::Close(); }
};
}  // namespace

TEST_F(KeyBindingsTest, ARebindIsStoredAndRefusedForKeysInUseOrKeptForTheMenus) {
  EXPECT_EQ(KeyBindings::Key(DriveAction::Gas), "S");
  const struct {
    DriveAction action;
    const char* key;
    const char* refused;  // "" when the key is taken
  } cases[] = {
      {DriveAction::Gas, "A", "A IS ALREADY USED FOR BRAKE"},
      {DriveAction::Gas, "Down", "Down IS ALREADY USED FOR BRAKE"},  // the brake's fixed key
      {DriveAction::Gas, "Escape", "Escape IS KEPT FOR THE MENUS"},
      {DriveAction::Gas, "PadA", "ONLY KEYBOARD KEYS CAN BE BOUND"},
      {DriveAction::Gas, "Up", ""},  // its own fixed key
      {DriveAction::Gas, "G", ""},
      {DriveAction::Brake, "G", "G IS ALREADY USED FOR GAS"},
      {DriveAction::Brake, "S", ""},  // freed by the gas's move
  };
  // Row order matters: G is refused for the brake only because the gas took it one row earlier,
  // and S becomes free for the brake at that same moment.
  for (const auto& c : cases) {
    const std::string before = KeyBindings::Key(c.action);
    EXPECT_EQ(KeyBindings::Rebind(c.action, c.key), c.refused) << c.key;
    // A refusal must leave the old key: asking for A on the gas keeps "S". An accepted key
    // replaces it at once.
    EXPECT_EQ(KeyBindings::Key(c.action), *c.refused ? before : c.key) << c.key;
  }
  EXPECT_EQ(engine::PlayerPrefs::GetString("key_gas"), "G");

  // The bound key and the fixed one both work the action; the old key no longer does.
  auto& input = engine.input();
  input.PushKey("G", true);
  EXPECT_TRUE(KeyBindings::IsHeld(DriveAction::Gas));
  EXPECT_TRUE(KeyBindings::IsDown(DriveAction::Gas));
  input.PushKey("G", false);
  input.PushKey("Up", true);
  EXPECT_TRUE(KeyBindings::IsHeld(DriveAction::Gas));
  input.PushKey("Up", false);
  // Up is released first, since the gas's fixed key would otherwise still hold the gas while S is
  // checked.
  input.PushKey("S", true);
  EXPECT_FALSE(KeyBindings::IsHeld(DriveAction::Gas));
  EXPECT_TRUE(KeyBindings::IsHeld(DriveAction::Brake));

  KeyBindings::ResetAll();
  EXPECT_EQ(KeyBindings::Key(DriveAction::Gas), "S");
  EXPECT_EQ(KeyBindings::Key(DriveAction::Brake), "A");
}
