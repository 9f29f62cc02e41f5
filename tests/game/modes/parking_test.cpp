/*
 * Checks parking levels from their template to the win or the way back to the menu. Most tests
 * build a small level in memory, open it, place the car by hand and shift gears, then read the
 * bay's colour, the probe count and the HUD. A bay turns green when all four probes are inside
 * and, where a direction is required, the front is in its spot; shifting to P on green passes it
 * and makes the next bay current. Two tests read level files instead, so they switch the content
 * folder and put it back afterwards.
 */
#include <filesystem>
#include <fstream>

#include "engine/shape_renderer.hpp"
#include "game/ui/menu_notice.hpp"
#include "game/modes/level_paint.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/parking_point_direction.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "parking_fixture.hpp"
#include "physics/box_collider.hpp"
#include "support/temp_data_dir.hpp"

namespace {
using Gear = GearBox;

// Three bays side by side, 6 m apart, the car starting south of them.
LevelDefinition ThreeBays() {
  // The bays are listed as 2, 0, 1 on purpose: only sorting by Id gives the order 0, 1, 2, which
  // runs from x = -6 to 6.
  return ParkingTest::Level(7, {ParkingTest::Bay(2, 6, 10), ParkingTest::Bay(0, -6, 10), ParkingTest::Bay(1, 0, 10)});
}
}  // namespace

TEST_F(ParkingTest, ThreeBaysCountInIdOrderAndTheLastOneWins) {
  Register(ThreeBays());
  // Register and Open are used here instead of Play, because Play would press the intro's button
  // before the state behind it could be checked.
  Open(7);
  // Built: every bay orange, the intro up, nothing counted yet.
  ASSERT_EQ(Manager().ParkingLotList.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Lot(i).Id, i) << "bays in Id order";
  EXPECT_EQ(Lot(2).ColorState(), "orange");
  EXPECT_TRUE(engine.Find("Canvas/PanelIntro")->activeInHierarchy());
  EXPECT_TRUE(engine.Find("ParkingCameraRotateContent/CameraIntro")->activeInHierarchy());
  EXPECT_EQ(engine.Find("Canvas/PanelIntro/TitleBand/TxtGoal")->GetComponent<engine::ui::Text>()->text,
            "Park in 3 bays, then shift to P");
  Click("Canvas/PanelIntro/ButtonPlay");
  EXPECT_FALSE(engine.Find("Canvas/PanelIntro", true)->activeInHierarchy());
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::Play);
  EXPECT_EQ(Counter(), "0/3");
  // Starting the run leaves only the current bay orange. The others, orange during the intro, turn
  // white until their turn comes.
  EXPECT_EQ(Lot(0).ColorState(), "orange");
  EXPECT_EQ(Lot(1).ColorState(), "white");

  const float xs[] = {-6, 0, 6};
  for (int i = 0; i < 3; ++i) {
    // A bay not yet current ignores the car.
    if (i < 2) {
      // The car stands squarely in the next bay, so only the order can keep that bay white.
      PlaceCar(xs[i + 1], 10, 0);
      EXPECT_EQ(Lot(i + 1).ColorState(), "white");
    }
    PlaceCar(xs[i], 10, 0);
    EXPECT_EQ(Lot(i).ColorState(), "green");
    EXPECT_EQ(Lot(i).NumberPass(), 4);
    // After the first bay the lever is still in P, so it goes through N to make the following P a
    // new shift.
    Shift(Gear::PositionN);
    Shift(Gear::PositionP);
    EXPECT_TRUE(Lot(i).IsPassed());
    // A passed bay goes back to white, the colour of a waiting one, so IsPassed tells the two
    // apart and the colour does not.
    EXPECT_EQ(Lot(i).ColorState(), "white");
    EXPECT_EQ(Counter(), std::to_string(i + 1) + "/3");
    EXPECT_EQ(dings, i + 1);
    if (i < 2) {
      EXPECT_EQ(Gm().GameState, CarEnum::GameState::Play);
      EXPECT_EQ(Lot(i + 1).ColorState(), "orange");
    }
  }
  EXPECT_EQ(Gm().GameState, CarEnum::GameState::EndGame);
  EXPECT_TRUE(Manager().IsEndParking());
  // The win hides the driving controls, which lie under SafeArea.
  EXPECT_FALSE(engine.Find("Canvas/SafeArea", true)->activeSelf());
  // P again after the win changes nothing.
  Gear().GearP();
  // A repeated P must neither count a fourth bay nor ring the bell again.
  EXPECT_EQ(Counter(), "3/3");
  EXPECT_EQ(dings, 3);
}

