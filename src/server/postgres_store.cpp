/*
 * Keeps players and their rows in PostgreSQL through a small pool of libpq connections. The
 * constructor opens them all and then creates the tables, throwing StoreError if either step
 * fails. After that each operation takes a Lease, runs one statement through Query and reads the
 * result before the connection goes back. `_all` is the list used to close the connections, while
 * `_idle`, guarded by `_mutex`, holds those free at the moment.
 */
#include "server/postgres_store.hpp"

#include "server/secrets.hpp"

#include <libpq-fe.h>

#include <memory>

namespace server {
namespace {

// The advisory lock lasts until the transaction ends and makes servers that start together create
// the tables in turn, since IF NOT EXISTS alone can still collide. The indexes follow the sort
// order of Top, the second with the country in front for the filtered list.
const char* kSchema = R"(
SELECT pg_advisory_xact_lock(847001);
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE);
CREATE SEQUENCE IF NOT EXISTS ranks_reached;
CREATE TABLE IF NOT EXISTS ranks (
  id TEXT PRIMARY KEY REFERENCES players(id), user_name TEXT NOT NULL, country_code TEXT NOT NULL,
  level_parking INTEGER NOT NULL, level_license INTEGER NOT NULL, license_info TEXT,
  reached BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS ranks_global ON ranks (level_parking DESC, level_license DESC, reached, id);
CREATE INDEX IF NOT EXISTS ranks_country ON ranks (country_code, level_parking DESC, level_license DESC, reached, id);
)";

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Runs one statement with bound parameters (nullptr is SQL NULL); throws StoreError when it fails.
Result Query(pg_conn* conn, const char* sql, const std::vector<const char*>& params) {
  // The null arrays send every parameter as text and leave its type to the server or to a cast in
  // the SQL; the final 0 asks for text results, which Top converts.
  Result r(PQexecParams(conn, sql, static_cast<int>(params.size()), nullptr, params.data(), nullptr, nullptr, 0),
           &PQclear);
  const ExecStatusType status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    // Copied before the reset, which changes the connection's message. The reset only helps later
    // calls: this statement is not retried and still throws.
    const std::string why = PQerrorMessage(conn);
    if (PQstatus(conn) == CONNECTION_BAD) PQreset(conn);
    throw StoreError("postgresql: " + why);
  }
  return r;
}

}  // namespace

// A connection taken from the pool for one call and put back after it.
class PostgresStore::Lease {
public:
  // Waits without a time limit while every connection is in use. A call must not take a second
  // Lease while holding one, or callers could end up waiting for each other forever.
  explicit Lease(PostgresStore& store) : _store(store) {
    std::unique_lock lock(store._mutex);
    store._free.wait(lock, [&] { return !store._idle.empty(); });
    _conn = store._idle.back();
    store._idle.pop_back();
  }
  // Runs during an exception as well, so a failed statement does not shrink the pool.
  ~Lease() {
    std::lock_guard lock(_store._mutex);
    _store._idle.push_back(_conn);
    _store._free.notify_one();
  }
  pg_conn* Get() const { return _conn; }

private:
  PostgresStore& _store;
  pg_conn* _conn;
};

PostgresStore::PostgresStore(const std::string& uri, int connections) : _uri(uri) {
  for (int i = 0; i < connections; ++i) {
    pg_conn* conn = PQconnectdb(uri.c_str());
    // libpq returns a connection object even when connecting fails, and it must be finished too,
    // so it is recorded before the status is checked.
    _all.push_back(conn);
    if (PQstatus(conn) != CONNECTION_OK) {
      const std::string why = PQerrorMessage(conn);
      for (pg_conn* c : _all) PQfinish(c);
      throw StoreError("cannot connect to the PostgreSQL database: " + why);
    }
    // IF NOT EXISTS raises a notice for each table already there, which libpq would print to
    // stderr.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    _idle.push_back(conn);
  }
  std::string failure;
  {
    Lease lease(*this);
    // PQexec accepts several statements in one string, which PQexecParams in Query does not. It
    // stops at the first error and returns that result, so one status covers the whole script.
    Result r(PQexec(lease.Get(), (std::string("BEGIN;") + kSchema + "COMMIT;").c_str()), &PQclear);
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) failure = PQerrorMessage(lease.Get());
  }
  if (!failure.empty()) {
    // The destructor does not run for a constructor that throws.
    for (pg_conn* c : _all) PQfinish(c);
    throw StoreError("cannot create the tables: " + failure);
  }
}

