/*
 * Tests a run of the game scene from loading to its result popup. The fixture registers mode hooks
 * and popup callbacks that count their calls or return fixed values; Open stores the mode and
 * level, registers a level template, loads the scene and runs one frame. A test then starts the
 * run, reports contacts or calls Win or Lose directly, and checks the game state, the revives and
 * the time until a popup counter rises. The last tests use the same scene for stars, control
 * layout and slow motion.
 */
#include <cmath>
#include <optional>

#include "../vehicle/drive_fixture.hpp"
#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/data/constants.hpp"
#include "game/vehicle/control_ui.hpp"
#include "game/flow/game_scene.hpp"
#include "game/framework/scene_content.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "engine/template_store.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/menu_notice.hpp"
#include "game/flow/scenes.hpp"
#include "game/flow/time_handle.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_readout.hpp"
#include "game/data/parking_stars.hpp"
#include "game/vehicle/hud_shield_ui.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "render/camera_controller.hpp"

namespace {
// The real game scene, with the driving content only, and a stand-in level manager that reports
// what the scene asked of it. The scene parts a game of this process added are set aside meanwhile.
struct GameManagerTest : DriveTest_ {
  // Taken while the fixture is constructed, before SetUp adds its own driving content; otherwise
  // parts left by the process would build into the scene too.
  SceneParts processParts = TakeSceneParts();
  int inits = 0, intros = 0, starts = 0, wins = 0, loses = 0, rates = 0;
  // An empty optional means Init was not called; a held null means it was called without a level.
  // A plain pointer could not tell the two apart.
  std::optional<engine::GameObject*> levelSeen;  // what the level manager's Init was handed, once called

  void SetUp() override {
    DriveTest_::SetUp();
    RegisterScenes();
    AddSceneContent(Constants::GameScene, [] { BuildDrivingContent(true); });
    for (auto type : {CarEnum::GameType::Parking, CarEnum::GameType::License, CarEnum::GameType::Bonus}) {
      // The hooks are positional, so their order must match ModeHooks. The fixed pose, x 4 and yaw
      // 90, and gear D are what the first test looks for on the car.
      GameModes::Register(type, ModeHooks{
                                    [this](engine::GameObject* level) { ++inits, levelSeen = level; },
                                    [] { return std::optional<CarPose>(CarPose{{4, 0, 7}, {0, 90, 0}}); },
                                    nullptr,
                                    [this] { ++intros; },
                                    [this] { ++starts; },
                                    [] { return CarEnum::CurrentGear::D; },
                                    nullptr,
                                });
      ResultPopups::Register(type, [this] { ++wins; }, [this] { ++loses; });
    }
    ResultPopupHooks::Get().ShowRate = [this] { ++rates; };
  }
  void TearDown() override {
    for (const std::string& name : levels) engine::TemplateStore::Unregister(name);
    MenuNotice::Reset();
    DriveTest_::TearDown();
    RestoreSceneParts(std::move(processParts));
  }
  // Opens the game scene on a level of `type`; `withLevel` false leaves its level object missing.
  void Open(CarEnum::GameType type, int level = 3, bool withLevel = true) {
    GameContext::GameType = type;
    // Both level numbers are stored because LevelObjectName gets only the mode and must find the
    // number whichever of them that mode uses: level 3 in Parking gives "Level_3". They have to be
    // set before the name is asked for below.
    GameContext::SetCurrentParking(level);
    GameContext::SetCurrentLicense(level);
    if (withLevel) {
      levels.push_back(GameManager::LevelObjectName(type));
      engine::TemplateStore::Register(levels.back(), [](engine::GameObject* parent) {
        return engine::GameObject::Create("Level", parent);
      });
    }
    engine.LoadSceneNow(Constants::GameScene);
    engine.Frame();
  }
  std::vector<std::string> levels;
  // Runs until a popup opened; the game seconds it took.
  double SecondsUntilPopup() {
    const double t0 = engine.time().GameSeconds();
    // A nonzero counter of any kind ends the wait, so a test that opens several runs has to clear
    // the counters first, or the time comes out near 0.
    engine.RunUntil([this] { return wins + loses + rates > 0; }, 5);
    return engine.time().GameSeconds() - t0;
  }
};
}  // namespace

