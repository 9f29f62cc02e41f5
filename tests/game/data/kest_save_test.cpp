/*
 * Checks the start of the save data and what it does with stored text of every quality. A start
 * loads the root record and the mirror record, runs whichever of three one-time steps are not yet
 * flagged as done, and saves what changed. Most tests put text into an in-memory preference store,
 * run the start or the load alone, and compare the live records with the stored ones.
 * ForgetRecords drops the live records between starts, so what is seen afterwards must have come
 * from the store.
 */
#include "game/data/kest_save.hpp"

#include "engine/prefs_store.hpp"
#include "game/data/car_models.hpp"
#include "game/data/player_models.hpp"
#include "game/data/save_test_fixture.hpp"
#include "game/data/setting_pref.hpp"
#include "game/vehicle/car_spec.hpp"
#include "support/shipped_content.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

using engine::PlayerPrefs;

namespace {
// What a first start stores, byte for byte; see golden/README.md before changing these files.
std::string Golden(const std::string& name) {
  // Looks beside this source file and reads in binary mode, so line ends are not translated. A
  // file that cannot be opened gives an empty string and no error, which is why the first test
  // checks kFirstRunText for emptiness before comparing with it.
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "golden" / name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string s = text.str();
  if (!s.empty() && s.back() == '\n') s.pop_back();  // the file's last line break is not stored
  return s;
}
const std::string kFirstRunText = Golden("first_run_kest_config.json");
}  // namespace

TEST_F(SaveTest, AnEmptyStoreStartsWithTheFirstRunValues) {
  FirstRun();
  // The stored text is the whole record in member order, absent values as null.
  ASSERT_FALSE(kFirstRunText.empty());
  // The store and the live record must give the same text, so a first start may leave no unsaved
  // change behind.
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), kFirstRunText);
  EXPECT_EQ(JsonUtils::ExportDataString(KestSave::KestConfig), kFirstRunText);
  EXPECT_EQ(PlayerPrefs::GetString("mirrorConfig"), Golden("first_run_mirror_config.json"));
  // Every other key the first start writes, and nothing more.
  const auto others = nlohmann::json::parse(Golden("first_run_other_keys.json"));
  std::vector<std::string> keys{"kestConfig", "mirrorConfig"};
  for (const auto& [key, value] : others.items()) {
    keys.push_back(key);
    EXPECT_EQ(PlayerPrefs::GetValue(key), engine::PrefValue(value.get<int>())) << key;
  }
  // Keys() is expected in sorted order, while this list starts with the two record names, so it
  // has to be sorted before the comparison.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(PlayerPrefs::Keys(), keys);

  // One default mirror record per catalogue car, with the catalogue's pitch.
  const auto& mirrors = *KestSave::MirrorConfig.MirrorDataList;
  const auto& cars = CarModels::CarConfigs();
  ASSERT_EQ(mirrors.size(), cars.size());
  for (std::size_t i = 0; i < cars.size(); ++i) {
    const MirrorData& m = mirrors[i];
    EXPECT_EQ(m.CarId, cars[i].Id);
    EXPECT_TRUE(m.IsDefault);
    // The custom coordinates start out equal to the default ones: the catalogue pitch on X, 180 on
    // Y and 0 on Z, for both sides.
    for (const auto* c : {&*m.DefaultCoord, &*m.CustomCoord}) {
      EXPECT_EQ(c->XL, cars[i].MirrorPitch);
      EXPECT_EQ(c->XR, cars[i].MirrorPitch);
      EXPECT_EQ(c->YL, 180);
      EXPECT_EQ(c->YR, 180);
      EXPECT_EQ(c->ZL, 0);
      EXPECT_EQ(c->ZR, 0);
    }
  }
  // Floats are stored in their shortest form and read back to the same values.
  const std::string mirrorText = PlayerPrefs::GetString("mirrorConfig");
  // As a float, 19.43 is really about 19.4300003; the shortest form that reads back to the same
  // float is wanted, not those extra digits. Whole values keep their ".0".
  EXPECT_NE(mirrorText.find(R"({"CarId":10,"DefaultCoord":{"XL":19.43,"YL":180.0,"ZL":0.0,"XR":19.43,)"),
            std::string::npos)
      << mirrorText;
  MirrorConfig back;
  std::string error;
  ASSERT_TRUE(JsonUtils::TryParserDataFromJsonString(mirrorText, back, error));
  EXPECT_EQ(JsonUtils::ExportDataString(back), mirrorText);

  EXPECT_TRUE(SettingPref::IsSensorOn());
  EXPECT_EQ(SettingPref::MaxSteerAngleIndex(), 3);
  EXPECT_EQ(SettingPref::SteerReleaseSpeedIndex(), 1);
  EXPECT_FALSE(SettingPref::IsSwReleaseOn());
  EXPECT_TRUE(SettingPref::IsArrowSuggestionOn());
  EXPECT_TRUE(engine::Log::Errors().empty());
}

