/*
 * Plays bonus courses in a test scene and checks how a run ends, what it pays, and how boxes,
 * enemies, platforms and speed pads act on the car. Course builds a level in memory, and Start
 * registers it as a template, raises the Parking progress, loads the scene and presses play. After
 * that a test moves the car with PlaceCar, lets time run and reads GameRun, BonusManager and the
 * player's data. One plain test at the end samples the box draw with no scene.
 */
#include <gtest/gtest.h>

#include "engine/shape_renderer.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/action_list.hpp"
#include "game/modes/bonus_box.hpp"
#include "game/modes/bonus_manager.hpp"
#include "game/modes/bonus_mode.hpp"
#include "game/modes/bonus_sounds.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/car_platform.hpp"
#include "game/modes/course_objects.hpp"
#include "game/ui/popup_bonus_win.hpp"
#include "game/ui/popup_revive.hpp"
#include "license_fixture.hpp"

namespace {

/// The License test's game scene (its object helpers) on a Bonus course built from a definition in memory, opened as
/// the bonus after Parking level 5 (layout 0).
struct BonusTest : LicenseTest {
  int collects = 0;

  void SetUp() override {
    // The License set-up runs first, and the Bonus hooks and object builders are added on top,
    // before a level is built.
    LicenseTest::SetUp();
    RegisterBonusModeHooks();
    RegisterCourseObjectBuilders();
    // Stands in for the collect sound, so a test can count how often it was asked for.
    BonusSounds::Get().Collect = [this] { ++collects; };
  }

