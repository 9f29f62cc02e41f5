#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// A real game process saving gold over and over is killed at random moments; after every kill
// the store is intact, the record reads, and no committed value is lost (gold only rises).
// PARKORA_KILL_COUNT sets how many kills (a few by default, so the suite stays fast).
namespace {
namespace fs = std::filesystem;

struct Stored {
  bool intact = false;
  int gold = -1;  // -1: no record yet
  bool backups = false;
};

Stored ReadStore(const fs::path& db) {
  Stored out;
  sqlite3* h = nullptr;
  if (sqlite3_open(db.c_str(), &h) != SQLITE_OK) return out;
  auto text = [&](const char* sql) {
    std::string value;
    sqlite3_exec(
        h, sql,
        [](void* v, int, char** cols, char**) {
          if (cols[0]) *static_cast<std::string*>(v) = cols[0];
          return 0;
        },
        &value, nullptr);
    return value;
  };
  out.intact = text("PRAGMA integrity_check") == "ok";
  out.backups = !text("SELECT key FROM prefs WHERE key LIKE '%unreadable%' LIMIT 1").empty();
  const std::string record = text("SELECT value FROM prefs WHERE key = 'kestConfig'");
  if (!record.empty()) {
    const auto j = nlohmann::json::parse(record, nullptr, false);
    out.gold = j.is_discarded() ? -2 : j["PlayerData"].value("Gold", -3);
  }
  sqlite3_close(h);
  return out;
}

// Starts the game on `dataDir` with the scenario; returns its pid.
pid_t Start(const fs::path& scenario, const fs::path& dataDir) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execl(PARKORA_BIN, PARKORA_BIN, "--headless", "--scenario", scenario.c_str(), "--data-dir", dataDir.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

using Steps = nlohmann::ordered_json;  // a step's name is its first member

// Each step adds one gold and saves the record.
fs::path Scenario(const fs::path& dir, int count) {
  Steps steps = Steps::array({{{"settings", {{"ads.fill", 0}}}}, {{"boot", Steps::object()}}});
  for (int i = 1; i <= count; ++i) steps.push_back({{"call", "PlayerModels.SetGold"}, {"args", {1}}});
  const fs::path file = dir / "save_gold.json";
  std::ofstream(file) << steps.dump();
  return file;
}
}  // namespace

TEST(KillTest, AKilledGameNeverLosesOrTearsItsSave) {
  const char* countText = std::getenv("PARKORA_KILL_COUNT");
  const int kills = countText ? std::atoi(countText) : 6;
  const fs::path dir = fs::temp_directory_path() / ("parkora-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  std::mt19937 random(std::random_device{}());
  int committed = 0;  // the highest gold seen on disk so far
  for (int k = 0; k < kills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    const pid_t pid = Start(Scenario(dir, 100000), dir / "data");
    ASSERT_GT(pid, 0);
    // Anywhere from the splash's first-run save to deep in the gold writes.
    usleep(std::uniform_int_distribution<int>(50'000, 700'000)(random));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A fast machine may finish every write before the kill: then the run must have ended well.
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "the game failed before it was killed";
    }
    const Stored s = ReadStore(dir / "data" / "prefs.db");
    ASSERT_TRUE(s.intact);
    EXPECT_FALSE(s.backups) << "something was found unreadable";
    if (s.gold == -1) continue;  // killed before the first save
    ASSERT_GE(s.gold, committed) << "a committed value was lost";
    committed = s.gold;
  }
  std::cout << "kill test: " << kills << " kills, the last left gold " << committed << '\n';
  // The next start reads exactly what the last kill left.
  const fs::path check = dir / "check.json";
  std::ofstream(check) << Steps::array({{{"settings", {{"ads.fill", 0}}}},
                                                 {{"boot", Steps::object()}},
                                                 {{"expect", {{"KestConfig.PlayerData.Gold", std::max(committed, 0)}}}}})
                              .dump();
  const pid_t pid = Start(check, dir / "data");
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "gold " << committed;
  fs::remove_all(dir);
}
