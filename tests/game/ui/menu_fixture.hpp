#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/player_models.hpp"
#include "game/data/constants.hpp"
#include "game/ui/boot_hooks.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/data/game_modes.hpp"
#include "game/ui/menu_notice.hpp"
#include "game/flow/scenes.hpp"
#include "game/framework/scene_content.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/menu_scene.hpp"
#include "game/ui/music_player_ui.hpp"

/// A fresh process at a first start (save store initialised, level keys 1) with the game's scenes
/// registered, the menu's own content and a stand-in Parking level manager (the other modes and the
/// menu's other parts have none until a test adds them); LoadMenu() opens the menu scene. Pointers
/// are pressed at node centres. What a game of this process registered before (scene parts, level
/// managers) is set aside for the test and put back after it; a test adds parts directly, as a
/// once-per-process registration made here would be lost with the test's parts.
struct MenuTest : ::testing::Test {
  engine::Engine engine;
  engine::ui::EventSystem events;
  SceneParts processParts = TakeSceneParts();
  std::map<CarEnum::GameType, ModeHooks> processModes = GameModes::All();

  void SetUp() override {
    engine::PlayerPrefs::OpenInMemory();
    engine.clock().Set({2026, 12, 22, 20, 30, 0});
    engine.input().ScreenSize = engine::Vec2(1920, 1080);
    KestSave::KestConfig = {};
    KestSave::MirrorConfig = {};
    GameContext::Reset();
    LoadingManager::Index = 0;
    MenuNotice::Reset();
    // The menu offers only the modes that exist: a stand-in Parking mode.
    GameModes::Clear();
    GameModes::Register(CarEnum::GameType::Parking, ModeHooks{});
    RegisterScenes();
    AddMenuContent();
    KestSave::StartSequence();
  }
  void TearDown() override {
    KestSave::KestConfig = {};
    engine::PlayerPrefs::Close();
    GameModes::Restore(std::move(processModes));
    RestoreSceneParts(std::move(processParts));
  }

  /// Opens the menu scene and runs its first frame (every Start).
  void LoadMenu() {
    engine.LoadSceneNow(Constants::MenuScene);
    engine.Frame();
  }
  PlayerData& Player() { return PlayerModels::GetPlayerData(); }

  engine::GameObject* Node(const std::string& path) {
    engine::GameObject* o = engine.Find(path, true);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  bool Active(const std::string& path) {
    engine::GameObject* o = engine.Find(path, true);
    return o && o->activeInHierarchy();
  }
  /// Presses and releases the pointer at the node's centre, one frame each.
  void Tap(const std::string& path) {
    engine::GameObject* o = Node(path);
    if (!o) return;
    const engine::Vec2 window = engine::ui::Canvas::ScreenToWindow(engine::ui::RequireRect(*o).ScreenCenter());
    engine.input().PushPointer({engine::PointerEvent::Action::Down, 0, window});
    engine.Frame();
    engine.input().PushPointer({engine::PointerEvent::Action::Up, 0, window});
    engine.Frame();
  }
  void Key(const std::string& key) {
    engine.input().PushKey(key, true);
    engine.Frame();
    engine.input().PushKey(key, false);
    engine.Frame();
  }
  /// Runs frames until the scene is `name` (at most 10 s); true when it opened.
  bool RunUntilScene(const std::string& name) {
    return engine.RunUntil([&] { return engine.ActiveSceneName() == name; }, 10);
  }
};
