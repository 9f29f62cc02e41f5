/*
 * Drives the menu scene through taps and keys on node paths and checks what the player would see,
 * together with the state behind it. A test usually prepares the player data, GameContext,
 * preferences and hooks first, then calls LoadMenu, opens the play or car screen and inspects
 * nodes. That order matters, because many checks read what the menu built from the state it found
 * when loading. Tests that start a level follow it through the loading scene and then look at the
 * type and level left in GameContext. Table-driven tests load the menu again for each row and put
 * back the shared state that the row depends on.
 */
#include <gtest/gtest.h>
#include <functional>

#include "engine/prefs_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/car_models.hpp"
#include "game/data/parking_stars.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/car_slot.hpp"
#include "game/ui/gold_ui.hpp"
#include "game/ui/menu_fixture.hpp"
#include "game/ui/new_panel_car.hpp"
#include "game/ui/parking_mode_ui.hpp"
#include "game/ui/popup_end_game.hpp"
#include "game/ui/popup_ui.hpp"
#include "game/ui/ui_screens.hpp"
#include "game/ui/vodid_mode_ui.hpp"

namespace {
const std::string kPlay = "Canvas/MenuMain/BottomBar/ButtonPlay";
const std::string kParkingContent = "Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content";

// Levels count from 1 and a group holds 12 tiles, hence the shift by one before dividing. Level 12
// gives 11 / 12 + 1 = 1, level 13 gives 12 / 12 + 1 = 2, and level 180 lands in Group_15. The slot
// number is the level itself and does not restart in each group.
std::string ParkingSlot(int level) {
  return kParkingContent + "/Group_" + std::to_string((level - 1) / 12 + 1) + "/Slot_" + std::to_string(level);
}

struct MenuScreenTest : MenuTest {
  // Slot and Sprite dereference the component they look up without a check, so the path must name
  // a node that carries it.
  LevelSlot& Slot(const std::string& path) { return *Node(path)->GetComponent<LevelSlot>(); }
  std::string Sprite(const std::string& path) { return Node(path)->GetComponent<engine::ui::Image>()->sprite; }
  // Expects the main view to be showing, since it taps that view's button. The wait has to cover
  // the slide and the centring, or a tile tapped next may still be moving.
  void OpenPlay() {
    Tap(kPlay);
    engine.RunSeconds(0.6);  // slides in, then centres the current level
  }
  void OpenCar() {
    Tap("Canvas/MenuMain/BottomBar/ButtonCar");
    engine.RunSeconds(0.2);
  }
  std::string CarPath(int id) { return "Canvas/MenuCar/Strip/Viewport/Content/Car_" + std::to_string(id); }
};
}  // namespace

