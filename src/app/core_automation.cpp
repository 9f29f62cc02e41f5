/*
 * Teaches the automation the steps that restart the game, switch scene and open a level, and the
 * paths through which a scenario reads game state. Each step pairs a check, which returns an empty
 * text or the reason for refusal, with a run function that reads its arguments untested and so
 * needs the check to have passed. RegisterCoreAutomation enters these steps, the engine steps and
 * the paths. The path readers fetch engine and game state at the moment of reading, so registering
 * works before an engine exists. The boot step also needs the app stored by SetAutomationApp.
 */
#include "app/core_automation.hpp"

#include "app/engine_steps.hpp"
#include "app/game_app.hpp"
#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/splash_manager.hpp"

namespace app {
namespace {
using engine::Automation;
using engine::Json;
using engine::StepOutcome;

// Not owned here, and null until SetAutomationApp is called; until then boot fails with a message
// instead of using it.
GameApp* g_app = nullptr;

// Asked for on every use, because GameApp::Boot destroys the engine and makes a new one: a
// reference kept across a boot would dangle.
engine::Engine& Eng() { return engine::Engine::Get(); }

// boot: restarts the game process as at start-up, by default until the menu is open.
std::string CheckBoot(const Json& a) {
  if (!a.is_object()) return "boot takes an object, e.g. {}";
  for (auto& [member, value] : a.items()) {
    if (member != "until_menu") return "boot takes only \"until_menu\", not \"" + member + "\"";
    if (!value.is_boolean()) return "boot's \"until_menu\" takes true or false";
  }
  return "";
}
StepOutcome RunBoot(const Json& a, engine::ScenarioContext& ctx) {
  if (!g_app) return StepOutcome::Failure("boot: no game process to restart");
  g_app->Boot();
  // Without the member the step waits; with false it returns right after Boot, while the splash
  // scene is still the one loaded, so that later steps can act on it.
  if (a.value("until_menu", true) &&
      !ctx.RunUntil([] { return Eng().ActiveSceneName() == Constants::MenuScene; }, 60)) {
    // A full-screen ad holds the splash with game time standing still: say how to go on.
    const auto showing = Automation::Read("ads.showing");
    // The path may read nothing or something other than a text; the plain message below covers
    // both.
    if (showing && showing->is_string())
      return StepOutcome::Failure("boot: the menu did not open within 60 s: the " + showing->get<std::string>() +
                                  " ad is up and holds the splash; boot with {\"until_menu\":false} and close it with "
                                  "{\"ad\":\"close\"}, or start with {\"settings\":{\"ads.fill\":0}}");
    return StepOutcome::Failure("boot: the menu did not open within 60 s");
  }
  return StepOutcome::Success();
}

// load_scene: replaces the scene by a registered one.
std::string CheckLoadScene(const Json& a) {
  if (auto e = NeedString(a, "load_scene"); !e.empty()) return e;
  return engine::Engine::HasScene(a.get<std::string>()) ? std::string{}
                                                        : "no scene named \"" + a.get<std::string>() + "\"";
}
StepOutcome RunLoadScene(const Json& a, engine::ScenarioContext& ctx) {
  Eng().LoadScene(a.get<std::string>());
  ctx.Frame();
  return StepOutcome::Success();
}

// play: opens a level of a game type through the loading scene, as the menu does.
std::string CheckPlay(const Json& a) {
  // The order matters: contains has to come before the const operator[], which must not be used
  // with a missing key.
  if (!a.is_object() || !a.contains("type") || !a["type"].is_string()) return "play needs a \"type\" text";
  CarEnum::GameType t;
  if (!CarEnum::Parse(a["type"].get<std::string>().c_str(), t)) return "play: unknown type " + a["type"].dump();
  // A level written as 1.0 is refused too, since JSON keeps it as a floating-point number.
  if (!a.contains("level") || !a["level"].is_number_integer() || a["level"].get<int>() < 1)
    return "play needs a \"level\" of 1 or more";
  return "";
}
StepOutcome RunPlay(const Json& a, engine::ScenarioContext& ctx) {
  CarEnum::GameType t = CarEnum::GameType::Parking;
  CarEnum::Parse(a["type"].get<std::string>().c_str(), t);
  const int level = a["level"].get<int>();
  GameContext::GameType = t;
  // Any type that Parse accepts besides License and Vodid sets the parking level.
  if (t == CarEnum::GameType::License)
    GameContext::SetCurrentLicense(level);
  else if (t == CarEnum::GameType::Vodid)
    GameContext::SetCurrentVodid(level);
  else
    GameContext::SetCurrentParking(level);
  LoadingManager::LoadGame();
  ctx.Frame();
  return StepOutcome::Success();
}

constexpr engine::StepDefinition kFlowSteps[] = {
    {"boot", CheckBoot, RunBoot},
    {"load_scene", CheckLoadScene, RunLoadScene},
    {"play", CheckPlay, RunPlay},
};

void RegisterPaths() {
  // The return type is written out because the body returns both nullopt and a Json. The scene
  // name is a plain text with nothing below it, so a longer path reads nothing.
  Automation::RegisterPath("scene", [](std::string_view rest) -> std::optional<Json> {
    if (!rest.empty()) return std::nullopt;
    return Json(Eng().ActiveSceneName());
  });
  Automation::RegisterPath("time", [](std::string_view rest) {
    auto& t = Eng().time();
    Json j{{"game", t.GameSeconds()}, {"real", t.RealSeconds()}, {"scale", t.TimeScale()}, {"frame", t.FrameCount()}};
    return Automation::SubPath(j, rest);
  });
  Automation::RegisterPath("GameContext", [](std::string_view rest) {
    Json j{{"IsSplashScreen", GameContext::IsSplashScreen},
           {"GameType", CarEnum::Name(GameContext::GameType)},
           {"FullModeType", CarEnum::Name(GameContext::FullModeType)},
           {"GetCurrentParking", GameContext::GetCurrentParking()},
           {"GetCurrentLicense", GameContext::GetCurrentLicense()},
           {"GetCurrentVodid", GameContext::GetCurrentVodid()}};
    return Automation::SubPath(j, rest);
  });
  Automation::RegisterPath("LoadingManager", [](std::string_view rest) {
    return Automation::SubPath(Json{{"Index", LoadingManager::Index}}, rest);
  });
  Automation::RegisterPath("splash", [](std::string_view rest) -> std::optional<Json> {
    auto* s = Eng().FindObjectOfType<SplashManager>();
    // With no splash in the scene the path reads nothing, which a wait_until with "equals": null
    // accepts as a match.
    if (!s) return std::nullopt;
    return Automation::SubPath(Json{{"ratio", s->Ratio()}, {"loading", s->IsLoadScene()}}, rest);
  });
  Automation::RegisterPath("build_settings",
                           [](std::string_view rest) { return Automation::SubPath(engine::BuildSettings::All(), rest); });
  Automation::RegisterPath("log", [](std::string_view rest) {
    return Automation::SubPath(Json{{"errors", engine::Log::Errors()}}, rest);
  });
}
}  // namespace

void SetAutomationApp(GameApp* app) { g_app = app; }

void RegisterCoreAutomation() {
  Automation::RegisterSteps(kFlowSteps);
  RegisterEngineSteps();
  RegisterPaths();
}

}  // namespace app
