/*
 * Keeps players and their ranks in one SQLite file. The constructor opens the file, configures the
 * connection and creates the tables; after that each public call takes the mutex, prepares its own
 * statement, binds, steps and lets the statement finalize itself on leaving scope. SQLite errors
 * reach the caller as StoreError. A player has to be created before a rank is pushed for it, and
 * the counter Push writes is what Top uses to break ties.
 */
#include "server/sqlite_store.hpp"

#include "server/secrets.hpp"

#include <sqlite3.h>

namespace server {
namespace {

// IF NOT EXISTS lets this run at each open. The reached column holds a counter, not a time:
// between equal levels the lower number ranks first. The first two indexes match the sort order of
// Top with and without a country, and the last one serves the MAX(reached) in Push.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE);
CREATE TABLE IF NOT EXISTS ranks (
  id TEXT PRIMARY KEY REFERENCES players(id), user_name TEXT NOT NULL, country_code TEXT NOT NULL,
  level_parking INTEGER NOT NULL, level_license INTEGER NOT NULL, license_info TEXT,
  reached INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS ranks_global ON ranks (level_parking DESC, level_license DESC, reached, id);
CREATE INDEX IF NOT EXISTS ranks_country ON ranks (country_code, level_parking DESC, level_license DESC, reached, id);
CREATE INDEX IF NOT EXISTS ranks_reached ON ranks (reached);
)";

// One prepared statement; values are bound, never written into the SQL text.
class Statement {
public:
  Statement(sqlite3* db, const char* sql) : _db(db) {
    // No destructor runs when a constructor throws, but a failed prepare leaves _stmt null, so
    // there is nothing to finalize.
    if (sqlite3_prepare_v2(db, sql, -1, &_stmt, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(_stmt); }
  Statement& Bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument may be gone before Step, as the
    // temporary from dump() in Push is. Parameters count from 1, columns from 0.
    if (sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK) Fail();
    return *this;
  }
  Statement& Bind(int index, int value) {
    if (sqlite3_bind_int(_stmt, index, value) != SQLITE_OK) Fail();
    return *this;
  }
  Statement& BindNull(int index) {
    if (sqlite3_bind_null(_stmt, index) != SQLITE_OK) Fail();
    return *this;
  }
  /// Steps once: true while a row is there.
  bool Step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    // Broken constraints and a lock that outlasts the busy timeout end up here.
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  std::string Text(int column) const {
    const auto* text = sqlite3_column_text(_stmt, column);
    // A NULL column also reads as "", so a caller that has to tell them apart asks IsNull first.
    return text ? reinterpret_cast<const char*>(text) : "";
  }
  bool IsNull(int column) const { return sqlite3_column_type(_stmt, column) == SQLITE_NULL; }
  int Int(int column) const { return sqlite3_column_int(_stmt, column); }

private:
  [[noreturn]] void Fail() { throw StoreError(std::string("sqlite: ") + sqlite3_errmsg(_db)); }
  sqlite3* _db;
  sqlite3_stmt* _stmt = nullptr;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : _path(path) {
  if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
      SQLITE_OK) {
    // A failed open can still hand back a handle. It holds the message, which is copied before the
    // handle is closed.
    const std::string why = _db ? sqlite3_errmsg(_db) : "out of memory";
    sqlite3_close(_db);
    throw StoreError("cannot open the database file " + path + ": " + why);
  }
  sqlite3_busy_timeout(_db, 5000);
  try {
    Exec("PRAGMA journal_mode=WAL;");
    // In WAL mode NORMAL never corrupts the file; a power cut may only lose the last pushes.
    Exec("PRAGMA synchronous=NORMAL;");
    // SQLite does not enforce REFERENCES by default; with this on, a rank whose id is not in
    // players is refused.
    Exec("PRAGMA foreign_keys=ON;");
    Exec(kSchema);
  } catch (const StoreError& e) {
    // The destructor does not run when the constructor throws, so the handle is closed here.
    sqlite3_close(_db);
    throw StoreError("cannot use the database file " + path + ": " + e.what());
  }
}

SqliteStore::~SqliteStore() { sqlite3_close(_db); }

void SqliteStore::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError("sqlite: " + why);
  }
}

Player SqliteStore::CreatePlayer(const std::string& name, const std::string& tokenHash) {
  std::lock_guard lock(_mutex);
  // 8 random bytes make an id of 16 hex digits. A repeated id or token hash breaks a key, and the
  // insert throws.
  Player player{RandomHex(8), name};
  Statement(_db, "INSERT INTO players (id, name, token_hash) VALUES (?, ?, ?)")
      .Bind(1, player.Id)
      .Bind(2, name)
      .Bind(3, tokenHash)
      .Step();
  return player;
}

std::optional<Player> SqliteStore::PlayerOfToken(const std::string& tokenHash) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "SELECT id, name FROM players WHERE token_hash = ?");
  s.Bind(1, tokenHash);
  if (!s.Step()) return std::nullopt;
  return Player{s.Text(0), s.Text(1)};
}

