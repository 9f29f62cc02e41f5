/*
 * Checks the data models through a save round trip: an operation changes the live records in
 * KestSave, and Stored() parses the text under "kestConfig" to show what reached the store. Each
 * test begins after the first-start sequence, with car 0 already owned. To learn whether an
 * operation saved, a test deletes the stored text, runs the operation and looks for the key again.
 * The bonus and surprise box tests choose the current level through plain preference keys instead
 * of the records.
 */
#include "engine/prefs_store.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/car_models.hpp"
#include "game/data/daily_gift_models.hpp"
#include "game/data/favorite_models.hpp"
#include "game/data/free_car_models.hpp"
#include "game/data/item_models.hpp"
#include "game/data/license_class_models.hpp"
#include "game/data/lucky_box_models.hpp"
#include "game/data/player_models.hpp"
#include "game/data/save_test_fixture.hpp"
#include "game/data/video_reward_models.hpp"
#include "support/shipped_content.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

using engine::PlayerPrefs;

namespace {
struct ModelsTest : SaveTest {
  // The base set-up has to come first: it opens the store and empties the live records, and the
  // first-start sequence then fills them.
  void SetUp() override {
    SaveTest::SetUp();
    FirstRun();
  }
  /// Clears the stored text so a test can tell whether an operation saved.
  static void ForgetStoredText() { PlayerPrefs::DeleteKey("kestConfig"); }
  // Tells only that the key is present, so it means something only after ForgetStoredText; the
  // first start may already have written the text.
  static bool Saved() { return PlayerPrefs::HasKey("kestConfig"); }
};
}  // namespace

TEST_F(ModelsTest, BalancesAddAndClampAtZeroAndSaveEveryTime) {
  struct Case {
    const char* name;
    std::function<void(int)> add;
    std::function<int()> read;
    // Writes the live record directly, so the starting value can be set without going through the
    // operation under test.
    std::function<void(int)> setRaw;
  };
  const std::vector<Case> balances{
      {"gold", PlayerModels::SetGold, [] { return PlayerModels::GetPlayerData().Gold; },
       [](int v) { PlayerModels::GetPlayerData().Gold = v; }},
      {"key", PlayerModels::SetKey, [] { return PlayerModels::GetPlayerData().Key; },
       [](int v) { PlayerModels::GetPlayerData().Key = v; }},
      {"shield", ItemModels::UpdateShield, [] { return ItemModels::GetItemData().ShieldAmount; },
       [](int v) { ItemModels::GetItemData().ShieldAmount = v; }},
  };
  struct Step {
    int start, amount, expected;
  };
  // The sum is held between 0 and INT_MAX: 300 - 500 gives 0, and INT_MAX - 1 + 10 gives INT_MAX.
  // Neither that sum nor a negative total may wrap round. The step 0 - 1 leaves the balance
  // unchanged and must still save.
  const std::vector<Step> steps{{0, -1, 0}, {300, -500, 0}, {300, -300, 0}, {300, 200, 500},
                                {INT_MAX - 1, 10, INT_MAX}, {5, INT_MIN, 0}};
  for (const Case& b : balances)
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(b.name) + " " + std::to_string(s.start) + " + " + std::to_string(s.amount));
      b.setRaw(s.start);
      ForgetStoredText();
      b.add(s.amount);
      EXPECT_EQ(b.read(), s.expected);
      // Stops the test here when nothing was saved, because Stored() would then have no text to
      // parse.
      ASSERT_TRUE(Saved());
      // Compares the whole root record as exported text, so a save that wrote the new balance but
      // lost another field would also fail.
      EXPECT_EQ(JsonUtils::ExportDataString(Stored()), JsonUtils::ExportDataString(KestSave::KestConfig));
    }
}

