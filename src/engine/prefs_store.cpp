#include "engine/prefs_store.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>

#include <sqlite3.h>

#include "engine/clock.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"

namespace engine {
namespace {

// The stored type tag of a row; the value column holds the matching SQLite storage class.
enum PrefType : int { kInt = 0, kFloat = 1, kString = 2 };

enum class OpenResult { Ok, Unreadable, Unavailable };

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* remove = nullptr;
  std::string path;
  bool open = false;
  bool readOnly = false;  // the file was read but cannot be written
  bool writeFailureLogged = false;
  std::string problem;  // why values set now may not be on disk ("" when they are)
  std::map<std::string, PrefValue> cache;
  std::map<std::string, int> writes;  // sets per key since the store opened

  ~Store() { CloseDb(); }

  void CloseDb() {
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = remove = nullptr;
    if (db) sqlite3_close(db);
    db = nullptr;
  }
};

Store& S() {
  static Store s;
  return s;
}

// A database that is not one, is damaged, or holds a table of another shape cannot be read as
// ours; anything else (locked, no permission, disk full) is a passing condition of the machine.
bool IsUnreadable(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

std::string DbError(sqlite3* db, int rc) {
  return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(rc));
}

// The column as text, whatever storage class holds it (a BLOB is its bytes, a number its decimal form).
std::string ColumnText(sqlite3_stmt* row, int column) {
  const int storage = sqlite3_column_type(row, column);
  if (storage == SQLITE_BLOB) {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
  }
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

std::optional<int> WholeNumber(const std::string& text) {
  int v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return v;
}

std::optional<float> Number(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(v)) return std::nullopt;
  return static_cast<float>(v);
}

// The value of a row as its type tag says, read from whichever storage class holds it; a tag the
// store does not know takes the type of the storage class. Nullopt when nothing usable is there
// (a NULL, a number out of range, text that is no number).
std::optional<PrefValue> RowValue(sqlite3_stmt* row, int type) {
  const int storage = sqlite3_column_type(row, 2);
  if (storage == SQLITE_NULL) return std::nullopt;
  if (type != kInt && type != kFloat && type != kString)
    type = storage == SQLITE_INTEGER ? kInt : storage == SQLITE_FLOAT ? kFloat : kString;
  if (type == kString) return PrefValue(ColumnText(row, 2));
  if (type == kFloat) {
    if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) return PrefValue(static_cast<float>(sqlite3_column_double(row, 2)));
    if (auto v = Number(ColumnText(row, 2))) return PrefValue(*v);
    return std::nullopt;
  }
  if (storage == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(row, 2);
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(static_cast<int>(v));
  }
  if (storage == SQLITE_FLOAT) {
    const double d = sqlite3_column_double(row, 2);
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) return std::nullopt;
    return PrefValue(static_cast<int>(d));
  }
  if (auto v = WholeNumber(ColumnText(row, 2))) return PrefValue(*v);
  return std::nullopt;
}

