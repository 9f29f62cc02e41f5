// Every screen of the game at the window shapes players use: no two controls overlap, none is cut by
// the window's edge or lies under an ad view, in every state a screen can be in.
#include <functional>
#include <string>
#include <vector>

#include "../modes/parking_fixture.hpp"
#include "game/data/player_models.hpp"
#include "game/vehicle/control_ui.hpp"
#include "game/ui/ad_views_fixture.hpp"
#include "game/ui/menu_fixture.hpp"
#include "game/ui/new_panel_car.hpp"
#include "game/ui/new_panel_play.hpp"
#include "game/ui/new_panel_top.hpp"
#include "game/ui/popup_parking_lose.hpp"
#include "game/ui/popup_parking_win.hpp"
#include "game/ui/popup_pause.hpp"
#include "game/ui/popup_rate.hpp"
#include "game/ui/popup_revive.hpp"
#include "support/layout_check.hpp"

namespace {
using layout_check::WindowSizes;

/// Collects the faults of one screen state at every window size, named by state and size.
struct Survey {
  explicit Survey(engine::Engine& e) : engine(e) {}
  engine::Engine& engine;
  std::vector<std::string> faults;
  // Counts the checks made, one per window size and state, so a test can show that its loops ran
  // in full.
  int checked = 0;

  // Faults are gathered, not asserted, so one run reports every bad state and size. The window's
  // own size is put back at the end with one more frame, so that later clicks meet the layout they
  // started from.
  void At(const std::string& state, const std::function<void()>& settle = [] {}) {
    const engine::Vec2 before = engine.input().ScreenSize;
    for (const auto& w : WindowSizes()) {
      engine.input().ScreenSize = w.Size;
      engine.Frame();  // what follows the window (the room kept for an ad view) catches up
      settle();
      for (const auto& f : layout_check::Check(AdViews::Areas()))
        faults.push_back(state + " @" + w.Name + ": " + f.Text());
      ++checked;
    }
    engine.input().ScreenSize = before;
    engine.Frame();
  }
  std::string Report() const {
    std::string s;
    for (const auto& f : faults) s += "  " + f + "\n";
    return s;
  }
};

// The game scene of a Parking level, with the start/stop button shown so every control is there.
struct HudLayoutTest : ParkingTest {
  AdViews ads;
  AdsManager* manager = nullptr;
  // The survey keeps a reference to the base fixture's engine, which is built before this member
  // and outlives it.
  Survey survey{engine};

  void SetUp() override {
    ParkingTest::SetUp();
    // The services have to run before OpenLevel opens the scene. The ad manager is attached only
    // after that, as it is added to the open scene.
    ads.Start();
    SettingPref::EngineStartStopOn();
  }
  void TearDown() override {
    // The base teardown comes first, because the ad services may end only when the scene is gone.
    ParkingTest::TearDown();
    ads.Stop();
  }
  void OpenLevel() {
    Register(Level(5, {Bay(0, 0, 10)}));
    Open(5);
    manager = ads.Attach(engine);
    ASSERT_NE(manager, nullptr);
  }
  // Looks the controls up on each call and dereferences the result, so it may be used only after
  // OpenLevel.
  ControlUI& Layout() { return *engine.FindObjectOfType<ControlUI>(); }
  /// The state in both control layouts, with and without the banner.
  void EveryLayout(const std::string& state) {
    // Two layouts, each without and with the banner, make four surveys per state. ApplySetting
    // follows each change of the index so that the controls on screen match the stored setting.
    for (int layout : {0, 1}) {
      SettingPref::SetControlIndex(layout);
      Layout().ApplySetting();
      for (bool banner : {false, true}) {
        if (banner)
          manager->ShowBanner();
        else
          manager->DestroyBanner();
        survey.At(state + (layout ? " right-handed" : " left-handed") + (banner ? " +banner" : ""));
      }
    }
    // Leaves layout 0 with the banner up, so every state starts from the same place.
    SettingPref::SetControlIndex(0);
    Layout().ApplySetting();
    manager->ShowBanner();
  }
  // A node that doesn't exist counts as not visible.
  bool Visible(const std::string& path) {
    engine::GameObject* o = engine.Find(path, true);
    return o && o->activeInHierarchy();
  }
};
}  // namespace