TEST_F(ParkingTest, GreenInDriveWaitsForParkAndParkOutsideDoesNothing) {
  Play(Level(7, {Bay(0, 0, 10)}));
  Shift(Gear::PositionP);  // outside the bay: nothing
  EXPECT_EQ(Counter(), "0/1");
  // The brake is held before D is engaged, since the car creeps forward by itself in D and could
  // roll out of the bay.
  Press("Canvas/SafeArea/Brake", 2);
  Shift(Gear::PositionD);
  PlaceCar(0, 10, 0, 0.5);
  EXPECT_TRUE(Gear().IsGearD());
  EXPECT_EQ(Lot(0).ColorState(), "green");
  // Green only means that the car stands right. The counter and the bell wait for P.
  EXPECT_TRUE(Manager().IsCurrentLotSuccess());
  EXPECT_EQ(Counter(), "0/1");
  EXPECT_EQ(dings, 0);
  Shift(Gear::PositionP);
  EXPECT_TRUE(Lot(0).IsPassed());
  EXPECT_EQ(dings, 1);
  EXPECT_EQ(Counter(), "1/1");
}

TEST_F(ParkingTest, ReversingOutTurnsTheBayOrangeAndDrivingInTurnsItGreenAgain) {
  Play(Level(7, {Bay(0, 0, 10)}));
  // Drive the real car in on its own creep speed, braking once it stands inside.
  PlaceCar(0, 2, 0);
  Shift(Gear::PositionD);
  // The bay covers z 6.7 to 13.3 and the car starts at z = 2, so it needs several seconds at creep
  // speed. The assert stops the test on a time-out, as the steps below need the car inside.
  ASSERT_TRUE(engine.RunUntil([&] { return Lot(0).ColorState() == "green"; }, 12));
  Press("Canvas/SafeArea/Brake", 2);
  engine.RunSeconds(0.5);
  EXPECT_EQ(Lot(0).ColorState(), "green");
  // The brake has to be let go before the reverse, or the car would stay in the bay.
  Release("Canvas/SafeArea/Brake", 2);
  Shift(Gear::PositionR);
  ASSERT_TRUE(engine.RunUntil([&] { return Lot(0).NumberPass() < 4; }, 5));
  EXPECT_EQ(Lot(0).ColorState(), "orange") << "one probe out is enough";
  Shift(Gear::PositionD);
  ASSERT_TRUE(engine.RunUntil([&] { return Lot(0).ColorState() == "green"; }, 8));
  EXPECT_EQ(Lot(0).NumberPass(), 4);
}