// The one-time steps change the live records; the start then saves each changed record once.
TEST_F(SaveTest, AStartSavesEachRecordItChangedOnce) {
  struct Case {
    const char* name;
    const char* stored;  // "kestConfig" before the start; "" for an empty store
    int kestWrites, mirrorWrites;
  };
  // A first start runs three steps yet writes each record once. The second step changes both
  // records, its flag in one and the list in the other, while the third touches only the root
  // record. With each flag set nothing is written.
  const std::vector<Case> cases{
      {"first start", "", 1, 1},
      {"only the second step missing", R"({"IsFirst":true,"IsThird":true})", 1, 1},
      {"only the third step missing", R"({"IsFirst":true,"IsSecond":true})", 1, 0},
      {"every step done", R"({"IsFirst":true,"IsSecond":true,"IsThird":true})", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::OpenInMemory();
    ForgetRecords();
    if (*c.stored) PlayerPrefs::SetString("kestConfig", c.stored);
    // Taken after the text above was put in, so that write is not counted. The mirror count needs
    // no such baseline, because OpenInMemory starts the counts afresh and nothing here writes that
    // key beforehand.
    const int kestBefore = PlayerPrefs::WriteCount("kestConfig");
    KestSave::StartSequence();
    EXPECT_EQ(PlayerPrefs::WriteCount("kestConfig") - kestBefore, c.kestWrites);
    EXPECT_EQ(PlayerPrefs::WriteCount("mirrorConfig"), c.mirrorWrites);
    const KestConfig stored = Stored();
    EXPECT_TRUE(stored.IsFirst && stored.IsSecond && stored.IsThird);
  }
}

TEST_F(SaveTest, ASecondStartRunsNoneOfTheOneTimeSteps) {
  // The values set below all differ from what the first start gives, for instance a steering index
  // of 0 in place of 3 and music 0 in place of 1, so any step that ran twice would show.
  FirstRun();
  PlayerModels::SetGold(500);
  CarModels::Buy(3);
  SettingPref::SetMaxSteerAngleIndex(0);
  SettingPref::SwReleaseOn();
  PlayerPrefs::SetInt("current_parking", 7);
  PlayerPrefs::SetInt("music", 0);
  // This edits the live mirror record in place, so it needs the explicit save further down. Gold
  // and cars do not: their own calls save them.
  MirrorData& m = (*KestSave::MirrorConfig.MirrorDataList)[4];
  m.CustomCoord->XL = 3.5f;
  m.IsDefault = false;
  KestSave::SaveMirrorConfig();
  const std::string before = PlayerPrefs::GetString("kestConfig");

  ForgetRecords();
  KestSave::StartSequence();
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), before);  // nothing was saved
  EXPECT_EQ(KestSave::KestConfig.PlayerData->Gold, 500);
  EXPECT_EQ(*KestSave::KestConfig.CarData->Cars, (std::vector<int>{0, 3}));
  EXPECT_EQ(KestSave::KestConfig.ItemData->ShieldAmount, 2);
  EXPECT_EQ(SettingPref::MaxSteerAngleIndex(), 0);
  EXPECT_TRUE(SettingPref::IsSwReleaseOn());
  EXPECT_EQ(PlayerPrefs::GetInt("current_parking"), 7);
  EXPECT_EQ(PlayerPrefs::GetInt("music"), 0);
  EXPECT_EQ((*KestSave::MirrorConfig.MirrorDataList)[4].CustomCoord->XL, 3.5f);
  EXPECT_FALSE((*KestSave::MirrorConfig.MirrorDataList)[4].IsDefault);
}