PostgresStore::~PostgresStore() {
  // No other call may still be running, as its Lease would hold a closed connection.
  for (pg_conn* c : _all) PQfinish(c);
}

Player PostgresStore::CreatePlayer(const std::string& name, const std::string& tokenHash) {
  Player player{RandomHex(8), name};
  Lease lease(*this);
  // Should the id or the hash already exist, the primary key or the UNIQUE constraint fails the
  // insert and Query throws.
  Query(lease.Get(), "INSERT INTO players (id, name, token_hash) VALUES ($1, $2, $3)",
        {player.Id.c_str(), name.c_str(), tokenHash.c_str()});
  return player;
}

std::optional<Player> PostgresStore::PlayerOfToken(const std::string& tokenHash) {
  Lease lease(*this);
  Result r = Query(lease.Get(), "SELECT id, name FROM players WHERE token_hash = $1", {tokenHash.c_str()});
  if (PQntuples(r.get()) == 0) return std::nullopt;
  return Player{PQgetvalue(r.get(), 0, 0), PQgetvalue(r.get(), 0, 1)};
}

bool PostgresStore::HasPlayer(const std::string& id) {
  Lease lease(*this);
  // The temporary Result lives until the end of the full expression, so the pointer stays valid
  // for PQntuples.
  return PQntuples(Query(lease.Get(), "SELECT 1 FROM players WHERE id = $1", {id.c_str()}).get()) > 0;
}

void PostgresStore::Push(const RankRow& row) {
  // Query receives only pointers, so the converted numbers need named strings that outlive the
  // call.
  const std::string parking = std::to_string(row.LevelParking);
  const std::string license = std::to_string(row.LevelLicense);
  const std::string card = row.LicenseInfo.is_null() ? "" : row.LicenseInfo.dump();
  Lease lease(*this);
  // In the update, `ranks` is the old row and EXCLUDED the pushed one. A row at levels 5 and 2
  // with reached 10 keeps 10 when pushed unchanged, but at 6 and 2 takes the new sequence number,
  // say 14. Each push uses up a number, so gaps are normal and only the order counts.
  Query(lease.Get(), R"(
INSERT INTO ranks (id, user_name, country_code, level_parking, level_license, license_info, reached)
VALUES ($1, $2, $3, $4::integer, $5::integer, $6, nextval('ranks_reached'))
ON CONFLICT (id) DO UPDATE SET
  user_name = EXCLUDED.user_name, country_code = EXCLUDED.country_code, license_info = EXCLUDED.license_info,
  reached = CASE WHEN ranks.level_parking = EXCLUDED.level_parking AND ranks.level_license = EXCLUDED.level_license
                 THEN ranks.reached ELSE EXCLUDED.reached END,
  level_parking = EXCLUDED.level_parking, level_license = EXCLUDED.level_license)",
        {row.Id.c_str(), row.UserName.c_str(), row.CountryCode.c_str(), parking.c_str(), license.c_str(),
         row.LicenseInfo.is_null() ? nullptr : card.c_str()});
}

std::vector<RankRow> PostgresStore::Top(const std::string& countryCode, int size) {
  const std::string limit = std::to_string(size);
  const std::string columns =
      "SELECT id, user_name, country_code, level_parking, level_license, license_info FROM ranks ";
  // The limit is $1 in both queries so that they can share this text; the country, when given,
  // becomes $2.
  const std::string order = "ORDER BY level_parking DESC, level_license DESC, reached, id LIMIT $1::integer";
  Lease lease(*this);
  Result r = countryCode.empty()
                 ? Query(lease.Get(), (columns + order).c_str(), {limit.c_str()})
                 : Query(lease.Get(), (columns + "WHERE country_code = $2 " + order).c_str(),
                         {limit.c_str(), countryCode.c_str()});
  std::vector<RankRow> rows;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    RankRow row{PQgetvalue(r.get(), i, 0), PQgetvalue(r.get(), i, 1), PQgetvalue(r.get(), i, 2),
                std::stoi(PQgetvalue(r.get(), i, 3)), std::stoi(PQgetvalue(r.get(), i, 4)), nullptr};
    if (!PQgetisnull(r.get(), i, 5)) row.LicenseInfo = nlohmann::ordered_json::parse(PQgetvalue(r.get(), i, 5), nullptr, false);
    // Stored text that does not parse costs the row its card instead of failing the whole list.
    if (row.LicenseInfo.is_discarded()) row.LicenseInfo = nullptr;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace server