// A row the store cannot read is copied, as it is, under "<key>_unreadable_<stamp>" before
// anything can write the key, so its bytes outlive the next save. Copies are not copied again.
std::string KeepAside(Store& s, const std::string& key) {
  static constexpr const char* kMark = "_unreadable_";
  if (key.find(kMark) != std::string::npos) return "";
  std::string backup = key + kMark + NowStamp();
  sqlite3_stmt* copy = nullptr;
  if (sqlite3_prepare_v2(s.db, "INSERT INTO prefs(key, type, value) SELECT ?2, type, value FROM prefs WHERE key = ?1",
                         -1, &copy, nullptr) != SQLITE_OK)
    return "";
  int rc = SQLITE_CONSTRAINT;
  for (int n = 2; n < 100 && (rc & 0xff) == SQLITE_CONSTRAINT; ++n) {
    sqlite3_reset(copy);
    sqlite3_bind_text(copy, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(copy, 2, backup.data(), static_cast<int>(backup.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(copy);
    if ((rc & 0xff) == SQLITE_CONSTRAINT) backup = key + kMark + NowStamp() + "_" + std::to_string(n);
  }
  sqlite3_finalize(copy);
  return rc == SQLITE_DONE ? backup : "";
}

OpenResult LoadRows(Store& s, std::string& error) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    error = DbError(s.db, rc);
    return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
  }
  std::vector<std::string> unreadable;
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    if (sqlite3_column_type(select, 0) == SQLITE_NULL) {
      ++skipped;
      continue;
    }
    std::string key = ColumnText(select, 0);
    if (auto value = RowValue(select, sqlite3_column_int(select, 1)))
      s.cache[key] = std::move(*value);
    else
      unreadable.push_back(std::move(key));
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    error = DbError(s.db, rc);
    s.cache.clear();
    return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
  }
  if (skipped > 0)
    Log::Warning("preference store " + s.path + ": " + std::to_string(skipped) + " row(s) without a key were left out");
  for (const std::string& key : unreadable) {
    const std::string backup = s.readOnly ? "" : KeepAside(s, key);
    Log::Warning("preference store " + s.path + ": the value under \"" + key + "\" cannot be read" +
                 (backup.empty() ? std::string(" and is left as it is") : "; it is kept as it was under \"" + backup + "\""));
  }
  return OpenResult::Ok;
}

OpenResult TryOpen(Store& s, const std::string& path, std::string& error) {
  s.path = path;
  int rc = sqlite3_open_v2(path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = DbError(s.db, rc);
    s.CloseDb();
    return OpenResult::Unavailable;
  }
  sqlite3_busy_timeout(s.db, 2000);
  if (sqlite3_db_readonly(s.db, "main") == 1) {
    // SQLite opens a file it may not write for reading; writes would fail one by one later.
    error = "the file is read-only";
    s.CloseDb();
    return OpenResult::Unavailable;
  }
  // Everything that decides whether the file is readable only reads it, so a file that is moved
  // aside afterwards is exactly what was found. A damaged page may show only when it is read;
  // the store is small, so it is checked whole.
  std::string check;
  rc = sqlite3_exec(
      s.db, "PRAGMA quick_check",
      [](void* out, int, char** values, char**) {
        if (values[0] && static_cast<std::string*>(out)->empty()) *static_cast<std::string*>(out) = values[0];
        return 0;
      },
      &check, nullptr);
  if (rc != SQLITE_OK || check != "ok") {
    error = rc != SQLITE_OK ? DbError(s.db, rc) : "integrity check: " + check;
    s.CloseDb();
    return rc != SQLITE_OK && !IsUnreadable(rc) ? OpenResult::Unavailable : OpenResult::Unreadable;
  }
  bool hasTable = false;
  rc = sqlite3_exec(
      s.db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'",
      [](void* found, int, char**, char**) {
        *static_cast<bool*>(found) = true;
        return 0;
      },
      &hasTable, nullptr);
  if (rc == SQLITE_OK && hasTable) {
    // A table of that name but another shape is someone else's data, not ours to change.
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs LIMIT 0", -1, &probe, nullptr);
    sqlite3_finalize(probe);
  }
  if (rc != SQLITE_OK) {
    error = DbError(s.db, rc);
    s.CloseDb();
    return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
  }
  // WAL: a commit appends to the log, so a killed process never leaves a half-written page.
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;";
  rc = sqlite3_exec(s.db, setup, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    error = DbError(s.db, rc);
    s.CloseDb();
    return OpenResult::Unavailable;
  }
  OpenResult loaded = LoadRows(s, error);
  if (loaded != OpenResult::Ok) {
    s.CloseDb();
    return loaded;
  }
  rc = sqlite3_prepare_v3(s.db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1,
                          SQLITE_PREPARE_PERSISTENT, &s.upsert, nullptr);
  if (rc == SQLITE_OK)
    rc = sqlite3_prepare_v3(s.db, "DELETE FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &s.remove,
                            nullptr);
  if (rc != SQLITE_OK) {
    error = DbError(s.db, rc);
    s.cache.clear();
    s.CloseDb();
    return OpenResult::Unavailable;
  }
  s.open = true;
  return OpenResult::Ok;
}

