/*
 * Drives HttpExecute over real connections: TestServer plays the leaderboard with its store,
 * TestPeer gives prepared answers or holds requests back. Requests run beside the game and their
 * answers are handed over while frames run. A test therefore sends, runs frames through Settle
 * until nothing is pending, and only then looks at callbacks or at what the server received.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "../data/save_test_fixture.hpp"
#include "engine/settings_file.hpp"
#include "game/data/player_models.hpp"
#include "game/online/http_execute.hpp"
#include "support/test_peer.hpp"
#include "server/secrets.hpp"
#include "support/test_server.hpp"

namespace {

struct HttpExecuteTest : SaveTest {
  // Initialised when the fixture is constructed, before SetUp changes the process-wide directory,
  // so TearDown can put the old one back.
  std::string previousContent = engine::Paths::ContentDir();
  void SetUp() override {
    SaveTest::SetUp();
    FirstRun();
    engine::Paths::SetContentDir(
        (std::filesystem::path(__FILE__).parent_path() / "../../../content").lexically_normal().string());
  }
  void TearDown() override {
    engine::Paths::SetContentDir(previousContent);
    SaveTest::TearDown();
  }
  // Every address is wrapped in spaces and a line break, so each test that connects also shows
  // that the client trims it. The instance is shared, so a new call replaces the address and
  // timeout of the previous one.
  HttpExecute& Client(const std::string& url, double timeoutSeconds = 5) {
    HttpExecute* h = HttpExecute::Instance();
    h->ServeUrl = "  " + url + "\n";
    h->TimeoutSeconds = timeoutSeconds;
    return *h;
  }
  /// Runs frames until every request of `h` has its answer (at most 10 s of real time).
  void Settle(HttpExecute& h) {
    // The frame hands over answers that have arrived; the short sleep gives the network real time
    // to deliver more.
    for (int i = 0; i < 10000 && h.Pending() > 0; ++i) {
      engine.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed ASSERT leaves only this helper, so the calling test still goes on to its own
    // checks.
    ASSERT_EQ(h.Pending(), 0u);
  }
  /// Signs a player up on the server and stores the id and credential as sign-in does.
  void SignIn(TestServer& srv, const std::string& name) {
    // The server gets the hash and the client keeps the plain text. Both must come from the same
    // "secret-" + name, or the credential would not match the player.
    const server::Player p = srv.Store().CreatePlayer(name, server::Sha256Hex("secret-" + name));
    PlayerModels::SetFbId(p.Id);
    PlayerModels::SetUsername(name);
    engine::PlayerPrefs::SetString(HttpExecute::CredentialKey, "secret-" + name);
  }
};

TEST_F(HttpExecuteTest, PushesOnceARunOnlyWithAnIdAndThePlaceholderCard) {
  TestServer srv;
  HttpExecute& h = Client(srv.LeaderboardUrl());
  // Without an id nothing is sent and the one push of the run is not used up, so the call after
  // SignIn still goes out.
  h.PutRank();
  EXPECT_EQ(h.Pending(), 0u);
  EXPECT_FALSE(HttpExecute::HasPush());

  SignIn(srv, "Ann");
  PlayerModels::GetPlayerData().ParkingMaxLevel = 12;
  h.PutRank();
  EXPECT_TRUE(HttpExecute::HasPush());
  // The first request is still open here. The push is marked as done when it is sent, not when it
  // is answered, so the count stays at 1.
  h.PutRank();
  EXPECT_EQ(h.Pending(), 1u);
  Settle(h);
  EXPECT_TRUE(std::count(engine::Log::Lines().begin(), engine::Log::Lines().end(), "[info] Upload data! : {\"ok\":true}"));

  const std::vector<server::RankRow> rows = srv.Store().Top("", 50);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].UserName, "Ann");
  EXPECT_EQ(rows[0].LevelParking, 12);
  // Compared as text, so the order of the fields matters as well as their placeholder values.
  EXPECT_EQ(rows[0].LicenseInfo.dump(),
            R"({"Id":"_","DateCreated":"_/_/_","Username":"_","Signature":"_","Gender":0,"ExpireDate":"_/_/_"})");

  // A better level does not earn a second push in the same run.
  PlayerModels::GetPlayerData().ParkingMaxLevel = 13;
  h.PutRank();
  EXPECT_EQ(h.Pending(), 0u);
}

TEST_F(HttpExecuteTest, ANewRunPushesAgain) {
  engine::Engine second;
  EXPECT_FALSE(HttpExecute::HasPush());
}

TEST_F(HttpExecuteTest, AFormIsUrlEncodedInOrderAndTheAnswerHandedOnUnchanged) {
  TestPeer peer;
  peer.Answer(200, "not even json");
  HttpExecute& h = Client(peer.Url());
  std::string answer;
  // Fields keep their given order, and an empty value is still sent, as "id=". A space becomes
  // %20, and & and = inside a value become %26 and %3D, so they cannot be taken for separators.
  h.FetchData({{"command", "park.readLdb"}, {"size", "50"}, {"id", ""}, {"countryCode", "a b&c=d"}},
              [&](const std::string& text) { answer = text; });
  Settle(h);
  EXPECT_EQ(peer.LastBody, "command=park.readLdb&size=50&id=&countryCode=a%20b%26c%3Dd");
  EXPECT_EQ(peer.LastContentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(answer, "not even json");
}

TEST_F(HttpExecuteTest, OnAnErrorTheCallbackIsNotCalled) {
  struct Case {
    const char* Name;
    int Status;
    bool Stopped;
    const char* Error;
  };
  for (const Case& c : {Case{"server error", 500, false, "HTTP 500: {\"e\":1}"}, Case{"not found", 404, false, "HTTP 404"},
                        Case{"stopped", 200, true, "Couldn't connect"}}) {
    auto peer = std::make_unique<TestPeer>();
    peer->Answer(c.Status, "{\"e\":1}");
    HttpExecute& h = Client(peer->Url());
    // The address was taken before the peer is destroyed, so the client now calls a port where
    // nothing listens; the status of 200 is never sent.
    if (c.Stopped) peer.reset();
    bool called = false;
    std::string failure;
    h.FetchData({{"command", "park.readLdb"}}, [&](const std::string&) { called = true; },
                [&](const std::string& error) { failure = error; });
    Settle(h);
    EXPECT_FALSE(called) << c.Name;
    EXPECT_NE(failure.find(c.Error), std::string::npos) << c.Name << ": " << failure;
  }
}

TEST_F(HttpExecuteTest, ASlowServerNeitherHoldsTheFrameNorTheScreenForEver) {
  TestPeer peer;
  peer.HoldRequests();
  // The peer never answers, so only this timeout of 0.3 s can end the request, well before Settle
  // gives up.
  HttpExecute& h = Client(peer.Url(), 0.3);
  bool called = false;
  std::string failure;
  h.FetchData({{"command", "park.readLdb"}}, [&](const std::string&) { called = true; },
              [&](const std::string& error) { failure = error; });
  // Makes sure the request has reached the peer, so the frame below really runs while an answer is
  // outstanding.
  ASSERT_TRUE(peer.WaitForRequests(1));
  engine.Frame();  // returns although the request is still waiting for its answer
  EXPECT_EQ(h.Pending(), 1u);
  Settle(h);
  EXPECT_FALSE(called);
  EXPECT_NE(failure.find("timed out"), std::string::npos) << failure;
}

TEST_F(HttpExecuteTest, ARequestWhoseComponentIsGoneCallsNothing) {
  TestPeer peer;
  peer.HoldRequests();
  HttpExecute& h = Client(peer.Url());
  bool called = false;
  h.FetchData({{"command", "park.readLdb"}}, [&](const std::string&) { called = true; });
  // The object goes while the answer is still held back, and the frame lets the removal take
  // effect before the peer is released.
  engine::GameObject::Destroy(&h.gameObject());
  engine.Frame();
  ASSERT_TRUE(peer.WaitForRequests(1));
  peer.Release();
  // Waits until the request has finished, then runs frames in which a leftover callback would
  // show. Without the wait, the flag could be false merely because the answer had not arrived yet.
  sdk::HttpClient::Shared().WaitAll();
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_FALSE(called);
}

TEST_F(HttpExecuteTest, CountryNamesInEitherCase) {
  // A code must match as a whole apart from its case: "DEU" is not cut down to "DE" and finds no
  // country.
  const struct {
    const char* Code;
    const char* Name;
  } cases[] = {{"de", "Germany"}, {"DE", "Germany"}, {"dE", "Germany"}, {"vn", "Vietnam"}, {"XX", ""}, {"", ""},
               {"DEU", ""}};
  for (const auto& c : cases) EXPECT_EQ(HttpExecute::GetCountryNameFromLocal(c.Code), c.Name) << c.Code;
}

}  // namespace
