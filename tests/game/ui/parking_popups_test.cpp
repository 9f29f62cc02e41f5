#include "../modes/parking_fixture.hpp"
#include "engine/prefs_store.hpp"
#include "engine/settings_file.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/data/favorite_models.hpp"
#include "game/online/rank_push.hpp"
#include "game/ui/popup_parking_lose.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/popup_pause.hpp"
#include "game/ui/popup_rate.hpp"
#include "game/ui/popup_revive.hpp"

namespace {
// Only counts the calls, which lets a test require exactly one push for each finished run.
struct CountingRank : RankPush {
  int pushes = 0;
  void PutRank() override { ++pushes; }
};

struct ParkingPopupsTest : ParkingTest {
  CountingRank rank;
  void SetUp() override {
    ParkingTest::SetUp();
    // Installed after the base set-up, so nothing done there can replace it.
    RankPush::Install(&rank);
  }
  void TearDown() override {
    // RankPush is left holding the address of a fixture member, so it must be cleared before the
    // fixture goes away.
    RankPush::Install(nullptr);
    ParkingTest::TearDown();
  }
  /// Plays a one-bay level and parks in it: the run is won.
  void WinLevel(int level) {
    Play(Level(level, {Bay(0, 0, 10)}));
    // The car is put straight onto the bay's position instead of being driven there. Going to N
    // and then P completes the parking.
    PlaceCar(0, 10, 0);
    Shift(GearBox::PositionN);
    Shift(GearBox::PositionP);
    // A failed ASSERT here only leaves this helper; the calling test carries on and fails at its
    // own checks.
    ASSERT_EQ(Gm().GameState, CarEnum::GameState::EndGame);
  }
  // The true argument lets Find reach inactive nodes too. Active relies on it, since it is often
  // asked about nodes that are expected to be hidden.
  std::string Text(const std::string& path) { return engine.Find(path, true)->GetComponent<engine::ui::Text>()->text; }
  bool Active(const std::string& path) { return engine.Find(path, true)->activeInHierarchy(); }
  PlayerData& Player() { return PlayerModels::GetPlayerData(); }
};
}  // namespace

// A level equal to the highest one is a first win and pays level x 1000; a lower one is a replay.
// Level 5 pays 5000 at max 5 but 1500 at max 9, and 179 at max 180 pays 179 x 300 = 53700.
TEST(ParkingWinGold, FirstWinsPayTheLevelTimesAThousandReplaysThirtyPercent) {
  const struct {
    int level, maxLevel, gold;
  } cases[] = {{1, 1, 1000}, {5, 5, 5000}, {5, 9, 1500}, {7, 8, 2100}, {180, 180, 180000}, {179, 180, 53700}};
  for (const auto& c : cases) EXPECT_EQ(PopupParkingWin::WinGold(c.level, c.maxLevel), c.gold) << c.level << "/" << c.maxLevel;
}

TEST_F(ParkingPopupsTest, AFirstWinOpensOneSecondLaterPaysRecordsAndCountsDown) {
  // Taken before the win, so the later check measures only the reward and does not depend on the
  // starting balance.
  const int gold = Player().Gold;
  WinLevel(5);
  engine.RunSeconds(0.9);
  EXPECT_FALSE(Shown("PopupParkingWin"));
  engine.RunSeconds(0.2);
  ASSERT_TRUE(Shown("PopupParkingWin"));
  EXPECT_EQ(Player().Gold, gold + 5000);
  EXPECT_EQ(Text("Canvas/PopupParkingWin/Panel/Body/TxtGold"), "5,000");
  EXPECT_EQ(Text("Canvas/PopupParkingWin/Panel/Body/TxtLevel"), "PARKING LEVEL 5");
  EXPECT_EQ(Player().ParkingMaxLevel, 6);
  EXPECT_EQ(rank.pushes, 1);
  EXPECT_FALSE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonNext"));
  // The popup opened about 1 s after the win and counts three seconds. It reads 2 at about 1.8 s
  // after opening and 1 at about 2.8 s; at about 3.1 s the buttons replace the number.
  engine.RunSeconds(1.7);  // about 1.8 s after opening
  EXPECT_FALSE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonNext"));
  EXPECT_EQ(Text("Canvas/PopupParkingWin/Panel/Buttons/TxtTime"), "2");
  engine.RunSeconds(1.0);
  EXPECT_FALSE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonNext"));
  EXPECT_EQ(Text("Canvas/PopupParkingWin/Panel/Buttons/TxtTime"), "1");
  engine.RunSeconds(0.3);
  EXPECT_TRUE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonNext"));
  EXPECT_TRUE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonPrev"));
  EXPECT_TRUE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonFavorite"));
  EXPECT_FALSE(Active("Canvas/PopupParkingWin/Panel/Buttons/TxtTime"));
  // The favourite is stored once; the button goes.
  Click("Canvas/PopupParkingWin/Panel/Buttons/ButtonFavorite");
  EXPECT_TRUE(FavoriteModels::IsExist(5));
  EXPECT_FALSE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonFavorite"));
}