TEST_F(MenuScreenTest, EntryShowsProgressBalancesAndTheFirstPlayHands) {
  // The balances are set before LoadMenu because the panel texts are read right after it, with no
  // frames run here in between. 12345 also exercises the thousands separator.
  Player().Gold = 12345;
  Player().Key = 7;
  LoadMenu();
  EXPECT_EQ(Node("Canvas/PanelTop/Profile/TxtParking")->GetComponent<engine::ui::Text>()->text, "PARKING 1");
  EXPECT_EQ(Node("Canvas/PanelTop/Profile/TxtLicense")->GetComponent<engine::ui::Text>()->text, "DRIVER LICENSE 1");
  EXPECT_EQ(Node("Canvas/PanelTop/Gold/TxtGold")->GetComponent<engine::ui::Text>()->text, "12,345");
  EXPECT_EQ(Node("Canvas/PanelTop/Key/TxtKey")->GetComponent<engine::ui::Text>()->text, "7");
  EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuMain"});
  EXPECT_TRUE(Active(kPlay + "/Hand"));
  // The selected car stands on the turntable, and only it.
  EXPECT_TRUE(Active("MenuStage/Turntable/Cars/Car_0"));
  EXPECT_FALSE(Active("MenuStage/Turntable/Cars/Car_1"));

  // Opening the play screen counts as using the PLAY hand: the hand goes, its preference becomes
  // 1, and the next hand appears on level 1.
  OpenPlay();
  EXPECT_EQ(UiScreens::Visible(), (std::vector<std::string>{"MenuMain", "MenuPlay"}));
  EXPECT_EQ(GameContext::GameType, CarEnum::GameType::Parking);
  EXPECT_FALSE(Active(kPlay + "/Hand"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first_hand_parking"), 1);
  EXPECT_TRUE(Active(ParkingSlot(1) + "/HandLevelSlot"));
}

TEST_F(MenuScreenTest, HandsStayHiddenOncePastTheFirstLevel) {
  // No hand preference is set in this test, so progress alone has to keep both hands hidden.
  Player().ParkingMaxLevel = 2;
  LoadMenu();
  OpenPlay();
  EXPECT_FALSE(Active(kPlay + "/Hand"));
  EXPECT_FALSE(Active(ParkingSlot(1) + "/HandLevelSlot"));
}

// Each hand needs two things: the player's highest level is still 1 and that hand's own preference
// is unset. The two preferences are independent, so using PLAY leaves the level hand showing, and
// the other way round.
TEST_F(MenuScreenTest, TheHandsShowANewPlayerWhatIsUnusedForAMomentEachTime) {
  const struct {
    const char* name;
    int maxLevel;
    const char* used;  // the hand flag already set, or ""
    bool handPlay, handLevel1;
  } cases[] = {
      {"a new player", 1, "", true, true},
      {"PLAY used", 1, "first_hand_parking", false, true},
      {"level 1 picked", 1, "first_hand_level_slot", true, false},
      {"past level 1", 2, "", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // OpenPlay sets first_hand_parking, so without this wipe the first row would already hide the
    // PLAY hand for the rows after it. The wipe must come before the row's own flag is set.
    engine::PlayerPrefs::DeleteAll();
    Player().ParkingMaxLevel = c.maxLevel;
    if (*c.used) engine::PlayerPrefs::SetInt(c.used, 1);
    LoadMenu();
    EXPECT_EQ(Active(kPlay + "/Hand"), c.handPlay);
    OpenPlay();
    EXPECT_EQ(Active(ParkingSlot(1) + "/HandLevelSlot"), c.handLevel1);
  }
  // A hand goes away by itself a moment after it shows, without counting as used.
  engine::PlayerPrefs::DeleteAll();
  Player().ParkingMaxLevel = 1;
  LoadMenu();
  engine.RunSeconds(2.2);
  EXPECT_FALSE(Active(kPlay + "/Hand"));
  // Loaded again without clearing the preferences: the hand can only return because timing out
  // left its flag unset.
  LoadMenu();
  EXPECT_TRUE(Active(kPlay + "/Hand")) << "the next menu shows it again";
  OpenPlay();
  ASSERT_TRUE(Active(ParkingSlot(1) + "/HandLevelSlot"));
  engine.RunSeconds(2.2);
  EXPECT_FALSE(Active(ParkingSlot(1) + "/HandLevelSlot"));
  // The flag is still 0 after the hand has gone, which tells a timeout apart from a tap on the
  // level.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("first_hand_level_slot"), 0);
}

TEST_F(MenuScreenTest, ParkingGridShowsLocksPassesAndThePulsingCurrentLevel) {
  struct Case {
    int max, current;
  };
  // The rows cover both ends and a group border. With max 12 the first locked level, 13, is also
  // the first tile of the second group; with max 180 there is no locked tile left.
  for (const Case c : {Case{1, 1}, Case{12, 7}, Case{180, 180}}) {
    SCOPED_TRACE("max " + std::to_string(c.max) + ", current " + std::to_string(c.current));
    Player().ParkingMaxLevel = c.max;
    GameContext::SetCurrentParking(c.current);
    LoadMenu();
    OpenPlay();
    ASSERT_EQ(ParkingModeUI::Instance()->SlotList().size(), 180u);
    // Samples the first, current, highest and first locked level. Some coincide, as in the first
    // row, where 1 is checked three times; that costs nothing.
    for (int level : {1, c.current, c.max, c.max + 1}) {
      // With max 180 the last sample is 181, which has no tile to look up.
      if (level > 180) continue;
      LevelSlot& slot = Slot(ParkingSlot(level));
      EXPECT_EQ(slot.Level(), level);
      const bool locked = level > c.max;
      EXPECT_EQ(slot.IsPlayable(), !locked) << level;
      EXPECT_EQ(Active(ParkingSlot(level) + "/PanelLock"), locked) << level;
      EXPECT_TRUE(Active(ParkingSlot(level) + "/TxtLevel")) << level << ": every tile shows its number";
      // Being current is tested first, then being locked; what remains is passed. For max 12 and
      // current 7, level 1 is level_pass, 7 is level_current, 12 is level_pass and 13 is
      // level_lock.
      const std::string want = level == c.current ? "level_current" : locked ? "level_lock" : "level_pass";
      EXPECT_EQ(Sprite(ParkingSlot(level)), want) << level;
      EXPECT_EQ(slot.IsCurrent(), level == c.current);
    }
    // The current tile pulses between 1 and 1.05; the others keep their size.
    float lo = 2, hi = 0;
    // Both extremes start outside the pulse range, so the first frame replaces them. The 60 frames
    // must span a low and a high point of the pulse, or the checks on lo and hi would miss an end.
    for (int i = 0; i < 60; ++i) {
      engine.Frame();
      const float s = Node(ParkingSlot(c.current))->transform().localScale.x;
      lo = std::min(lo, s), hi = std::max(hi, s);
    }
    EXPECT_NEAR(lo, 1.0f, 0.01f);
    EXPECT_NEAR(hi, 1.05f, 0.01f);
    // When level 1 is current it is the pulsing tile itself, so it cannot serve as the one that
    // keeps its size.
    if (c.current != 1) {
      EXPECT_FLOAT_EQ(Node(ParkingSlot(1))->transform().localScale.x, 1.0f);
    }
  }
}

TEST_F(MenuScreenTest, GridScrollsToCentreTheCurrentLevel) {
  Player().ParkingMaxLevel = 100;
  // Level 90 sits in Group_8, far enough along that the grid has to scroll. Only the horizontal
  // centres are compared, with a tolerance of 2 for rounding and the tail of the movement.
  GameContext::SetCurrentParking(90);
  LoadMenu();
  OpenPlay();
  engine::GameObject* viewport = Node("Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport");
  const float centre = engine::ui::RequireRect(*viewport).ScreenCenter().x;
  EXPECT_NEAR(engine::ui::RequireRect(*Node(ParkingSlot(90))).ScreenCenter().x, centre, 2.0f);
}

// A bonus changes only the game type. Tapping 15 with the Bonus mode registered gives type Bonus,
// yet the current parking level is still 15, the same as without the mode.
TEST_F(MenuScreenTest, TappingALevelPlaysItThroughTheLoadingScene) {
  struct Case {
    int level;
    bool bonusMode;
    CarEnum::GameType type;
  };
  // Level 15 is followed by a bonus level not yet played, which opens only once the Bonus mode
  // exists; level 3 has none.
  for (const Case c : {Case{3, true, CarEnum::GameType::Parking}, Case{15, false, CarEnum::GameType::Parking},
                       Case{15, true, CarEnum::GameType::Bonus}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.bonusMode ? " with the Bonus mode" : " without the Bonus mode"));
    // The mode is registered or removed explicitly in each row, because the registration outlives
    // a menu load and would carry over from the row before.
    if (c.bonusMode)
      GameModes::Register(CarEnum::GameType::Bonus, ModeHooks{});
    else
      GameModes::Unregister(CarEnum::GameType::Bonus);
    Player().ParkingMaxLevel = 20;
    GameContext::SetCurrentParking(c.level - 1);  // the grid opens around it, so the tile is in view
    // Starts from a type that no row expects, so a leftover value cannot pass for the right
    // result.
    GameContext::GameType = CarEnum::GameType::License;
    LoadMenu();
    OpenPlay();
    Tap(ParkingSlot(c.level));
    EXPECT_EQ(engine.ActiveSceneName(), Constants::LoadingScene);
    // Index tells the loading scene where to go next; 1 leads to GameScene, as the following wait
    // confirms.
    EXPECT_EQ(LoadingManager::Index, 1);
    ASSERT_TRUE(RunUntilScene(Constants::GameScene));
    EXPECT_EQ(GameContext::GameType, c.type);
    EXPECT_EQ(GameContext::GetCurrentParking(), c.level);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("first_hand_level_slot"), 1);
  }
}

TEST_F(MenuScreenTest, LockedTileIgnoresTaps) {
  // With no progress set up, level 2 is the first locked tile. The short run after the tap leaves
  // time for a scene change to show if one had been started.
  LoadMenu();
  OpenPlay();
  Tap(ParkingSlot(2));
  engine.RunSeconds(0.1);
  EXPECT_EQ(engine.ActiveSceneName(), Constants::MenuScene);
  EXPECT_EQ(GameContext::GetCurrentParking(), 1);
}

// The limit is exclusive: at 40 the requirement panel still covers the mode, although its text
// names level 40, and at 41 the grid opens.
TEST_F(MenuScreenTest, VodidOpensAboveLevelFortyAndPlaysItsOwnType) {
  const std::string require = "Canvas/MenuPlay/Area/VodidPanel/PanelRequire";
  const std::string scroll = "Canvas/MenuPlay/Area/VodidPanel/Scroll";
  Player().ParkingMaxLevel = 40;
  LoadMenu();
  OpenPlay();
  Tap("Canvas/MenuPlay/Header/GridMode/TabVodid");
  EXPECT_TRUE(Active(require));
  EXPECT_FALSE(Active(scroll));
  EXPECT_EQ(Node(require + "/TxtRequire")->GetComponent<engine::ui::Text>()->text, "REQUIRE LEVEL 40 PARKING MODE");
  EXPECT_FALSE(Active("Canvas/MenuPlay/Area/ParkingPanel"));

  Player().ParkingMaxLevel = 41;
  Player().VodidMaxLevel = 3;
  // The mode has to be registered as well as unlocked, since tiles of an unregistered mode count
  // as locked whatever the player's progress.
  GameModes::Register(CarEnum::GameType::Vodid, ModeHooks{});
  LoadMenu();
  OpenPlay();
  Tap("Canvas/MenuPlay/Header/GridMode/TabVodid");
  engine.RunSeconds(0.6);
  EXPECT_FALSE(Active(require));
  EXPECT_TRUE(Active(scroll));
  EXPECT_EQ(VodidModeUI::Instance()->SlotList().size(), 20u);
  const std::string slot3 = scroll + "/Viewport/Content/Row_1/Slot_3";
  // VodidMaxLevel is 3, so slot 3 is the last playable tile and slot 4 the first locked one. This
  // progress is separate from the parking levels.
  EXPECT_TRUE(Slot(slot3).IsPlayable());
  EXPECT_FALSE(Slot(scroll + "/Viewport/Content/Row_1/Slot_4").IsPlayable());
  Tap(slot3);
  ASSERT_TRUE(RunUntilScene(Constants::GameScene));
  EXPECT_EQ(GameContext::GameType, CarEnum::GameType::Vodid);
  EXPECT_EQ(GameContext::GetCurrentVodid(), 3);
}

// The grid needs both conditions, and 20 itself is enough, unlike the limit of the Vodid mode. A
// player without a licence is offered the create button even at level 30, and one with a licence
// sees the view button whether or not the grid is open.
TEST_F(MenuScreenTest, LicenseNeedsALicenceAndTwentyParkingLevels) {
  const std::string panel = "Canvas/MenuPlay/Area/LicensePanel";
  struct Case {
    bool licence;
    int max;
    bool licenceScreen;
    bool grid, require, create, view;
  };
  GameModes::Register(CarEnum::GameType::License, ModeHooks{});
  // The create and view buttons need the driver-licence popup installed.
  for (const Case c : {Case{false, 30, true, false, true, true, false}, Case{false, 30, false, false, true, false, false},
                       Case{true, 19, true, false, true, false, true}, Case{true, 20, true, true, false, false, true},
                       Case{true, 20, false, true, false, false, false}}) {
    SCOPED_TRACE(std::to_string(c.licence) + " " + std::to_string(c.max) + " " + std::to_string(c.licenceScreen));
    // A null hook stands for a popup that is not installed and must hide both buttons, as in the
    // second and last rows.
    MenuHooks::Get().OpenDriverLicense = c.licenceScreen ? std::function<void()>([] {}) : nullptr;
    Player().ParkingMaxLevel = c.max;
    Player().LicenseMaxLevel = 2;
    GameContext::SetCurrentLicense(2);
    // Both branches are needed: a licence stored by an earlier row would otherwise still be there.
    if (c.licence)
      Player().DriverLicenseInfo.emplace();
    else
      Player().DriverLicenseInfo.reset();
    LoadMenu();
    OpenPlay();
    Tap("Canvas/MenuPlay/Header/GridMode/TabLicense");
    EXPECT_EQ(GameContext::GameType, CarEnum::GameType::License);
    EXPECT_EQ(Active(panel + "/Scroll"), c.grid);
    EXPECT_EQ(Active(panel + "/PanelRequire"), c.require);
    EXPECT_EQ(Active(panel + "/ButtonCreate"), c.create);
    EXPECT_EQ(Active(panel + "/ButtonView"), c.view);
    // Read in all rows, including those where the panel is hidden, so the text does not depend on
    // the panel being shown.
    EXPECT_EQ(Node(panel + "/PanelRequire/TxtRequire")->GetComponent<engine::ui::Text>()->text,
              "REQUIRE LEVEL 20 PARKING MODE");
    // Current and highest licence level are both 2, so slot 2 shows as current and can be played.
    if (c.grid) {
      const std::string slot2 = panel + "/Scroll/Viewport/Content/Slot_2";
      EXPECT_EQ(Sprite(slot2), "level_current");
      Tap(slot2);
      ASSERT_TRUE(RunUntilScene(Constants::GameScene));
      EXPECT_EQ(GameContext::GameType, CarEnum::GameType::License);
      EXPECT_EQ(GameContext::GetCurrentLicense(), 2);
    }
  }
}

TEST_F(MenuScreenTest, BuyingACarWithExactlyItsPriceSelectsItAndLeavesNoGold) {
  const int price = CarModels::GetCarConfig(3)->Gold;
  // One short of the price. The numbers run 134,999, a refused purchase, plus 1 to 135,000, an
  // accepted purchase, and 0 left, which pins the comparison as "at least the price".
  Player().Gold = price - 1;
  LoadMenu();
  OpenCar();
  EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuCar"});
  EXPECT_TRUE(Active(CarPath(0) + "/TickIcon"));
  Tap(CarPath(3));
  EXPECT_TRUE(Active("MenuStage/Turntable/Cars/Car_3"));
  EXPECT_FALSE(Active("MenuStage/Turntable/Cars/Car_0"));
  EXPECT_TRUE(Active("Canvas/MenuCar/Actions/GroupBuy"));
  EXPECT_TRUE(Active("Canvas/MenuCar/Actions/ButtonWatchAds"));
  EXPECT_EQ(Node("Canvas/MenuCar/Actions/GroupBuy/Price/TxtGold")->GetComponent<engine::ui::Text>()->text, "135,000");
  EXPECT_EQ(CarModels::GetCarData().CarActive, 0);  // tapping only previews

  Tap("Canvas/MenuCar/Actions/GroupBuy/ButtonBuy");  // one short: nothing is bought, and the player is told why
  EXPECT_FALSE(CarModels::IsBuy(3));
  EXPECT_EQ(Player().Gold, price - 1);
  EXPECT_TRUE(Active("Canvas/Toast"));
  EXPECT_EQ(Node("Canvas/Toast/TxtMessage")->GetComponent<engine::ui::Text>()->text, "NOT ENOUGH GOLD: 1 MORE NEEDED");

  // UpdateGold takes a change, not a new balance: adding 1 to 134,999 makes exactly the price.
  GoldUI::Instance()->UpdateGold(1);
  Tap("Canvas/MenuCar/Actions/GroupBuy/ButtonBuy");
  EXPECT_TRUE(CarModels::IsBuy(3));
  // Buying also selects the car, so neither the buy, the equip nor the video button has anything
  // left to offer.
  EXPECT_EQ(CarModels::GetCarData().CarActive, 3);
  EXPECT_EQ(Player().Gold, 0);
  EXPECT_EQ(Node("Canvas/PanelTop/Gold/TxtGold")->GetComponent<engine::ui::Text>()->text, "0");
  EXPECT_FALSE(Active("Canvas/MenuCar/Actions/GroupBuy"));
  EXPECT_FALSE(Active("Canvas/MenuCar/Actions/GroupEquip"));
  EXPECT_FALSE(Active("Canvas/MenuCar/Actions/ButtonWatchAds"));
  EXPECT_TRUE(Active(CarPath(3) + "/TickIcon"));
  EXPECT_FALSE(Active(CarPath(3) + "/LockIcon"));
  EXPECT_TRUE(Active("Canvas/MenuCar/TxtNewCar"));
  // The label announcing the new car is temporary and must be gone after about two seconds.
  engine.RunSeconds(2.1);
  EXPECT_FALSE(Active("Canvas/MenuCar/TxtNewCar"));

  // Back on the old car: equip selects it again.
  Tap(CarPath(0));
  EXPECT_TRUE(Active("Canvas/MenuCar/Actions/GroupEquip"));
  Tap("Canvas/MenuCar/Actions/GroupEquip/ButtonEquip");
  EXPECT_EQ(CarModels::GetCarData().CarActive, 0);
  EXPECT_TRUE(Active(CarPath(0) + "/TickIcon"));
  EXPECT_FALSE(Active(CarPath(3) + "/TickIcon"));

  // Leaving the panel shows the main view and the selected car again; reopening keeps the preview.
  Tap(CarPath(3));
  // Preview and selection are separate here: car 3 is previewed while car 0 is selected. The main
  // view's turntable shows the selection, and the reopened panel returns to the preview.
  Tap("Canvas/MenuCar/ButtonBack");
  EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuMain"});
  EXPECT_TRUE(Active("MenuStage/Turntable/Cars/Car_0"));
  OpenCar();
  EXPECT_TRUE(Active("MenuStage/Turntable/Cars/Car_3"));
}

TEST_F(MenuScreenTest, RewardedVideoUnlocksTheCarOnlyWhenItPays) {
  LoadMenu();
  OpenCar();
  Tap(CarPath(4));
  Tap("Canvas/MenuCar/Actions/ButtonWatchAds");  // no video to show: the player is told, nothing is unlocked
  EXPECT_FALSE(CarModels::IsBuy(4));
  EXPECT_EQ(Node("Canvas/Toast/TxtMessage")->GetComponent<engine::ui::Text>()->text,
            "NO VIDEO AVAILABLE NOW, TRY AGAIN LATER");
  MenuHooks::Get().IsRewardedVideoReady = [] { return true; };

  // Keeps the callback instead of calling it at once, so the test decides when the video ends and
  // which reward it reports.
  std::function<void(int)> pending;
  int reportedCar = -1;
  MenuHooks::Get().ShowRewardedVideo = [&](int id, std::function<void(int)> paid) {
    EXPECT_EQ(id, MenuHooks::RewardBuyCar);
    pending = std::move(paid);
  };
  MenuHooks::Get().CarUnlockedByVideo = [&](int id) { reportedCar = id; };
  Tap("Canvas/MenuCar/Actions/ButtonWatchAds");
  // Asserted because calling an empty std::function below would throw.
  ASSERT_TRUE(pending);
  Tap(CarPath(5));  // the preview moves on while the video plays
  pending(6);       // a reward for something else pays nothing
  EXPECT_FALSE(CarModels::IsBuy(4));
  // The reward belongs to the car that was previewed when the video started. Car 4 is unlocked
  // although car 5 is now on show, and the earlier callback with another reward did not use up the
  // claim.
  pending(MenuHooks::RewardBuyCar);
  EXPECT_TRUE(CarModels::IsBuy(4));
  EXPECT_FALSE(CarModels::IsBuy(5));
  EXPECT_EQ(reportedCar, 4);
  // The video replaces the price, so the balance stays at 0.
  EXPECT_EQ(Player().Gold, 0);
}

TEST_F(MenuScreenTest, BackKeyAndExitButtonAskBeforeQuitting) {
  int quits = 0;
  auto saved = MenuHooks::Get().QuitApplication;
  // Counts the request instead of ending the process that runs the tests. The previous hook is put
  // back at the end, because the hooks are shared.
  MenuHooks::Get().QuitApplication = [&] { ++quits; };
  LoadMenu();
  Key("Escape");
  PopupUI* popup = PopupUI::Instance();
  EXPECT_EQ(popup->TxtTitle->text, "Exit Game");
  EXPECT_EQ(popup->TxtMessage->text, "Are you sure exit this game?");
  EXPECT_EQ(UiScreens::Visible(), (std::vector<std::string>{"PopupUI", "MenuMain"}));
  engine.RunSeconds(0.3);
  Tap("Canvas/PopupUI/Panel/Buttons/ButtonNo");
  EXPECT_EQ(quits, 0);
  EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuMain"});

  // The exit button opens the same popup with its own wording in capitals, so the texts tell which
  // route filled it.
  Tap("Canvas/PanelTop/ButtonExit");
  EXPECT_EQ(popup->TxtTitle->text, "EXIT GAME");
  EXPECT_EQ(popup->TxtMessage->text, "ARE YOU SURE EXIT THIS GAME?");
  engine.RunSeconds(0.3);
  Tap("Canvas/PopupUI/Panel/Buttons/ButtonYes");
  EXPECT_EQ(quits, 1);
  MenuHooks::Get().QuitApplication = saved;
}

// The menu is loaded once for all three keys, so each round must end on the main view for the next
// to start. Visible lists a popup before the view beneath it, which fixes the order in the
// expected vectors.
TEST_F(MenuScreenTest, EscapeAndThePadsBackGoBackOneScreenAndAskToQuitOnlyFromTheMainView) {
  LoadMenu();
  for (const char* back : {"Escape", "PadB", "PadBack"}) {
    SCOPED_TRACE(back);
    OpenCar();
    Key(back);
    engine.RunSeconds(0.3);
    EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuMain"});
    OpenPlay();
    Key(back);
    engine.RunSeconds(0.6);
    EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuMain"});
    Tap("Canvas/PanelTop/ButtonSetting");
    engine.RunSeconds(0.3);
    EXPECT_EQ(UiScreens::Visible(), (std::vector<std::string>{"PopupSetting", "MenuMain"}));
    Key(back);
    engine.RunSeconds(0.3);
    EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuMain"});
    // From the main view the back key asks to quit; once more closes the question.
    Key(back);
    engine.RunSeconds(0.3);
    EXPECT_EQ(UiScreens::Visible(), (std::vector<std::string>{"PopupUI", "MenuMain"}));
    Key(back);
    engine.RunSeconds(0.3);
    EXPECT_EQ(UiScreens::Visible(), std::vector<std::string>{"MenuMain"});
  }
}

TEST_F(MenuScreenTest, EndOfModePopupShowsTheCompletedMode) {
  // The finished mode is handed to the menu through GameContext and must be set before loading.
  // The popup appears with that mode's body, and None in the second load keeps it closed.
  GameContext::FullModeType = CarEnum::GameType::License;
  LoadMenu();
  EXPECT_TRUE(Active("Canvas/PopupEndGame/Panel/Body/LicenseMode"));
  EXPECT_FALSE(Active("Canvas/PopupEndGame/Panel/Body/ParkingMode"));
  engine.RunSeconds(0.3);
  Tap("Canvas/PopupEndGame/Panel/Buttons/ButtonOk");
  engine.RunSeconds(0.3);
  EXPECT_FALSE(Active("Canvas/PopupEndGame/Panel"));
  GameContext::FullModeType = CarEnum::GameType::None;
  LoadMenu();
  EXPECT_FALSE(Active("Canvas/PopupEndGame/Panel"));
}

// A passed tile shows the stars of its best win; one never won, or locked, shows none.
TEST_F(MenuScreenTest, PassedTilesShowTheStarsOfTheirBestWin) {
  // Levels 1 to 3 are passed. Level 3 has no recorded win and level 5 is locked, so these two
  // cover the different reasons for showing no stars.
  Player().ParkingMaxLevel = 4;
  ParkingStars::Record(1, 2);
  ParkingStars::Record(2, 3);
  LoadMenu();
  OpenPlay();
  const struct {
    int level, stars;
  } tiles[] = {{1, 2}, {2, 3}, {3, 0}, {5, 0}};
  for (const auto& t : tiles) {
    const std::string stars = ParkingSlot(t.level) + "/Stars";
    EXPECT_EQ(Active(stars), t.stars > 0) << t.level;
    // The star count is part of the loop condition, so a tile without stars is not examined
    // further. For level 1 with 2 stars, Star_1 and Star_2 are Gold and Star_3 is StarOff.
    for (int i = 1; i <= 3 && t.stars > 0; ++i) {
      const engine::Vec4 color = Node(stars + "/Star_" + std::to_string(i))->GetComponent<engine::ui::Image>()->color;
      EXPECT_EQ(color, i <= t.stars ? UiStyle::Gold : UiStyle::StarOff) << t.level << " star " << i;
    }
  }
}

// Neither mode is registered here. The player has progress enough for both, so the lock can only
// come from the missing mode.
TEST_F(MenuScreenTest, TilesOfAModeWithoutALevelManagerLookLockedAndSaySoWhenTapped) {
  const struct {
    const char* tab;
    std::string slot;
    const char* message;
  } cases[] = {{"TabLicense", "Canvas/MenuPlay/Area/LicensePanel/Scroll/Viewport/Content/Slot_1",
                "LICENSE TEST: COMING SOON"},
               {"TabVodid", "Canvas/MenuPlay/Area/VodidPanel/Scroll/Viewport/Content/Row_1/Slot_1",
                "CITY TAXI: COMING SOON"}};
  // Far enough for both grids to open.
  Player().ParkingMaxLevel = 41;
  Player().DriverLicenseInfo.emplace();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    LoadMenu();
    OpenPlay();
    Tap(std::string("Canvas/MenuPlay/Header/GridMode/") + c.tab);
    engine.RunSeconds(0.6);
    LevelSlot& slot = Slot(c.slot);
    EXPECT_FALSE(slot.IsModeAvailable());
    EXPECT_FALSE(slot.IsPlayable());
    EXPECT_TRUE(Active(c.slot + "/PanelLock"));
    EXPECT_TRUE(Active(c.slot + "/TxtLevel")) << "a locked tile still shows its number";
    EXPECT_EQ(Sprite(c.slot), "level_lock") << "not the pulsing current level";
    // No message may be up before the tap, or the check after it would prove nothing. The four
    // seconds at the end of a round clear the way for the next one.
    EXPECT_FALSE(Active("Canvas/Toast"));
    Tap(c.slot);
    engine.RunSeconds(0.1);
    EXPECT_EQ(engine.ActiveSceneName(), Constants::MenuScene);
    EXPECT_TRUE(Active("Canvas/Toast"));
    EXPECT_EQ(Node("Canvas/Toast/TxtMessage")->GetComponent<engine::ui::Text>()->text, c.message);
    engine.RunSeconds(4);
    EXPECT_FALSE(Active("Canvas/Toast")) << "the message goes by itself";
  }
}