TEST_F(HudLayoutTest, TheIntroAndEveryCameraViewFitEveryWindowInBothLayoutsWithAndWithoutTheBanner) {
  OpenLevel();
  EveryLayout("intro");
  Click("Canvas/PanelIntro/ButtonPlay");
  engine.RunSeconds(0.2);
  ASSERT_TRUE(Visible("Canvas/SafeArea/ButtonProtected"));
  // Labels for the report, in the order in which ButtonCamera steps through the views. Index 5 is
  // the seat view, where the look and mirror controls are expected.
  const char* views[] = {"chase 51", "chase 61", "chase 71", "low chase", "orbit", "driver's seat"};
  for (int view = 0; view < 6; ++view) {
    EveryLayout(std::string("HUD ") + views[view]);
    // Zoom is surveyed in the first view only, and is reset before the camera moves on.
    if (view == 0) {
      Click("Canvas/SafeArea/Zoom/ButtonZoom");
      EveryLayout("HUD zoomed");
      Click("Canvas/SafeArea/Zoom/ButtonReset");
    }
    if (view == 5) {
      ASSERT_TRUE(Visible("Canvas/SafeArea/InteriorView/LookLeft"));
      Click("Canvas/SafeArea/ButtonAdjustMirror");
      ASSERT_TRUE(Visible("Canvas/SafeArea/AdjustMirror"));
      EveryLayout("HUD mirror adjusting");
      // The same button ends the mirror adjusting, so the next click on the camera button starts
      // from the plain view.
      Click("Canvas/SafeArea/ButtonAdjustMirror");
    }
    Click("Canvas/SafeArea/ButtonCamera");
    engine.RunSeconds(0.1);
  }
  // Nine states are surveyed: the intro, six views, the zoomed view and the mirror adjusting. Each
  // is seen in two layouts with and without the banner, so three window sizes, for example, would
  // give 9 * 4 * 3 = 108 checks.
  EXPECT_EQ(survey.checked, 9 * 4 * static_cast<int>(WindowSizes().size()));
  EXPECT_TRUE(survey.faults.empty()) << survey.faults.size() << " faults:\n" << survey.Report();
}

TEST_F(HudLayoutTest, EveryParkingPopupFitsEveryWindow) {
  OpenLevel();
  Click("Canvas/PanelIntro/ButtonPlay");
  engine.RunSeconds(0.2);
  // Puts back what a popup may leave behind. A time scale of 0 or a medium rectangle still on
  // screen would carry over into the next popup's survey.
  auto close = [this](const char* name) {
    engine.Find(std::string("Canvas/") + name, true)->GetComponent<PopupBase>()->Exit();
    engine.time().SetTimeScale(1);
    manager->HideMRect();
    engine.Frame();
  };
  PopupPause::InstanceIfExists()->Show();
  engine.RunSeconds(0.5);
  ASSERT_TRUE(Shown("PopupPause"));
  survey.At("pause");
  close("PopupPause");

  PopupRate::InstanceIfExists()->Show();
  engine.RunSeconds(0.5);
  survey.At("rate");
  close("PopupRate");

  PopupParkingWin::InstanceIfExists()->Show();
  engine.RunSeconds(0.5);
  survey.At("win, counting down");
  // The win popup has two states, and ButtonNext shows only after the countdown, so it is surveyed
  // both before and after this wait.
  engine.RunSeconds(3.0);
  ASSERT_TRUE(Visible("Canvas/PopupParkingWin/Panel/Buttons/ButtonNext"));
  survey.At("win");
  close("PopupParkingWin");

  PopupParkingLose::InstanceIfExists()->Show();
  // Long enough for the late ButtonReplay, so the survey sees the popup with all its buttons out.
  engine.RunSeconds(3.5);
  ASSERT_TRUE(Visible("Canvas/PopupParkingLose/Panel/Buttons/ButtonReplay"));
  survey.At("lose");
  close("PopupParkingLose");

  // Opened through the vehicle hook, and surveyed last, so it needs no closing. Its ButtonNoThank
  // also comes late, hence the 4.5 seconds.
  VehicleHooks::Get().ShowRevivePopup();
  engine.RunSeconds(4.5);
  ASSERT_TRUE(Visible("Canvas/PopupRevive/Panel/Buttons/ButtonNoThank"));
  survey.At("revive");

  EXPECT_TRUE(survey.faults.empty()) << survey.faults.size() << " faults:\n" << survey.Report();
}