// Opens the file for reading only (a read-only folder or file, a store another process holds):
// the player's values are there to see even when nothing can be written back. A WAL file that
// cannot be shared through its index is read as it is on disk when no WAL content is waiting.
OpenResult TryOpenReadOnly(Store& s, const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return OpenResult::Unavailable;
  const bool walWaiting = fs::exists(path + "-wal", ec) && fs::file_size(path + "-wal", ec) > 0;
  std::vector<std::string> uris{"file:" + path + "?mode=ro"};
  if (!walWaiting) uris.push_back("file:" + path + "?immutable=1");
  for (const std::string& uri : uris) {
    s.path = path;
    int rc = sqlite3_open_v2(uri.c_str(), &s.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_busy_timeout(s.db, 2000);
      s.readOnly = true;
      if (LoadRows(s, error) == OpenResult::Ok) {
        s.path = path;
        s.open = true;
        return OpenResult::Ok;
      }
      s.cache.clear();
    } else {
      error = DbError(s.db, rc);
    }
    s.readOnly = false;
    s.CloseDb();
  }
  return OpenResult::Unavailable;
}

// Renames the file and its WAL companions to "<path>.unreadable-<stamp>[-n]"; returns the new name
// or "" when the rename failed.
std::string MoveAside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::string target = path + ".unreadable-" + NowStamp();
  for (int n = 2; fs::exists(target) || fs::exists(target + "-wal"); ++n)
    target = path + ".unreadable-" + NowStamp() + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) {
    error = ec.message();
    return "";
  }
  for (const char* companion : {"-wal", "-shm"})
    if (fs::exists(path + companion, ec)) fs::rename(path + companion, target + companion, ec);
  return target;
}

void OpenMemory(Store& s) {
  std::string error;
  if (TryOpen(s, ":memory:", error) != OpenResult::Ok) Log::Error("preference store in memory: " + error);
  s.path.clear();
}

Store& Ready() {
  Store& s = S();
  if (!s.open) PlayerPrefs::Open(Paths::DataDir() + "/prefs.db");
  return s;
}

void Write(const std::string& key, int type, const PrefValue& value) {
  Store& s = Ready();
  s.cache[key] = value;
  ++s.writes[key];
  if (!s.upsert) {
    if (s.readOnly && !s.writeFailureLogged) {
      Log::Error("preference store " + s.path + ": writing \"" + key + "\" failed (the store is read-only)");
      s.writeFailureLogged = true;
    }
    return;
  }
  sqlite3_reset(s.upsert);
  sqlite3_bind_text(s.upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int(s.upsert, 2, type);
  if (type == kInt) sqlite3_bind_int(s.upsert, 3, std::get<int>(value));
  if (type == kFloat) sqlite3_bind_double(s.upsert, 3, static_cast<double>(std::get<float>(value)));
  if (type == kString) {
    const std::string& text = std::get<std::string>(value);
    sqlite3_bind_text(s.upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
  }
  const int rc = sqlite3_step(s.upsert);
  sqlite3_reset(s.upsert);
  sqlite3_clear_bindings(s.upsert);
  if (rc == SQLITE_DONE) {
    s.writeFailureLogged = false;
  } else if (!s.writeFailureLogged) {
    // One line per run of failures: the value stays readable for this run.
    Log::Error("preference store " + s.path + ": writing \"" + key + "\" failed (" + DbError(s.db, rc) + ")");
    s.writeFailureLogged = true;
    if (!s.path.empty()) s.problem = "saving failed (" + DbError(s.db, rc) + ")";
  }
}

template <typename T>
T Read(const std::string& key, const T& fallback) {
  Store& s = Ready();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return fallback;
  const T* v = std::get_if<T>(&it->second);
  return v ? *v : fallback;
}

}  // namespace

std::string NowStamp() {
  const DateTime now = Engine::Exists() ? Engine::Get().clock().Now() : Clock{}.Now();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02dT%02d%02d%02d", now.Year, now.Month, now.Day, now.Hour, now.Minute,
                now.Second);
  return buf;
}