TEST_F(ParkingTest, DirectionBayWaitsForTheFrontAndTurnsGreenWithinTheCheckInterval) {
  // The spot is centred on local z 1.6 and 3.2 m deep, so it covers world z 10 to 13.2, the far
  // half of the bay. A car in the middle facing +z has its front there; turned by 180 degrees, its
  // front is at z below 10.
  Play(Level(7, {Bay(0, 0, 10, true)}));
  auto* point = Lot(0).PointParking.Get();
  ASSERT_NE(point, nullptr);
  EXPECT_FALSE(point->InActive);
  // Nose out: all four corners in, the front probe outside the spot.
  PlaceCar(0, 10, 180, 1.0);
  EXPECT_EQ(Lot(0).NumberPass(), 4);
  EXPECT_FALSE(point->IsCorrect());
  EXPECT_EQ(Lot(0).ColorState(), "orange");
  Shift(Gear::PositionP);
  EXPECT_FALSE(Lot(0).IsPassed()) << "P on an orange bay does nothing";
  // Turned round in place: the front enters the spot; the check sees it at its next tick.
  PlaceCar(0, 10, 0, 0.0);
  // The car was placed with no settling time, so the moment the front probe enters the spot can be
  // caught here and not after the colour has already changed.
  ASSERT_TRUE(engine.RunUntil([&] { return point->IsCorrect(); }, 0.2));
  const double seen = engine.time().GameSeconds();
  ASSERT_TRUE(engine.RunUntil([&] { return Lot(0).ColorState() == "green"; }, 1));
  // The check runs at intervals, so the wait depends on where in the interval the probe entered,
  // but is never longer than one. The 1e-9 allows for rounding when it takes exactly one.
  EXPECT_LE(engine.time().GameSeconds() - seen, ParkingLot::DirectionCheckInterval + 1e-9);
}

TEST_F(ParkingTest, BaysWithoutADirectionTakeEitherHeading) {
  Play(Level(7, {Bay(0, 0, 10)}));
  // The direction point is there in every such bay but switched off, so the same car at 180
  // degrees that a direction bay refuses turns this one green.
  EXPECT_TRUE(Lot(0).PointParking->InActive);
  PlaceCar(0, 10, 180);
  EXPECT_EQ(Lot(0).ColorState(), "green");
}

TEST_F(ParkingTest, NightLevelsStartWithTheSunAndAmbientAtZeroAndDayLevelsLit) {
  Register(Level(7, {Bay(0, 0, 10)}, true));
  Open(7);
  EXPECT_EQ(engine::RenderSettings::AmbientIntensity, 0.0f);
  int suns = 0;
  for (auto* light : engine.FindObjectsOfType<engine::Light>(true))
    if (light->Type == engine::Light::Kind::Directional) {
      ++suns;
      EXPECT_EQ(light->Intensity, 0.0f) << light->gameObject().Path();
    }
  // Without this a level with no sun at all would pass, as the loop above would have checked
  // nothing.
  EXPECT_GE(suns, 1);
  Register(Level(8, {Bay(0, 0, 10)}));
  Open(8);
  // The ambient light is a global setting that outlives a scene, so a day level has to set it and
  // cannot rely on the default.
  EXPECT_EQ(engine::RenderSettings::AmbientIntensity, 1.0f) << "a day level after a night one is lit again";
  EXPECT_FALSE(Manager().IsNight);
}

