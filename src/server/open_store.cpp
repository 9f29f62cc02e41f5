/*
 * Chooses the store by the prefix of the name: two PostgreSQL schemes, compared case-sensitively,
 * and SQLite for anything else.
 */
#include "server/leaderboard_store.hpp"
#include "server/postgres_store.hpp"
#include "server/sqlite_store.hpp"

namespace server {

std::unique_ptr<LeaderboardStore> OpenStore(const std::string& db) {
  if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0) return std::make_unique<PostgresStore>(db);
  return std::make_unique<SqliteStore>(db);
}

}  // namespace server