bool PlayerPrefs::Open(const std::string& dbPath) {
  Close();
  Store& s = S();
  std::string error;
  OpenResult r = TryOpen(s, dbPath, error);
  if (r == OpenResult::Unreadable) {
    std::string moveError;
    const std::string aside = MoveAside(dbPath, moveError);
    if (aside.empty()) {
      Log::Error("preference store " + dbPath + ": unreadable (" + error + ") and cannot be moved aside (" +
                 moveError + "); using a store in memory for this run");
      OpenMemory(s);
      s.problem = "the save file is damaged and cannot be replaced (" + moveError + ")";
      return false;
    }
    Log::Error("preference store " + dbPath + ": unreadable (" + error + "); kept as " + aside +
               ", starting a fresh store");
    r = TryOpen(s, dbPath, error);
  }
  if (r != OpenResult::Ok) {
    std::string readError;
    if (TryOpenReadOnly(s, dbPath, readError) == OpenResult::Ok) {
      s.problem = "the save file cannot be written (" + error + ")";
      Log::Error("preference store " + dbPath + ": cannot be written (" + error +
                 "); its values are read, and changes last only for this run");
      return false;
    }
    Log::Error("preference store " + dbPath + ": cannot be opened (" + error +
               "); using a store in memory for this run");
    OpenMemory(s);
    s.problem = "the save file cannot be opened (" + error + ")";
    return false;
  }
  return true;
}

void PlayerPrefs::OpenInMemory() {
  Close();
  OpenMemory(S());
}

void PlayerPrefs::Close() {
  Store& s = S();
  s.CloseDb();
  s.cache.clear();
  s.writes.clear();
  s.path.clear();
  s.open = false;
  s.readOnly = false;
  s.writeFailureLogged = false;
  s.problem.clear();
}

bool PlayerPrefs::IsOpen() { return S().open; }
bool PlayerPrefs::IsReadOnly() { return S().readOnly; }
const std::string& PlayerPrefs::Problem() { return S().problem; }
const std::string& PlayerPrefs::Path() { return S().path; }

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, kInt, value); }
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Read<int>(key, defaultValue); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, kFloat, value); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key, defaultValue); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, kString, value); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Read<std::string>(key, defaultValue);
}

bool PlayerPrefs::HasKey(const std::string& key) { return Ready().cache.count(key) > 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
  Store& s = Ready();
  if (s.cache.erase(key) == 0 || !s.remove) return;
  sqlite3_reset(s.remove);
  sqlite3_bind_text(s.remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  const int rc = sqlite3_step(s.remove);
  sqlite3_reset(s.remove);
  sqlite3_clear_bindings(s.remove);
  if (rc != SQLITE_DONE)
    Log::Error("preference store " + s.path + ": deleting \"" + key + "\" failed (" + DbError(s.db, rc) + ")");
}

void PlayerPrefs::DeleteAll() {
  Store& s = Ready();
  s.cache.clear();
  if (!s.db) return;
  const int rc = sqlite3_exec(s.db, "DELETE FROM prefs", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) Log::Error("preference store " + s.path + ": deleting every key failed (" + DbError(s.db, rc) + ")");
}

std::optional<PrefValue> PlayerPrefs::GetValue(const std::string& key) {
  Store& s = Ready();
  auto it = s.cache.find(key);
  if (it == s.cache.end()) return std::nullopt;
  return it->second;
}

int PlayerPrefs::WriteCount(const std::string& key) {
  const auto& writes = Ready().writes;
  auto it = writes.find(key);
  return it == writes.end() ? 0 : it->second;
}

std::vector<std::string> PlayerPrefs::Keys() {
  std::vector<std::string> out;
  for (auto& [k, v] : Ready().cache) out.push_back(k);
  return out;
}

void PlayerPrefs::Save() {
  Store& s = Ready();
  if (s.db && !s.path.empty()) sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
