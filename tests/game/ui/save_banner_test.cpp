#include <gtest/gtest.h>

#include <filesystem>

#include "game/app/scenario_fixture.hpp"

// A store that cannot be saved to is said on screen, in the menu the player reaches, and the
// banner stays; a store that saves shows none.
using SaveBannerTest = ScenarioFixture;

TEST_F(SaveBannerTest, TheMenuSaysSoWhenProgressCannotBeSaved) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"expect":{"scene":"MenuScene","ui.Canvas/SaveBanner.active":false}}])"),
            app::ScenarioRunner::Passed)
      << out.str();

  // A new process on a data folder whose save file cannot be opened (a folder stands in its place).
  game.reset();
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "prefs.db");
  Restart();
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"expect":{"scene":"MenuScene","ui.Canvas/SaveBanner.active":true}},
      {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
      {"click":"Canvas/MenuPlay/ButtonBack"},{"wait":3.5},
      {"expect":{"ui.visible":["MenuMain"],"ui.Canvas/SaveBanner.active":true}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
  EXPECT_NE(out.str().find("\"ui.Canvas/SaveBanner.active\":true"), std::string::npos);
}
