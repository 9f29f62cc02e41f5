/*
 * Runs the login flow and the country lookup against the save that the base fixture sets up. A
 * scripted service is handed to the manager and answers inside the very call that asks, so a test
 * fills in Login and Profile first, calls LoginFacebook, and can check the stored player data and
 * credential on the next line.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../data/save_test_fixture.hpp"
#include "engine/settings_file.hpp"
#include "game/data/player_models.hpp"
#include "game/online/http_execute.hpp"
#include "game/online/player_country.hpp"
#include "game/online/toval_facebook_manager.hpp"

namespace {

// A social-login service that answers at once with what the test sets.
struct ScriptedLogin : sdk::SocialLogin {
  sdk::LoginResult Login;
  sdk::GraphResult Profile;
  void LogIn(const std::string&, std::function<void(const sdk::LoginResult&)> done) override { done(Login); }
  void GraphRequest(const std::string&, const std::string&, std::function<void(const sdk::GraphResult&)> done) override {
    done(Profile);
  }
  void Poll() override {}
};

struct SignInTest : SaveTest {
  ScriptedLogin* service = nullptr;
  TovalFacebookManager* manager = nullptr;
  void SetUp() override {
    SaveTest::SetUp();
    FirstRun();
    manager = TovalFacebookManager::Instance();
    // The raw pointer must be taken before the move, which leaves owned empty. The manager then
    // owns the service, and the pointer is good only while it keeps that service.
    auto owned = std::make_unique<ScriptedLogin>();
    service = owned.get();
    manager->Service = std::move(owned);
  }
  const PlayerData& Player() { return PlayerModels::GetPlayerData(); }
};

TEST_F(SignInTest, ALoginStoresIdCredentialAndNameAndRunsTheNewestCallback) {
  service->Login = {true, "id-1", "token-1", ""};
  service->Profile = {R"({"id":"id-1","name":"Ann"})", ""};
  int first = 0, second = 0;
  manager->LoginFacebook("Ann", [&] { ++first; });
  manager->LoginFacebook("Ann", [&] { ++second; });
  // Both logins succeed with the same answers. A count of 2 for first would mean that the second
  // login had also run the older callback.
  EXPECT_EQ((std::pair{first, second}), (std::pair{1, 1}));
  EXPECT_EQ(Player().FbId, "id-1");
  EXPECT_EQ(Player().UserName, "Ann");
  EXPECT_EQ(engine::PlayerPrefs::GetString(HttpExecute::CredentialKey), "token-1");
}

TEST_F(SignInTest, AFailedLoginChangesNothingAndTellsWhy) {
  service->Login = {false, "", "", "Couldn't connect to server"};
  bool called = false;
  std::string why;
  manager->LoginFacebook("Ann", [&] { called = true; }, [&](const std::string& w) { why = w; });
  EXPECT_FALSE(called);
  EXPECT_EQ(why, "Couldn't connect to server");
  // FbId is optional: a failed login has to leave it unset, not store the empty id that came with
  // the answer.
  EXPECT_FALSE(Player().FbId.has_value());
  EXPECT_EQ(engine::PlayerPrefs::GetString(HttpExecute::CredentialKey), "");
}

TEST_F(SignInTest, AnUnreadableProfileKeepsTheIdLogsAndRunsNoCallback) {
  service->Login = {true, "id-2", "token-2", ""};
  service->Profile = {"<html>", ""};
  bool called = false;
  manager->LoginFacebook("Bo", [&] { called = true; });
  EXPECT_FALSE(called);
  // The id comes with the login answer and the name with the profile, so a profile that is no JSON
  // costs only the name.
  EXPECT_EQ(Player().FbId, "id-2");
  EXPECT_FALSE(Player().UserName.has_value());
  ASSERT_FALSE(engine::Log::Errors().empty());
  // rfind from position 0 can match only at the start, so this checks the prefix and leaves the
  // rest of the message free.
  EXPECT_EQ(engine::Log::Errors().back().rfind("ERROR : - LeaderSceneManager : ", 0), 0u);
}

TEST_F(SignInTest, TheCountryComesFromTheLocaleUntilThePlayerPicksOne) {
  const std::string previous = engine::Paths::ContentDir();
  // Three steps up from tests/game/online lead to the content folder. The setting is static, so
  // the previous folder is put back at the end.
  engine::Paths::SetContentDir(
      (std::filesystem::path(__FILE__).parent_path() / "../../../content").lexically_normal().string());
  const struct {
    const char* Locale;
    const char* Code;
  } cases[] = {{"de_DE.UTF-8", "DE"}, {"pt_br", "BR"}, {"en_US@euro", "US"}, {"C", ""}, {"POSIX", ""}, {"en", ""},
               {"xx_QQ.UTF-8", ""}, {"", ""}};
  // The region after the underscore counts, in either case and without its suffix: pt_br gives BR
  // and en_US@euro gives US. A name with no region, or with an unaccepted one such as QQ, gives an
  // empty code.
  for (const auto& c : cases) EXPECT_EQ(PlayerCountry::FromLocaleName(c.Locale), c.Code) << c.Locale;
  EXPECT_TRUE(PlayerCountry::Set("vn"));
  EXPECT_EQ(Player().CountryCode, "VN");
  EXPECT_EQ(Player().CountryName, "Vietnam");
  EXPECT_FALSE(PlayerCountry::Set("QQ"));
  EXPECT_EQ(Player().CountryCode, "VN");
  engine::Paths::SetContentDir(previous);
}

}  // namespace