TEST_F(GameManagerTest, ParkingBuildsTheLevelSpawnsTheCarAtItsPoseAndWaitsForTheIntro) {
  Open(CarEnum::GameType::Parking);
  EXPECT_EQ(inits, 1);
  ASSERT_TRUE(levelSeen.has_value());
  ASSERT_NE(*levelSeen, nullptr);
  EXPECT_EQ((*levelSeen)->name, "Level_3");
  EXPECT_EQ(intros, 1);
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::None);
  EXPECT_EQ(Gm().NumberRevive, 3);
  ASSERT_NE(Car(), nullptr);
  EXPECT_NEAR(CarYawDegrees(Car()->gameObject()), 90.0f, 0.01f);
  EXPECT_NEAR(Car()->transform().position().x, 4.0f, 0.01f);
  EXPECT_EQ(Vc().Brake, 0.0f) << "released";
  EXPECT_FALSE(engine.Find("Canvas/SafeArea", true)->activeSelf());
  // The intro's play button.
  SettingPref::EngineStartStopOff();
  // With start/stop switched off, StartRun starts the engine itself; the start/stop test below
  // leaves the setting alone and finds the engine off and the gear in P. The level's gear follows
  // 0.5 s later, hence the 0.6 s run before it is checked.
  Gm().StartRun();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::Play);
  EXPECT_TRUE(engine.Find("Canvas/SafeArea", true)->activeInHierarchy());
  engine.RunSeconds(0.6);
  EXPECT_TRUE(Gear().IsGearD()) << "the level's gear 0.5 s after the engine started";
  EXPECT_TRUE(Car()->CEngine->IsEngineStart());
}