TEST_F(ModelsTest, LevelsPassOnlyFromTheHighestUnlockedOne) {
  struct Case {
    const char* name;
    std::function<void(int)> pass;
    // A pointer to member lets one loop apply the same rule to three counters, on the live record
    // and on the stored copy alike.
    int PlayerData::*field;
  };
  const std::vector<Case> modes{{"parking", PlayerModels::PassParkingLevel, &PlayerData::ParkingMaxLevel},
                                {"license", PlayerModels::PassLicenseLevel, &PlayerData::LicenseMaxLevel},
                                {"vodid", PlayerModels::PassVodidLevel, &PlayerData::VodidMaxLevel}};
  for (const Case& m : modes) {
    SCOPED_TRACE(m.name);
    PlayerData& p = PlayerModels::GetPlayerData();
    p.*m.field = 5;
    ForgetStoredText();
    m.pass(3);  // a replay
    EXPECT_EQ(p.*m.field, 5);
    EXPECT_TRUE(Saved());  // saved in every case
    // Passing the highest unlocked level, 5, unlocks 6. The replay of level 3 above had to leave
    // the counter at 5, so progress neither drops nor jumps.
    m.pass(5);
    EXPECT_EQ(p.*m.field, 6);
    EXPECT_EQ(Stored().PlayerData.value().*m.field, 6);
  }
}

TEST_F(ModelsTest, LicenceClassFollowsLicenseProgress) {
  ASSERT_EQ(LicenseClassModels::LicenseRankConfigs().size(), 22u);
  struct Case {
    int licenseMax;
    const char* name;  // nullptr: no class
    int percent;
  };
  // The rank held is the progress minus one: progress 13 gives rank 12, "L1", with 30 percent. The
  // 22 ranks are numbered 0 to 21, so progress 1 to 22 finds one, while 0 and 23 fall off either
  // end and give null.
  const std::vector<Case> cases{{1, "_", 0}, {2, "A", 5}, {13, "L1", 30}, {21, "SSS", 48},
                                {22, "U", 50}, {23, nullptr, 0}, {0, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.licenseMax);
    PlayerModels::GetPlayerData().LicenseMaxLevel = c.licenseMax;
    const LicenseClassConfig* rank = LicenseClassModels::GetLicenseRankByLevel();
    if (!c.name) {
      EXPECT_EQ(rank, nullptr);
      // There is no rank to look into here, so the checks that dereference it are skipped.
      continue;
    }
    ASSERT_NE(rank, nullptr);
    EXPECT_EQ(rank->LicenseName, c.name);
    EXPECT_EQ(rank->GoldPercent, c.percent);
    EXPECT_EQ(rank->Level, c.licenseMax - 1);
  }
  EXPECT_EQ(LicenseClassModels::GetLicenseRank(-1), nullptr);
  EXPECT_EQ(LicenseClassModels::GetLicenseRank(22), nullptr);
  EXPECT_EQ(LicenseClassModels::GetLicenseRank(15)->LicenseName, "MM2");
}

TEST_F(ModelsTest, MyRankWithoutALicenceIsAPlaceholderThatIsNeverStored) {
  PlayerModels::SetFbId("fb-9");
  PlayerModels::GetPlayerData().ParkingMaxLevel = 40;
  // Taken after the level was set to 40 in memory only. If GetMyRank saved the records, the new
  // level or a placeholder licence would show up as a difference in this text.
  const std::string before = PlayerPrefs::GetString("kestConfig");
  const RankConfig rank = PlayerModels::GetMyRank();
  EXPECT_EQ(JsonUtils::ExportDataString(rank),
            R"({"id":"fb-9","userName":null,"countryCode":null,"levelParking":40,"levelLicense":1,)"
            R"("licenseInfo":{"Id":"_","DateCreated":"_/_/_","Username":"_","Signature":"_","Gender":0,)"
            R"("ExpireDate":"_/_/_"}})");
  EXPECT_FALSE(PlayerModels::GetPlayerData().DriverLicenseInfo.has_value());
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), before);
  EXPECT_EQ(PlayerModels::GetGender(), "");  // no licence: no gender text, no failure

  // Codes 0 to 2 have a text; 3 and -1 lie just outside on either side and give the same empty
  // text as having no licence.
  const std::vector<std::pair<int, const char*>> genders{{0, "Male"}, {1, "FeMale"}, {2, "Other"}, {3, ""}, {-1, ""}};
  for (const auto& [gender, text] : genders) {
    DriverLicenseInformation lic;
    lic.Id = "L";
    lic.Gender = gender;
    PlayerModels::SetDriverLicense(lic);
    EXPECT_EQ(PlayerModels::GetGender(), text) << gender;
  }
  // The loop left a real licence with the id "L", and that one now takes the place of the "_"
  // placeholder.
  EXPECT_EQ(PlayerModels::GetMyRank().licenseInfo->Id, "L");
}

