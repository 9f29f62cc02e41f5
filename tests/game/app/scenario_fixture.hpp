#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scenario_runner.hpp"

/// A headless game process in its own data directory, and a runner for scenario texts.
struct ScenarioFixture : ::testing::Test {
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("parkora-scenario-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Restart();
  }
  /// A new game process on the data directory as it is now, started with those --set values.
  void Restart(const std::vector<std::string>& settings = {}) {
    app::SetAutomationApp(nullptr);
    game.reset();
    app::Options o;
    o.Headless = true;
    o.DataDir = dir.string();
    o.Settings = settings;
    game = std::make_unique<app::GameApp>(o);
    app::SetAutomationApp(game.get());
  }
  void TearDown() override {
    app::SetAutomationApp(nullptr);
    game.reset();
    std::filesystem::remove_all(dir);
  }
  app::ScenarioRunner::Result Run(const char* text) {
    out.str("");
    app::ScenarioRunner runner(*game, out);
    return runner.Run(engine::Json::parse(text));
  }
  std::filesystem::path dir;
  std::unique_ptr<app::GameApp> game;
  std::ostringstream out;
};

/// Scenario steps that close the daily calendar, which opens by itself on a day's first menu visit
/// once level 1 is passed, as a player closes it.
inline std::string CloseDailyGiftSteps() {
  return R"({"wait_until":{"path":"ui.visible","equals":["PopupDailyGift","MenuMain"]},"timeout":5},{"wait":0.6},
            {"click":"Canvas/PopupDailyGift/Panel/ButtonClose"},
            {"wait_until":{"path":"ui.visible","equals":["MenuMain"]},"timeout":5},{"wait":0.5})";
}

/// Scenario steps that wait for a rewarded-video button to be ready (its grey cover gone), tap it
/// and watch the video to its end.
inline std::string WatchVideoSteps(const std::string& button) {
  return R"({"wait_until":{"path":"ui.)" + button + R"(/Mask.active","equals":false},"timeout":5},
            {"click":")" + button + R"("},{"wait_until":{"path":"ads.showing","equals":"rewarded"},"timeout":3},
            {"ad":"watch"})";
}
