#include "engine/prefs_store.hpp"

#include <cstdio>
#include <filesystem>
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
  bool writeFailureLogged = false;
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

OpenResult LoadRows(Store& s, std::string& error) {
  sqlite3_stmt* select = nullptr;
  int rc = sqlite3_prepare_v2(s.db, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (rc != SQLITE_OK) {
    error = DbError(s.db, rc);
    return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const int type = sqlite3_column_int(select, 1);
    const int storage = sqlite3_column_type(select, 2);
    if (!keyText) {
      ++skipped;
      continue;
    }
    std::string key(keyText);
    if (type == kInt && storage == SQLITE_INTEGER) {
      s.cache[key] = sqlite3_column_int(select, 2);
    } else if (type == kFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      s.cache[key] = static_cast<float>(sqlite3_column_double(select, 2));
    } else if (type == kString && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      s.cache[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
    } else {
      ++skipped;
    }
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    error = DbError(s.db, rc);
    s.cache.clear();
    return IsUnreadable(rc) ? OpenResult::Unreadable : OpenResult::Unavailable;
  }
  if (skipped > 0)
    Log::Warning("preference store " + s.path + ": " + std::to_string(skipped) +
                 " row(s) with a value that does not match their type were left out");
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
  if (!s.upsert) return;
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
      return false;
    }
    Log::Error("preference store " + dbPath + ": unreadable (" + error + "); kept as " + aside +
               ", starting a fresh store");
    r = TryOpen(s, dbPath, error);
  }
  if (r != OpenResult::Ok) {
    Log::Error("preference store " + dbPath + ": cannot be opened (" + error +
               "); using a store in memory for this run");
    OpenMemory(s);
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
  s.writeFailureLogged = false;
}

bool PlayerPrefs::IsOpen() { return S().open; }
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
