#pragma once
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/leaderboard_store.hpp"

struct pg_conn;

namespace server {

/// The shared store: a PostgreSQL database that any number of server processes use at once.
/// Each server keeps a few connections; a request takes a free one.
class PostgresStore : public LeaderboardStore {
public:
  /// Connects (`uri` as libpq takes it) and creates the tables when missing; throws StoreError.
  explicit PostgresStore(const std::string& uri, int connections = 4);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  Player CreatePlayer(const std::string& name, const std::string& tokenHash) override;
  std::optional<Player> PlayerOfToken(const std::string& tokenHash) override;
  bool HasPlayer(const std::string& id) override;
  void Push(const RankRow& row) override;
  std::vector<RankRow> Top(const std::string& countryCode, int size) override;

private:
  class Lease;
  std::mutex _mutex;
  std::condition_variable _free;
  std::vector<pg_conn*> _idle;
  std::vector<pg_conn*> _all;
  std::string _uri;
};

}  // namespace server
