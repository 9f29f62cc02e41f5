#include "game/ui/result_popup_hooks.hpp"

#include "engine/log.hpp"
#include "engine/settings_file.hpp"

void ResultPopupHooks::OpenStorePage() {
  const std::string url = engine::BuildSettings::String("store.StorePage");
  // Only web addresses leave the game: the value comes from a file and the command line.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    engine::Log::Warning("store page: \"" + url + "\" is not an http(s) address; nothing opened");
    return;
  }
  if (const auto& open = Get().OpenUrl)
    open(url);
  else
    engine::Log::Info("store page: " + url);
}
