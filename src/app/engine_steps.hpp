#pragma once
#include <string>

#include "engine/automation.hpp"

namespace app {

/// Registers the scenario steps that drive the engine and read its state, whatever the game: wait,
/// frames, wait_until, key, axis, clock, settings, time_scale, call, dump and expect.
void RegisterEngineSteps();
/// "" when `arg` is a non-empty text, else the reason, naming the step `what`.
std::string NeedString(const engine::Json& arg, const char* what);

}  // namespace app
