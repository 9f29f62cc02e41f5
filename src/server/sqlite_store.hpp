#pragma once
#include <mutex>
#include <string>

#include "server/leaderboard_store.hpp"

struct sqlite3;

namespace server {

/// The embedded store: one SQLite file in WAL mode, one connection shared under a lock.
class SqliteStore : public LeaderboardStore {
public:
  /// Opens or creates the file and its tables; throws StoreError naming the file when it cannot.
  explicit SqliteStore(const std::string& path);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  Player CreatePlayer(const std::string& name, const std::string& tokenHash) override;
  std::optional<Player> PlayerOfToken(const std::string& tokenHash) override;
  bool HasPlayer(const std::string& id) override;
  void Push(const RankRow& row) override;
  std::vector<RankRow> Top(const std::string& countryCode, int size) override;

private:
  void Exec(const char* sql);
  std::mutex _mutex;
  sqlite3* _db = nullptr;
  std::string _path;
};

}  // namespace server