TEST_F(ParkingPopupsTest, AReplayPaysThirtyPercentAndAFavouriteLevelOffersNoFavouriteButton) {
  // A highest level of 9 makes level 5 a replay, and the win must not move that progress.
  Player().ParkingMaxLevel = 9;
  FavoriteModels::Add(5, "PARKING");
  const int gold = Player().Gold;
  WinLevel(5);
  // Covers the one-second delay and the three-second countdown. Checked earlier, the favourite
  // button would be hidden anyway and its absence would prove nothing.
  engine.RunSeconds(4.2);
  EXPECT_EQ(Player().Gold, gold + 1500);
  EXPECT_EQ(Text("Canvas/PopupParkingWin/Panel/Body/TxtGold"), "1,500");
  EXPECT_EQ(Player().ParkingMaxLevel, 9);
  EXPECT_FALSE(Active("Canvas/PopupParkingWin/Panel/Buttons/ButtonFavorite"));
}

// Next raises the current level in every row, even to 181 after the last one. What differs is the
// type, the loading target and FullModeType, which tells the menu that a mode was completed.
TEST_F(ParkingPopupsTest, NextLoadsTheNextLevelABonusWhenDueOrTheMenuAfterTheLast) {
  const struct {
    int level;
    bool bonusMode;
    CarEnum::GameType type;
    int loadingIndex;
    CarEnum::GameType full;
  } cases[] = {{7, true, CarEnum::GameType::Parking, 1, CarEnum::GameType::None},
               {4, true, CarEnum::GameType::Bonus, 1, CarEnum::GameType::None},
               // Without its mode the due bonus is passed over: level 5 plays as a Parking level.
               {4, false, CarEnum::GameType::Parking, 1, CarEnum::GameType::None},
               {180, true, CarEnum::GameType::Parking, 0, CarEnum::GameType::Parking}};
  for (const auto& c : cases) {
    if (c.bonusMode)
      GameModes::Register(CarEnum::GameType::Bonus, ModeHooks{});
    else
      GameModes::Unregister(CarEnum::GameType::Bonus);
    // Earlier rows leave a Bonus type or a changed registration behind, so each row restores its
    // starting point.
    GameContext::GameType = CarEnum::GameType::Parking;
    GameContext::FullModeType = CarEnum::GameType::None;
    Player().ParkingMaxLevel = c.level;
    WinLevel(c.level);
    engine.RunSeconds(4.2);
    Click("Canvas/PopupParkingWin/Panel/Buttons/ButtonNext");
    EXPECT_EQ(GameContext::GetCurrentParking(), c.level + 1) << c.level;
    EXPECT_EQ(GameContext::GameType, c.type) << c.level << (c.bonusMode ? " with" : " without") << " the Bonus mode";
    EXPECT_EQ(LoadingManager::Index, c.loadingIndex) << c.level;
    EXPECT_EQ(GameContext::FullModeType, c.full) << c.level;
    EXPECT_EQ(engine.ActiveSceneName(), Constants::LoadingScene) << c.level;
  }
}

TEST_F(ParkingPopupsTest, TheRatePopupComesOnceOnLevelEightAndTheWinPopupPaysAfterIt) {
  Player().ParkingMaxLevel = 8;
  const int gold = Player().Gold;
  // The rating question takes the win popup's place after the usual second. The gold is paid when
  // the win popup opens, so it waits for the answer.
  WinLevel(8);
  engine.RunSeconds(1.1);
  EXPECT_TRUE(Shown("PopupRate"));
  EXPECT_FALSE(Shown("PopupParkingWin"));
  EXPECT_EQ(Player().Gold, gold) << "no gold before the answer";
  Click("Canvas/PopupRate/Panel/Body/Star_3");
  // This preference is what keeps the question from coming back on the second win of level 8.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PopupRate::RateKey), 1);
  EXPECT_FALSE(Shown("PopupRate"));
  EXPECT_TRUE(Shown("PopupParkingWin"));
  EXPECT_EQ(Player().Gold, gold + 8000);
  // Level 8 again: straight to the win popup.
  WinLevel(8);
  engine.RunSeconds(1.1);
  EXPECT_FALSE(Shown("PopupRate"));
  EXPECT_TRUE(Shown("PopupParkingWin"));
}

