/*
 * Works on the save data by name, the way a scenario does: steps are validated and then run,
 * functions are invoked with JSON arguments, and results are read back through dotted paths. Paths
 * under "prefs" show the stored preferences, while those under KestConfig and MirrorConfig show
 * the live records, so one call can be checked on both sides.
 */
#include "game/data/data_automation.hpp"

#include "engine/automation.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/save_test_fixture.hpp"

#include <gtest/gtest.h>

using engine::Automation;
using engine::Json;
using engine::PlayerPrefs;

namespace {
// A scenario context in which no time passes. RunUntil tests its condition once and ignores the
// timeout, which is enough for steps that finish at once; a step that needs frames would fail
// here.
struct NoFrames : engine::ScenarioContext {
  void Frame() override {}
  bool RunUntil(const std::function<bool()>& p, double) override { return p(); }
  const Json& CurrentStep() const override { return step; }
  Json step = Json::object();
};

struct DataAutomationTest : SaveTest {
  NoFrames ctx;
  void SetUp() override {
    SaveTest::SetUp();
    RegisterDataAutomation();
  }
  // For calls that should succeed: an error fails the test but returns a null value, so the test
  // goes on. Calls expected to fail use Automation::Invoke directly.
  static Json Call(const std::string& name, const Json& args = Json::array()) {
    std::string error;
    auto out = Automation::Invoke(name, args, error);
    EXPECT_TRUE(out.has_value()) << error;
    return out.value_or(Json());
  }
};
}  // namespace

TEST_F(DataAutomationTest, SetPrefStepsWriteTypedValuesThatPathsReadBack) {
  struct Case {
    Json arg;
    Json read;
  };
  const std::vector<Case> cases{{{{"key", "current_parking"}, {"int", 12}}, 12},
                                {{{"key", "volume"}, {"float", 0.5}}, 0.5},
                                {{{"key", "daily_gift"}, {"string", "Tuesday, 22 December 2026"}},
                                 "Tuesday, 22 December 2026"}};
  for (const Case& c : cases) {
    // An empty text means the argument is acceptable.
    ASSERT_EQ(Automation::ValidateStep("set_pref", c.arg), "");
    ASSERT_TRUE(Automation::RunStep("set_pref", c.arg, ctx).Ok);
    EXPECT_EQ(Automation::Read("prefs." + c.arg["key"].get<std::string>()), c.read);
  }
  EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
  // A missing preference reads as JSON null, whereas an unknown record member, checked in the next
  // test, gives no value at all.
  EXPECT_EQ(Automation::Read("prefs.absent"), Json(nullptr));
  EXPECT_EQ(Automation::Read("prefs")->size(), 3u);

  // Refused are, among others, two values at once, an empty key, a fraction given as an int, and 2
  // to the power of 40, which does not fit a 32-bit int.
  for (const Json& bad : {Json{{"key", "k"}}, Json{{"key", "k"}, {"int", 1}, {"string", "x"}},
                          Json{{"key", ""}, {"int", 1}}, Json{{"key", "k"}, {"int", 1.5}},
                          Json{{"key", "k"}, {"int", 1LL << 40}}, Json::array()})
    EXPECT_NE(Automation::ValidateStep("set_pref", bad), "") << bad.dump();

  ASSERT_EQ(Automation::ValidateStep("delete_prefs", Json::object()), "");
  ASSERT_TRUE(Automation::RunStep("delete_prefs", Json::object(), ctx).Ok);
  EXPECT_TRUE(Automation::Read("prefs")->empty());
}

TEST_F(DataAutomationTest, CallsChangeTheLiveRecordThatPathsRead) {
  Call("KestSave.StartSequence");
  EXPECT_EQ(Automation::Read("KestConfig.PlayerData.ParkingMaxLevel"), Json(1));
  Call("PlayerModels.SetGold", {500});
  // SetGold adds to the balance despite its name: 500 and then -200 leave 300. The stored text
  // shows the same sum, so each change is saved too.
  Call("PlayerModels.SetGold", {-200});
  EXPECT_EQ(Automation::Read("KestConfig.PlayerData.Gold"), Json(300));
  EXPECT_NE(Automation::Read("prefs.kestConfig")->get<std::string>().find("\"Gold\":300"), std::string::npos);
  Call("CarModels.Buy", {4});
  // Index 0 holds car 0, which the first start gives, so the bought car comes second.
  EXPECT_EQ(Automation::Read("KestConfig.CarData.Cars.1"), Json(4));
  EXPECT_EQ(Call("CarModels.IsBuy", {4}), Json(true));
  EXPECT_EQ(Call("FreeCarModels.GetCar", {3}), (Json{{"CarId", 19}, {"LevelShow", 3}}));
  Call("FavoriteModels.Add", {12, "PARKING"});
  EXPECT_EQ(Automation::Read("KestConfig.FavoriteData.Owners.0.Name"), Json("PARKING"));
  EXPECT_EQ(Call("LicenseClassModels.GetLicenseRankByLevel")["LicenseName"], "_");
  EXPECT_EQ(Automation::Read("MirrorConfig.MirrorDataList.4.DefaultCoord.XL"), Json(25.0));
  EXPECT_EQ(Automation::Read("KestConfig.NoSuchMember"), std::nullopt);

  std::string error;
  // A wrong type and a missing argument must both be refused before the balance is touched; the
  // last line still finds 300.
  EXPECT_FALSE(Automation::Invoke("PlayerModels.SetGold", Json::array({"five"}), error).has_value());
  EXPECT_NE(error.find("integer"), std::string::npos);
  EXPECT_FALSE(Automation::Invoke("PlayerModels.SetGold", Json::array(), error).has_value());
  EXPECT_EQ(Automation::Read("KestConfig.PlayerData.Gold"), Json(300));
}