// The shop's terms are the catalogue file's; the file is read here on its own to say what they are.
TEST_F(ModelsTest, TheGarageSellsWhatTheCatalogueFileLists) {
  const auto entries = ShippedCarEntries();
  // With equal counts and each listed id found below, no catalogue entry is missing from the
  // garage. The count is also the first id past the end, which is why looking it up gives null
  // further down.
  ASSERT_EQ(CarModels::MaxNumberCar(), static_cast<int>(entries.size()));
  for (const auto& e : entries) {
    const int id = e.at("Id");
    const CarConfig* car = CarModels::GetCarConfig(id);
    ASSERT_NE(car, nullptr) << id;
    EXPECT_EQ(car->Gold, e.at("Price").get<int>()) << id;
    EXPECT_EQ(car->LevelRequireAds, e.at("LevelRequireAds").get<int>()) << id;
    EXPECT_EQ(car->MirrorPitch, e.at("MirrorPitch").get<float>()) << id;
  }
  EXPECT_EQ(CarModels::GetCarConfig(0)->Gold, 0);  // the first car is the free one of the first start
  EXPECT_EQ(CarModels::GetCarConfig(CarModels::MaxNumberCar()), nullptr);
  EXPECT_EQ(CarModels::GetCarConfig(-1), nullptr);
}

TEST_F(ModelsTest, BuyingAnOwnedCarChangesAndWritesNothing) {
  CarModels::Buy(5);
  CarModels::Buy(2);
  CarModels::Equip(2);
  // Cleared after the purchases that prepare the garage, so that their saves are not mistaken for
  // one made by the repeated purchase.
  ForgetStoredText();
  CarModels::Buy(5);
  // Buying a new car selects it, but buying car 5 again must not: the active car stays 2.
  EXPECT_EQ(CarModels::GetCarData().CarActive, 2);
  EXPECT_FALSE(Saved());
  // Owned cars stay in order of purchase, after the starting car 0, and the second purchase of 5
  // adds no duplicate.
  EXPECT_EQ(*CarModels::GetCarData().Cars, (std::vector<int>{0, 5, 2}));
  CarModels::Buy(7);  // a new car is selected and saved
  EXPECT_EQ(CarModels::GetCarData().CarActive, 7);
  EXPECT_EQ(Stored().CarData->CarActive, 7);
}

TEST_F(ModelsTest, GarageFullWithEveryCatalogueCarAndVideoOfferIsTheCheapestCarNotOwned) {
  const int last = CarModels::MaxNumberCar() - 1;  // the dearest car of the shipped catalogue
  // Level 0 has no offer. Levels 1 and 57 both give car 1, so here the higher level does not lead
  // to a dearer car.
  EXPECT_EQ(CarModels::GetCarByRequireLevelAds(0), nullptr);
  EXPECT_EQ(CarModels::GetCarByRequireLevelAds(1)->Id, 1);
  EXPECT_EQ(CarModels::GetCarByRequireLevelAds(57)->Id, 1);
  CarModels::Buy(1);
  CarModels::Buy(3);
  // Cars 0, 1 and 3 are owned now, so the offer fills the gap at 2 instead of going on to 4.
  EXPECT_EQ(CarModels::GetCarByRequireLevelAds(1)->Id, 2);
  EXPECT_EQ(CarModels::GetCarByRequireLevelAds(1)->Id, 2);  // asking again gives the same car
  // Passes over car 3 again, which is harmless because it is owned already, and leaves the last
  // car as the only one missing.
  for (int id = 2; id < last; ++id) CarModels::Buy(id);
  EXPECT_FALSE(CarModels::IsFullCar());
  EXPECT_EQ(CarModels::GetCarByRequireLevelAds(9)->Id, last);
  CarModels::Buy(last);
  EXPECT_TRUE(CarModels::IsFullCar());
  // A full garage leaves nothing to offer, so callers have to be ready for null.
  EXPECT_EQ(CarModels::GetCarByRequireLevelAds(9), nullptr);
}

