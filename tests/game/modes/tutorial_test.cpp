/*
 * Checks that the guidance follows the state of a run. Most tests play a small level or course,
 * act by clicking controls by path, and then read the name of the point the arrow shows and
 * whether the screen is dimmed. Guidance has two phases, first engine and gear, then parking, and
 * the engine button setting decides whether a run begins in the first. Settings are stored through
 * SettingPref and then announced through SettingCallback. The last two tests need no scene and
 * check key hints and input device detection alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs_store.hpp"
#include "game/data/control_prompt.hpp"
#include "game/data/setting_callback.hpp"
#include "game/modes/arrow_tutorial.hpp"
#include "game/modes/first_play_pages.hpp"
#include "game/modes/license_tutorial_first_play.hpp"
#include "game/modes/traffic_tutorial.hpp"
#include "game/modes/tutorial_content.hpp"
#include "game/modes/tutorial_manager.hpp"
#include "license_fixture.hpp"
#include "physics/vehicle_controller.hpp"

// The guidance arrow, the dimming layer, the course markers and the first-play pages on the game
// scene, driven through the HUD's own controls.
namespace {
struct TutorialTest : LicenseTest {
  void SetUp() override {
    LicenseTest::SetUp();
    RegisterTrafficTutorialObject();
    // Set after the base SetUp so that Parking is what the tests start with; the license course
    // test switches it back to License itself.
    GameContext::GameType = CarEnum::GameType::Parking;
    RegisterTestScene([](engine::GameObject* canvas, engine::GameObject* managers) {
      BuildTutorialContent(canvas, managers);
      BuildFirstPlayPages(canvas, managers);
    });
  }

  /// A Parking level with one bay 10 m ahead that starts in D.
  static LevelDefinition BayAhead(int number) {
    LevelDefinition d = Level(number, {Bay(0, 0, 10)});
    // This is the gear the arrow asks for once the engine runs.
    d.GearTutorial = CarEnum::CurrentGear::D;
    return d;
  }
  // The instance is dereferenced unchecked, so a level must be open before this or Pointed is
  // used.
  ArrowTutorial& Arrow() { return *ArrowTutorial::InstanceIfExists(); }
  /// The name of the point the arrow shows, "" while it is hidden.
  std::string Pointed() {
    // This reads the guidance's own state, not the picture, so a name still comes back when the
    // setting has switched the arrow image off.
    const PointTutorial* p = Arrow().CurrentPoint().Get();
    return Arrow().IsArrowShown() && p ? p->gameObject().name : "";
  }
  bool Dimmed() {
    // activeInHierarchy also counts a switched-off parent as not dimmed, and a missing fade object
    // reads the same.
    const engine::GameObject* fade = TutorialManager::InstanceIfExists()->TutorialFade.Get();
    return fade && fade->activeInHierarchy();
  }
  void ChooseLayout(int index) {
    // The index is stored before the callback, so listeners find the new value when they are told.
    // The short run gives the layout time to move before positions are read.
    SettingPref::SetControlIndex(index);
    SettingCallback::Instance()->Call_Control();
    engine.RunSeconds(0.05);
  }
};

TEST_F(TutorialTest, TheArrowLeadsFromTheEngineButtonToTheLevelsGearAndHidesOnceItIsEngaged) {
  // With the button on, the run begins at the engine step. Without it the engine starts by itself
  // and there would be no P_ButtonEngine to point at.
  SettingPref::EngineStartStopOn();
  Play(BayAhead(5));
  EXPECT_EQ(Pointed(), "P_ButtonEngine");
  EXPECT_TRUE(Arrow().IsTutorial1());
  Click("Canvas/SafeArea/ButtonEngine");
  EXPECT_EQ(Pointed(), "P_GearD");
  // The arrow's control is a letter of the lever: tapping it shifts there.
  Click("Canvas/SafeArea/GearBox/D");
  engine.RunSeconds(0.2);
  EXPECT_TRUE(GearBox::InstanceIfExists()->IsGearD());
  EXPECT_EQ(Pointed(), "");
  EXPECT_FALSE(Arrow().IsTutorial1());
  EXPECT_TRUE(Arrow().IsTutorial2());
  // Level 5 is past the guided levels: no dimming at any step.
  EXPECT_FALSE(Dimmed());
}

TEST_F(TutorialTest, TheRightHandedLayoutMovesTheArrowToItsOwnGearPointAndBack) {
  SettingPref::EngineStartStopOn();
  Play(BayAhead(5));
  Shift(GearBox::PositionN);  // N with the engine off: the arrow asks for P first
  ASSERT_EQ(Pointed(), "P_GearP");
  // The names follow the layout, not the side of the screen: in layout 0 the lever is at the
  // larger x, and the point ending in _Right sits below 960.
  const float leftX = Arrow().ArrowRect->CanvasRect().x;
  ChooseLayout(1);
  EXPECT_EQ(Pointed(), "P_GearP_Right");
  const float rightX = Arrow().ArrowRect->CanvasRect().x;
  // The lever changed sides with the layout, and the arrow followed it.
  EXPECT_GT(leftX, 960);
  EXPECT_LT(rightX, 960);
  ChooseLayout(0);
  EXPECT_EQ(Pointed(), "P_GearP");
}

TEST_F(TutorialTest, AGreenBayWithoutTheBrakeShowsTheBrakeAndStopsTheCarOnlyOnTheGuidedLevels) {
  // Levels 2 and 4 lie on either side of the limit for guided levels. The arrow behaves the same
  // on both; dimming and the forced stop differ.
  const struct {
    int level;
    bool guided;
  } cases[] = {{2, true}, {4, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Play(BayAhead(c.level));  // no engine button: the engine starts and D follows; phase 2 at once
    engine.RunSeconds(0.6);
    ASSERT_TRUE(GearBox::InstanceIfExists()->IsGearD());
    ASSERT_TRUE(Arrow().IsTutorial2());
    PlaceCar(0, 10, 0, 0.5);
    ASSERT_EQ(Lot(0).ColorState(), "green");
    EXPECT_EQ(Pointed(), "P_Brake");
    EXPECT_EQ(Dimmed(), c.guided);
    const physics::VehicleController& car = *Car()->Controller.Get();
    EXPECT_EQ(car.Brake, c.guided ? 1.0f : 0.0f);
    // No pedal has been touched yet. On the guided level the guidance itself holds the brake at 1
    // and cuts the throttle, while on level 4 the car keeps its throttle of 1 in D.
    EXPECT_EQ(car.Throttle, c.guided ? 0.0f : 1.0f);
    // The brake pressed: on to P, which passes the bay and hides the arrow.
    Press("Canvas/SafeArea/Brake", 3);
    EXPECT_EQ(Pointed(), "P_GearP");
    Click("Canvas/SafeArea/GearBox/P");
    engine.RunSeconds(0.3);
    // The brake is held through the whole shift to P and let go only now, with the same number it
    // was pressed with, so the arrow's step to P is checked with the pedal down.
    Release("Canvas/SafeArea/Brake", 3);
    EXPECT_EQ(Pointed(), "");
    EXPECT_FALSE(Dimmed());
  }
}

TEST_F(TutorialTest, ASignalMarkerShowsItsHintAndPointsAtTheSignalOnlyWhileItIsOff) {
  // The hint appears in both cases; the signal's state decides only whether the arrow shows as
  // well.
  const struct {
    bool signalOn;
    std::string pointed;
  } cases[] = {{true, ""}, {false, "P_SignalRight"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signalOn);
    LevelDefinition level = BayAhead(5);
    // The marker's centre is at z = -12, the point where HeadAt later puts the car's head.
    level.Objects.push_back(Object("TrafficTutorial", {0, 0, -12}, {{"Marker", "SignalRight"}, {"Size", {6, 2, 2}}}));
    Play(level);
    if (c.signalOn) Click("Canvas/SafeArea/LightButtons/SignalRight");
    HeadAt(0, -12);
    EXPECT_EQ(Tip(), "Turn on signal right");
    EXPECT_TRUE(TooltipUI::InstanceIfExists()->InfoIcon->activeSelf());
    EXPECT_EQ(Pointed(), c.pointed);
    if (!c.signalOn) {
      Click("Canvas/SafeArea/LightButtons/SignalRight");
      // Switching the signal on is enough to hide the arrow; the car has not left the marker.
      EXPECT_EQ(Pointed(), "");
    }
  }
}

TEST_F(TutorialTest, TheArrowSuggestionSettingHidesOnlyThePictureAndTheGuidanceGoesOn) {
  SettingPref::EngineStartStopOn();
  Play(BayAhead(5));
  SettingPref::ArrowSuggestionOff();
  SettingCallback::Instance()->Call_System();
  EXPECT_FALSE(Arrow().ArrowImage->Enabled());
  EXPECT_FALSE(Arrow().ArrowGlow->Enabled());
  EXPECT_EQ(Pointed(), "P_ButtonEngine");
  // The step from engine to gear is taken while the picture is off, which shows that the guidance
  // does not depend on it.
  Click("Canvas/SafeArea/ButtonEngine");
  EXPECT_EQ(Pointed(), "P_GearD");
  SettingPref::ArrowSuggestionOn();
  SettingCallback::Instance()->Call_System();
  EXPECT_TRUE(Arrow().ArrowImage->Enabled());
}

TEST_F(TutorialTest, TheFirstLicenseCourseOpensWithPagesWhoseLastOneStartsTheTest) {
  GameContext::GameType = CarEnum::GameType::License;
  // Course 2 is the counterexample: the same scene with the pages present but not shown.
  for (int course : {1, 2}) {
    SCOPED_TRACE(course);
    RegisterCourse(Course(course, {Bay(0, 0, 10)}));
    GameContext::SetCurrentLicense(course);
    engine.LoadSceneNow("ParkingTestScene");
    engine.RunSeconds(0.3);
    const auto* pages = engine.FindObjectOfType<LicenseTutorialFirstPlay>();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->IsShown(), course == 1);
    if (course != 1) continue;
    // The count comes from the list, so adding a page needs no change here. With three pages, the
    // clicks on pages 0 and 1 turn the page and the click on page 2 closes them.
    const int count = static_cast<int>(pages->TutorialList.size());
    for (int page = 0; page < count; ++page) {
      EXPECT_EQ(pages->Page(), page);
      // Checked before each click, so the test must not have started while any page is still
      // showing.
      EXPECT_EQ(GameManager::InstanceIfExists()->GameState, CarEnum::GameState::None);
      Click("Canvas/PanelTutorialLicense/Card/ButtonNext");
    }
    EXPECT_FALSE(pages->IsShown());
    EXPECT_EQ(GameManager::InstanceIfExists()->GameState, CarEnum::GameState::Play);
  }
}

TEST_F(TutorialTest, TheParkingPagesStoreTheLayoutAndEngineChoicesAtOnce) {
  SettingPref::EngineStartStopOn();
  Register(BayAhead(5));
  Open(5);
  Click("Canvas/PanelIntro/ButtonHowToPlay");
  const std::string page = "Canvas/PanelTutorialParking/Card/Page_0/";
  Click(page + "ButtonControlRight");
  Click(page + "ButtonEngineOff");
  // Both values are read before Next is clicked, so the choice itself must store them, not the
  // closing of the pages.
  EXPECT_EQ(SettingPref::ControlIndex(), 1);
  EXPECT_FALSE(SettingPref::IsEngineStartStopOn());
  // The `true` lets Find return an object that is switched off, as this mark is expected to be.
  EXPECT_FALSE(engine.Find(page + "ButtonControlLeft/Mark", true)->activeSelf());
  EXPECT_TRUE(engine.Find(page + "ButtonControlRight/Mark", true)->activeSelf());
  EXPECT_TRUE(engine.Find(page + "ButtonEngineOff/Mark", true)->activeSelf());
  // Five clicks lead from Page_0 into the run. The number is fixed here, so it must follow any
  // change in the pages.
  for (int i = 0; i < 5; ++i) Click("Canvas/PanelTutorialParking/Card/ButtonNext");
  EXPECT_EQ(GameManager::InstanceIfExists()->GameState, CarEnum::GameState::Play);
  // Without the engine button the run starts in the parking guidance, the arrow hidden.
  EXPECT_TRUE(Arrow().IsTutorial2());
  EXPECT_EQ(Pointed(), "");
}

TEST(ControlPromptTest, AHintNamesTheControlInTheFormOfTheDevice) {
  // Key bindings are kept in the preferences, so an in-memory store keeps the rebinding below out
  // of the player's saved ones.
  engine::PlayerPrefs::OpenInMemory();
  using D = engine::InputDevice;
  const struct {
    DriveAction action;
    D device;
    const char* hint;
  } cases[] = {
      {DriveAction::Engine, D::Keyboard, "Press E to start the engine"},
      {DriveAction::GearP, D::Keyboard, "Press P to shift to P"},
      {DriveAction::Brake, D::Keyboard, "Hold A to brake"},
      {DriveAction::Engine, D::Pad, "Press Start to start the engine"},
      {DriveAction::SignalLeft, D::Pad, "Press LB to turn on signal left"},
      {DriveAction::Brake, D::Mouse, "Hold the brake pedal to brake"},
      {DriveAction::GearD, D::Mouse, "Click D on the gear lever to shift to D"},
      {DriveAction::Engine, D::Touch, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlPrompt::For(c.action, c.device), c.hint);
  // The player's own binding, not the default.
  ASSERT_EQ(KeyBindings::Rebind(DriveAction::Engine, "K"), "");
  EXPECT_EQ(ControlPrompt::For(DriveAction::Engine, D::Keyboard), "Press K to start the engine");
  engine::PlayerPrefs::Close();
}

TEST(InputDeviceTest, TheLastDeviceIsTheOneThatPressedSomething) {
  // One input object is used throughout and the order matters: each check that the device stays
  // the same relies on the one set before it.
  engine::Input input;
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Touch);
  input.PushKey("E", true);
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Keyboard);
  input.PushPointer({engine::PointerEvent::Action::Move, 0, {10, 10}});  // a resting mouse moves
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Keyboard);
  input.SetAxis("PadLeftX", 0.1f);  // drift
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Keyboard);
  // An axis counts as pressed only from some value above the 0.1 of drift; 0.8 is past it.
  input.SetAxis("PadTriggerRight", 0.8f);
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Pad);
  input.PushPointer({engine::PointerEvent::Action::Down, 0, {10, 10}});
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Mouse);
  // The pointer's number tells the devices apart: 0 was the mouse above, 2 is a finger.
  input.PushPointer({engine::PointerEvent::Action::Down, 2, {10, 10}});
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Touch);
  // Pad buttons arrive through the same PushKey as keyboard keys, so the key's name has to decide
  // the device.
  input.PushKey("PadStart", true);
  EXPECT_EQ(input.LastDevice(), engine::InputDevice::Pad);
}
}  // namespace