TEST_F(ParkingPopupsTest, FiveStarsOpensTheStorePageThenTheWinPopup) {
  std::string opened;
  // Records the address instead of opening a browser.
  ResultPopupHooks::Get().OpenUrl = [&](const std::string& url) { opened = url; };
  engine::BuildSettings::Mutable()["store"]["StorePage"] = "https://store.example/parkora";
  Player().ParkingMaxLevel = 8;
  WinLevel(8);
  engine.RunSeconds(1.1);
  Click("Canvas/PopupRate/Panel/Body/Star_5");
  engine.RunSeconds(0.5);
  EXPECT_EQ(opened, "https://store.example/parkora");
  EXPECT_FALSE(Shown("PopupRate"));
  EXPECT_TRUE(Shown("PopupParkingWin"));
  // Anything but a web address stays inside the game.
  opened.clear();
  // The page is refused by its scheme, so the hook must not be called at all. The recorded string
  // is cleared first to make that visible.
  engine::BuildSettings::Mutable()["store"]["StorePage"] = "file:///etc/passwd";
  ResultPopupHooks::OpenStorePage();
  EXPECT_TRUE(opened.empty());
  // The settings are shared by the whole process, so the section added here is removed again.
  engine::BuildSettings::Mutable().erase("store");
}

TEST_F(ParkingPopupsTest, ReviveStopsTheCarOpensAfterASecondCountsFromFiveAndWaitsAtZero) {
  Play(Level(7, {Bay(0, 0, 10)}));
  Shift(GearBox::PositionD);
  engine.RunSeconds(1);
  // The car must really be moving, or the later braking check would say little.
  ASSERT_GT(Car()->Speed(), 0.5f);
  VehicleHooks::Get().ShowRevivePopup();
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::Revive);
  EXPECT_FALSE(engine.Find("Canvas/SafeArea", true)->activeSelf());
  // Time runs from the crash: no brake at 0.1 s, full brake at 0.25 s, no popup at 0.95 s, and the
  // popup at 1.05 s.
  engine.RunSeconds(0.1);
  EXPECT_EQ(Vc().Brake, 0.0f);
  engine.RunSeconds(0.15);
  EXPECT_EQ(Vc().Brake, 1.0f) << "stopped 0.2 s after the crash";
  engine.RunSeconds(0.7);
  EXPECT_FALSE(Shown("PopupRevive"));
  engine.RunSeconds(0.1);
  ASSERT_TRUE(Shown("PopupRevive"));
  auto& revive = *PopupRevive::InstanceIfExists();
  EXPECT_EQ(revive.TimeLeft(), 5);
  EXPECT_EQ(Text("Canvas/PopupRevive/Panel/Body/Ring/TxtTime"), "5");
  EXPECT_FALSE(Active("Canvas/PopupRevive/Panel/Buttons/ButtonNoThank"));
  // About two seconds after opening the count is 3, and a second later it is 2. The decline button
  // appears at 2, not at once, so the offer stays up for a while first.
  engine.RunSeconds(2.05);
  EXPECT_EQ(revive.TimeLeft(), 3);
  EXPECT_FALSE(Active("Canvas/PopupRevive/Panel/Buttons/ButtonNoThank"));
  engine.RunSeconds(1);
  EXPECT_EQ(revive.TimeLeft(), 2);
  EXPECT_TRUE(Active("Canvas/PopupRevive/Panel/Buttons/ButtonNoThank"));
  engine.RunSeconds(5);
  EXPECT_EQ(revive.TimeLeft(), 0);
  EXPECT_TRUE(Shown("PopupRevive")) << "the offer never times out";
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::Revive);
  // Declining loses the run; the loss popup follows a second later.
  Click("Canvas/PopupRevive/Panel/Buttons/ButtonNoThank");
  EXPECT_FALSE(Shown("PopupRevive"));
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::EndGame);
  engine.RunSeconds(1.1);
  EXPECT_TRUE(Shown("PopupParkingLose"));
  // A lost run is pushed to the rank just as a won one is.
  EXPECT_EQ(rank.pushes, 1);
  EXPECT_FALSE(Active("Canvas/PopupParkingLose/Panel/Buttons/ButtonReplay"));
  engine.RunSeconds(3);
  EXPECT_TRUE(Active("Canvas/PopupParkingLose/Panel/Buttons/ButtonReplay"));
  // An offer after the end does nothing.
  VehicleHooks::Get().ShowRevivePopup();
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::EndGame);
}