bool SqliteStore::HasPlayer(const std::string& id) {
  std::lock_guard lock(_mutex);
  Statement s(_db, "SELECT 1 FROM players WHERE id = ?");
  s.Bind(1, id);
  return s.Step();
}

void SqliteStore::Push(const RankRow& row) {
  std::lock_guard lock(_mutex);
  // A new row gets one more than the highest reached. For an existing row the old number stays
  // when both levels are unchanged, so a new name at levels 12 and 3 keeps its place in a tie; a
  // change of either level, down as well as up, takes the new number. Inside SET, ranks.* means
  // the values before the update, whatever the order of the assignments.
  Statement s(_db, R"(
INSERT INTO ranks (id, user_name, country_code, level_parking, level_license, license_info, reached)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, (SELECT COALESCE(MAX(reached), 0) + 1 FROM ranks))
ON CONFLICT (id) DO UPDATE SET
  user_name = excluded.user_name, country_code = excluded.country_code, license_info = excluded.license_info,
  reached = CASE WHEN ranks.level_parking = excluded.level_parking AND ranks.level_license = excluded.level_license
                 THEN ranks.reached ELSE excluded.reached END,
  level_parking = excluded.level_parking, level_license = excluded.level_license)");
  s.Bind(1, row.Id).Bind(2, row.UserName).Bind(3, row.CountryCode).Bind(4, row.LevelParking).Bind(5, row.LevelLicense);
  if (row.LicenseInfo.is_null()) {
    s.BindNull(6);
  } else {
    s.Bind(6, row.LicenseInfo.dump());
  }
  s.Step();
}

std::vector<RankRow> SqliteStore::Top(const std::string& countryCode, int size) {
  std::lock_guard lock(_mutex);
  const std::string columns =
      "SELECT id, user_name, country_code, level_parking, level_license, license_info FROM ranks ";
  const std::string order = "ORDER BY level_parking DESC, level_license DESC, reached, id LIMIT ?1";
  // ?2 exists only in the filtered text, so the bind below has to use the same test; binding a
  // missing parameter would fail.
  Statement s(_db, (columns + (countryCode.empty() ? "" : "WHERE country_code = ?2 ") + order).c_str());
  s.Bind(1, size);
  if (!countryCode.empty()) s.Bind(2, countryCode);
  std::vector<RankRow> rows;
  while (s.Step()) {
    RankRow r{s.Text(0), s.Text(1), s.Text(2), s.Int(3), s.Int(4), nullptr};
    // The false makes parse return a discarded value instead of throwing. The next line turns that
    // into null, so one unreadable card does not cost the whole list.
    if (!s.IsNull(5)) r.LicenseInfo = nlohmann::ordered_json::parse(s.Text(5), nullptr, false);
    if (r.LicenseInfo.is_discarded()) r.LicenseInfo = nullptr;
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace server