TEST_F(ModelsTest, FreeCarOfferOnlyForItsLevelAndWhileNotOwned) {
  ASSERT_NE(FreeCarModels::GetCar(3), nullptr);
  EXPECT_EQ(FreeCarModels::GetCar(3)->CarId, 19);
  EXPECT_EQ(FreeCarModels::GetCar(22)->CarId, 5);
  EXPECT_EQ(FreeCarModels::GetCar(13), nullptr);
  // Car 19 is the offer of level 3, so owning it withdraws that offer even though the level still
  // matches.
  CarModels::Buy(19);
  EXPECT_EQ(FreeCarModels::GetCar(3), nullptr);
  EXPECT_EQ(FreeCarModels::DataList().size(), 15u);
}

TEST_F(ModelsTest, DailyGiftCalendarCyclesAfterTenDays) {
  ASSERT_EQ(DailyGiftModels::DailyGiftConfigs().size(), 10u);
  EXPECT_EQ(DailyGiftModels::GetConfig(9)->Amount, 20000);
  // Gift days count from 1, not 0: day 10 is the last valid one and 11 gives null.
  EXPECT_EQ(DailyGiftModels::GetConfig(10)->Type, CarEnum::ItemType::Key);
  EXPECT_EQ(DailyGiftModels::GetConfig(11), nullptr);
  DailyGiftModels::UpdateIndex();
  EXPECT_TRUE(DailyGiftModels::IsCurrent(1));
  // The current day and the received day are separate states: day 1 can be current while its gift
  // is still waiting, until Received records it.
  EXPECT_FALSE(DailyGiftModels::IsReceived(1));
  DailyGiftModels::Received(1);
  EXPECT_TRUE(DailyGiftModels::IsReceived(1));
  EXPECT_NE(DailyGiftModels::GetSaved(1), nullptr);
  EXPECT_EQ(DailyGiftModels::GetSaved(2), nullptr);
  // Puts the calendar on its last day. The next update must go back to 1, since day 11 has no
  // gift, and must empty the received list, or day 1 would still count as taken in the new round.
  DailyGiftModels::GetDailyGiftData().Index = 10;
  DailyGiftModels::UpdateIndex();
  EXPECT_EQ(DailyGiftModels::GetDailyGiftData().Index, 1);
  EXPECT_TRUE(DailyGiftModels::GetDailyGiftData().SavedList->empty());
  EXPECT_EQ(Stored().DailyGiftData->Index, 1);
}

TEST_F(ModelsTest, BonusLevelsAreDueOncePerLevel) {
  PlayerPrefs::SetInt("current_parking", 15);
  EXPECT_TRUE(BonusModels::IsBonus());
  EXPECT_FALSE(BonusModels::IsPassBonus());
  EXPECT_EQ(BonusModels::GetIndexBonus(), 1);
  BonusModels::SaveBonus();
  EXPECT_FALSE(BonusModels::IsBonus());
  EXPECT_TRUE(BonusModels::IsPassBonus());
  // The record holds the level number, 15, and not the bonus index, 1.
  EXPECT_EQ(*Stored().BonusData->SavedList, std::vector<int>{15});
  // The listed bonus levels fit (level - 5) / 10: level 5 gives 0 and 155 gives 15. Levels 150 and
  // 16 do not end in 5, and 165 lies past the last bonus, so they give -1.
  const std::vector<std::pair<int, int>> index{{5, 0}, {155, 15}, {150, -1}, {16, -1}, {165, -1}};
  for (const auto& [level, expected] : index) {
    PlayerPrefs::SetInt("current_parking", level);
    EXPECT_EQ(BonusModels::GetIndexBonus(), expected) << level;
    // Levels 5 and 155 are still due although 15 was taken, because taking a bonus settles that
    // level alone.
    EXPECT_EQ(BonusModels::IsBonus(), expected >= 0) << level;
  }
}