TEST_F(ParkingPopupsTest, PauseFreezesGameTimeAndTheReviveCountdownUntilResumed) {
  Play(Level(7, {Bay(0, 0, 10)}));
  VehicleHooks::Get().ShowRevivePopup();
  engine.RunSeconds(1.05);
  ASSERT_TRUE(Shown("PopupRevive"));
  // The HUD's pause button is hidden by the offer; the device back key reaches the same popup.
  HudUI::InstanceIfExists()->OnClickPause();
  EXPECT_EQ(engine.time().TimeScale(), 0.0f);
  // Game time is compared exactly, since with a time scale of 0 it must not advance at all during
  // the three seconds.
  const double game = engine.time().GameSeconds();
  engine.RunSeconds(3);
  EXPECT_TRUE(Shown("PopupPause")) << "its animation runs in real time";
  EXPECT_EQ(engine.time().GameSeconds(), game);
  EXPECT_EQ(PopupRevive::InstanceIfExists()->TimeLeft(), 5);
  Click("Canvas/PopupPause/Panel/Buttons/ButtonResume");
  EXPECT_EQ(engine.time().TimeScale(), 1.0f);
  // One more second of game time takes the count from 5 to 4. Had the pause not held it, the three
  // paused seconds would already have brought it to 2.
  engine.RunSeconds(1.05);
  EXPECT_EQ(PopupRevive::InstanceIfExists()->TimeLeft(), 4);
  EXPECT_FALSE(Shown("PopupPause"));
}

TEST_F(ParkingPopupsTest, ThePauseOpensTheSettingsOverItAndTheirBackReturnsToThePause) {
  Play(Level(7, {Bay(0, 0, 10)}));
  const std::string setting = "Canvas/PopupPause/Panel/Body/ButtonSetting";
  HudUI::InstanceIfExists()->OnClickPause();
  engine.RunSeconds(0.5);
  ASSERT_TRUE(Active(setting));
  Click(setting);
  engine.RunSeconds(0.5);
  EXPECT_TRUE(Shown("PopupSetting"));
  EXPECT_TRUE(Shown("PopupPause"));
  // Escape is the settings' back: the pause stays, the game stays frozen.
  engine.input().PushKey("Escape", true);
  engine.Frame();
  engine.input().PushKey("Escape", false);
  engine.RunSeconds(0.5);
  EXPECT_FALSE(Shown("PopupSetting"));
  EXPECT_TRUE(Shown("PopupPause"));
  EXPECT_EQ(engine.time().TimeScale(), 0.0f);
  Click("Canvas/PopupPause/Panel/Buttons/ButtonResume");
  engine.RunSeconds(0.5);

  // Without a settings popup the pause offers none.
  ResultPopupHooks::Get().ShowSetting = nullptr;
  HudUI::InstanceIfExists()->OnClickPause();
  EXPECT_FALSE(Active(setting));
}

TEST_F(ParkingPopupsTest, EscapeOpensThePauseAndMenuLeavesAtNormalSpeed) {
  Play(Level(7, {Bay(0, 0, 10)}));
  engine.input().PushKey("Escape", true);
  engine.Frame();
  engine.input().PushKey("Escape", false);
  engine.Frame();
  ASSERT_TRUE(Shown("PopupPause"));
  EXPECT_EQ(engine.time().TimeScale(), 0.0f);
  Click("Canvas/PopupPause/Panel/Buttons/ButtonMenu");
  // The time scale belongs to the engine, not to the scene, so it must be back at 1 before the
  // loading scene takes over. Index 0 selects the menu as the target.
  EXPECT_EQ(engine.time().TimeScale(), 1.0f);
  EXPECT_EQ(LoadingManager::Index, 0);
  EXPECT_EQ(engine.ActiveSceneName(), Constants::LoadingScene);
}
