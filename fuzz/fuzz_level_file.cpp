// Any bytes as a level file: the reader accepts or names one error, and never crashes; a level
// it accepts writes out as text that reads back to the same level.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/modes/level_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  LevelDefinition level;
  std::string error;
  if (!ParseLevelText(text, "parking/level_001.json", level, error)) {
    if (error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
  }
  const std::string written = LevelToText(level);
  LevelDefinition back;
  if (!ParseLevelText(written, "parking/level_001.json", back, error) || LevelToText(back) != written) __builtin_trap();
  return 0;
}
