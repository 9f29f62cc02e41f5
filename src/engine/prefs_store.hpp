#pragma once
#include <string>

namespace engine {

/// Key/value preference store (temporary in-memory form; replaced by the SQLite store).
class PlayerPrefs {
public:
  static bool Open(const std::string& dbPath);
  static void Close();
  static void SetInt(const std::string& key, int value);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetFloat(const std::string& key, float value);
  static float GetFloat(const std::string& key, float defaultValue = 0);
  static void SetString(const std::string& key, const std::string& value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
};

}  // namespace engine
