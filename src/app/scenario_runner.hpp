#pragma once
#include <iosfwd>
#include <string>

#include "engine/automation.hpp"

namespace app {

class GameApp;

/// Runs a scenario (a JSON array of steps) against the game, printing one JSON line per output.
class ScenarioRunner {
public:
  /// Exit codes: every expect held, a step or expect failed, the scenario is malformed.
  enum Result { Passed = 0, Failed = 1, Malformed = 2 };

  ScenarioRunner(GameApp& app, std::ostream& out) : _app(app), _out(out) {}

  /// Reads and runs a scenario file.
  Result RunFile(const std::string& path);
  /// Validates every step first; runs nothing when one is malformed.
  Result Run(const engine::Json& steps);

private:
  GameApp& _app;
  std::ostream& _out;
};

}  // namespace app
