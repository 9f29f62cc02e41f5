/*
 * Runs short JSON scenarios against a headless game and checks the result (passed, failed or
 * malformed) together with the text the runner printed. The scenario tests share a fixture that
 * builds the game on an emptied data directory; its Run clears the output before each scenario but
 * keeps the game, so a second Run in one test goes on from the state the first one left. Messages
 * are matched by fragment, so their wording may grow as long as the quoted pieces stay. The two
 * option tests need no game and call the argument parser and the folder check directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scenario_runner.hpp"
#include "game/app/scenario_fixture.hpp"

using engine::Json;

namespace {
using ScenarioTest = ScenarioFixture;
}  // namespace

// Fill is set to 0 before the boot because an app-open ad would hold the splash and fail the boot
// step. The wait after "play" makes sure the GameContext values are read only once GameScene is
// up.
TEST_F(ScenarioTest, BootPlayAndExpect) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},{"expect":{"scene":"MenuScene"}},
                    {"play":{"type":"Parking","level":3}},
                    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
                    {"expect":{"GameContext.GameType":"Parking","GameContext.GetCurrentParking":3}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}

TEST_F(ScenarioTest, MalformedStepsRunNothing) {
  struct Case {
    const char* scenario;
    // A fragment the printed message must contain, so that a case cannot pass by being refused for
    // some other reason.
    const char* reason;
  };
  // Several cases put a valid step or member next to the bad one: "load_scene" before "teleport"
  // shows that the whole list is checked before its first step runs. 1e308 is still a finite
  // double, so the range check has to refuse it, not the JSON parser. "ads" is only the front part
  // of real setting names and must not count as one.
  const Case cases[] = {
      {R"({"wait":1})", "array"},
      {R"([{"load_scene":"MenuScene"},{"teleport":1}])", "unknown step"},
      {R"([{"wait":-1}])", "wait must be"},
      {R"([{"play":{"type":"Racing","level":1}}])", "unknown type"},
      {R"([{"load_scene":"Nowhere"}])", "no scene named"},
      {R"([3])", "a step is an object"},
      {R"([{"boot":{"until_menu":"no"}}])", "takes true or false"},
      {R"([{"boot":{"until":false}}])", "boot takes only"},
      {R"([{"wait":1,"timeout":2}])", "takes no other member"},
      {R"([{"wait":1e6}])", "wait must be"},
      {R"([{"wait":1e308}])", "wait must be"},
      {R"([{"frames":100000000}])", "frames takes"},
      {R"([{"time_scale":1e308}])", "time_scale takes"},
      {R"([{"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":1e6}])", "timeout"},
      {R"([{"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":"5"}])", "timeout"},
      {R"([{"wait_until":{"path":"scene","equals":"MenuScene","within":1}}])", "within"},
      {R"([{"key":"Escape","down":1}])", "takes true or false"},
      {R"([{"key":"Escape","up":true}])", "takes no member"},
      {R"([{"call":"PlayerModels.SetGold","arg":[1]}])", "takes no member"},
      {R"([{"key":"Escpe"}])", "is not a key name"},
      {R"([{"key":"F13"}])", "is not a key name"},
      {R"([{"settings":{"ads.fil":0}}])", "is not a build setting"},
      {R"([{"settings":{"ads":0}}])", "is not a build setting"},
      {R"([{"settings":{"ads.IsOff":"yes"}}])", "takes boolean"},
      {R"([{"settings":{"ads.fill":"none"}}])", "takes number"},
  };
  // The cases share one game, so the engine check after the loop speaks for them together.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.scenario), app::ScenarioRunner::Malformed) << c.scenario;
    EXPECT_NE(out.str().find(c.reason), std::string::npos) << out.str();
  }
  EXPECT_FALSE(game->HasEngine());  // nothing ran, not even the start
}

TEST_F(ScenarioTest, ScenarioFilesThatCannotBeReadRunNothing) {
  // This folder hides the fixture's own dir member. The process id keeps test processes that run
  // side by side out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("parkora-scenario-file-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "folder.json");
  // The brackets balance, so depth is the only thing wrong with this text. The unnamed stream
  // closes at the end of the statement, which puts the file on disk before the runner opens it.
  std::ofstream(dir / "deep.json") << std::string(100000, '[') << std::string(100000, ']');
  const std::pair<std::string, const char*> cases[] = {
      {(dir / "folder.json").string(), "is a folder"},
      {(dir / "missing.json").string(), "cannot be opened"},
      {(dir / "deep.json").string(), "nested deeper than"},
  };
  for (const auto& [path, reason] : cases) {
    // RunFile is called on a runner made here and not through the fixture's Run, so the output
    // must be emptied by hand or an earlier message could satisfy the check.
    out.str("");
    app::ScenarioRunner runner(*game, out);
    EXPECT_EQ(runner.RunFile(path), app::ScenarioRunner::Malformed) << path;
    EXPECT_NE(out.str().find(reason), std::string::npos) << out.str();
  }
  std::filesystem::remove_all(dir);
}

// The app-open ad holds the splash with game time still: the boot's failure says how to go on.
TEST_F(ScenarioTest, ABootHeldByTheAppOpenAdSaysHowToGoOn) {
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":1}},{"boot":{}}])"), app::ScenarioRunner::Failed);
  EXPECT_NE(out.str().find("app_open ad is up"), std::string::npos) << out.str();
  // The same game boots again, now without waiting for the menu. Control therefore comes back
  // while the ad is up, the "ad" step can close it, and only then can the wait for MenuScene
  // succeed.
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":1}},{"boot":{"until_menu":false}},
      {"wait_until":{"path":"ads.showing","equals":"app_open"},"timeout":5},{"ad":"close"},
      {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}

TEST_F(ScenarioTest, FailedExpectPrintsTheValueSeen) {
  // Nothing has booted, so the scene seen is still the splash. The "dump" step stands after the
  // failing one and must still appear in the output.
  EXPECT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"expect":{"scene":"GameScene"}},{"dump":["scene"]}])"),
            app::ScenarioRunner::Failed);
  EXPECT_NE(out.str().find(R"("seen":{"scene":"SplashScene"},"ok":false)"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find(R"("dump")"), std::string::npos);
  // No step asks for GameScene, so this wait runs out after its 0.5 s and counts as failed, not
  // malformed.
  EXPECT_EQ(Run(R"([{"wait_until":{"path":"scene","equals":"GameScene"},"timeout":0.5}])"),
            app::ScenarioRunner::Failed);
  EXPECT_NE(out.str().find("did not become"), std::string::npos) << out.str();
}

TEST(OptionsTest, ParsesAndRejects) {
  std::string error;
  auto o = app::ParseOptions({"--headless", "--seed", "7", "--data-dir", "d", "--set", "a.b=1"}, error);
  // Must be an ASSERT: the lines below dereference the result, which is empty when parsing fails.
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->Headless);
  EXPECT_EQ(*o->Seed, 7u);
  EXPECT_EQ(o->Settings.at(0), "a.b=1");
  for (auto bad : std::vector<std::vector<std::string>>{{"--seed", "x"}, {"--jobs", "0"}, {"--bogus"}, {"--data-dir"},
                                                               {"--data-dir", ""}}) {
    EXPECT_FALSE(app::ParseOptions(bad, error));
    EXPECT_FALSE(error.empty());
  }
}

// --set takes only the build's own settings, each with a value of its kind.
TEST_F(ScenarioTest, SetValuesAreCheckedAgainstTheBuildSettings) {
  // Five values give three errors, in the order of the arguments: an unknown name, a word where a
  // number belongs, and an entry without "=". Both forms of "ads.fill", a plain number and an
  // object, are accepted.
  Restart({"ads.fil=0", "splash.TimeNoAppOpen=soon", "ads.fill=0.5", "ads.fill={\"rewarded\":1}", "novalue"});
  ASSERT_EQ(game->SettingErrors().size(), 3u);
  EXPECT_NE(game->SettingErrors()[0].find("\"ads.fil\" is not a build setting"), std::string::npos);
  EXPECT_NE(game->SettingErrors()[1].find("takes number, not soon"), std::string::npos);
  EXPECT_NE(game->SettingErrors()[2].find("name=value"), std::string::npos);
}

TEST(OptionsTest, ADataFolderMustBeAFolder) {
  const auto dir = std::filesystem::temp_directory_path() / ("parkora-datadir-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  // An empty return text means the folder is ready; otherwise the text is the reason it is not.
  // Missing parent folders are made too.
  EXPECT_EQ(app::PrepareDataDir((dir / "new" / "nested").string()), "");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "new" / "nested"));
  std::ofstream(dir / "file") << "x";
  EXPECT_NE(app::PrepareDataDir((dir / "file").string()).find("is a file"), std::string::npos);
  // "file" is a regular file, so no folder can be made beneath it.
  EXPECT_NE(app::PrepareDataDir((dir / "file" / "below").string()).find("cannot be made"), std::string::npos);
  std::filesystem::remove_all(dir);
}

// What a player's first launch, a second launch and a damaged save do, end to end.
TEST_F(ScenarioTest, FirstLaunchSecondLaunchAndAnUnreadableSave) {
  // The second boot must keep 700 gold and current_parking 9; running the first-launch step again
  // would put current_parking back to 1. ASSERT is used because the next scenario builds on this
  // state.
  ASSERT_EQ(Run(R"([{"settings":{"ads.fill":0}},{"boot":{}},
                    {"expect":{"prefs.current_parking":1,"prefs.current_license":1,"prefs.current_vodid":1,
                               "prefs.music":1,"prefs.sound":1,"KestConfig.ItemData.ShieldAmount":2,
                               "KestConfig.PlayerData.ParkingMaxLevel":1,"KestConfig.IsThird":true}},
                    {"call":"PlayerModels.SetGold","args":[700]},
                    {"set_pref":{"key":"current_parking","int":9}},
                    {"boot":{}},
                    {"expect":{"KestConfig.PlayerData.Gold":700,"prefs.current_parking":9}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
  // The clock step fixes the time that goes into the backup key: 2026-12-22T20:30:00 becomes
  // 20261222T203000. The stored text breaks off before its closing braces, so its gold is not
  // used, but the text itself must survive unchanged under that key.
  ASSERT_EQ(Run(R"([{"clock":"2026-12-22T20:30:00"},
                    {"set_pref":{"key":"kestConfig","string":"{\"PlayerData\":{\"Gold\":12345"}},
                    {"boot":{}},
                    {"expect":{"scene":"MenuScene","KestConfig.PlayerData.Gold":0,
                               "prefs.kestConfig_unreadable_20261222T203000":"{\"PlayerData\":{\"Gold\":12345"}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}

// The menu opens 0.1 s + the bar's time + 0.25 s after the splash starts, within one frame.
TEST_F(ScenarioTest, BootReachesTheMenuOnTime) {
  // With a bar time of 2.0 the sum is 0.1 + 2.0 + 0.25 = 2.35 s, and 0.0167 is 1/60 s rounded up.
  // The boot does not wait for the menu itself, so the time is read right after the wait step sees
  // the scene change.
  ASSERT_EQ(Run(R"([{"settings":{"ads.fill":0,"splash.TimeSessionFirst":2.0}},{"boot":{"until_menu":false}},
                    {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},
                    {"expect":{"time.game":{"near":2.35,"within":0.0167}}}])"),
            app::ScenarioRunner::Passed)
      << out.str();
}