TEST_F(GameManagerTest, ARunThatCannotStartGoesBackToTheMenuWithOneLineAndAMessage) {
  const struct {
    CarEnum::GameType type;
    bool modeRegistered, levelExists;
    const char* log;
    const char* message;
  } cases[] = {
      {CarEnum::GameType::Parking, true, false,
       "GameManager: no level \"Level_3\"; back to the menu",
       "THIS LEVEL COULD NOT BE LOADED"},
      {CarEnum::GameType::Vodid, false, true, "GameManager: no level manager for Vodid; back to the menu",
       "THIS MODE IS COMING SOON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(CarEnum::Name(c.type));
    if (!c.modeRegistered) GameModes::Unregister(c.type);
    inits = intros = 0;
    engine::Log::ClearLines();
    // Starts from a nonzero value, so the 0 expected below shows that the return to the menu set
    // it.
    LoadingManager::Index = 1;
    Open(c.type, 3, c.levelExists);
    EXPECT_EQ(inits + intros, 0) << "no level manager was asked to run a level";
    EXPECT_EQ(Car(), nullptr) << "no car falls through an empty scene";
    EXPECT_EQ(engine.ActiveSceneName(), Constants::LoadingScene);
    EXPECT_EQ(LoadingManager::Index, 0) << "on to the menu";
    EXPECT_EQ(MenuNotice::Take(), c.message);
    int lines = 0;
    for (const std::string& line : engine::Log::Lines()) lines += line.find("GameManager:") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_NE(engine::Log::Lines().back().find(c.log), std::string::npos) << engine::Log::Lines().back();
  }
}

TEST_F(GameManagerTest, WithTheStartStopSettingTheRunStartsInParkWithTheEngineOff) {
  Open(CarEnum::GameType::License);
  EXPECT_EQ(Vc().Brake, 0.0f);
  Gm().StartRun();
  EXPECT_TRUE(Gear().IsGearP());
  EXPECT_FALSE(Car()->CEngine->IsEngineStart());
}

TEST_F(GameManagerTest, WinAndLoseOpenTheirPopupsAfterTheirDelays) {
  const struct {
    CarEnum::GameType type;
    bool win;
    double delay;
    int level;
  } cases[] = {{CarEnum::GameType::Parking, true, 1.0, 3},  {CarEnum::GameType::Parking, false, 1.0, 3},
               {CarEnum::GameType::License, true, 2.0, 3},  {CarEnum::GameType::License, false, 1.0, 3},
               {CarEnum::GameType::Bonus, true, 2.0, 3},    {CarEnum::GameType::Parking, true, 1.0, 8}};
  for (const auto& c : cases) {
    wins = loses = rates = 0;
    Open(c.type, c.level);
    Gm().StartRun();
    Car()->Run();
    c.win ? Gm().Win() : Gm().Lose();
    EXPECT_EQ(Gm().GameState, CarEnum::GameState::EndGame);
    EXPECT_FALSE(engine.Find("Canvas/SafeArea", true)->activeSelf());
    const bool stopped = Vc().Brake == 1.0f && Vc().Throttle == 0.0f;
    // A won parking run is the one case in the table where the car is not stopped at once; both
    // licence results, the parking loss and the bonus win must show full brake and no throttle.
    EXPECT_EQ(stopped, !(c.type == CarEnum::GameType::Parking && c.win)) << CarEnum::Name(c.type);
    EXPECT_NEAR(SecondsUntilPopup(), c.delay, 1.0 / 60 + 1e-9) << CarEnum::Name(c.type) << " win " << c.win;
    const bool rate = c.level == Constants::RateLevel;
    // On the rating level an unrated win opens the rate popup in place of the win popup: the row
    // for level 8 expects rates 1, wins 0 and loses 0.
    EXPECT_EQ(rates, rate ? 1 : 0);
    EXPECT_EQ(wins, c.win && !rate ? 1 : 0);
    EXPECT_EQ(loses, c.win ? 0 : 1);
  }
  // Once rated, level 8 opens the win popup.
  engine::PlayerPrefs::SetInt("game_rate", 1);
  // loses needs no reset, because the last row was a win and left it at 0; a leftover loss would
  // end the wait below at once.
  wins = rates = 0;
  Open(CarEnum::GameType::Parking, 8);
  Gm().Win();
  SecondsUntilPopup();
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(rates, 0);
}

TEST_F(GameManagerTest, ABonusLossOpensNothingAndLeavesTheCar) {
  Open(CarEnum::GameType::Bonus);
  EXPECT_EQ(Gm().NumberRevive, 1);
  Gm().StartRun();
  Gm().Lose();
  // Longer than the longest popup delay in the table above, 2 s, so a late popup would still be
  // counted.
  engine.RunSeconds(3);
  EXPECT_EQ(wins + loses, 0);
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::EndGame);
}

TEST_F(GameManagerTest, CrashesReviveWhileRevivesRemainThenLose) {
  Open(CarEnum::GameType::Parking);
  Gm().StartRun();
  engine::ContactInfo obstacle;
  obstacle.OtherTag = "Obs";
  // A pass spends one revive, taking the count from 3 to 2 to 1 to 0, so the crash after the loop
  // finds none left and ends the run in a loss.
  for (int revive = 3; revive > 0; --revive) {
    Car()->OnCollisionEnter(obstacle);
    EXPECT_EQ(Gm().GameState, CarEnum::GameState::Revive);
    Car()->OnCollisionEnter(obstacle);  // ignored while the offer is open
    Car()->Revive();
    EXPECT_EQ(Gm().GameState, CarEnum::GameState::Play);
    EXPECT_EQ(Gm().NumberRevive, revive - 1);
  }
  Car()->OnCollisionEnter(obstacle);
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::EndGame);
  EXPECT_NEAR(SecondsUntilPopup(), 1.0, 1.0 / 60 + 1e-9);
  EXPECT_EQ(loses, 1);
  Car()->OnCollisionEnter(obstacle);
  // Twice the 1 s delay of a loss, so a second popup would have had time to open.
  engine.RunSeconds(2);
  EXPECT_EQ(loses, 1) << "contacts after the end change nothing";
}

