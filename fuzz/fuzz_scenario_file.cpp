// Any bytes as a scenario file: the checks before running either pass or refuse it with a reason,
// and never crash. Only the checks run (running a step needs a booted game).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "engine/automation.hpp"
#include "engine/json_depth.hpp"
#include "engine/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool registered = [] {
    engine::Log::SetQuiet(true);
    app::RegisterGame();
    return true;
  }();
  (void)registered;
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!engine::JsonDepthWithin(text, engine::kMaxJsonDepth)) return 0;
  const engine::Json steps = engine::Json::parse(text, nullptr, false);
  if (steps.is_discarded() || !steps.is_array()) return 0;
  for (const engine::Json& step : steps) engine::Automation::ValidateWholeStep(step);
  return 0;
}
