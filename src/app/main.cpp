#include <iostream>
#include <string>
#include <vector>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scenario_runner.hpp"
#include "app/version.hpp"
#include "engine/log.hpp"
#include "game/flow/constants.hpp"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "parkora: " << error << '\n';
    return 2;
  }
  if (options->Help) {
    std::cout << app::HelpText();
    return 0;
  }
  if (options->Version) {
    std::cout << "parkora " << app::Version() << '\n';
    return 0;
  }
  if (!options->Scenario.empty() && !options->Headless) {
    std::cerr << "parkora: --scenario runs with --headless\n";
    return 2;
  }
  if (!options->Headless) {
    std::cerr << "parkora: this build has no renderer yet; run it with --headless (see --help)\n";
    return 1;
  }

  app::GameApp game(*options);
  app::SetAutomationApp(&game);
  if (!options->Scenario.empty()) engine::Log::SetQuiet(true);
  game.Boot();
  if (!options->Scenario.empty()) {
    app::ScenarioRunner runner(game, std::cout);
    return runner.RunFile(options->Scenario);
  }
  if (!options->Autoplay.empty()) {
    std::cerr << "parkora: the autopilot is not part of this build yet\n";
    return 2;
  }
  const bool reached = game.Engine().RunUntil(
      [&] { return game.Engine().ActiveSceneName() == Constants::MenuScene; }, 60);
  std::cout << "parkora headless: " << game.Engine().ActiveSceneName() << " after "
            << game.Engine().time().RealSeconds() << " s\n";
  return reached ? 0 : 1;
}
