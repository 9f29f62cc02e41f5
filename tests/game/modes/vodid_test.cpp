#include <gtest/gtest.h>

#include <string>

#include "game/app/scenario_fixture.hpp"

// The fares of the city run: which bay is the destination, what completes a fare, what "next" does.
namespace {

using VodidTest = ScenarioFixture;

// A player who has reached fare `reached` starts fare `fare` of the city; `then` are the steps after.
std::string StartFare(int fare, int reached, const std::string& then) {
  std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},)";
  for (int level = 1; level < reached; ++level)
    text += R"({"call":"PlayerModels.PassVodidLevel","args":[)" + std::to_string(level) + "]},";
  return text + R"({"play":{"type":"Vodid","level":)" + std::to_string(fare) + R"(}},
      {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"wait":1.0},)" + then + "]";
}

TEST_F(VodidTest, TheFareOfTheSlotIsTheDestinationAndTheCounterShowsTheReachedFare) {
  const std::string text = StartFare(5, 3, R"(
      {"expect":{"vodid.destination":5,"vodid.counter":"3/20","GameManager.GameState":"Play",
                 "vodid.bays.4.color":"orange","vodid.bays.4.marker":true,
                 "vodid.bays.0.color":"white","vodid.bays.0.marker":false,
                 "ui.Canvas/SafeArea/PanelVodid/TxtVodidLot.text":"3/20","car.gear":"P"}},
      {"dump":["vodid.route"]})");
  ASSERT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
  // The route line runs on the road from the taxi's front (1.8 m ahead of the rank) to bay 5.
  const std::string log = out.str();
  const std::size_t at = log.rfind("{\"step\"");
  const engine::Json route = engine::Json::parse(log.substr(at))["dump"]["vodid.route"];
  ASSERT_GE(route.size(), 2u) << log;
  EXPECT_NEAR(route.front()[0].get<double>(), 3.3, 0.4);
  EXPECT_NEAR(route.front()[2].get<double>(), -23.2, 0.6);
  EXPECT_NEAR(route.back()[0].get<double>(), -75.0, 0.4);
  EXPECT_NEAR(route.back()[2].get<double>(), -196.7, 0.4);
  for (const auto& p : route) EXPECT_NEAR(p[1].get<double>(), 0.0, 1e-6) << "on the road";
}

TEST_F(VodidTest, DInTheBayDoesNothingAndPCompletesTheFareOneSecondLater) {
  // The taxi rank faces the first bay, three blocks up the street: creeping forward in D brings
  // the taxi into it.
  const std::string text = StartFare(1, 1, R"(
      {"engine":{}},{"gear":"D"},
      {"wait_until":{"path":"vodid.bays.0.probes","equals":4},"timeout":200},{"brake":true},{"wait":1.0},
      {"expect":{"vodid.bays.0.color":"green","vodid.bays.0.probes":4,"car.gear":"D"}},
      {"wait":2.0},
      {"expect":{"ui.visible":[],"vodid.bays.0.passed":false,"KestConfig.PlayerData.VodidMaxLevel":1}},
      {"dump":["sound.played"]},
      {"gear":"P"},{"wait":0.8},{"dump":["sound.played"]},
      {"expect":{"ui.visible":[],"vodid.bays.0.passed":true,"vodid.bays.0.color":"white","vodid.counter":"1/20"}},
      {"wait":0.4},
      {"expect":{"ui.visible":["PopupVodidWin"],"vodid.win.gold":1000,"KestConfig.PlayerData.VodidMaxLevel":2,
                 "GameManager.GameState":"Play"}})");
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
  // The bay-passed sound is heard once, on P, and not while the taxi stood in the bay in D.
  const std::string log = out.str();
  const std::size_t beforeP = log.find(R"("sound.played")");
  ASSERT_NE(beforeP, std::string::npos) << log;
  const std::size_t afterP = log.find(R"("sound.played")", beforeP + 1);
  ASSERT_NE(afterP, std::string::npos) << log;
  const std::string inD = log.substr(beforeP, afterP - beforeP);
  const std::string inP = log.substr(afterP, log.find('\n', afterP) - afterP);
  EXPECT_EQ(inD.find("dingdong"), std::string::npos) << inD;
  EXPECT_NE(inP.find("dingdong"), std::string::npos) << inP;
}

TEST_F(VodidTest, NextAfterTheCitysLastFareOpensTheMenu) {
  const std::string text = StartFare(20, 20, R"(
      {"autopilot":{"until":"win","timeout":300}},
      {"wait_until":{"path":"ui.Canvas/PopupVodidWin/Panel/Buttons/ButtonNext.active","equals":true},"timeout":10},
      {"click":"Canvas/PopupVodidWin/Panel/Buttons/ButtonNext"},
      {"wait_until":{"path":"scene","equals":"LoadingScene"},"timeout":10},
      {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},
      {"expect":{"GameContext.GetCurrentVodid":21,"KestConfig.PlayerData.VodidMaxLevel":21}})");
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(VodidTest, ACrashEndsTheRunAndReplayLoadsTheSameFare) {
  // Full gas straight on runs the taxi into the buildings at the end of the street.
  const std::string text = StartFare(2, 2, R"(
      {"engine":{}},{"gear":"D"},{"gas":true},
      {"wait_until":{"path":"GameManager.GameState","equals":"EndGame"},"timeout":60},{"gas":false},{"wait":1.2},
      {"expect":{"ui.visible":["PpopupVodidLose"],"vodid.bays.1.passed":false}},
      {"click":"Canvas/PpopupVodidLose/Panel/Buttons/ButtonReload"},
      {"wait_until":{"path":"scene","equals":"LoadingScene"},"timeout":10},
      {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"wait":0.5},
      {"expect":{"vodid.destination":2,"GameManager.GameState":"Play","GameContext.GetCurrentVodid":2}})");
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

}  // namespace
