// Any bytes stored under the save keys: loading must never crash, and what it keeps must save
// and load back to the same record.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/kest_save.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetQuiet(true), true);
  (void)quiet;
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::PlayerPrefs::OpenInMemory();
  engine::PlayerPrefs::SetString(KestSave::KestConfigKey, text);
  engine::PlayerPrefs::SetString(KestSave::MirrorConfigKey, text);
  KestSave::LoadKestConfig();
  KestSave::CompleteFlags();
  const std::string saved = JsonUtils::ExportDataString(KestSave::KestConfig);
  ::KestConfig back;
  std::string error;
  if (!JsonUtils::TryParserDataFromJsonString(saved, back, error) || JsonUtils::ExportDataString(back) != saved)
    __builtin_trap();  // a saved record that does not read back would lose the player's data
  JsonUtils::ExportDataString(KestSave::MirrorConfig);
  engine::Log::ClearErrors();
  return 0;
}