TEST_F(ParkingTest, ABuiltLevelHasCollidersTriggersAndPaintThatFollowsTheBay) {
  LevelDefinition level = Level(7, {Bay(0, 0, 10, true)});
  LevelObstacle wall;
  wall.Kind = ObstacleKind::Wall;
  wall.Position = engine::Vec3(0, 0, 20);
  wall.Size = engine::Vec3(10, 2, 0.3f);
  level.Obstacles.push_back(wall);
  // The ramp starts as a copy of the wall and keeps its position. Kind, tag and size are replaced.
  LevelObstacle ramp = wall;
  ramp.Kind = ObstacleKind::Ramp;
  ramp.Tag = "Untagged";
  ramp.Size = engine::Vec3(3, 0.5f, 4);
  level.Obstacles.push_back(ramp);
  Play(level);
  engine::GameObject* root = engine.Find("Level_7");
  ASSERT_NE(root, nullptr);
  auto* bay = root->Find("Bays/ParkingLot_0");
  auto* trigger = bay->GetComponent<physics::BoxCollider>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_TRUE(trigger->IsTrigger);
  EXPECT_TRUE(bay->Find("PointParking")->GetComponent<physics::BoxCollider>()->IsTrigger);
  engine::GameObject* w = root->Find("Obstacles/Wall_0");
  ASSERT_NE(w->GetComponent<physics::BoxCollider>(), nullptr);
  EXPECT_FALSE(w->GetComponent<physics::BoxCollider>()->IsTrigger);
  EXPECT_EQ(w->tag, "Obs");
  // The number in an obstacle's name is its place in the whole list, not among its kind, so the
  // first ramp is Ramp_1. It shares the ground's layer, unlike a wall, which is tagged as an
  // obstacle.
  EXPECT_EQ(root->Find("Obstacles/Ramp_1")->layer, kGroundLayer);
  EXPECT_EQ(root->Find("Ground")->layer, kGroundLayer);
  // The painted fill takes the bay's colour every frame, see-through so the asphalt shows.
  auto* fill = root->Find("Bays/ParkingLot_0/ParkingRenderer/Fill")->GetComponent<engine::ShapeRenderer>();
  auto* line = root->Find("Bays/ParkingLot_0/ParkingRenderer/LineLeft")->GetComponent<engine::ShapeRenderer>();
  // The paint takes its colour during a frame, so one must run before it is read. The comparison
  // below uses only red, green and blue; the alpha is compared separately.
  engine.Frame();
  EXPECT_EQ(engine::Vec3(line->Color), engine::Vec3(Lot(0).ColorOrange));
  EXPECT_LT(fill->Color.a, line->Color.a);
  // This bay requires a direction, so the car waits half a second to give the interval check time
  // to turn it green.
  PlaceCar(0, 10, 0, 0.5);
  EXPECT_EQ(engine::Vec3(line->Color), engine::Vec3(Lot(0).ColorGreen));
  EXPECT_FALSE(bay->Find("Arrow")->activeSelf()) << "the guiding arrow goes once the bay is green";
}

TEST_F(ParkingTest, ShieldButtonSpendsAShieldAndTheCountFollows) {
  // The amount is set before the level opens, so the HUD shows it from the start.
  ItemModels::GetItemData().ShieldAmount = 2;
  Play(Level(7, {Bay(0, 0, 10)}));
  auto& hud = *HUDParkingManager::InstanceIfExists();
  EXPECT_EQ(hud.TxtProtectedAmount->text, "2");
  EXPECT_FALSE(hud.ArrowSpot->activeSelf()) << "the hint arrow is for level 4";
  Click("Canvas/SafeArea/ButtonProtected");
  EXPECT_EQ(ItemModels::GetItemData().ShieldAmount, 1);
  EXPECT_EQ(hud.TxtProtectedAmount->text, "1");
  Click("Canvas/SafeArea/ButtonProtected");  // one runs already: free
  EXPECT_EQ(ItemModels::GetItemData().ShieldAmount, 1);
}

TEST_F(ParkingTest, IntroHintOnLevelThreeAndArrowSpotOnLevelFour) {
  // Both levels go through the same checks, so each hint is also shown to be absent on the other
  // level.
  for (int level : {3, 4}) {
    Register(Level(level, {Bay(0, 0, 10)}));
    Open(level);
    EXPECT_EQ(engine.Find("Canvas/PanelIntro/Level3Tut", true)->activeSelf(), level == 3);
    EXPECT_EQ(engine.Find("Canvas/PanelIntro/TitleBand/TxtGoal")->GetComponent<engine::ui::Text>()->text,
              "Park in 1 bay, then shift to P");
    EXPECT_EQ(HUDParkingManager::InstanceIfExists()->ArrowSpot->activeSelf(), level == 4);
  }
}

