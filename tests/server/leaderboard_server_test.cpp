/*
 * Drives the leaderboard server over HTTP with the game's own client and checks ranking,
 * ownership, validation, avatars and limits. A typical case signs players up for an id and a
 * token, pushes rows as JSON with that token, then reads the list back through a form-encoded
 * request. The fixture's server runs without limits, so the rate and body limits are tested
 * separately on a server with its own options.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <thread>

#include "sdk/http_client.hpp"
#include "server/postgres_store.hpp"
#include "support/scratch_postgres.hpp"
#include "support/test_server.hpp"

using nlohmann::json;

namespace {

// Turns the asynchronous client call into a blocking one by sleeping a millisecond at a time until
// it is done, so the tests can run as a plain sequence of requests.
sdk::HttpResponse Call(sdk::HttpRequest request) {
  auto call = sdk::HttpClient::Shared().Start(std::move(request));
  while (!call->Done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return call->Response();
}

// The id names the player's row, and the token proves the right to push it.
struct Signed {
  std::string Id;
  std::string Token;
};

// Builds a complete push that the tests then spoil or extend one field at a time. The country
// defaults to null, which keeps the row out of the country lists.
json Row(const std::string& id, int parking, int license, json country = nullptr) {
  return {{"id", id},           {"userName", "Driver " + id}, {"countryCode", country},
          {"levelParking", parking}, {"levelLicense", license},   {"licenseInfo", nullptr}};
}

// Every case runs against both stores: the embedded SQLite file and a scratch PostgreSQL cluster.
struct LeaderboardServerTest : ::testing::TestWithParam<std::string> {
  // Each of these uses the one before it: the store connects to the cluster, and the server works
  // on the store. In the SQLite run the first two stay null.
  std::unique_ptr<ScratchPostgres> cluster;
  std::unique_ptr<server::PostgresStore> postgres;
  std::unique_ptr<TestServer> server;
  void SetUp() override {
    if (GetParam() == "postgresql") {
      cluster = std::make_unique<ScratchPostgres>();
      // A missing PostgreSQL skips the case, but one that is present and does not start fails it.
      // Either way the test body does not run, while TearDown still does and may find null
      // pointers, which reset accepts.
      if (cluster->Missing()) GTEST_SKIP() << cluster->Why();
      ASSERT_TRUE(cluster->Available()) << cluster->Why();
      postgres = std::make_unique<server::PostgresStore>(cluster->Uri());
    }
    // The server gets a plain pointer, so the fixture keeps ownership of the store; null selects
    // the embedded SQLite file.
    server = std::make_unique<TestServer>(TestServer::NoLimits(), postgres.get());
  }
  // Users go before what they use: server, then store, then cluster.
  void TearDown() override {
    server.reset();
    postgres.reset();
    cluster.reset();
  }
  TestServer& Srv() { return *server; }

  Signed SignUp(const std::string& name) {
    sdk::HttpResponse r = Call({Srv().Base() + "/identity", "POST", json{{"name", name}}.dump(), {}});
    // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_EQ(r.Status, 200) << r.Body;
    const json answer = json::parse(r.Body);
    return {answer["id"], answer["token"]};
  }
  sdk::HttpResponse Push(const json& data, const std::string& token) {
    sdk::HttpRequest q{Srv().LeaderboardUrl(), "POST", json{{"command", "park.pushLdb"}, {"data", data}}.dump(),
                       {{"Content-Type", "application/json"}}};
    // An empty token leaves the header out altogether, so a test can tell a missing token from a
    // wrong one.
    if (!token.empty()) q.Headers.emplace_back("Authorization", "Bearer " + token);
    return Call(q);
  }
  // Reading needs no token. An empty country asks for the whole list, and the size is text so that
  // tests can also send values that are not numbers.
  sdk::HttpResponse Read(const std::string& country, const std::string& size = "50") {
    return Call({Srv().LeaderboardUrl(), "POST",
                 sdk::HttpClient::FormEncode({{"command", "park.readLdb"}, {"size", size}, {"id", ""}, {"countryCode", country}}),
                 {{"Content-Type", "application/x-www-form-urlencoded"}}});
  }
  // Keeps the server's order, so comparing the result checks the ranking as well as the
  // membership.
  std::vector<std::string> Ids(const sdk::HttpResponse& r) {
    std::vector<std::string> ids;
    const json answer = json::parse(r.Body);
    for (const json& rec : answer["data"]["recs"]) ids.push_back(rec["id"]);
    return ids;
  }
};

TEST_P(LeaderboardServerTest, RanksByParkingThenLicenceThenWhoReachedItFirst) {
  Signed a = SignUp("A"), b = SignUp("B"), c = SignUp("C"), d = SignUp("D");
  ASSERT_EQ(Push(Row(a.Id, 10, 3), a.Token).Status, 200);
  ASSERT_EQ(Push(Row(b.Id, 12, 1), b.Token).Status, 200);
  ASSERT_EQ(Push(Row(c.Id, 10, 5), c.Token).Status, 200);
  ASSERT_EQ(Push(Row(d.Id, 10, 3), d.Token).Status, 200);
  // B leads with 12 parking levels. The others have 10, so C's licence level 5 comes next, and A
  // precedes D at 10/3 because A pushed first.
  EXPECT_EQ(Ids(Read("")), (std::vector<std::string>{b.Id, c.Id, a.Id, d.Id}));
  // Pushing the same levels again keeps A's place; new levels count from the time they were reached.
  ASSERT_EQ(Push(Row(a.Id, 10, 3), a.Token).Status, 200);
  EXPECT_EQ(Ids(Read("")), (std::vector<std::string>{b.Id, c.Id, a.Id, d.Id}));
  ASSERT_EQ(Push(Row(a.Id, 10, 4), a.Token).Status, 200);
  ASSERT_EQ(Push(Row(d.Id, 10, 4), d.Token).Status, 200);
  EXPECT_EQ(Ids(Read("", "2")), (std::vector<std::string>{b.Id, c.Id}));
  EXPECT_EQ(Ids(Read("")), (std::vector<std::string>{b.Id, c.Id, a.Id, d.Id}));
}

TEST_P(LeaderboardServerTest, CountryListTakesEitherCaseAndAnswersTheWireForm) {
  Signed a = SignUp("A"), b = SignUp("B");
  json card = {{"Id", "0123456780"}, {"DateCreated", "01/02/2026"}, {"Username", "Ann"},
               {"Signature", "A.n"},  {"Gender", 1},                 {"ExpireDate", "01/02/2036"}};
  json row = Row(a.Id, 5, 2, "de");
  row["licenseInfo"] = card;
  ASSERT_EQ(Push(row, a.Token).Status, 200);
  ASSERT_EQ(Push(Row(b.Id, 7, 0), b.Token).Status, 200);
  // B has more levels but no country, so it must not appear in either list.
  for (const char* code : {"DE", "de"}) EXPECT_EQ(Ids(Read(code)), std::vector<std::string>{a.Id}) << code;
  const std::string body = Read("DE").Body;
  // Compared as text because parsing would hide the field order. The card was sent from a json
  // object, which sorts its keys, so the Id-first order is the server's own, as is the upper-case
  // "DE".
  EXPECT_EQ(body, R"({"data":{"recs":[{"id":")" + a.Id +
                      R"(","userName":"Driver )" + a.Id +
                      R"(","countryCode":"DE","levelParking":5,"levelLicense":2,"licenseInfo":{"Id":"0123456780","DateCreated":"01/02/2026","Username":"Ann","Signature":"A.n","Gender":1,"ExpireDate":"01/02/2036"}}]}})");
  EXPECT_EQ(json::parse(Read("").Body)["data"]["recs"][0]["countryCode"], nullptr);
}

TEST_P(LeaderboardServerTest, APushChangesOnlyThePushersOwnRow) {
  Signed a = SignUp("A"), b = SignUp("B");
  ASSERT_EQ(Push(Row(a.Id, 9, 1), a.Token).Status, 200);
  // A valid token for another player gives 403; no token or an unknown one gives 401.
  EXPECT_EQ(Push(Row(a.Id, 180, 20), b.Token).Status, 403);
  EXPECT_EQ(Push(Row(a.Id, 180, 20), "").Status, 401);
  EXPECT_EQ(Push(Row(a.Id, 180, 20), "forged").Status, 401);
  const json recs = json::parse(Read("").Body)["data"]["recs"];
  // One row also shows that B's refused push created nothing under B's id.
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(recs[0]["levelParking"], 9);
}

TEST_P(LeaderboardServerTest, BadValuesGetAClearError) {
  Signed a = SignUp("A");
  struct Case {
    const char* Field;
    json Value;
    const char* Message;
  };
  // Numeric and length cases sit just outside their limits: 182 against 181, 22 against 21 and 33
  // characters against 32.
  const std::vector<Case> cases = {
      {"levelParking", 182, "data.levelParking must be between 0 and 181"},
      {"levelParking", -1, "data.levelParking must be between 0 and 181"},
      {"levelLicense", "3", "data.levelLicense must be a whole number"},
      {"levelLicense", 22, "data.levelLicense must be between 0 and 21"},
      {"userName", "", "data.userName is empty"},
      {"userName", std::string(33, 'x'), "data.userName is longer than 32 characters"},
      {"userName", "tab\there", "data.userName holds a control character"},
      {"countryCode", "XX", "data.countryCode \"XX\" is not an ISO 3166-1 alpha-2 code"},
      {"countryCode", 7, "data.countryCode must be a string or null"},
      {"licenseInfo", json{{"Id", "1"}}, "data.licenseInfo.DateCreated is missing"},
  };
  for (const Case& c : cases) {
    // A fresh valid row each time, so the replaced field is the only possible cause of the error.
    json row = Row(a.Id, 1, 1);
    row[c.Field] = c.Value;
    const sdk::HttpResponse r = Push(row, a.Token);
    EXPECT_EQ(r.Status, 400) << c.Field;
    EXPECT_EQ(json::parse(r.Body)["error"], c.Message) << c.Field;
  }
  EXPECT_EQ(Read("ZZ").Status, 400);
  // The default size of 50 is accepted elsewhere, so 51 is the first size refused.
  EXPECT_EQ(Read("", "51").Status, 400);
  EXPECT_EQ(Read("", "1 OR 1=1").Status, 400);
  EXPECT_EQ(Call({Srv().LeaderboardUrl(), "POST", "{not json", {{"Content-Type", "application/json"}}}).Status, 400);
  EXPECT_EQ(Call({Srv().LeaderboardUrl(), "POST", "x", {{"Content-Type", "text/plain"}}}).Status, 415);
  EXPECT_EQ(Call({Srv().Base() + "/identity", "POST", json{{"name", ""}}.dump(), {}}).Status, 400);
  // A signed up but has no accepted push, so the list must still be empty.
  EXPECT_EQ(Ids(Read("")), std::vector<std::string>{});
}

TEST_P(LeaderboardServerTest, ValuesReachTheStoreVerbatim) {
  // The quote and semicolons must come back unchanged from both the rank row and the identity. At
  // 29 characters the name is within the limit of 32.
  const std::string name = "Robert'); DROP TABLE ranks;--";
  Signed a = SignUp(name);
  json row = Row(a.Id, 3, 0);
  row["userName"] = name;
  ASSERT_EQ(Push(row, a.Token).Status, 200);
  EXPECT_EQ(json::parse(Read("").Body)["data"]["recs"][0]["userName"], name);
  const sdk::HttpResponse me = Call({Srv().Base() + "/identity/me", "GET", "", {{"Authorization", "Bearer " + a.Token}}});
  EXPECT_EQ(json::parse(me.Body)["name"], name);
}

TEST_P(LeaderboardServerTest, AvatarsArePngsOfKnownPlayers) {
  Signed a = SignUp("A");
  const sdk::HttpResponse png = Call({Srv().Base() + "/avatar/" + a.Id + "/picture?width=80&height=80", "GET", "", {}});
  ASSERT_EQ(png.Status, 200);
  // A PNG file starts with one non-text byte, so the letters are at positions 1 to 3.
  EXPECT_EQ(png.Body.substr(1, 3), "PNG");
  EXPECT_EQ(Call({Srv().Base() + "/avatar/nobody/picture", "GET", "", {}}).Status, 404);
}

TEST(LeaderboardServerLimits, BodiesAndRatesArePerClient) {
  server::ServerOptions o;
  o.RatePerSecond = 1;
  o.RateBurst = 3;
  o.MaxBodyBytes = 1024;
  TestServer srv(o);
  const sdk::HttpResponse big =
      Call({srv.LeaderboardUrl(), "POST", std::string(4096, ' '), {{"Content-Type", "application/json"}}});
  EXPECT_EQ(big.Status, 413);
  int refused = 0;
  for (int i = 0; i < 6; ++i) refused += Call({srv.Base() + "/identity/me", "GET", "", {}}).Status == 429;
  // A burst of 3 leaves 3 of 6 quick requests refused. Asking for only 2 allows for one request
  // regained at 1 per second on a slow run.
  EXPECT_GE(refused, 2);
}

// The parameter doubles as the test name's suffix, so it may hold only letters, digits and
// underscores. SetUp compares it with "postgresql".
INSTANTIATE_TEST_SUITE_P(Stores, LeaderboardServerTest, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& info) { return info.param; });

}  // namespace
