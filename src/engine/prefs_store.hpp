#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// One stored preference value: an integer, a float or a string, as it was written.
using PrefValue = std::variant<int, float, std::string>;

/// The key/value preference store: typed values under string keys, kept in SQLite
/// (prefs.db of the data directory) with an in-memory copy for reads.
///
/// Durability: every set is its own committed transaction in WAL mode with synchronous=NORMAL.
/// The commit is in the WAL file (the operating system's cache) when the call returns, so a
/// crash or kill of the process loses nothing; a power cut may lose the last commits but never
/// leaves a torn file. FULL would add an fsync to every write (milliseconds on most disks,
/// paid on every gold change) for a guarantee a game save does not need.
///
/// A key holds one type; reading it as another type gives the default. A stored row is read from
/// whichever SQLite storage class holds it; a row that cannot be read at all is copied under
/// "<key>_unreadable_<stamp>" when the store opens, before anything can write the key. All calls run on the
/// main thread. The first call opens prefs.db of Paths::DataDir() unless Open or OpenInMemory
/// came first.
class PlayerPrefs {
public:
  /// Opens (or creates) the store at that file; an unreadable file is moved aside and a fresh
  /// store started. A file that can be read but not written (a read-only folder, a store held by
  /// another process) is read and kept unchanged. False when the file cannot be written (the
  /// store then keeps its values in memory) and Problem() says why.
  static bool Open(const std::string& dbPath);
  /// Opens an empty store that lives in memory only (tests, tools).
  static void OpenInMemory();
  /// Closes the store; the next call opens the default file again.
  static void Close();
  /// Whether a store is open.
  static bool IsOpen();
  /// Whether the store was read from a file it cannot write.
  static bool IsReadOnly();
  /// Why values set now may not reach the disk, for the player ("" while every set is saved).
  static const std::string& Problem();
  /// The open file ("" for the in-memory store).
  static const std::string& Path();

  /// Stores an integer under key (replacing any value of any type); on disk when it returns.
  static void SetInt(const std::string& key, int value);
  /// The integer under key, or `defaultValue` when absent or of another type.
  static int GetInt(const std::string& key, int defaultValue = 0);
  /// Stores a float under key; on disk when it returns.
  static void SetFloat(const std::string& key, float value);
  /// The float under key, or `defaultValue` when absent or of another type.
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  /// Stores a string under key; on disk when it returns.
  static void SetString(const std::string& key, const std::string& value);
  /// The string under key, or `defaultValue` when absent or of another type.
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  /// Whether any value is stored under key.
  static bool HasKey(const std::string& key);
  /// Removes the key and its value (nothing when absent).
  static void DeleteKey(const std::string& key);
  /// Removes every key.
  static void DeleteAll();

  /// The value under key as stored, or nullopt when absent.
  static std::optional<PrefValue> GetValue(const std::string& key);
  /// How many times a value was set under key since the store opened (how often a flow writes).
  static int WriteCount(const std::string& key);
  /// Every stored key, sorted.
  static std::vector<std::string> Keys();
  /// Writes and merges the WAL into the main file (cheap; optional, every set is already durable).
  static void Save();
};

/// The local time now as "20261222T203000" (the engine's clock while an engine runs), for the
/// names under which unreadable data is kept aside.
std::string NowStamp();

}  // namespace engine