TEST_F(GameManagerTest, CrashRulesByGameType) {
  // The same tag has a different result in each mode: "Obs" reports 10 licence points and play
  // goes on in License, offers a revive in Parking, and ends a Bonus run as a win without crash
  // feedback. "Untagged" leaves a parking run in play.
  const struct {
    CarEnum::GameType type;
    const char* tag;
    CarEnum::GameState after;
    int licencePoints;
    const char* message;  // the crash's one line ("" with no crash feedback at all)
  } cases[] = {{CarEnum::GameType::License, "Obs", CarEnum::GameState::Play, 10, "Oh no, Car accident"},
               {CarEnum::GameType::License, "Enemy", CarEnum::GameState::EndGame, 0, "You hit a car"},
               {CarEnum::GameType::License, "NPC", CarEnum::GameState::Revive, 0, "You hit a pedestrian"},
               {CarEnum::GameType::Bonus, "Obs", CarEnum::GameState::EndGame, 0, ""},
               {CarEnum::GameType::Bonus, "CarDeath", CarEnum::GameState::EndGame, 0, "You crashed"},
               {CarEnum::GameType::Parking, "Obs", CarEnum::GameState::Revive, 0, "You hit an obstacle"},
               {CarEnum::GameType::Parking, "CarAI", CarEnum::GameState::EndGame, 0, "You hit a car"},
               {CarEnum::GameType::Parking, "Untagged", CarEnum::GameState::Play, 0, ""}};
  for (const auto& c : cases) {
    int points = 0;
    // Set again for each row because it captures that row's own points by reference.
    VehicleHooks::Get().UpdateLicenseScore = [&](int p) { points += p; };
    wins = loses = 0;
    Open(c.type);
    Gm().StartRun();
    engine::ContactInfo contact;
    contact.OtherTag = c.tag;
    Car()->OnCollisionEnter(contact);
    EXPECT_EQ(Gm().GameState, c.after) << CarEnum::Name(c.type) << " " << c.tag;
    EXPECT_EQ(points, c.licencePoints) << c.tag;
    // A crash flashes the screen, shakes the camera and says what was hit.
    const bool crash = *c.message != '\0';
    EXPECT_EQ(TooltipUI::InstanceIfExists()->TxtMessage->text, c.message) << c.tag;
    EXPECT_EQ(engine.Find("Canvas/ImpactFlash", true)->activeSelf(), crash) << c.tag;
    // The shake is read after a frame has run, while the message and the flash are checked right
    // after the contact.
    engine.Frame();
    EXPECT_EQ(Gm().CameraController->IsShaking(), crash) << c.tag;
    engine.RunSeconds(2.1);
    const bool bonusWin = c.type == CarEnum::GameType::Bonus && std::string(c.tag) == "Obs";
    EXPECT_EQ(wins, bonusWin ? 1 : 0) << CarEnum::Name(c.type) << " " << c.tag;
  }
}

TEST_F(GameManagerTest, ShieldMakesParkingObstaclesFree) {
  Open(CarEnum::GameType::Parking);
  Gm().StartRun();
  engine.Frame();
  HudShieldUI::InstanceIfExists()->UseShield();
  int collides = 0;
  CarSounds::Get().Collide = [&] { ++collides; };
  engine::ContactInfo obstacle;
  obstacle.OtherTag = "Obs";
  Car()->OnCollisionEnter(obstacle);
  // The contact still makes its sound under the shield; what falls away is the revive offer, so
  // the run stays in Play with its three revives.
  EXPECT_EQ(collides, 1);
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::Play);
  EXPECT_EQ(Gm().NumberRevive, 3);
}

