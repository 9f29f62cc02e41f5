#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/rank_row.hpp"

namespace server {

/// A store that failed (unreachable database, broken file); the request gets a 503.
struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A signed-in player.
struct Player {
  std::string Id;
  std::string Name;
};

/// Where the server keeps players and their rows. Every value reaches SQL as a bound parameter.
/// Ranking, both for the global and the country list: the higher parking level first, then the
/// higher licence level, then the player who reached those levels earlier.
class LeaderboardStore {
public:
  virtual ~LeaderboardStore() = default;
  /// Adds a player with a new id; `tokenHash` is the hash of the credential handed to the player.
  virtual Player CreatePlayer(const std::string& name, const std::string& tokenHash) = 0;
  /// The player whose credential hashes to `tokenHash`, if any.
  virtual std::optional<Player> PlayerOfToken(const std::string& tokenHash) = 0;
  /// Whether a player of this id exists.
  virtual bool HasPlayer(const std::string& id) = 0;
  /// Writes the player's row (insert or replace); the time the levels were reached is kept while
  /// they stay the same.
  virtual void Push(const RankRow& row) = 0;
  /// The best `size` rows, of one country (upper-case code) or of all ("").
  virtual std::vector<RankRow> Top(const std::string& countryCode, int size) = 0;
};

/// Opens the store a --db value names: "postgresql://…" (or "postgres://…") for PostgreSQL, else a
/// SQLite file (created when missing). Throws StoreError when it cannot be opened.
std::unique_ptr<LeaderboardStore> OpenStore(const std::string& db);

}  // namespace server