TEST_F(MenuScreenTest, LicenseCoursesNotShippedYetLookLockedWhileTheShippedOnesPlay) {
  ModeHooks hooks;
  // Only level 1 has a course, while LicenseMaxLevel 2 unlocks slot 2 too. Availability is
  // therefore decided level by level, not just by whether the mode is registered.
  hooks.HasLevel = [](int level) { return level <= 1; };
  GameModes::Register(CarEnum::GameType::License, std::move(hooks));
  Player().ParkingMaxLevel = 41;
  Player().LicenseMaxLevel = 2;
  Player().DriverLicenseInfo.emplace();
  LoadMenu();
  OpenPlay();
  Tap("Canvas/MenuPlay/Header/GridMode/TabLicense");
  engine.RunSeconds(0.6);
  const std::string grid = "Canvas/MenuPlay/Area/LicensePanel/Scroll/Viewport/Content/";
  EXPECT_TRUE(Slot(grid + "Slot_1").IsPlayable());
  LevelSlot& missing = Slot(grid + "Slot_2");
  EXPECT_FALSE(missing.IsModeAvailable()) << "unlocked, but its course is not written yet";
  EXPECT_TRUE(Active(grid + "Slot_2/PanelLock"));
  Tap(grid + "Slot_2");
  engine.RunSeconds(0.1);
  EXPECT_EQ(engine.ActiveSceneName(), Constants::MenuScene);
  EXPECT_TRUE(Active("Canvas/Toast"));
}

