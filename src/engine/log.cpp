#include "engine/log.hpp"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace engine {
namespace {
struct LogState {
  std::ofstream file;
  bool quiet = false;
  std::vector<std::string> errors;
  std::vector<std::string> lines;
};
LogState& State() {
  static LogState state;
  return state;
}
const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}
}  // namespace

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::string line = std::string("[") + LevelName(level) + "] " + std::string(message);
  if (!s.quiet) std::cerr << line << '\n';
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
  if (level == LogLevel::Error) s.errors.emplace_back(message);
  if (s.lines.size() < 100000) s.lines.push_back(line);
}

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  if (s.file.is_open()) s.file.close();
  s.file.open(path, std::ios::app);
}
void Log::CloseFile() { State().file.close(); }
void Log::SetQuiet(bool quiet) { State().quiet = quiet; }
const std::vector<std::string>& Log::Errors() { return State().errors; }
void Log::ClearErrors() { State().errors.clear(); }
const std::vector<std::string>& Log::Lines() { return State().lines; }
void Log::ClearLines() { State().lines.clear(); }

}  // namespace engine