// The default mirror list comes from the car catalogue, so a start without one keeps the step.
TEST_F(SaveTest, AStartWithoutACatalogueLeavesTheMirrorStepForLater) {
  CarSpecs::Clear();
  FirstRun();
  // The flag stays false so that a later start tries the step again. The first and third steps do
  // not wait for it.
  EXPECT_FALSE(Stored().IsSecond);
  EXPECT_FALSE(PlayerPrefs::HasKey("mirrorConfig"));
  EXPECT_TRUE(Stored().IsFirst && Stored().IsThird);

  ASSERT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile()));
  ForgetRecords();
  KestSave::StartSequence();
  EXPECT_TRUE(Stored().IsSecond);
  // The late mirror step must end in exactly the texts an undisturbed first start stores, so the
  // order in which the steps were completed leaves no trace.
  EXPECT_EQ(PlayerPrefs::GetString("mirrorConfig"), Golden("first_run_mirror_config.json"));
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), kFirstRunText);
}

TEST_F(SaveTest, AStoreFromBeforeTheThirdStepGetsOnlyThatStep) {
  // Two flags are set and the third is absent. The gold, levels and cars differ from the first-run
  // values, so a repeated first step could not go unnoticed.
  PlayerPrefs::SetString("kestConfig",
                         R"({"IsFirst":true,"IsSecond":true,"PlayerData":{"Gold":4200,"ParkingMaxLevel":12,)"
                         R"("LicenseMaxLevel":3},"CarData":{"Cars":[0,5],"CarActive":5}})");
  PlayerPrefs::SetString("mirrorConfig", R"({"MirrorDataList":[{"CarId":0,"IsDefault":false}]})");
  KestSave::StartSequence();
  const KestConfig& c = KestSave::KestConfig;
  EXPECT_TRUE(c.IsThird);
  // These two values are the work of the third step, one in the record and one in its own
  // preference key.
  EXPECT_EQ(c.PlayerData->VodidMaxLevel, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("current_vodid"), 1);
  EXPECT_EQ(c.PlayerData->Gold, 4200);
  EXPECT_EQ(c.PlayerData->ParkingMaxLevel, 12);
  EXPECT_EQ(*c.CarData->Cars, (std::vector<int>{0, 5}));
  EXPECT_EQ(c.CarData->CarActive, 5);
  // The stored list has a single entry where the second step would have written one for each
  // catalogue car.
  EXPECT_EQ(KestSave::MirrorConfig.MirrorDataList->size(), 1u);
  EXPECT_FALSE(PlayerPrefs::HasKey("current_parking"));  // the first step did not run
  EXPECT_FALSE(PlayerPrefs::HasKey("st_sensor"));
  EXPECT_TRUE(Stored().IsThird);
}

