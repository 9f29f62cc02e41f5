#pragma once
#include <gtest/gtest.h>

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
#include "game/ui/menu_hooks.hpp"
#include "game/ui/menu_scene.hpp"
#include "game/ui/music_player_ui.hpp"

/// A fresh process at a first start (save store initialised, level keys 1) with the game's scenes
/// registered and a stand-in Parking level manager (the other modes have none until a test registers
/// one); LoadMenu() opens the menu scene. Pointers are pressed at node centres.
struct MenuTest : ::testing::Test {
  engine::Engine engine;
  engine::ui::EventSystem events;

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
    RegisterMenuScene();
    KestSave::StartSequence();
  }
  void TearDown() override {
    GameModes::Clear();
    KestSave::KestConfig = {};
    engine::PlayerPrefs::Close();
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