TEST_F(ParkingTest, ABrokenLevelFileLogsOneLineAndGoesBackToTheMenuWithAMessage) {
  TempDataDir content;
  const std::string old = engine::Paths::ContentDir();
  engine::Paths::SetContentDir(content.Path());
  std::filesystem::create_directories(content.Path() + "/levels/parking");
  // The JSON breaks off after a comma, so it cannot be parsed. The stream is a temporary, which
  // writes and closes the file at the end of this statement, before the level is loaded.
  std::ofstream(content.Path() + "/levels/parking/level_012.json") << "{\"Format\": 1, \"Mode\": \"Parking\",";
  RegisterParkingLevelTemplates();
  // Registering the shipped levels adds a template for each number, so all the names are listed
  // for TearDown to remove.
  for (int n = 1; n <= Constants::MaxParkingLevel; ++n) registered.push_back("Level_" + std::to_string(n));
  // Earlier errors are dropped so that the count of exactly one below belongs to this load.
  engine::Log::ClearErrors();
  GameContext::SetCurrentParking(12);
  engine.LoadSceneNow("ParkingTestScene");
  engine.Frame();
  // The folder is restored before the first assert, because a failed assert leaves the test at
  // once and later tests would read from the temporary folder.
  engine::Paths::SetContentDir(old);
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("Level_12"), std::string::npos) << engine::Log::Errors()[0];
  EXPECT_NE(engine::Log::Errors()[0].find("parking/level_012.json"), std::string::npos) << engine::Log::Errors()[0];
  // No car spawned over nothing: the loading scene takes the player back to the menu, which says why.
  EXPECT_EQ(Car(), nullptr);
  EXPECT_EQ(engine.ActiveSceneName(), Constants::LoadingScene);
  EXPECT_EQ(LoadingManager::Index, 0);
  EXPECT_EQ(MenuNotice::Take(), "THIS LEVEL COULD NOT BE LOADED");
}

TEST_F(ParkingTest, ShippedLevelsBuildWithTheirBaysInOrder) {
  const std::string old = engine::Paths::ContentDir();
  // The path starts from this source file and goes up three folders, from tests/game/modes to the
  // root, so it does not depend on where the tests are started.
  engine::Paths::SetContentDir((std::filesystem::path(__FILE__).parent_path() / "../../../content").lexically_normal().string());
  RegisterParkingLevelTemplates();
  for (int n = 1; n <= Constants::MaxParkingLevel; ++n) registered.push_back("Level_" + std::to_string(n));
  engine::Log::ClearErrors();
  // A sample across the recipes: hand-made, forward, reverse, angled, parallel, heading, garage, deck, night.
  for (int n : {1, 2, 7, 10, 14, 21, 28, 35, 44, 52, 63, 77, 98, 133, 180}) {
    engine::GameObject* level = engine::TemplateStore::Instantiate("Level_" + std::to_string(n));
    ASSERT_NE(level, nullptr) << n;
    auto* manager = level->GetComponent<ParkingLotManager>();
    ASSERT_NE(manager, nullptr);
    // This refers to data inside the level object, so it may be used only until the level is
    // destroyed below.
    const auto& def = level->GetComponent<LevelInfo>()->Data;
    EXPECT_EQ(manager->IsNight, def.IsNight);
    EXPECT_EQ(level->Find("Bays")->ChildCount(), def.Bays.size());
    EXPECT_NE(level->Find("Directional Light"), nullptr);
    // Each level is removed and a frame is run before the next one is built, so two levels and
    // their managers do not stand side by side.
    engine::GameObject::Destroy(level);
    engine.Frame();
  }
  engine::Paths::SetContentDir(old);
  EXPECT_TRUE(engine::Log::Errors().empty());
}

TEST_F(ParkingTest, ParkShortOfTheBaySaysWhatCountsButTheStartInParkSaysNothing) {
  Register(ThreeBays());
  Open(7);
  TooltipUI& tip = *TooltipUI::InstanceIfExists();
  Click("Canvas/PanelIntro/ButtonPlay");
  // The run begins in P outside all bays, which must not bring up the message meant for a player
  // who parks short.
  EXPECT_EQ(tip.TxtMessage->text, "") << "the run's own start in P";
  Shift(GearBox::PositionD);
  // The car is still near z = 0 and the bays begin at z = 6.7, so this P is outside them: it
  // explains itself and counts nothing.
  Shift(GearBox::PositionP);
  EXPECT_EQ(tip.TxtMessage->text, "Not in the bay yet: park inside the orange bay, then shift to P");
  EXPECT_EQ(Counter(), "0/3");
}