// Stored records written by hand in the documented JSON form; loading alone, no start steps.
TEST_F(SaveTest, StoredRecordsLoadTolerantly) {
  struct Case {
    const char* name;
    const char* kest;
    const char* mirror;
    // Runs on the live records after loading. An ASSERT inside such a function leaves only that
    // function, and the loop goes on with the next case.
    std::function<void(const KestConfig&, const MirrorConfig&)> check;
  };
  const std::vector<Case> cases{
      {"partial record", R"({"IsFirst":true,"PlayerData":{"Gold":700}})", "",
       [](const KestConfig& c, const MirrorConfig& m) {
         // Absent members take their defaults: false, zero and empty lists, but text that may be
         // missing stays without a value and does not become an empty string.
         EXPECT_TRUE(c.IsFirst);
         EXPECT_FALSE(c.IsSecond);
         EXPECT_EQ(c.PlayerData->Gold, 700);
         EXPECT_FALSE(c.PlayerData->FbId.has_value());
         EXPECT_TRUE(c.CarData->Cars->empty());
         EXPECT_TRUE(c.DailyGiftData->SavedList->empty());
         EXPECT_TRUE(c.FavoriteData->Owners->empty());
         EXPECT_TRUE(m.MirrorDataList->empty());
       }},
      {"other member order and unknown members",
       R"({"Future":{"x":[1,2]},"PlayerData":{"Extra":"?","Key":3,"UserName":"Ann","Gold":5},"IsSecond":true,)"
       R"("CarData":{"SensorActive":true,"Cars":[2,0],"CarActive":2,"Paint":"red"}})",
       R"({"Version":2,"MirrorDataList":[{"IsDefault":true,"CustomCoord":{"ZR":1,"XL":2.5},"CarId":7}]})",
       [](const KestConfig& c, const MirrorConfig& m) {
         // Members are found by name, so their order does not matter, and unknown ones are skipped
         // at the top level as well as inside nested objects.
         EXPECT_TRUE(c.IsSecond);
         EXPECT_EQ(c.PlayerData->Key, 3);
         EXPECT_EQ(c.PlayerData->Gold, 5);
         EXPECT_EQ(c.PlayerData->UserName, "Ann");
         EXPECT_EQ(*c.CarData->Cars, (std::vector<int>{2, 0}));
         EXPECT_EQ(c.CarData->CarActive, 2);
         EXPECT_TRUE(c.CarData->SensorActive);
         ASSERT_EQ(m.MirrorDataList->size(), 1u);
         const MirrorData& d = m.MirrorDataList->front();
         EXPECT_EQ(d.CarId, 7);
         EXPECT_FALSE(d.DefaultCoord.has_value());
         EXPECT_EQ(d.CustomCoord->XL, 2.5f);
         EXPECT_EQ(d.CustomCoord->ZR, 1.0f);
       }},
      {"null members",
       R"({"IsFirst":null,"PlayerData":null,"CarData":{"Cars":null,"CarActive":4},"FavoriteData":null,)"
       R"("DailyGiftData":{"Index":3,"SavedList":null}})",
       R"({"MirrorDataList":null})",
       [](const KestConfig& c, const MirrorConfig& m) {
         // A null counts as absent and is no error. A null list loads as an empty one, so code may
         // go through it without a check, and a readable neighbour such as CarActive keeps its
         // value.
         EXPECT_FALSE(c.IsFirst);
         EXPECT_EQ(c.PlayerData->Gold, 0);
         EXPECT_TRUE(c.CarData->Cars->empty());
         EXPECT_EQ(c.CarData->CarActive, 4);
         EXPECT_EQ(c.DailyGiftData->Index, 3);
         EXPECT_TRUE(c.DailyGiftData->SavedList->empty());
         EXPECT_TRUE(c.FavoriteData->Owners->empty());
         EXPECT_TRUE(m.MirrorDataList->empty());
       }},
      {"old video-reward form", R"({"VideoRewardData":{"SurpriseSavedList":[10,20]}})", "",
       [](const KestConfig& c, const MirrorConfig&) {
         // The older form has only one of the three lists; the other two must load as empty lists.
         EXPECT_EQ(*c.VideoRewardData->SurpriseSavedList, (std::vector<int>{10, 20}));
         EXPECT_TRUE(c.VideoRewardData->Free2KeySavedList->empty());
         EXPECT_TRUE(c.VideoRewardData->SurpriseLicenseSavedList->empty());
       }},
      {"whole numbers written with a fraction", R"({"PlayerData":{"Gold":3.0,"ParkingMaxLevel":2e1}})", "",
       [](const KestConfig& c, const MirrorConfig&) {
         // JSON reads 3.0 and 2e1 as floating-point numbers, but as their values are whole, 3 and
         // 20, they are accepted for integer members.
         EXPECT_EQ(c.PlayerData->Gold, 3);
         EXPECT_EQ(c.PlayerData->ParkingMaxLevel, 20);
       }},
      {"licence card and favourites",
       R"({"PlayerData":{"DriverLicenseInfo":{"Gender":1,"Id":"X-1","ExpireDate":"01/02/2036"}},)"
       R"("FavoriteData":{"Owners":[{"Name":"PARKING","Level":12},{"Level":30}]}})",
       "",
       [](const KestConfig& c, const MirrorConfig&) {
         const auto& lic = *c.PlayerData->DriverLicenseInfo;
         EXPECT_EQ(lic.Gender, 1);
         EXPECT_EQ(lic.Id, "X-1");
         EXPECT_FALSE(lic.Username.has_value());
         EXPECT_EQ(lic.ExpireDate, "01/02/2036");
         ASSERT_EQ(c.FavoriteData->Owners->size(), 2u);
         EXPECT_EQ((*c.FavoriteData->Owners)[0].Level, 12);
         EXPECT_EQ((*c.FavoriteData->Owners)[0].Name, "PARKING");
         EXPECT_FALSE((*c.FavoriteData->Owners)[1].Name.has_value());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ForgetRecords is not called here, so the load itself must replace what the case before left
    // in the live records.
    PlayerPrefs::DeleteAll();
    engine::Log::ClearErrors();
    PlayerPrefs::SetString("kestConfig", c.kest);
    if (*c.mirror) PlayerPrefs::SetString("mirrorConfig", c.mirror);
    KestSave::LoadKestConfig();
    c.check(KestSave::KestConfig, KestSave::MirrorConfig);
    EXPECT_TRUE(engine::Log::Errors().empty());
    EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), c.kest);  // loading does not save
  }
}