TEST_F(MenuScreenTest, ButtonsWhoseScreenIsNotInstalledAreHiddenAndShowOnceItIs) {
  // The table points at the hooks themselves, so the same rows can check the hidden state first
  // and install a handler later.
  const struct {
    std::string path;
    std::function<void()>* hook;
  } buttons[] = {{"Canvas/MenuMain/BottomBar/ButtonWheel", &MenuHooks::Get().OpenWheel},
                 {"Canvas/MenuMain/BottomBar/ButtonGift", &MenuHooks::Get().OpenGift},
                 {"Canvas/MenuMain/BottomBar/ButtonRank", &MenuHooks::Get().OpenRank}};
  LoadMenu();
  for (const auto& b : buttons) EXPECT_FALSE(Active(b.path)) << b.path;
  EXPECT_TRUE(Active("Canvas/MenuMain/BottomBar/ButtonCar"));

  int opened = 0;
  for (const auto& b : buttons) *b.hook = [&opened] { ++opened; };
  // Loaded again so that the menu meets the installed hooks while it sets up its buttons.
  LoadMenu();
  for (const auto& b : buttons) {
    ASSERT_TRUE(Active(b.path)) << b.path;
    const int before = opened;
    Tap(b.path);
    EXPECT_EQ(opened, before + 1) << b.path;
  }
  // Shown again, the bottom bar's buttons stand side by side, none over another.
  float right = -1e9f;
  // The names must be listed from left to right. Each button's left edge has to lie beyond the
  // previous right edge; the very low start value lets the first button pass.
  for (const char* name : {"ButtonCar", "ButtonWheel", "ButtonGift", "ButtonRank", "ButtonFavorite"}) {
    const auto corners = engine::ui::RequireRect(*Node(std::string("Canvas/MenuMain/BottomBar/") + name)).ScreenCorners();
    EXPECT_GT(corners[0].x, right) << name;
    right = corners[2].x;
  }
}
