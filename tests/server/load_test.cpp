/*
 * Puts the leaderboard server under concurrent load, prints throughput and latency, and checks
 * that no accepted push was lost or mixed up. RunLoad creates the players, gives each a thread
 * running Play until a shared deadline, joins them and compares the stored rows with what each
 * player remembers. Each thread writes only to its own PlayerRun, so no lock is needed as long as
 * the totals are read after the joins.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "server/postgres_store.hpp"
#include "server/secrets.hpp"
#include "support/scratch_postgres.hpp"
#include "support/test_server.hpp"

// Many simulated players pushing and reading at once for a fixed time, against one server on SQLite
// and against two servers sharing one PostgreSQL database. Afterwards every row must be its own
// player's last push. The figures are printed, never asserted; PARKORA_LOAD_SECONDS runs it longer.
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// Spread over five countries this gives at most 5 players each, well within the 50 rows that the
// final check reads per country.
constexpr int kPlayers = 24;
const char* kCountries[] = {"DE", "FR", "VN", "US", "BR"};

double LoadSeconds() {
  const char* v = std::getenv("PARKORA_LOAD_SECONDS");
  return v ? std::atof(v) : 1.5;
}

struct PlayerRun {
  std::string Id, Token, Country;
  // Levels of the last push answered with 200; -1 until there is one.
  int LastParking = -1, LastLicense = -1;
  int Requests = 0, Failures = 0;
  std::vector<double> LatenciesMs;
};

// The deadline is tested between rounds only, so a round begun in time still finishes both its
// push and its read.
void Play(PlayerRun& p, int port, Clock::time_point until) {
  httplib::Client cli("127.0.0.1", port);
  // One connection a request, as the game's client makes them.
  cli.set_keep_alive(false);
  const httplib::Headers auth = {{"Authorization", "Bearer " + p.Token}};
  for (int k = 0; Clock::now() < until; ++k) {
    // Covers the whole accepted ranges, 0 to 181 and 0 to 21. Levels also fall: round 181 pushes
    // 181/5 and round 182 pushes 0/6, so the store must keep the latest push, not the best.
    const int parking = k % 182, license = k % 22;
    const std::string push = json{{"command", "park.pushLdb"},
                                  {"data", {{"id", p.Id}, {"userName", "Player " + p.Id}, {"countryCode", p.Country},
                                            {"levelParking", parking}, {"levelLicense", license}, {"licenseInfo", nullptr}}}}
                                 .dump();
    // Odd rounds read the player's country, even rounds the whole list.
    const std::string read = "command=park.readLdb&size=50&id=&countryCode=" + (k % 2 ? p.Country : std::string());
    for (int step = 0; step < 2; ++step) {
      const auto start = Clock::now();
      auto res = step == 0 ? cli.Post("/leaderboard", auth, push, "application/json")
                           : cli.Post("/leaderboard", read, "application/x-www-form-urlencoded");
      p.LatenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
      ++p.Requests;
      // The result is empty when no HTTP answer came, so it is tested before its status.
      const bool ok = res && res->status == 200;
      if (!ok) ++p.Failures;
      if (ok && step == 0) p.LastParking = parking, p.LastLicense = license;
    }
  }
}

// Runs the players against the servers (player i on server i % count) and checks the rows afterwards.
void RunLoad(const std::string& store, std::vector<TestServer*> servers) {
  // Sized once and never grown, because the threads hold references to its elements.
  std::vector<PlayerRun> players(kPlayers);
  for (int i = 0; i < kPlayers; ++i) {
    PlayerRun& p = players[i];
    p.Token = "token-" + std::to_string(i);
    // The store is given the token's hash, while Play sends the token itself.
    p.Id = servers[0]->Store().CreatePlayer("Player", server::Sha256Hex(p.Token)).Id;
    p.Country = kCountries[i % 5];
  }
  const double seconds = LoadSeconds();
  const auto start = Clock::now();
  const auto until = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  for (int i = 0; i < kPlayers; ++i) {
    const std::string base = servers[i % servers.size()]->Base();
    // The port follows the last colon; the search runs from the end because a URL's scheme has a
    // colon too.
    const int port = std::stoi(base.substr(base.rfind(':') + 1));
    threads.emplace_back([&p = players[i], port, until] { Play(p, port, until); });
  }
  for (auto& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  std::vector<double> all;
  int requests = 0, failures = 0;
  for (const PlayerRun& p : players) {
    all.insert(all.end(), p.LatenciesMs.begin(), p.LatenciesMs.end());
    requests += p.Requests;
    failures += p.Failures;
  }
  std::sort(all.begin(), all.end());
  // With 1000 sorted samples this picks index 990. The empty case is handled first because size()
  // - 1 would wrap around.
  const double p99 = all.empty() ? 0 : all[std::min(all.size() - 1, static_cast<std::size_t>(all.size() * 0.99))];
  std::cout << "load (" << store << ", " << servers.size() << " server(s), " << kPlayers << " players): " << requests
            << " requests in " << elapsed << " s, " << requests / elapsed << " requests/s, p99 " << p99 << " ms, "
            << failures << " failed\n";
  EXPECT_EQ(failures, 0);

  std::vector<server::RankRow> rows;
  for (const char* country : kCountries) {
    // Read through the first server only, so with two servers this also proves that pushes to the
    // other reached the shared database.
    auto some = servers[0]->Store().Top(country, 50);
    rows.insert(rows.end(), some.begin(), some.end());
  }
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPlayers));
  for (const PlayerRun& p : players) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const server::RankRow& r) { return r.Id == p.Id; });
    ASSERT_NE(row, rows.end()) << p.Id;
    EXPECT_EQ(row->UserName, "Player " + p.Id);
    EXPECT_EQ(row->CountryCode, p.Country);
    EXPECT_EQ(row->LevelParking, p.LastParking) << p.Id;
    EXPECT_EQ(row->LevelLicense, p.LastLicense) << p.Id;
  }
}

TEST(LoadTest, ManyPlayersOnTheEmbeddedStore) {
  TestServer srv;
  RunLoad("sqlite", {&srv});
}

TEST(LoadTest, ManyPlayersOnTwoServersSharingPostgres) {
  ScratchPostgres cluster;
  if (cluster.Missing()) GTEST_SKIP() << cluster.Why();
  ASSERT_TRUE(cluster.Available()) << cluster.Why();
  // Two separate stores on one database, declared after the cluster and before the servers so that
  // destruction runs in the safe reverse order.
  server::PostgresStore storeA(cluster.Uri()), storeB(cluster.Uri());
  TestServer a(TestServer::NoLimits(), &storeA), b(TestServer::NoLimits(), &storeB);
  RunLoad("postgresql", {&a, &b});
}

}  // namespace
