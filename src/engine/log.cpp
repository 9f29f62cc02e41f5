/*
 * Cleans each message into valid UTF-8, prefixes its level and sends it to stderr, the log file if
 * one is open, and lists in memory. Info, Warning and Error all pass through Write, and every
 * method works on the single LogState that State returns.
 */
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
  // Built on the first call, so code that logs during static initialisation finds it ready.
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
// The length of the well-formed UTF-8 sequence at `i` (overlongs, surrogates and code points
// past U+10FFFF are not), or 0.
std::size_t SequenceLength(std::string_view t, std::size_t i) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(t[k]); };
  const unsigned char c = b(i);
  if (c < 0x80) return 1;
  // The lead byte fixes the length. 80..BF cannot start a sequence, C0 and C1 could only start
  // overlongs, and F5 upwards lies past U+10FFFF, so these give 0.
  std::size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
  if (n == 0 || i + n > t.size()) return 0;
  unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
  // For example, ED A0 80 would decode to the surrogate U+D800, so after ED the second byte may
  // reach only 9F.
  if (c == 0xE0) lo = 0xA0;
  if (c == 0xED) hi = 0x9F;
  if (c == 0xF0) lo = 0x90;
  if (c == 0xF4) hi = 0x8F;
  if (b(i + 1) < lo || b(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (b(i + k) < 0x80 || b(i + k) > 0xBF) return 0;
  return n;
}
}  // namespace

std::string ValidUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = SequenceLength(text, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Moves on by one byte, so decoding resumes at the next valid start; a text ending in the
      // cut-off E2 82 gains two replacement characters.
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  const std::string text = ValidUtf8(message);
  std::string line = std::string("[") + LevelName(level) + "] " + text;
  if (!s.quiet) std::cerr << line << '\n';
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
  // Kept without the "[error]" prefix that Lines carries.
  if (level == LogLevel::Error) s.errors.push_back(text);
  // Bounds the memory of a long run; later lines still go to the other outputs.
  if (s.lines.size() < 100000) s.lines.push_back(line);
}

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  // Opening a stream that is already open would fail.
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
