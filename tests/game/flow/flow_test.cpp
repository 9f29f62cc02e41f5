/*
 * Runs the scene flow with the boot hooks replaced by lambdas, so that ad events come when a test
 * sends them, and start sounds and start sequences are counted. SetUp first clears the saved
 * values and the static game context, because both outlive a test. The splash and loading tests
 * step frames until a named scene is active and compare the game clock with the expected waits;
 * the last test checks the stored level numbers and the mode and scene predicates.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/constants.hpp"
#include "game/ui/boot_hooks.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/flow/scenes.hpp"
#include "game/ui/splash_manager.hpp"

using namespace engine;

namespace {
struct FlowTest : ::testing::Test {
  void SetUp() override {
    PlayerPrefs::DeleteAll();
    GameContext::Reset();
    BootHooks::Get().GetTimeAoa = [] { return 2.0; };
    // Keeps the subscriber's handler so a test can raise ad events itself. The returned function
    // is the unsubscribe call and empties adHandler; calling an empty std::function throws, so
    // events must be sent while the subscription lasts.
    BootHooks::Get().SubscribeOpenAdsShow = [this](std::function<void(OpenAdsStatus)> h) {
      adHandler = std::move(h);
      return std::function<void()>([this] { adHandler = nullptr; });
    };
    BootHooks::Get().RunSaveStartSequence = [this] { ++startSequences; };
    BootHooks::Get().PlayStartGameSound = [this] { ++startSounds; };
    RegisterScenes();
  }

  // Frames until the scene is `name`; returns the game seconds it took.
  double TimeUntilScene(const std::string& name) {
    engine.RunUntil([&] { return engine.ActiveSceneName() == name; }, 30);
    // A reading of the engine's clock, not a difference: a caller that starts later than zero
    // subtracts its own earlier reading.
    return engine.time().GameSeconds();
  }

  Engine engine;
  std::function<void(OpenAdsStatus)> adHandler;
  int startSequences = 0;
  int startSounds = 0;
};
}  // namespace

TEST_F(FlowTest, SplashOpensTheMenuAfterTheBarAndTheShortWaits) {
  engine.LoadSceneNow(Constants::SplashScene);
  EXPECT_EQ(startSequences, 1);
  EXPECT_TRUE(GameContext::IsSplashScreen);
  const double t = TimeUntilScene(Constants::MenuScene);
  // The splash starts on the first frame: 0.1 s + bar + 0.25 s, within one frame.
  EXPECT_NEAR(t, 0.1 + 2.0 + 0.25, 1.0 / 60 + 1e-9);
  EXPECT_FALSE(GameContext::IsSplashScreen);
}

TEST_F(FlowTest, AdCloseFillsTheBarAndOpensTheMenuOnce) {
  engine.LoadSceneNow(Constants::SplashScene);
  auto* splash = engine.FindObjectOfType<SplashManager>();
  // Stops with the bar part full, so the jump to 1 below can come only from the Close event.
  engine.RunUntil([&] { return splash->Ratio() >= 0.4f; }, 5);
  const double closedAt = engine.time().GameSeconds();
  adHandler(OpenAdsStatus::Failed);  // ignored
  adHandler(OpenAdsStatus::Close);
  EXPECT_FLOAT_EQ(splash->Ratio(), 1.0f);
  EXPECT_FALSE(GameContext::IsSplashScreen);
  engine.Frame();
  EXPECT_FLOAT_EQ(engine.Find("Canvas/ProgressBar/Fill")->transform().localScale.x, 1.0f);
  const double t = TimeUntilScene(Constants::MenuScene);
  EXPECT_NEAR(t - closedAt, 0.25, 1.0 / 60 + 1e-9);
  // The paused bar never completes, so nothing loads a second time.
  engine.RunSeconds(4);
  EXPECT_EQ(engine.ActiveSceneName(), Constants::MenuScene);
}

TEST_F(FlowTest, LoadGamePassesTheLoadingSceneWithItsSoundAndLoadMenuSilently) {
  engine.LoadSceneNow(Constants::MenuScene);
  LoadingManager::LoadGame();
  engine.Frame();
  EXPECT_EQ(engine.ActiveSceneName(), Constants::LoadingScene);
  // Read after the frame that enters the loading scene, so the 2.0 s below cover that scene alone.
  const double start = engine.time().GameSeconds();
  const double t = TimeUntilScene(Constants::GameScene);
  EXPECT_NEAR(t - start, 2.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(startSounds, 1);
  LoadingManager::LoadMenu();
  engine.Frame();
  EXPECT_EQ(engine.ActiveSceneName(), Constants::LoadingScene);
  TimeUntilScene(Constants::MenuScene);
  EXPECT_EQ(engine.ActiveSceneName(), Constants::MenuScene);
  EXPECT_EQ(startSounds, 1);
}

TEST_F(FlowTest, LevelKeysAndModePredicates) {
  EXPECT_EQ(GameContext::GetCurrentParking(), 0);  // never written
  GameContext::SetCurrentParking(12);
  GameContext::SetCurrentLicense(3);
  // Reads the raw key to pin the name under which the level is saved; a renamed key would leave
  // existing progress unread.
  EXPECT_EQ(PlayerPrefs::GetInt("current_parking"), 12);
  EXPECT_EQ(GameContext::GetCurrentLicense(), 3);
  GameContext::GameType = CarEnum::GameType::Bonus;
  EXPECT_TRUE(GameContext::IsBonusMode());
  EXPECT_FALSE(GameContext::IsParkingMode());
  engine.LoadSceneNow(Constants::GameScene);
  EXPECT_TRUE(GameContext::IsGameScene());
  EXPECT_FALSE(GameContext::IsMenuScene());
}