// A win's stars follow its contacts and time; the level keeps its best under its own key.
TEST_F(GameManagerTest, AParkingWinEarnsStarsFromItsContactsAndTimeAndTheLevelKeepsTheBest) {
  // The order of the rows matters, because the best carries over from one run to the next. At one
  // second, 0, 1 and 2 bumps earn 3, 2 and 1 stars; the slow run earns 1 even without a bump. The
  // best goes 2, 3, 3, 3, so a poorer result must not overwrite it.
  const struct {
    int bumps;
    double seconds;
    int stars, best;
  } runs[] = {{1, 1, 2, 2}, {0, 1, 3, 3}, {2, 1, 1, 3}, {0, 2 * ParkingStars::ParSeconds(1) + 1, 1, 3}};
  for (const auto& r : runs) {
    SCOPED_TRACE(std::to_string(r.bumps) + " bumps in " + std::to_string(r.seconds) + " s");
    Open(CarEnum::GameType::Parking);
    Gm().StartRun();
    engine.Frame();
    HudShieldUI::InstanceIfExists()->UseShield();  // bumps cost nothing but count
    engine::ContactInfo obstacle;
    obstacle.OtherTag = "Obs";
    for (int i = 0; i < r.bumps; ++i) Car()->OnCollisionEnter(obstacle);
    // Moves the clock directly instead of running frames, so the car does not drive on and meet
    // further contacts in the meantime.
    engine.time().Advance(r.seconds);
    Gm().Win();
    EXPECT_EQ(Gm().Stars, r.stars);
    EXPECT_EQ(ParkingStars::Best(3), r.best);
  }
}

TEST_F(GameManagerTest, RightHandedLayoutMovesEveryControlButTheUnusedEngineButton) {
  Open(CarEnum::GameType::Parking);
  auto& layout = *engine.Find("GameManager")->GetComponent<ControlUI>();
  auto rect = [&](const char* path) { return &Node(std::string("Canvas/SafeArea/") + path); };
  // Copied by value before the layout changes; rect returns a pointer, through which later reads
  // see the new position.
  const engine::Vec2 wheelLeft = rect("SteeringWheel")->anchoredPosition;
  const engine::Vec2 engineLeft = rect("ButtonEngine")->anchoredPosition;
  SettingPref::SetControlIndex(1);
  SettingPref::EngineStartStopOff();
  layout.ApplySetting();
  EXPECT_EQ(rect("SteeringWheel")->anchoredPosition, engine::Vec2(-wheelLeft.x, wheelLeft.y));
  EXPECT_EQ(rect("SteeringWheel")->anchorMin, engine::Vec2(1, 0));
  EXPECT_EQ(rect("Gas")->anchorMin, engine::Vec2(0, 0));
  EXPECT_EQ(rect("GearBox")->anchorMin, engine::Vec2(0, 0));
  // With start/stop off the engine button keeps its place and its anchor at (1, 0); switching the
  // setting on and applying again moves the anchor to (0, 0), beside those of the gas and the gear
  // box.
  EXPECT_EQ(rect("ButtonEngine")->anchoredPosition, engineLeft);
  EXPECT_EQ(rect("ButtonEngine")->anchorMin, engine::Vec2(1, 0));
  SettingPref::EngineStartStopOn();
  layout.ApplySetting();
  EXPECT_EQ(rect("ButtonEngine")->anchorMin, engine::Vec2(0, 0));
  SettingPref::SetControlIndex(0);
  layout.ApplySetting();
  EXPECT_EQ(rect("SteeringWheel")->anchoredPosition, wheelLeft);
}

TEST_F(GameManagerTest, SlowMotionHalvesTheGameSpeedForTwoSecondsOfGameTime) {
  Open(CarEnum::GameType::Parking);
  TimeHandle::InstanceIfExists()->SlowMotion(0.5f, 2, 0);
  EXPECT_FLOAT_EQ(engine.time().TimeScale(), 0.5f);
  const double real0 = engine.time().RealSeconds();
  engine.RunUntil([&] { return engine.time().TimeScale() == 1.0f; }, 10);
  // Two game seconds at half speed take 2 / 0.5 = 4 real seconds.
  EXPECT_NEAR(engine.time().RealSeconds() - real0, 4.0, 1.0 / 30 + 1e-9);
}
