#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/ads_overlay.hpp"
#include "app/autoplay.hpp"
#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "app/options.hpp"
#include "app/scenario_runner.hpp"
#include "app/version.hpp"
#include "app/window_loop.hpp"
#include "engine/automation.hpp"
#include "engine/instance_lock.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "game/data/constants.hpp"
#include "game/ui/menu_hooks.hpp"
#include "render/render_system.hpp"

#include <SDL.h>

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
  const bool offscreen = options->Render == "offscreen";
  if (!options->Scenario.empty() && !options->Headless && !offscreen) {
    std::cerr << "parkora: --scenario runs with --headless or --render offscreen\n";
    return 2;
  }

  if (!options->Autoplay.empty()) {
    if (!options->Scenario.empty()) {
      std::cerr << "parkora: --autoplay and --scenario do not go together\n";
      return 2;
    }
    // The autopilot plays headless; its output is one JSON line per level.
    engine::Log::SetQuiet(true);
    if (options->Jobs > 1) {
      std::error_code ec;
      const std::string self = std::filesystem::read_symlink("/proc/self/exe", ec).string();
      return app::RunAutoplayJobs(*options, ec ? std::string(argv[0]) : self, std::cout);
    }
    return app::RunAutoplay(*options, std::cout);
  }

  const std::string dataDir = options->DataDir.empty() ? engine::Paths::DefaultDataDir() : options->DataDir;
  if (const std::string why = app::PrepareDataDir(dataDir); !why.empty()) {
    std::cerr << "parkora: " << why << '\n';
    return 2;
  }
  // One copy of the game a data folder: a second would play on a store it cannot write.
  engine::InstanceLock instance;
  std::string lockError;
  if (instance.Acquire(dataDir + "/parkora.lock", lockError) == engine::InstanceLock::State::HeldByAnother) {
    std::cerr << "parkora: the game is already running with the data folder " << dataDir
              << "; close that copy first\n";
    return 1;
  }

  const bool windowed = !options->Headless && !offscreen;
  const bool smokeRun = !windowed && options->Scenario.empty();
  // Nothing closes an ad in a run with no window and no scenario: unless a --set fills the ads, the
  // app-open ad stays away so the run reaches the menu instead of waiting behind it.
  const bool adsFillSet = std::any_of(options->Settings.begin(), options->Settings.end(),
                                      [](const std::string& s) { return s.rfind("ads.fill=", 0) == 0; });
  if (smokeRun && !adsFillSet) options->Settings.push_back("ads.fill=0");

  // A scenario's output is its JSON lines; the log goes to the log file only.
  if (!options->Scenario.empty()) engine::Log::SetQuiet(true);
  // Declared before the game so the window and renderer outlive every engine the game makes.
  render::GlWindow window;
  std::unique_ptr<render::RenderSystem> renderer;
  app::GameApp game(*options);
  app::SetAutomationApp(&game);
  if (!game.SettingErrors().empty()) {
    for (const std::string& why : game.SettingErrors()) std::cerr << "parkora: " << why << '\n';
    return 2;
  }

  // A window (real or offscreen) whenever frames are to be drawn; headless runs draw nothing.
  if (!options->Headless || offscreen) {
    render::WindowOptions wo;
    wo.Offscreen = offscreen;
    wo.Width = options->WindowWidth;
    wo.Height = options->WindowHeight;
    if (!window.Open(wo)) {
      std::cerr << "parkora: the game window cannot open (see the log); --headless runs without one\n";
      return 1;
    }
    renderer = std::make_unique<render::RenderSystem>(window);
    if (!renderer->Init()) {
      std::cerr << "parkora: the renderer cannot start on this OpenGL driver (see the log)\n";
      return 1;
    }
    app::GameApp::AddSystemInstaller([&](engine::Engine& e) { renderer->Install(e); });
    renderer->AddOverlay([&](ImDrawList* list, ImFont* font, int w, int h) {
      if (sdk::LocalServices* s = game.Services()) app::DrawAdsOverlay(list, font, *s, w, h);
    });
  }

  if (!options->Scenario.empty()) {
    app::ScenarioRunner runner(game, std::cout);
    return runner.RunFile(options->Scenario);
  }
  if (windowed) {
    // The menu's exit dialog ends the windowed game like closing its window.
    app::GameApp::AddSystemInstaller([](engine::Engine&) {
      MenuHooks::Get().QuitApplication = [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
      };
    });
  }
  game.Boot();
  if (windowed) return app::RunWindowed(game);
  const bool reached = game.Engine().RunUntil(
      [&] { return game.Engine().ActiveSceneName() == Constants::MenuScene; }, 60);
  std::cout << "parkora: " << game.Engine().ActiveSceneName() << " after "
            << game.Engine().time().RealSeconds() << " s";
  if (const auto ad = engine::Automation::Read("ads.showing"); !reached && ad && ad->is_string())
    std::cout << ": the " << ad->get<std::string>() << " ad holds the splash and nothing closes it here (--set ads.fill=0 keeps it away)";
  std::cout << '\n';
  return reached ? 0 : 1;
}
