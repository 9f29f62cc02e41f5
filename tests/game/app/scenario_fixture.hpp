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