TEST_F(SaveTest, ARecordWithoutFavouritesGetsTheMemberOnTheNextSave) {
  PlayerPrefs::SetString("kestConfig", R"({"IsFirst":true,"IsSecond":true,"IsThird":true})");
  KestSave::StartSequence();
  // With all three flags set the start saves nothing, so it takes a change like this one to write
  // the completed record.
  PlayerModels::SetGold(10);
  EXPECT_NE(PlayerPrefs::GetString("kestConfig").find(R"("FavoriteData":{"Owners":[]})"), std::string::npos);
}

// An unreadable stored text is kept under a dated backup key before the record starts empty (or,
// holding no progress, starts over).
TEST_F(SaveTest, UnreadableStoredTextIsKeptBeforeAFreshStart) {
  // The last three texts are valid JSON with one bad member each: a word for a number, a number
  // too large for an int, and 1 where a boolean belongs. None of them holds any other progress, so
  // starting over loses nothing.
  const std::vector<const char*> texts{
      "{\"IsFirst\":true,\"PlayerData\":{\"Gold\":9000",  // cut off
      "not json at all",
      R"([1,2,3])",
      R"({"PlayerData":{"Gold":"lots"}})",
      R"({"PlayerData":{"Gold":1e12}})",
      R"({"IsFirst":1})",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    PlayerPrefs::DeleteAll();
    ForgetRecords();
    engine::Log::ClearErrors();
    PlayerPrefs::SetString("kestConfig", text);
    KestSave::StartSequence();
    // The key ends in the date and time of the start, 2026-12-22 20:30:00. The text must be kept
    // exactly as it was, cut-off end included.
    EXPECT_EQ(PlayerPrefs::GetString("kestConfig_unreadable_20261222T203000"), text);
    ASSERT_EQ(engine::Log::Errors().size(), 1u);
    // There is one log line for each text, and it names both the damaged key and the backup, so
    // the data can be found again.
    EXPECT_NE(engine::Log::Errors()[0].find("\"kestConfig\""), std::string::npos);
    EXPECT_NE(engine::Log::Errors()[0].find("kestConfig_unreadable_20261222T203000"), std::string::npos);
    EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), kFirstRunText);  // a fresh first run
  }
}

TEST_F(SaveTest, UnreadableMirrorTextIsKeptAndASecondBackupGetsItsOwnKey) {
  FirstRun();
  PlayerPrefs::SetString("mirrorConfig", "{\"MirrorDataList\":[{\"CarId\":\"zero\"}]}");
  // LoadKestConfig reads both records, and each is judged on its own: the mirror list ends up
  // empty while the root record keeps its first-run values.
  KestSave::LoadKestConfig();
  EXPECT_TRUE(KestSave::MirrorConfig.MirrorDataList->empty());
  EXPECT_EQ(PlayerPrefs::GetString("mirrorConfig_unreadable_20261222T203000"), "{\"MirrorDataList\":[{\"CarId\":\"zero\"}]}");
  EXPECT_EQ(KestSave::KestConfig.PlayerData->ParkingMaxLevel, 1);  // the root record is unaffected

  PlayerPrefs::SetString("mirrorConfig", "{broken");
  // The clock has not moved, so the second backup would get the same key. It takes the suffix "_2"
  // and leaves the first one as it was.
  KestSave::LoadKestConfig();
  EXPECT_EQ(PlayerPrefs::GetString("mirrorConfig_unreadable_20261222T203000"), "{\"MirrorDataList\":[{\"CarId\":\"zero\"}]}");
  EXPECT_EQ(PlayerPrefs::GetString("mirrorConfig_unreadable_20261222T203000_2"), "{broken");
}

