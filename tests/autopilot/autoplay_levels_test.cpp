/*
 * Lets the autopilot play whole levels in the running game, stepped at a fixed 1/60 s per frame.
 * The first two tests call the autopilot directly and hand it a frame callback, through which it
 * advances the game. The others send JSON steps through the scenario runner and check its verdict
 * and its printed output. In either route the game must be booted before a level can be played.
 */
#include "autopilot/level_autoplay.hpp"
#include "engine/engine.hpp"
#include "engine/settings_file.hpp"
#include "game/app/scenario_fixture.hpp"
#include "game/data/constants.hpp"
#include "game/flow/game_manager.hpp"
#include "game/vehicle/cars.hpp"

#include <gtest/gtest.h>

namespace {

using autopilot::AutoplayOutcome;
using autopilot::DriverResult;

struct AutoplayTest : ScenarioFixture {
  // Boots the game anew for each level, with the setting overridden first so that it holds from
  // the start of the boot. It then steps frames until the menu scene is active, for at most 3600
  // frames or one minute of game time, and gives the same frame callback to the autopilot.
  AutoplayOutcome Play(int level) {
    engine::BuildSettings::Override("ads.fill=0");
    game->Boot();
    auto frame = [this] { game->Engine().Frame(1.0 / 60.0); };
    for (int f = 0; f < 60 * 60 && game->Engine().ActiveSceneName() != Constants::MenuScene; ++f) frame();
    return autopilot::PlayParkingLevel(level, frame, 300.0);
  }
};

// The autopilot wins a level of every kind with the player's controls, in the game's physics.
TEST_F(AutoplayTest, WinsARepresentativeLevelOfEveryKind) {
  const struct {
    int level;
    // The text only labels a failure; the level number alone decides what is played.
    const char* kind;
  } cases[] = {
      {1, "forward only: the lever refuses R on the first level"},
      {2, "reverse only: the lever refuses D on the second level"},
      {6, "two bays, the second behind the start"},
      {11, "straight forward bay"},
      {16, "reverse bay"},
      {26, "angled bay"},
      {33, "parallel parking between parked cars"},
      {41, "a bay that demands a heading"},
      {49, "tight garage"},
      {59, "a deck reached by a ramp"},
      {98, "night, a sequence of bays"},
      {130, "traffic: pedestrians on a crossing, a shuttle car at the far end"},
      {131, "mixed: the breather that opens a run"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + ": " + c.kind);
    const AutoplayOutcome out = Play(c.level);
    EXPECT_EQ(out.Result, DriverResult::Won) << out.ToJson().dump();
    EXPECT_EQ(out.BaysPassed, out.Bays);
    // Without this, an outcome with no bays at all would satisfy the equality above as 0 == 0.
    EXPECT_GT(out.Bays, 0);
    EXPECT_EQ(out.Level, c.level);
  }
}

// In the city the taxi drives its fares along the streets in the right-hand lane: up the middle
// street to the first bay, then on north and west to the second, on the top street.
TEST_F(AutoplayTest, TheTaxiKeepsToTheRightHandLaneOfEachStreet) {
  // The second component of these vectors holds the world's z. Along the direction of travel the
  // lane box is as long as the street box, so only a sideways offset can count as straying.
  const struct Stretch {
    const char* street;
    engine::Vec2 min, max;          // the street's both lanes, (x, z)
    engine::Vec2 laneMin, laneMax;  // where the car's middle may be in it
  } stretches[] = {
      {"middle street, northbound", {-5.0f, -15.0f}, {5.0f, 95.0f}, {0.9f, -15.0f}, {4.1f, 95.0f}},
      {"top street, westbound", {-114.0f, 195.0f}, {-108.0f, 205.0f}, {-114.0f, 200.9f}, {-108.0f, 204.1f}},
  };
  engine::BuildSettings::Override("ads.fill=0");
  game->Boot();
  std::vector<std::string> strayed;
  std::vector<int> seen(std::size(stretches), 0);
  // This callback both advances the game and inspects the car afterwards, so the whole drive is
  // sampled frame by frame. Frames without a car, such as those before a level starts, are
  // skipped.
  auto frame = [&] {
    game->Engine().Frame(1.0 / 60.0);
    const Cars* car = GameManager::CurrentCar();
    if (!car) return;
    const engine::Vec3 p = car->gameObject().transform().position();
    for (std::size_t i = 0; i < std::size(stretches); ++i) {
      const Stretch& s = stretches[i];
      if (p.x < s.min.x || p.x > s.max.x || p.z < s.min.y || p.z > s.max.y) continue;
      ++seen[i];
      // At x = 0.5, z = 40 the car is in the middle street but left of 0.9, so the frame is
      // recorded. At x = 2.5 it is in lane, and outside both street boxes nothing is judged.
      if (p.x < s.laneMin.x || p.x > s.laneMax.x || p.z < s.laneMin.y || p.z > s.laneMax.y)
        strayed.push_back(std::string(s.street) + " at (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")");
    }
  };
  for (int f = 0; f < 60 * 60 && game->Engine().ActiveSceneName() != Constants::MenuScene; ++f) frame();
  std::vector<AutoplayOutcome> fares;
  // The autopilot reports through the last callback as it goes, and the check below expects
  // exactly one outcome for each of the two fares.
  autopilot::PlayVodidFares(1, 2, frame, 300.0, [&](const AutoplayOutcome& out) { fares.push_back(out); });
  ASSERT_EQ(fares.size(), 2u);
  for (const AutoplayOutcome& out : fares) EXPECT_EQ(out.Result, DriverResult::Won) << out.ToJson().dump();
  // A route that avoided a street would leave the list of strayed frames empty too, so each
  // stretch must have been entered at least once.
  for (std::size_t i = 0; i < std::size(stretches); ++i) EXPECT_GT(seen[i], 0) << stretches[i].street << " never driven";
  // The message is evaluated only when the check fails, so front() is not reached while the list
  // is empty.
  EXPECT_TRUE(strayed.empty()) << strayed.size() << " frames out of lane, first " << strayed.front();
}

TEST_F(AutoplayTest, TheScenarioStepDrivesTheOpenLevelToItsEnd) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"play":{"type":"Parking","level":11}},
      {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
      {"autopilot":{"until":"win","timeout":300}},
      {"expect":{"GameManager.GameState":"EndGame"}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
  // This matches the printed text literally, so the order of the keys in the step's output matters
  // as well as their values.
  EXPECT_NE(out.str().find(R"("autopilot":{"mode":"Parking","level":11,"result":"win")"), std::string::npos) << out.str();
}

TEST_F(AutoplayTest, TheStepFailsWhenTheTimeRunsOut) {
  // Two game seconds are not enough to leave the intro.
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
      {"play":{"type":"Parking","level":11}},
      {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
      {"autopilot":{"timeout":2}}])"),
            app::ScenarioRunner::Failed)
      << out.str();
  // A failed verdict could also come from an earlier step, such as the wait for the scene; the
  // printed result pins it to the autopilot's time limit.
  EXPECT_NE(out.str().find(R"("result":"timeout")"), std::string::npos) << out.str();
}

TEST_F(AutoplayTest, MalformedAutopilotStepsAreRefused) {
  // The steps are, in turn, not an object, an unsupported goal, a negative time, a time that is
  // text, and a misspelled key. None is preceded by a boot step, yet the verdict must be malformed
  // rather than failed.
  for (const char* text : {R"([{"autopilot":1}])", R"([{"autopilot":{"until":"lose"}}])",
                           R"([{"autopilot":{"timeout":-1}}])", R"([{"autopilot":{"timeout":"long"}}])",
                           R"([{"autopilot":{"untill":"win"}}])"})
    EXPECT_EQ(Run(text), app::ScenarioRunner::Malformed) << text;
}

}  // namespace