namespace {
struct MenuLayoutTest : MenuTest {
  AdViews ads;
  Survey survey{engine};

  void SetUp() override {
    MenuTest::SetUp();
    ads.Start();
  }
  void TearDown() override {
    // auto takes a copy of the list, so destroying objects can't disturb the loop. The frame lets
    // the destruction take effect while the preferences and ad services are still there.
    auto roots = engine.Roots();
    for (auto& r : roots) engine::GameObject::Destroy(r.get());
    engine.Frame();
    MenuTest::TearDown();
    ads.Stop();
  }
  void OpenMenu() {
    LoadMenu();
    // The manager goes into the open scene, so it has to follow LoadMenu.
    ads.Attach(engine);
    engine.RunSeconds(1.0);
  }
  // Walks the menu in one fixed order, and each screen is reached from the one before. The waits
  // of 0.7 seconds let a change of panel finish before the survey. It ends with the exit dialog
  // open, so a second call in the same test would not start from the main screen.
  void EveryMenuScreen(const std::string& player) {
    survey.At(player + " main");
    New_PanelPlay::Instance()->Show();
    engine.RunSeconds(0.7);
    survey.At(player + " play: parking");
    New_PanelPlay::Instance()->OnClickLicenseMode();
    engine.RunSeconds(0.7);
    survey.At(player + " play: license");
    New_PanelPlay::Instance()->OnClickVodidMode();
    engine.RunSeconds(0.7);
    survey.At(player + " play: city");
    New_PanelPlay::Instance()->Hide();
    New_PanelCar::Instance()->Show();
    engine.RunSeconds(0.7);
    survey.At(player + " car panel");
    New_PanelCar::Instance()->OnClickExit();
    engine.RunSeconds(0.7);
    New_PanelTop::Instance()->OnClickExit();
    engine.RunSeconds(0.7);
    survey.At(player + " exit dialog");
  }
};
}  // namespace

TEST_F(MenuLayoutTest, EveryMenuScreenFitsEveryWindowWithTheBanner) {
  OpenMenu();
  EveryMenuScreen("first start");
  EXPECT_TRUE(survey.faults.empty()) << survey.faults.size() << " faults:\n" << survey.Report();
}

TEST_F(MenuLayoutTest, EveryMenuScreenFitsEveryWindowForAnAdvancedPlayer) {
  // The progress is set before the menu opens, so the screens are built for this player from the
  // start.
  Player().ParkingMaxLevel = 60;
  Player().LicenseMaxLevel = 5;
  PlayerModels::SetDriverLicense({});
  GameContext::SetCurrentParking(37);
  OpenMenu();
  EveryMenuScreen("level 60");
  EXPECT_TRUE(survey.faults.empty()) << survey.faults.size() << " faults:\n" << survey.Report();
}

TEST_F(MenuLayoutTest, TheLoadingScreenFitsEveryWindow) {
  engine.LoadSceneNow(Constants::LoadingScene);
  engine.RunSeconds(0.5);
  // No ad manager is attached in this test, so Areas returns an empty list and the check covers
  // only the screen's own controls. A single state makes exactly one check per window size.
  survey.At("loading");
  EXPECT_EQ(survey.checked, static_cast<int>(WindowSizes().size()));
  EXPECT_TRUE(survey.faults.empty()) << survey.faults.size() << " faults:\n" << survey.Report();
}