TEST_F(SaveTest, TestStartRunsOnlyTheFirstStepAndLeavesTheFlags) {
  FirstRun();
  PlayerModels::SetGold(999);
  int music = 0;
  // Counts how often the start asks for the menu music; once is expected.
  SaveHooks::Get().MenuMusic = [&] { ++music; };
  PlayerPrefs::DeleteAll();  // what the game scene does first
  // Read after DeleteAll, so that only writes made by Test are counted.
  const int writes = PlayerPrefs::WriteCount("kestConfig");
  KestSave::Test();
  EXPECT_EQ(PlayerPrefs::WriteCount("kestConfig") - writes, 1);
  const KestConfig& c = KestSave::KestConfig;
  // Test applies the values of the first step, such as level 1, two shields and car 0, without
  // marking any step as done. VodidMaxLevel stays 0 and there is no mirror list, since those
  // belong to the other two steps. The 999 gold from before is gone.
  EXPECT_FALSE(c.IsFirst);
  EXPECT_FALSE(c.IsSecond);
  EXPECT_FALSE(c.IsThird);
  EXPECT_EQ(c.PlayerData->Gold, 0);
  EXPECT_EQ(c.PlayerData->ParkingMaxLevel, 1);
  EXPECT_EQ(c.PlayerData->VodidMaxLevel, 0);
  EXPECT_EQ(c.ItemData->ShieldAmount, 2);
  EXPECT_EQ(*c.CarData->Cars, std::vector<int>{0});
  EXPECT_EQ(music, 1);
  EXPECT_TRUE(KestSave::MirrorConfig.MirrorDataList->empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("current_vodid"));
  EXPECT_FALSE(PlayerPrefs::HasKey("mirrorConfig"));
  EXPECT_FALSE(Stored().IsFirst);
}

TEST_F(SaveTest, EveryFieldRoundTripsAndBadTextInAStringStillSaves) {
  FirstRun();
  PlayerData& p = *KestSave::KestConfig.PlayerData;
  p.FbId = "fb-1";
  // The bytes FF and FE never occur in UTF-8, and nlohmann's default export throws on them. One
  // bad name must not stop the whole record from being saved.
  p.UserName = std::string("bad \xff\xfe bytes");
  p.CountryCode = "VN";
  DriverLicenseInformation lic;
  lic.Id = "ID\"quoted\"";
  lic.DateCreated = "12/22/2026";
  lic.Username = "Ann";
  lic.Signature = "A.";
  lic.Gender = 2;
  lic.ExpireDate = "12/22/2036";
  // Besides storing the card, this call saves the record, and with it the fields that were changed
  // in place above.
  PlayerModels::SetDriverLicense(lic);
  const KestConfig back = Stored();
  EXPECT_EQ(back.PlayerData->FbId, "fb-1");
  EXPECT_EQ(back.PlayerData->CountryCode, "VN");
  EXPECT_EQ(back.PlayerData->DriverLicenseInfo->Id, "ID\"quoted\"");
  EXPECT_EQ(back.PlayerData->DriverLicenseInfo->Gender, 2);
  ASSERT_TRUE(back.PlayerData->UserName.has_value());  // replaced characters, not a lost save
  // Loading and exporting again must give the same text, which shows that the replaced characters
  // are stable and no field is lost or reordered.
  EXPECT_EQ(JsonUtils::ExportDataString(Stored()), PlayerPrefs::GetString("kestConfig"));
}

