#pragma once
#include <string>
#include <string_view>
#include <vector>
#include <functional>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The text with every byte sequence that is not UTF-8 replaced by U+FFFD, so log lines and the
/// JSON made of them are always valid (a file name or value may carry any bytes).
std::string ValidUtf8(std::string_view text);

/// The engine's log: stderr, the log file of the data directory, and a memory of error lines.
/// Every line is valid UTF-8 (see ValidUtf8).
class Log {
public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  /// Opens (appends to) the log file; lines before this go to stderr only.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  /// Silences stderr (tests that expect errors); the file and memory still get every line.
  static void SetQuiet(bool quiet);
  /// Error lines since the start or the last ClearErrors.
  static const std::vector<std::string>& Errors();
  static void ClearErrors();
  /// Every line since the last ClearLines (for tests and the automation).
  static const std::vector<std::string>& Lines();
  static void ClearLines();
};

}  // namespace engine
