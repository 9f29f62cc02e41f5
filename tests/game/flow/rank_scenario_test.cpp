/*
 * Drives the rank screen with JSON step scripts and checks what it shows and, where the server's
 * side matters, what the leaderboard store holds. A test starts its server or peer, writes that
 * server's address into the script through Settings ahead of the boot step, and hands the script
 * to Run. The steps press controls by path, poll for network answers with wait_until and compare
 * fields with expect. Rows are seeded through srv.Store() before a run or read back after it. The
 * fixture sets a German locale, on which the expected country texts depend.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "engine/automation.hpp"
#include "game/app/scenario_fixture.hpp"
#include "server/postgres_store.hpp"
#include "support/scratch_postgres.hpp"
#include "support/test_peer.hpp"
#include "support/test_server.hpp"

// The rank screen as a player meets it: from the menu by clicks and typing, against a real leaderboard
// server on the loopback address, and against servers that are down, slow or broken.
namespace {

// Kept without the "ui." prefix because click steps take the bare path, while expect, wait_until
// and Read need "ui." in front and a field such as ".text" or ".active" behind. kList and kStatus
// are built from this string at start-up, so they have to stay below it.
const std::string kRank = "Canvas/PopupRank/Panel/Body/";
const std::string kList = kRank + "Scroll/Viewport/Content/";
// Already has its prefix and field, so it can be read or waited for, but not clicked.
const std::string kStatus = "ui." + kRank + "LoadingRotate/TxtStatus.text";
// The slow and broken server test polls for this sentence. The no-server test spells it out again
// in its script, so a new wording has to go into both places.
const std::string kNoAnswer = "The leaderboard server does not answer. Try again later.";

// Waits for network answers have long timeouts: headless frames run much faster than real time, so
// a wait of 120 s of frames may be over in well under a real second.
// A press waits for the popup's opening animation (an answer may come before it has ended).

// Plays Parking level 1 from the menu with the autopilot and goes back to the menu.
const char* kWinFromTheMenu = R"(
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Area/ParkingPanel/Scroll/Viewport/Content/Group_1/Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"autopilot":{"until":"win","timeout":300}},
    {"wait_until":{"path":"ui.Canvas/PopupParkingWin/Panel/Buttons/ButtonPrev/ButtonMenu.active","equals":true},"timeout":10},
    {"click":"Canvas/PopupParkingWin/Panel/Buttons/ButtonPrev/ButtonMenu"},
    {"wait_until":{"path":"scene","equals":"MenuScene"},"timeout":10},{"frames":1})";

// Plays as someone with a German locale: before any country is picked, the scripts expect
// "Germany" on the country tab, and after sign-in the code DE and the de flag.
struct RankScenarioTest : ScenarioFixture {
  void SetUp() override {
    // Comes before the base SetUp so that whatever the base starts already sees it. The final 1
    // overwrites a value inherited from the shell, which could otherwise change the expected
    // country.
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    ScenarioFixture::SetUp();
  }
  void TearDown() override {
    ScenarioFixture::TearDown();
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // run after this one.
    unsetenv("LC_ALL");
  }
  // Gives false instead of failing the test when the text cannot be read, so a loop can call it
  // frame after frame until the status appears.
  bool StatusIs(const std::string& text) {
    const auto seen = engine::Automation::Read(kStatus);
    return seen && *seen == text;
  }
  // Builds the step that points all three online services at one server. The base must not end in
  // a slash, because each path brings its own, and the time-out goes in unquoted as a JSON number.
  static std::string Settings(const std::string& base, double timeout = 5) {
    return R"({"settings":{"ads.fill":0,"online.ServeUrl":")" + base + R"(/leaderboard","online.IdentityUrl":")" + base +
           R"(/identity","online.PictureUrl":")" + base + R"(/avatar/","online.TimeoutSeconds":)" + std::to_string(timeout) + "}}";
  }
  /// Signs in on the rank screen, wins level 1 in this run and the next, and finds the row on both lists.
  void SignInWinAndFindYourselfOnTheLists(TestServer& srv);
};

// Both store tests call this, so the two stores must give the same results on screen. A failed
// ASSERT leaves only this method, not the calling test; both callers have it as their last
// statement, so nothing runs on after a failure.
void RankScenarioTest::SignInWinAndFindYourselfOnTheLists(TestServer& srv) {
  // Submitting with the name still empty comes first, to see the popup ask for one and stay open
  // for the second try. The player's own row then takes the place of the sign-in button: one is
  // active exactly when the other is not, before and after. The win comes last, after the row has
  // been pushed.
  const std::string text = "[" + Settings(srv.Base()) + R"(,{"boot":{}},
    {"expect":{"ui.Canvas/MenuMain/BottomBar/ButtonRank.active":true}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonRank"},
    {"wait_until":{"path":")" + kStatus + R"(","equals":"No driver is on this list yet."},"timeout":600},
    {"expect":{"ui.)" + kRank + R"(ButtonFacebook.active":true,"ui.)" + kRank + R"(MyRankSlot.active":false,
               "ui.)" + kRank + R"(Tabs/TabCountry.text":"Germany"}},
    {"wait":0.5},{"click":")" + kRank + R"(ButtonFacebook"},{"wait":0.4},
    {"click":"Canvas/PopupSignIn/Panel/Buttons/ButtonSubmit"},
    {"expect":{"ui.Canvas/PopupSignIn/Panel/Body/TxtStatus.text":"Type the name other drivers will see."}},
    {"click":"Canvas/PopupSignIn/Panel/Body/InputUsername"},{"text":"Ann"},
    {"click":"Canvas/PopupSignIn/Panel/Buttons/ButtonSubmit"},
    {"wait_until":{"path":"ui.)" + kRank + R"(MyRankSlot.active","equals":true},"timeout":600},
    {"expect":{"ui.)" + kRank + R"(MyRankSlot/TxtUsername.text":"Ann","ui.)" + kRank + R"(MyRankSlot/TxtStt.text":"#",
               "ui.)" + kRank + R"(MyRankSlot/Flag.sprite":"img:Flags/de",
               "ui.)" + kRank + R"(MyRankSlot/Flag/TxtCountry.text":"","ui.)" + kRank + R"(ButtonFacebook.active":false,
               "KestConfig.PlayerData.UserName":"Ann","KestConfig.PlayerData.CountryCode":"DE"}},
    {"wait":0.5},{"click":"Canvas/PopupRank/Panel/ButtonClose"},{"wait":0.5},)" +
                           kWinFromTheMenu + "]";
  ASSERT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
  // The sign-in pushed this run's row, so the win after it pushed nothing; a new run's win does.
  ASSERT_EQ(srv.Store().Top("", 50).at(0).LevelParking, 1);
  // Has no settings step and no sign-in, so it relies on the addresses and the player left by the
  // first run. Slot 1 is played a second time: the row goes from 1 to 2 because the first win had
  // already opened level 2, and repeating that win does not make it 3.
  const std::string next = R"([{"boot":{}},)" + std::string(kWinFromTheMenu) + R"(,
    {"click":"Canvas/MenuMain/BottomBar/ButtonRank"},
    {"wait_until":{"path":"ui.)" + kList + R"(Row_1.active","equals":true},"timeout":600},
    {"expect":{"ui.)" + kList + R"(Row_1/TxtUsername.text":"Ann","ui.)" + kList + R"(Row_1/TxtParking.text":"2",
               "ui.)" + kList + R"(Row_1/TxtLicense.text":"1","ui.)" + kList + R"(Row_1/Flag.sprite":"img:Flags/de",
               "ui.)" + kList + R"(Row_1/MedalImage.active":true,"ui.)" + kList + R"(Row_1/Avatar.active":true}},
    {"wait":0.5},{"click":")" + kRank + R"(Tabs/TabCountry"},
    {"wait_until":{"path":"ui.)" + kList + R"(Row_1/TxtUsername.text","equals":"Ann"},"timeout":600}])";
  EXPECT_EQ(Run(next.c_str()), app::ScenarioRunner::Passed) << out.str();
  // The same player was pushed in both runs, so a single row shows that the later push replaced
  // the earlier one. The size is asserted before rows[0] is read, since indexing an empty vector
  // is undefined.
  const std::vector<server::RankRow> rows = srv.Store().Top("DE", 50);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].UserName, "Ann");
  EXPECT_EQ(rows[0].LevelParking, 2);
}

TEST_F(RankScenarioTest, SignInWinAndFindYourselfOnTheListsOfTheEmbeddedStore) {
  TestServer srv;
  SignInWinAndFindYourselfOnTheLists(srv);
}

TEST_F(RankScenarioTest, SignInWinAndFindYourselfOnTheListsOfPostgres) {
  ScratchPostgres cluster;
  // A missing Postgres skips the test, so machines without it still pass, while one that is
  // present but could not be made available fails on the next line.
  if (cluster.Missing()) GTEST_SKIP() << cluster.Why();
  ASSERT_TRUE(cluster.Available()) << cluster.Why();
  server::PostgresStore store(cluster.Uri());
  // The server gets only a pointer to the store. Locals are destroyed in reverse order, so the
  // server goes first, then the store, then the cluster; keep the declarations in this order.
  TestServer srv(TestServer::NoLimits(), &store);
  SignInWinAndFindYourselfOnTheLists(srv);
}

TEST_F(RankScenarioTest, WithNoServerTheScreenSaysSoAndSignInChangesNothing) {
  std::string base;
  {
    // The inner block ends this server's life before the script runs, which leaves an address that
    // was real a moment ago but has nobody listening.
    TestServer gone;
    base = gone.Base();
  }
  // Return in the name field submits here, where the shared sign-in script clicks the button. The
  // three nulls at the end show that a failed sign-in leaves neither a half-made player nor a
  // stored credential.
  const std::string text = "[" + Settings(base) + R"(,{"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonRank"},
    {"wait_until":{"path":")" + kStatus + R"(","equals":"The leaderboard server does not answer. Try again later."},"timeout":600},
    {"wait":0.5},{"click":")" + kRank + R"(ButtonFacebook"},{"wait":0.4},
    {"click":"Canvas/PopupSignIn/Panel/Body/InputUsername"},{"text":"Ann"},{"key":"Return"},
    {"wait_until":{"path":"ui.Canvas/PopupSignIn/Panel/Body/TxtStatus.text",
                   "equals":"The sign-in server does not answer. Nothing was changed."},"timeout":600},
    {"expect":{"KestConfig.PlayerData.FbId":null,"KestConfig.PlayerData.UserName":null,"prefs.online_credential":null}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(RankScenarioTest, ThePlayerPicksAnotherCountryAndSeesItsList) {
  TestServer srv;
  const server::Player kabul = srv.Store().CreatePlayer("Kabul Driver", "hash");
  // The only row belongs to AF, so the German list must report that it is empty although the store
  // is not. That makes the later appearance of this driver proof that the list was loaded again
  // for the picked country.
  srv.Store().Push({kabul.Id, "Kabul Driver", "AF", 40, 2, nullptr});
  const std::string text = "[" + Settings(srv.Base()) + R"(,{"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonRank"},{"wait":0.5},
    {"click":")" + kRank + R"(Tabs/TabCountry"},
    {"wait_until":{"path":")" + kStatus + R"(","equals":"No driver is on this list yet."},"timeout":600},
    {"click":")" + kRank + R"(Tabs/ButtonCountry"},{"wait":0.5},
    {"click":"Canvas/PopupCountry/Panel/Body/Scroll/Viewport/Content/Country_AF"},{"wait":0.5},
    {"expect":{"KestConfig.PlayerData.CountryCode":"AF","KestConfig.PlayerData.CountryName":"Afghanistan",
               "ui.)" + kRank + R"(Tabs/TabCountry.text":"Afghanistan","ui.visible":["MenuMain","PopupRank"]}},
    {"wait_until":{"path":"ui.)" + kList + R"(Row_1/TxtUsername.text","equals":"Kabul Driver"},"timeout":600}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(RankScenarioTest, ARowOpensThatDriversCardAndARowWithoutOneABlankCard) {
  TestServer srv;
  const server::Player kabul = srv.Store().CreatePlayer("Kabul Driver", "hash");
  const server::Player bea = srv.Store().CreatePlayer("Bea", "hash2");
  // The card's name differs from the row's on purpose: the popup's title must show "Kabul Driver"
  // from the row and the card itself "Kabul D.". The card holds no country, so "Afghanistan" has
  // to come from the row's AF.
  const nlohmann::ordered_json card = {{"Id", "1234567801"}, {"DateCreated", "01/02/2026"}, {"Username", "Kabul D."},
                                       {"Signature", "KD"}, {"Gender", 1}, {"ExpireDate", "01/02/2036"}};
  // The script opens Row_1 as Kabul and Row_2 as Bea, so his numbers, 40 and 25, stay above her 30
  // and 2. Bea's null card must show "_" as its class even though her row carries a 2.
  srv.Store().Push({kabul.Id, "Kabul Driver", "AF", 40, 25, card});
  srv.Store().Push({bea.Id, "Bea", "", 30, 2, nullptr});
  const std::string c = "ui.Canvas/PopupDriverLicenseRank/Panel/Body/DriverLicense/";
  // The licence level is capped at the highest class; the second row's blank card keeps nothing of the first.
  const std::string text = "[" + Settings(srv.Base()) + R"(,{"boot":{}},
    {"click":"Canvas/MenuMain/BottomBar/ButtonRank"},
    {"wait_until":{"path":"ui.)" + kList + R"(Row_2.active","equals":true},"timeout":600},{"wait":0.5},
    {"click":")" + kList + R"(Row_1"},{"wait":0.6},
    {"expect":{"ui.visible":["MenuMain","PopupRank","PopupDriverLicenseRank"],
               "ui.Canvas/PopupDriverLicenseRank/Panel/Header/Title.text":"Kabul Driver",
               ")" + c + R"(TxtUsername.text":"Kabul D.",")" + c + R"(TxtId.text":"No. 1234567801",
               ")" + c + R"(TxtClass.text":"Class SSS",")" + c + R"(TxtGender.text":"FeMale",
               ")" + c + R"(TxtCountry.text":"Afghanistan",")" + c + R"(Flag/TxtFlag.text":"AF",
               ")" + c + R"(Flag.sprite":"img:Flags/default",
               ")" + c + R"(TxtExpireDate.text":"Expires 01/02/2036",")" + c + R"(TxtSignature.text":"KD",
               ")" + c + R"(Avatar.active":true}},
    {"click":"Canvas/PopupDriverLicenseRank/Panel/ButtonClose"},{"wait":0.5},
    {"expect":{"ui.visible":["MenuMain","PopupRank"]}},
    {"click":")" + kList + R"(Row_2"},{"wait":0.6},
    {"expect":{")" + c + R"(TxtUsername.text":"Bea",")" + c + R"(TxtId.text":"_",")" + c + R"(TxtClass.text":"_",
               ")" + c + R"(TxtGender.text":"_",")" + c + R"(TxtCountry.text":"",")" + c + R"(Flag/TxtFlag.text":"-",
               ")" + c + R"(Flag.sprite":"img:Flags/default",
               ")" + c + R"(Avatar.active":false}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(RankScenarioTest, ThePadOpensTheRankScreenAndBackClosesIt) {
  TestServer srv;
  // Three presses of Left move the focus to the rank button, so a button added to or moved in the
  // bottom bar changes the count. After opening, the focus must be inside the popup, on the global
  // tab, or PadRight would not reach the country tab.
  const std::string text = "[" + Settings(srv.Base()) + R"(,{"boot":{}},
    {"key":"Left"},{"key":"Left"},{"key":"Left"},
    {"expect":{"ui.focus":"Canvas/MenuMain/BottomBar/ButtonRank"}},
    {"key":"PadA"},{"wait":0.5},
    {"expect":{"ui.visible":["MenuMain","PopupRank"],"ui.focus":")" + kRank + R"(Tabs/TabGlobal"}},
    {"key":"PadRight"},{"key":"PadA"},
    {"wait_until":{"path":")" + kStatus + R"(","equals":"No driver is on this list yet."},"timeout":600},
    {"key":"PadB"},{"wait":0.5},
    {"expect":{"ui.visible":["MenuMain"]}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

TEST_F(RankScenarioTest, ASlowBrokenOrFailingServerLeavesTheScreenHonest) {
  // One kind of bad server: the status and body it answers with, and whether it holds the request
  // back instead. Name only labels failures, as all cases share one test.
  struct Case {
    const char* Name;
    int Status;
    const char* Body;
    bool Hold;
  };
  for (const Case& c : {Case{"slow", 200, "{}", true}, Case{"garbage", 200, "<html>oops", false},
                        Case{"server error", 500, "{\"error\":\"boom\"}", false}}) {
    TestPeer peer;
    peer.Answer(c.Status, c.Body);
    if (c.Hold) peer.HoldRequests();
    // Cuts off the last slash and what follows it, because Settings appends its own paths to the
    // base.
    const std::string base = peer.Url().substr(0, peer.Url().rfind('/'));
    // While a held request waits for its time-out the spinner turns; other answers may come at once.
    const std::string spinning =
        c.Hold ? R"({"expect":{"ui.)" + kRank + R"(LoadingRotate/Spinner.active":true}},)" : std::string();
    // The held case gets a full second so that the spinner can still be caught turning; the others
    // need only 0.2. The spinner step is either empty or ends in a comma, so the closing frames
    // step keeps the array valid JSON both ways.
    const std::string open = "[" + Settings(base, c.Hold ? 1 : 0.2) + R"(,{"boot":{}},
      {"click":"Canvas/MenuMain/BottomBar/ButtonRank"},)" + spinning + R"({"frames":1}])";
    ASSERT_EQ(Run(open.c_str()), app::ScenarioRunner::Passed) << c.Name << "\n" << out.str();
    // The request's time-out runs on the wall clock, which frames of any length cannot stand for.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp && !StatusIs(kNoAnswer)) game->Engine().Frame(1.0 / 60.0);
    // The loop also ends when its 20 seconds are over, so the status is checked once more to tell
    // an answer from giving up.
    EXPECT_TRUE(StatusIs(kNoAnswer)) << c.Name;
    // Read yields an empty optional for an unknown path, which never equals Json(false). A renamed
    // spinner therefore fails here instead of passing as hidden.
    EXPECT_EQ(engine::Automation::Read("ui." + kRank + "LoadingRotate/Spinner.active"), engine::Json(false)) << c.Name;
    EXPECT_EQ(engine::Automation::Read("ui." + kList + "Row_1.active"), engine::Json(false)) << c.Name;
  }
}

}  // namespace
