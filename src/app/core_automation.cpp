#include "app/core_automation.hpp"

#include <cmath>
#include <map>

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

GameApp* g_app = nullptr;

engine::Engine& Eng() { return engine::Engine::Get(); }

std::string NeedString(const Json& a, const char* what) {
  return a.is_string() && !a.get<std::string>().empty() ? "" : std::string(what) + " must be a non-empty text";
}

std::string NeedNumber(const Json& a, const char* what) {
  return a.is_number() && a.get<double>() >= 0 ? "" : std::string(what) + " must be a number of seconds, 0 or more";
}

// Values match when equal, numbers when within 1e-6, or {"near":x,"within":t}.
bool Matches(const Json& expected, const std::optional<Json>& seen) {
  if (expected.is_object() && expected.contains("near")) {
    if (!seen || !seen->is_number()) return false;
    const double tol = expected.value("within", 1e-6);
    return std::fabs(seen->get<double>() - expected["near"].get<double>()) <= tol;
  }
  if (!seen) return expected.is_null();
  if (expected.is_number() && seen->is_number())
    return std::fabs(expected.get<double>() - seen->get<double>()) <= 1e-6;
  return expected == *seen;
}

void RegisterSteps() {
  Automation::RegisterStep(
      "boot", [](const Json& a) { return a.is_object() ? "" : "boot takes an object, e.g. {}"; },
      [](const Json& a, engine::ScenarioContext& ctx) {
        if (!g_app) return StepOutcome::Failure("boot: no game process to restart");
        g_app->Boot();
        if (a.value("until_menu", true) &&
            !ctx.RunUntil([] { return Eng().ActiveSceneName() == Constants::MenuScene; }, 60))
          return StepOutcome::Failure("boot: the menu did not open within 60 s");
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "load_scene",
      [](const Json& a) {
        if (auto e = NeedString(a, "load_scene"); !e.empty()) return e;
        return engine::Engine::HasScene(a.get<std::string>()) ? std::string{}
                                                              : "no scene named \"" + a.get<std::string>() + "\"";
      },
      [](const Json& a, engine::ScenarioContext& ctx) {
        Eng().LoadScene(a.get<std::string>());
        ctx.Frame();
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "play",
      [](const Json& a) -> std::string {
        if (!a.is_object() || !a.contains("type") || !a["type"].is_string()) return "play needs a \"type\" text";
        CarEnum::GameType t;
        if (!CarEnum::Parse(a["type"].get<std::string>().c_str(), t)) return "play: unknown type " + a["type"].dump();
        if (!a.contains("level") || !a["level"].is_number_integer() || a["level"].get<int>() < 1)
          return "play needs a \"level\" of 1 or more";
        return "";
      },
      [](const Json& a, engine::ScenarioContext& ctx) {
        CarEnum::GameType t = CarEnum::GameType::Parking;
        CarEnum::Parse(a["type"].get<std::string>().c_str(), t);
        const int level = a["level"].get<int>();
        GameContext::GameType = t;
        if (t == CarEnum::GameType::License)
          GameContext::SetCurrentLicense(level);
        else if (t == CarEnum::GameType::Vodid)
          GameContext::SetCurrentVodid(level);
        else
          GameContext::SetCurrentParking(level);
        LoadingManager::LoadGame();
        ctx.Frame();
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "wait", [](const Json& a) { return NeedNumber(a, "wait"); },
      [](const Json& a, engine::ScenarioContext& ctx) {
        const double until = Eng().time().RealSeconds() + a.get<double>() - 1e-9;
        ctx.RunUntil([&] { return Eng().time().RealSeconds() >= until; }, a.get<double>() + 1);
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "frames",
      [](const Json& a) { return a.is_number_integer() && a.get<int>() >= 0 ? "" : "frames takes a whole number"; },
      [](const Json& a, engine::ScenarioContext& ctx) {
        for (int i = 0; i < a.get<int>(); ++i) ctx.Frame();
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "wait_until",
      [](const Json& a) -> std::string {
        if (!a.is_object() || !a.contains("path") || !a["path"].is_string()) return "wait_until needs a \"path\"";
        if (!a.contains("equals")) return "wait_until needs \"equals\"";
        return "";
      },
      [](const Json& a, engine::ScenarioContext& ctx) {
        const std::string path = a["path"].get<std::string>();
        const Json& want = a["equals"];
        const double timeout = ctx.CurrentStep().value("timeout", 10.0);
        if (ctx.RunUntil([&] { return Matches(want, Automation::Read(path)); }, timeout))
          return StepOutcome::Success();
        auto seen = Automation::Read(path);
        return StepOutcome::Failure("wait_until: " + path + " did not become " + want.dump() + " within " +
                                    std::to_string(timeout) + " s (seen " + (seen ? seen->dump() : "nothing") + ")");
      });
  Automation::RegisterStep(
      "key", [](const Json& a) { return NeedString(a, "key"); },
      [](const Json& a, engine::ScenarioContext& ctx) {
        const std::string key = a.get<std::string>();
        const Json& step = ctx.CurrentStep();
        if (step.contains("down")) {
          Eng().input().PushKey(key, step["down"].get<bool>());
          ctx.Frame();
        } else {
          Eng().input().PushKey(key, true);
          ctx.Frame();
          Eng().input().PushKey(key, false);
          ctx.Frame();
        }
        return StepOutcome::Success();
      });
  // Text typed on the keyboard, as the system's text input delivers it to the focused field.
  Automation::RegisterStep(
      "type", [](const Json& a) { return NeedString(a, "type"); },
      [](const Json& a, engine::ScenarioContext& ctx) {
        Eng().input().PushText(a.get<std::string>());
        ctx.Frame();
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "axis",
      [](const Json& a) -> std::string {
        static const std::map<std::string, float> kLowest{{"PadLeftX", -1.0f},       {"PadLeftY", -1.0f},
                                                          {"PadRightX", -1.0f},      {"PadRightY", -1.0f},
                                                          {"PadTriggerLeft", 0.0f}, {"PadTriggerRight", 0.0f}};
        if (!a.is_object() || a.empty())
          return "axis takes an object of gamepad axes and values, such as {\"PadTriggerRight\": 1}";
        for (auto& [name, value] : a.items()) {
          auto it = kLowest.find(name);
          if (it == kLowest.end())
            return "axis \"" + name + "\" is not one of PadLeftX, PadLeftY, PadRightX, PadRightY, PadTriggerLeft, PadTriggerRight";
          if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < it->second ||
              value.get<double>() > 1.0)
            return "axis \"" + name + "\" takes a number from " + (it->second < 0 ? "-1" : "0") + " to 1";
        }
        return "";
      },
      [](const Json& a, engine::ScenarioContext& ctx) {
        for (auto& [name, value] : a.items()) Eng().input().SetAxis(name, value.get<float>());
        ctx.Frame();
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "clock",
      [](const Json& a) -> std::string {
        engine::DateTime t;
        return a.is_string() && engine::Clock::Parse(a.get<std::string>(), t)
                   ? ""
                   : "clock takes a local date and time such as \"2026-12-22T20:30:00\"";
      },
      [](const Json& a, engine::ScenarioContext&) {
        engine::DateTime t;
        engine::Clock::Parse(a.get<std::string>(), t);
        Eng().clock().Set(t);
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "settings",
      [](const Json& a) -> std::string {
        if (!a.is_object() || a.empty()) return "settings takes an object of dotted names and values";
        return "";
      },
      [](const Json& a, engine::ScenarioContext&) {
        for (auto& [name, value] : a.items()) engine::BuildSettings::Override(name + "=" + value.dump());
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "time_scale", [](const Json& a) { return a.is_number() && a.get<double>() >= 0 ? "" : "time_scale takes 0 or more"; },
      [](const Json& a, engine::ScenarioContext&) {
        Eng().time().SetTimeScale(a.get<float>());
        return StepOutcome::Success();
      });
  Automation::RegisterStep(
      "call",
      [](const Json& a) { return NeedString(a, "call"); },
      [](const Json& a, engine::ScenarioContext& ctx) {
        std::string error;
        const Json& step = ctx.CurrentStep();
        auto result = Automation::Invoke(a.get<std::string>(), step.value("args", Json::array()), error);
        if (!result) return StepOutcome::Failure(error);
        StepOutcome out;
        out.Output = Json{{"call", a}, {"result", *result}};
        return out;
      });
  Automation::RegisterStep(
      "dump",
      [](const Json& a) -> std::string {
        if (a.is_string() && a.get<std::string>() == "all") return "";
        if (!a.is_array()) return "dump takes a list of paths or \"all\"";
        for (auto& p : a)
          if (!p.is_string()) return "dump: every path must be a text";
        return "";
      },
      [](const Json& a, engine::ScenarioContext&) {
        Json values = Json::object();
        std::vector<std::string> paths;
        if (a.is_string())
          paths = Automation::Prefixes();
        else
          for (auto& p : a) paths.push_back(p.get<std::string>());
        for (auto& p : paths) {
          auto v = Automation::Read(p);
          values[p] = v ? *v : Json(nullptr);
        }
        StepOutcome out;
        out.Output = Json{{"dump", values}};
        return out;
      });
  Automation::RegisterStep(
      "expect",
      [](const Json& a) { return a.is_object() && !a.empty() ? "" : "expect takes an object of path: value"; },
      [](const Json& a, engine::ScenarioContext&) {
        Json seen = Json::object();
        bool ok = true;
        for (auto& [path, want] : a.items()) {
          auto v = Automation::Read(path);
          seen[path] = v ? *v : Json(nullptr);
          ok = ok && Matches(want, v);
        }
        StepOutcome out;
        out.Ok = ok;
        if (!ok) out.Error = "expect failed";
        out.Output = Json{{"expect", a}, {"seen", seen}, {"ok", ok}};
        return out;
      });
}

void RegisterPaths() {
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
  RegisterSteps();
  RegisterPaths();
}

}  // namespace app