  static LevelObject Box(float x, float z, int shield = 2) { return Object("BonusBox", {x, 0, z}, {{"Shield", shield}}); }
  /// A course on a 60 m square with a wall at z = 25; the car starts at the origin facing +z.
  static LevelDefinition Course(std::vector<LevelObject> objects) {
    // Starts from the License helper's empty level and changes the mode. The wall is tagged as an
    // obstacle, and its near face lies at 25 - 0.25 = 24.75.
    LevelDefinition d = Level(0, {});
    d.Mode = CarEnum::GameType::Bonus;
    d.GearTutorial = CarEnum::CurrentGear::D;
    LevelObstacle wall;
    wall.Kind = ObstacleKind::Wall;
    wall.Position = {0, 0, 25};
    wall.Size = {20, 2, 0.5f};
    wall.Tag = "Obs";
    d.Obstacles.push_back(wall);
    d.Objects = std::move(objects);
    return d;
  }
  /// Opens the course as a player reaching the bonus of Parking level 5 and presses play.
  void Start(const LevelDefinition& level) {
    const std::string name = LevelObjectName(CarEnum::GameType::Bonus, 0);
    // The level is captured by value, because the builder runs later, when the scene is loaded.
    engine::TemplateStore::Register(name, [level](engine::GameObject* parent) { return BuildPlayableLevel(level, parent); });
    registered.push_back(name);
    // The guard ends the loop after ten passes, so a level that fails to advance the progress
    // gives a failing test instead of an endless one.
    for (int guard = 0; PlayerModels::GetPlayerData().ParkingMaxLevel < 5 && guard < 10; ++guard)
      PlayerModels::PassParkingLevel(PlayerModels::GetPlayerData().ParkingMaxLevel);
    GameContext::SetCurrentParking(5);
    GameContext::GameType = CarEnum::GameType::Bonus;
    engine.LoadSceneNow("ParkingTestScene");
    engine.RunSeconds(0.3);
    // Without a car the click and the steps after it would mean nothing, so Start stops here.
    // ASSERT leaves this helper only, not the test that called it.
    ASSERT_NE(Car(), nullptr);
    Click("Canvas/PanelIntro/ButtonPlay");
    engine.RunSeconds(0.2);
  }
  BonusManager& Bonus() { return *BonusManager::InstanceIfExists(); }
  CarEnum::GameState State() { return GameRun::Current()->GameState; }
  int Gold() { return PlayerModels::GetPlayerData().Gold; }
  int Shields() { return ItemModels::GetItemData().ShieldAmount; }
  /// Drives through the box at (x, z): the car stands on it, then goes aside.
  void Collect(float x, float z) {
    // The car is set with its origin 1 m short of the box, then moved far off, so it doesn't touch
    // a box twice or stay on it when the next is placed.
    PlaceCar(x, z - 1.0f, 0, 0.2);
    PlaceCar(-20, -20, 0, 0.2);
  }
};

TEST_F(BonusTest, TheRunIsWonExactlyOnTheLastBoxAndThePopupPaysWhatWasCollected) {
  Start(Course({Box(-8, 5), Box(0, 5), Box(8, 5)}));
  ASSERT_EQ(Bonus().BoxCount(), 3);
  // Balances are read before the run, since the payout is checked as a difference.
  const int gold = Gold(), shields = Shields();
  Collect(-8, 5);
  Collect(0, 5);
  EXPECT_EQ(Bonus().Index(), 2);
  EXPECT_EQ(State(), CarEnum::GameState::Play);
  Collect(8, 5);
  EXPECT_EQ(collects, 3);
  EXPECT_EQ(State(), CarEnum::GameState::EndGame);
  // The run is over at once but the popup comes later, within the next 2.2 s.
  EXPECT_FALSE(Shown("PopupBonusWin"));
  engine.RunSeconds(2.2);
  ASSERT_TRUE(Shown("PopupBonusWin"));
  EXPECT_EQ(Gold() - gold, Bonus().TotalGold);
  EXPECT_EQ(Shields() - shields, Bonus().TotalShield);
  // The draw is random, so the split isn't fixed, yet three boxes of gold or two shields each
  // can't add up to nothing.
  EXPECT_EQ(Bonus().TotalGold + Bonus().TotalShield > 0, true);
  EXPECT_EQ(Bonus().TotalKey, 0);
  EXPECT_TRUE(BonusModels::IsPassBonus());
  // Asked again, it pays nothing more.
  PopupBonusWin::InstanceIfExists()->Show();
  EXPECT_EQ(Gold() - gold, Bonus().TotalGold);
}

TEST_F(BonusTest, AnObstacleAfterTwoBoxesWinsPayingTheTwo) {
  Start(Course({Box(-8, 5), Box(0, 5), Box(8, 5)}));
  const int gold = Gold();
  Collect(-8, 5);
  Collect(0, 5);
  // The sum is noted before the crash, so the payout can be compared with what two boxes gave.
  const int collected = Bonus().TotalGold;
  // From z = 21 the push forward carries the car into the wall's face at 24.75 within a second.
  // The third box is untouched, so the index stays at 2.
  PlaceCar(0, 21, 0, 0.1);
  Car()->ChangeForce(6.0f);
  engine.RunSeconds(1.0);
  EXPECT_EQ(State(), CarEnum::GameState::EndGame);
  EXPECT_EQ(Bonus().Index(), 2);
  engine.RunSeconds(2.2);
  ASSERT_TRUE(Shown("PopupBonusWin"));
  EXPECT_EQ(Gold() - gold, collected);
}

TEST_F(BonusTest, ADeathZoneLosesWithNoPopup) {
  Start(Course({Box(8, 5), Object("DeathPoint", {-8, 0, 5}, {{"Size", {4, 1, 4}}})}));
  PlaceCar(-8, 5, 0, 0.3);
  EXPECT_EQ(State(), CarEnum::GameState::EndGame);
  // Three seconds is longer than the 2.2 s after which a win shows its popup, so one that was
  // merely late would be caught.
  engine.RunSeconds(3.0);
  EXPECT_FALSE(Shown("PopupBonusWin"));
  EXPECT_FALSE(Shown("PopupParkingLose"));
}

TEST_F(BonusTest, OneReviveAndDecliningItWins) {
  Start(Course({Box(-8, 5), Box(8, 5)}));
  EXPECT_EQ(GameRun::Current()->NumberRevive, 1);
  // One of two boxes is taken, so the win below can't come from having collected the last one.
  Collect(-8, 5);
  PopupRevive::InstanceIfExists()->Show();
  engine.RunSeconds(4.5);
  PopupRevive::InstanceIfExists()->OnClickNoThank();
  engine.RunSeconds(2.2);
  EXPECT_TRUE(Shown("PopupBonusWin"));
}

TEST_F(BonusTest, EnemiesStandStillWhileTheReviveOfferIsOpenAndDriveOnAfterARevive) {
  // The path is 40 m in 8 s, so the enemy is still well short of its end in all the checks below.
  Start(Course({Box(8, 5), Object("CarEnemy", {-20, 0, 10}, {{"Path", {{-20, 0, 10}, {20, 0, 10}}}, {"Duration", 8}})}));
  CarEnemy* enemy = engine.FindObjectOfType<CarEnemy>();
  ASSERT_NE(enemy, nullptr);
  engine.RunSeconds(0.5);
  EXPECT_TRUE(enemy->IsDriving());
  PopupRevive& revive = *PopupRevive::InstanceIfExists();
  revive.Show();
  // Taken right after Show with no frame between, so the exact comparison fails if the enemy moves
  // at all while the offer is open.
  const engine::Vec3 held = enemy->transform().position();
  engine.RunSeconds(1.5);
  EXPECT_FALSE(enemy->IsDriving());
  EXPECT_EQ(enemy->transform().position(), held);
  // Fires the callback directly, which takes the place of accepting the offer through the popup.
  Toval::Invoke(revive.ReviveCallback, 1);
  engine.RunSeconds(0.5);
  EXPECT_TRUE(enemy->IsDriving());
  EXPECT_NE(enemy->transform().position(), held);
}

// An enemy car is seen as a car filling its deadly body, not only as the beacon on its roof.
TEST_F(BonusTest, AnEnemyCarIsDrawnAsACarOverItsDeadlyBody) {
  Start(Course({Box(8, 5), Object("CarEnemy", {-20, 0, 10}, {{"Path", {{-20, 0, 10}, {20, 0, 10}}}, {"Duration", 8}})}));
  CarEnemy* enemy = engine.FindObjectOfType<CarEnemy>();
  ASSERT_NE(enemy, nullptr);
  engine::GameObject* body = enemy->gameObject().Find("CarDeath");
  ASSERT_NE(body, nullptr);
  engine::GameObject* look = body->Find("Look");
  ASSERT_NE(look, nullptr);
  EXPECT_GT(look->GetComponentsInChildren<engine::ShapeRenderer>().size(), 4u);
}

TEST_F(BonusTest, APlatformStartsOneSecondAfterNOnlyWithTheCarFullyAboard) {
  // 8 m long deck at z = 10; the car is 4–5 m long, its markers on the axles.
  Start(Course({Box(8, -5), Object("CarPlatform", {0, 0, 10},
                                   {{"Size", {4, 0.1, 8}}, {"Path", {{0, 0, 10}, {0, 0, 18}}}, {"Duration", 4}})}));
  CarPlatform* platform = engine.FindObjectOfType<CarPlatform>();
  ASSERT_NE(platform, nullptr);
  engine::PathMover* path = platform->Path.Get();
  // Marker offsets are read from the car itself, so the placing below holds for whichever car the
  // scene has.
  const float front = Car()->gameObject().Find("ChipTop")->transform().localPosition.z;
  const float rear = Car()->gameObject().Find("ChipBottom")->transform().localPosition.z;
  // The deck runs from z = 6 to 14. Markers less than 7 m apart leave over 0.5 m at either end
  // once the car is centred.
  ASSERT_LT(front - rear, 7.0f);
  // One marker aboard (the front one 1 m onto the deck): N does nothing.
  PlaceCar(0, 7.0f - front, 0, 0.3);
  // The front marker stands at z = 7 and the rear one is behind the deck's edge at 6, so one is
  // counted.
  EXPECT_EQ(platform->MarkersOn(), 1);
  Shift(GearBox::PositionN);
  engine.RunSeconds(1.5);
  EXPECT_FALSE(path->IsPlaying());
  // Both aboard: it sets off 1 s after N and carries the car.
  Shift(GearBox::PositionD);
  // Taking the car off the deck first clears the half-boarded state before it is placed again.
  PlaceCar(-20, -20, 0, 0.2);
  // The middle between the two markers is put at z = 10, the deck's centre.
  PlaceCar(0, 10.0f - 0.5f * (front + rear), 0, 0.3);
  ASSERT_EQ(platform->MarkersOn(), 2);
  Shift(GearBox::PositionN);
  // Checks at 0.7 s and at 1.2 s after the shift stand on either side of the one-second delay.
  engine.RunSeconds(0.7);
  EXPECT_FALSE(path->IsPlaying());
  engine.RunSeconds(0.5);
  EXPECT_TRUE(path->IsPlaying());
  const float carZ = Car()->transform().position().z;
  // The path covers 8 m in 4 s, about 2 m in this second, so a gain of more than 1 m shows that
  // the car is carried along.
  engine.RunSeconds(1.0);
  EXPECT_GT(Car()->transform().position().z, carZ + 1.0f);
}

TEST_F(BonusTest, ASpeedPadWithTimeBeginZeroSlowsTheGameAtOnce) {
  Start(Course({Box(8, -5), Object("PlatformSpeed", {0, 0, 6},
                                   {{"Size", {4, 0.2, 2}}, {"Force", 8}, {"IsSlowMotion", true}, {"Scale", 0.5},
                                    {"TimeBegin", 0}, {"TimeResume", 1}})}));
  PlaceCar(0, 2, 0, 0.2);
  const float before = Car()->Speed();
  const engine::GameObject* chip = Car()->gameObject().Find("ChipTop");
  // The front marker is put at the pad's centre, z = 6, and no time is asked for here, so the two
  // frames below are what lets the pad act.
  PlaceCar(0, 6 - (chip ? chip->transform().localPosition.z : 1.3f), 0, 0.0);
  engine.Frame();
  engine.Frame();
  EXPECT_FLOAT_EQ(engine.time().TimeScale(), 0.5f);
  // The pad's force of 8 must show as a gain of more than 5 over the speed read before it.
  EXPECT_GT(Car()->Speed(), before + 5.0f);
  // One second of game time at half speed.
  engine.RunSeconds(2.5);
  // One game second at scale 0.5 takes two seconds of running time, so 2.5 leaves half a second to
  // spare.
  EXPECT_FLOAT_EQ(engine.time().TimeScale(), 1.0f);
}

TEST(BonusBoxDraw, GoldOfOneHundredTo999InAbout71Of100OtherwiseTheShieldsNeverKeys) {
  // A fixed seed makes the sequence the same in each run, so the share of gold doesn't vary
  // between runs.
  engine::Random random(7);
  int gold = 0;
  const int draws = 5000;
  for (int i = 0; i < draws; ++i) {
    // The 3 is the shield amount offered, and it must come back unchanged whenever the draw isn't
    // gold.
    const BonusBox::Pick p = BonusBox::Draw(random, 3);
    ASSERT_NE(p.Type, CarEnum::ItemType::Key);
    if (p.Type == CarEnum::ItemType::Gold) {
      ++gold;
      ASSERT_GE(p.Value, 100);
      ASSERT_LE(p.Value, 999);
    } else {
      ASSERT_EQ(p.Type, CarEnum::ItemType::Shield);
      ASSERT_EQ(p.Value, 3);
    }
  }
  // With 5000 draws the spread of the share is about 0.0064, so a margin of 0.03 is over four
  // times that.
  EXPECT_NEAR(static_cast<double>(gold) / draws, 0.71, 0.03);
}

}  // namespace