// A stored record never loses what reads correctly: bad members take their defaults (the text is
// kept under a backup key first), missing one-time flags are completed from the progress it
// holds, and negative balances are clamped.
TEST_F(SaveTest, ARecordWithProgressIsNeverReset) {
  struct Case {
    const char* name;
    const char* text;
    // Expected after the start. The shields tell whether the first-launch step ran: it gives 2, so
    // a 0 in a record without flags means the flag was completed without handing out the starting
    // values.
    int gold, key, parking, shields;
    bool backup;
    std::vector<const char*> logged;  // what the one log line names
  };
  // What sets these texts apart from those that start over is a good value worth keeping, such as
  // a level or a balance. In "bad members" the gold and the key fall back to 0 while level 30 and
  // the four shields stay. Clamping a negative balance is not treated as damage, so that case has
  // neither a backup nor a log line.
  const std::vector<Case> cases{
      {"flags missing", R"({"PlayerData":{"Gold":5000,"ParkingMaxLevel":50,"LicenseMaxLevel":1}})", 5000, 0, 50, 0,
       false, {}},
      {"flags null", R"({"IsFirst":null,"PlayerData":{"Gold":777,"ParkingMaxLevel":3},"CarData":{"Cars":[0,4]}})",
       777, 0, 3, 0, false, {}},
      {"bad members", R"({"IsFirst":true,"PlayerData":{"Gold":"lots","Key":1e12,"ParkingMaxLevel":30},)"
                      R"("ItemData":{"ShieldAmount":4}})",
       0, 0, 30, 4, true, {"PlayerData.Gold", "PlayerData.Key"}},
      {"a bad member and no flags", R"({"PlayerData":{"Gold":900,"UserName":7}})", 900, 0, 0, 0, true,
       {"PlayerData.UserName"}},
      {"negative balances", R"({"IsFirst":true,"PlayerData":{"Gold":-50,"Key":-2,"ParkingMaxLevel":4},)"
                            R"("ItemData":{"ShieldAmount":-1}})",
       0, 0, 4, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerPrefs::DeleteAll();
    ForgetRecords();
    engine::Log::ClearErrors();
    PlayerPrefs::SetString("kestConfig", c.text);
    KestSave::StartSequence();
    const KestConfig stored = Stored();
    EXPECT_TRUE(stored.IsFirst);
    EXPECT_EQ(stored.PlayerData->Gold, c.gold);
    EXPECT_EQ(stored.PlayerData->Key, c.key);
    EXPECT_EQ(stored.PlayerData->ParkingMaxLevel, c.parking);
    EXPECT_EQ(stored.ItemData->ShieldAmount, c.shields);
    EXPECT_EQ(PlayerPrefs::HasKey("kestConfig_unreadable_20261222T203000"), c.backup);
    if (c.backup) {
      EXPECT_EQ(PlayerPrefs::GetString("kestConfig_unreadable_20261222T203000"), c.text);
    }
    // However many members are bad, there is one log line, and it names each of them by its path.
    ASSERT_EQ(engine::Log::Errors().size(), c.logged.empty() ? 0u : 1u);
    for (const char* member : c.logged) EXPECT_NE(engine::Log::Errors()[0].find(member), std::string::npos) << member;
  }
}

// Text nested far deeper than any record is refused before parsing (it used to exhaust the stack).
TEST_F(SaveTest, DeeplyNestedStoredTextIsKeptAndRefused) {
  // The brackets balance and the members around them are fine, so depth alone is the reason for
  // refusal. As the text is never parsed, the gold of 5 cannot be rescued the way a good member
  // beside a bad one is, and the record starts over.
  const std::string text = R"({"IsFirst":true,"X":)" + std::string(100000, '[') + std::string(100000, ']') +
                           R"(,"PlayerData":{"Gold":5}})";
  PlayerPrefs::SetString("kestConfig", text);
  KestSave::StartSequence();
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig_unreadable_20261222T203000"), text);
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("nested deeper than"), std::string::npos) << engine::Log::Errors()[0];
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig"), kFirstRunText);
}

// A list keeps its readable entries; an entry that does not read whole is left out.
TEST_F(SaveTest, AListKeepsItsReadableEntries) {
  const std::string text = R"({"IsFirst":true,"CarData":{"Cars":[1,"two",3],"CarActive":3}})";
  PlayerPrefs::SetString("kestConfig", text);
  KestSave::StartSequence();
  // The entries that remain close up and keep their order, so 3 moves from place 1 + 1 to place 1.
  EXPECT_EQ(*Stored().CarData->Cars, (std::vector<int>{1, 3}));
  EXPECT_EQ(Stored().CarData->CarActive, 3);
  EXPECT_EQ(PlayerPrefs::GetString("kestConfig_unreadable_20261222T203000"), text);
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  // The path gives the position in the stored text, counted from zero, not the position in the
  // shortened list.
  EXPECT_NE(engine::Log::Errors()[0].find("CarData.Cars[1]"), std::string::npos) << engine::Log::Errors()[0];
}