TEST_F(ModelsTest, SurpriseBoxesAreDueUntilTaken) {
  PlayerPrefs::SetInt("current_license", 10);
  EXPECT_TRUE(VideoRewardModels::IsSurpriseBoxLicense());
  VideoRewardModels::SaveSurpriseBoxLicense();
  EXPECT_FALSE(VideoRewardModels::IsSurpriseBoxLicense());
  // Level 11 was never taken, so the false here means that it has no box, unlike level 10, whose
  // box is gone. Level 170 plays the same part for parking.
  PlayerPrefs::SetInt("current_license", 11);
  EXPECT_FALSE(VideoRewardModels::IsSurpriseBoxLicense());
  PlayerPrefs::SetInt("current_parking", 160);
  EXPECT_TRUE(VideoRewardModels::IsSurpriseBox());
  VideoRewardModels::SaveSurpriseBox();
  EXPECT_FALSE(VideoRewardModels::IsSurpriseBox());
  PlayerPrefs::SetInt("current_parking", 170);
  EXPECT_FALSE(VideoRewardModels::IsSurpriseBox());
  // Parking and licence boxes are recorded in separate lists, so taking one at a level does not
  // use up the other mode's box at the same number.
  EXPECT_EQ(*Stored().VideoRewardData->SurpriseSavedList, std::vector<int>{160});
  EXPECT_EQ(*Stored().VideoRewardData->SurpriseLicenseSavedList, std::vector<int>{10});
}

TEST_F(ModelsTest, FavouritesAddRenameDeleteAndFillUp) {
  FavoriteModels::Add(12, "PARKING");
  EXPECT_TRUE(FavoriteModels::IsExist(12));
  ForgetStoredText();
  FavoriteModels::Update(13, "none");  // absent: nothing, no save
  FavoriteModels::Delete(13);
  EXPECT_FALSE(Saved());
  FavoriteModels::Update(12, "Home");
  // Level 12 is the only favourite at this point, so the front entry must be the renamed one, read
  // back from the store.
  EXPECT_EQ(Stored().FavoriteData->Owners->front().Name, "Home");
  FavoriteModels::Delete(12);
  EXPECT_FALSE(FavoriteModels::IsExist(12));
  EXPECT_TRUE(Stored().FavoriteData->Owners->empty());
  for (int level = 1; level <= 9; ++level) FavoriteModels::Add(level, "PARKING");
  // Nine favourites still leave room; the tenth reaches the limit.
  EXPECT_FALSE(FavoriteModels::IsEndFavorite());
  FavoriteModels::Add(10, "PARKING");
  EXPECT_TRUE(FavoriteModels::IsEndFavorite());
  FavoriteModels::Add(11, "PARKING");  // over-full, as an old store may be: still the end
  EXPECT_TRUE(FavoriteModels::IsEndFavorite());
}

TEST_F(ModelsTest, LuckyBoxRecordsOpenedLevels) {
  EXPECT_FALSE(LuckyBoxModels::IsReceived(4));
  LuckyBoxModels::Received(4);
  EXPECT_TRUE(LuckyBoxModels::IsReceived(4));
  // Opening the box must also reach the store, since the live record alone would be lost with the
  // process.
  EXPECT_EQ(*Stored().LuckyBoxData->SavedList, std::vector<int>{4});
}
