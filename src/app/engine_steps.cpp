/*
 * Supplies the scenario steps that wait, feed input, set the clock, time scale and settings, call
 * registered functions, and print or test state. A check function vets a step's argument and
 * returns an empty text or the reason for refusal; the matching run function then converts the
 * argument without testing it again. Steps with extra members beside their own have a second check
 * built on CheckMembers, and their run functions fetch those members through CurrentStep. State is
 * read by path, and wait_until and expect share Matches to compare it. RegisterEngineSteps hands
 * the table and the member checks to the automation.
 */
#include "app/engine_steps.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "engine/engine.hpp"
#include "engine/settings_file.hpp"

namespace app {
namespace {
using engine::Automation;
using engine::Json;
using engine::ScenarioContext;
using engine::StepOutcome;

// Fetched anew on every use, since the boot step replaces the engine between steps.
engine::Engine& Eng() { return engine::Engine::Get(); }

// The longest any step may wait, in seconds: a scenario that needs more is a mistake, and a
// bigger figure would leave the runner stepping frames for hours.
constexpr double kMaxWaitSeconds = 600;

std::string NeedSeconds(const Json& a, const std::string& what) {
  // The type test comes first because get<double> throws on a value that is not a number. The cast
  // to int makes the message say 600 rather than 600.000000.
  return a.is_number() && a.get<double>() >= 0 && a.get<double>() <= kMaxWaitSeconds
             ? ""
             : what + " must be a number of seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds));
}

// The members beside a step's own that it takes, each with its check; any other is refused.
std::string CheckMembers(const Json& step, std::initializer_list<std::pair<const char*, std::string (*)(const Json&)>> allowed) {
  // The first member counts as the step's own name and the loop starts at the second, so the step
  // must not be empty and its members must keep the order they were written in:
  // {"key":"Up","down":true} has to begin with "key".
  const std::string name = step.begin().key();
  for (auto it = std::next(step.begin()); it != step.end(); ++it) {
    auto match = std::find_if(allowed.begin(), allowed.end(), [&](const auto& a) { return it.key() == a.first; });
    if (match == allowed.end()) return "step \"" + name + "\" takes no member \"" + it.key() + "\"";
    // A member's check sees only the value, and the first refusal ends the search.
    if (std::string why = match->second(it.value()); !why.empty()) return why;
  }
  return "";
}

// Values match when equal, numbers when within 1e-6, or {"near":x,"within":t}.
bool Matches(const Json& expected, const std::optional<Json>& seen) {
  // With {"near":10,"within":0.5} a reading of 10.5 matches and 10.6 does not; a path that reads
  // nothing, or no number, never matches this form.
  if (expected.is_object() && expected.contains("near")) {
    if (!seen || !seen->is_number()) return false;
    const double tol = expected.value("within", 1e-6);
    return std::fabs(seen->get<double>() - expected["near"].get<double>()) <= tol;
  }
  // A path that reads nothing equals null and nothing else, so a scenario can expect something to
  // be absent.
  if (!seen) return expected.is_null();
  // The tolerance absorbs float rounding: 0.1 stored as a float reads about 0.0000000015 too high
  // and still matches 0.1.
  if (expected.is_number() && seen->is_number())
    return std::fabs(expected.get<double>() - seen->get<double>()) <= 1e-6;
  // Everything else needs exact equality, including numbers inside arrays and objects, which get
  // no tolerance.
  return expected == *seen;
}

// wait: runs frames for that many seconds of real time.
std::string CheckWait(const Json& a) { return NeedSeconds(a, "wait"); }
StepOutcome RunWait(const Json& a, ScenarioContext& ctx) {
  // The 1e-9 lets a clock that lands a rounding error short of the target count as arrived,
  // instead of costing one more frame.
  const double until = Eng().time().RealSeconds() + a.get<double>() - 1e-9;
  // The limit is a second longer than the wait, so the condition is what normally ends it; the
  // result is not needed.
  ctx.RunUntil([&] { return Eng().time().RealSeconds() >= until; }, a.get<double>() + 1);
  return StepOutcome::Success();
}

// frames: runs that many frames.
std::string CheckFrames(const Json& a) {
  // 600 s at 60 frames a second gives 36000 frames.
  constexpr double kMaxFrames = kMaxWaitSeconds * 60;
  // The range is tested as a double because a large integer could wrap on conversion to int:
  // 4294967297 would turn into 1 and pass.
  return a.is_number_integer() && a.get<double>() >= 0 && a.get<double>() <= kMaxFrames
             ? ""
             : "frames takes a whole number from 0 to " + std::to_string(static_cast<int>(kMaxFrames));
}
StepOutcome RunFrames(const Json& a, ScenarioContext& ctx) {
  for (int i = 0; i < a.get<int>(); ++i) ctx.Frame();
  return StepOutcome::Success();
}

// wait_until: runs frames until a path reads a value, failing with what it read after "timeout" seconds.
std::string CheckWaitUntil(const Json& a) {
  if (!a.is_object() || !a.contains("path") || !a["path"].is_string()) return "wait_until needs a \"path\"";
  // Only the member's presence is tested, as null is a valid value to wait for.
  if (!a.contains("equals")) return "wait_until needs \"equals\"";
  // This also refuses a "timeout" written in here; it belongs beside "wait_until" in the step.
  for (auto& [member, value] : a.items())
    if (member != "path" && member != "equals") return "wait_until takes \"path\" and \"equals\", not \"" + member + "\"";
  return "";
}
std::string CheckWaitUntilMembers(const Json& step) {
  // The lambda must stay without captures to convert to the plain function pointer that
  // CheckMembers takes.
  return CheckMembers(step, {{"timeout", [](const Json& t) { return NeedSeconds(t, "wait_until's \"timeout\""); }}});
}
StepOutcome RunWaitUntil(const Json& a, ScenarioContext& ctx) {
  const std::string path = a["path"].get<std::string>();
  const Json& want = a["equals"];
  // The timeout is a member of the step and not of the argument, hence CurrentStep; without it the
  // wait lasts up to 10 s.
  const double timeout = ctx.CurrentStep().value("timeout", 10.0);
  if (ctx.RunUntil([&] { return Matches(want, Automation::Read(path)); }, timeout)) return StepOutcome::Success();
  // Read again for the message, because the readings made while waiting are not kept.
  auto seen = Automation::Read(path);
  return StepOutcome::Failure("wait_until: " + path + " did not become " + want.dump() + " within " +
                              std::to_string(timeout) + " s (seen " + (seen ? seen->dump() : "nothing") + ")");
}

// key: taps a key over two frames, or only presses or releases it with "down".
// Typed text for the focused text field, as a keyboard's text input gives it.
std::string CheckText(const Json& a) { return NeedString(a, "text"); }
StepOutcome RunText(const Json& a, ScenarioContext& ctx) {
  Eng().input().PushText(a.get<std::string>());
  ctx.Frame();
  return StepOutcome::Success();
}

std::string CheckKey(const Json& a) {
  if (auto e = NeedString(a, "key"); !e.empty()) return e;
  return engine::Input::IsKeyName(a.get<std::string>())
             ? ""
             : "key \"" + a.get<std::string>() + "\" is not a key name (A..Z, 0..9, F1..F12, Up, Return, Escape, PadA, ...)";
}
std::string CheckKeyMembers(const Json& step) {
  return CheckMembers(step, {{"down", [](const Json& d) {
                                return d.is_boolean() ? std::string{} : std::string("key's \"down\" takes true or false");
                              }}});
}
StepOutcome RunKey(const Json& a, ScenarioContext& ctx) {
  const std::string key = a.get<std::string>();
  const Json& step = ctx.CurrentStep();
  // With "down" the key stays as it was left until another step changes it: "down":true, then
  // {"frames":30}, then "down":false holds it for 31 frames, one of them run by the first step.
  if (step.contains("down")) {
    Eng().input().PushKey(key, step["down"].get<bool>());
    ctx.Frame();
  } else {
    Eng().input().PushKey(key, true);
    ctx.Frame();
    // The release waits for a frame of its own; pushed together with the press, both would reach
    // the same frame.
    Eng().input().PushKey(key, false);
    ctx.Frame();
  }
  return StepOutcome::Success();
}

// axis: sets gamepad axes (sticks -1..1, triggers 0..1) and runs a frame.
std::string CheckAxis(const Json& a) {
  // The lowest value for each axis; the highest is 1 for all of them. A name not listed here is
  // refused.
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
}
StepOutcome RunAxis(const Json& a, ScenarioContext& ctx) {
  // All named axes are set before the one frame runs, so that frame sees them together.
  for (auto& [name, value] : a.items()) Eng().input().SetAxis(name, value.get<float>());
  ctx.Frame();
  return StepOutcome::Success();
}

// clock: sets the engine's local date and time.
std::string CheckClock(const Json& a) {
  engine::DateTime t;
  // The parsed time is thrown away here; RunClock parses the same text again and can ignore the
  // result.
  return a.is_string() && engine::Clock::Parse(a.get<std::string>(), t)
             ? ""
             : "clock takes a local date and time such as \"2026-12-22T20:30:00\"";
}
StepOutcome RunClock(const Json& a, ScenarioContext&) {
  engine::DateTime t;
  engine::Clock::Parse(a.get<std::string>(), t);
  // The new time outlasts a later boot step, because GameApp::Boot copies the old engine's clock
  // into the new one.
  Eng().clock().Set(t);
  return StepOutcome::Success();
}

// settings: overrides build settings by dotted name.
std::string CheckSettings(const Json& a) {
  if (!a.is_object() || a.empty()) return "settings takes an object of dotted names and values";
  // Each pair is rebuilt in the "name=value" form that --set uses: {"ads.fill":0} becomes
  // ads.fill=0. All pairs are checked before RunSettings applies the first, so one bad name leaves
  // the settings untouched.
  for (auto& [name, value] : a.items())
    if (std::string why = engine::BuildSettings::CheckOverride(name + "=" + value.dump()); !why.empty())
      return "settings: " + why;
  return "";
}
StepOutcome RunSettings(const Json& a, ScenarioContext&) {
  for (auto& [name, value] : a.items()) engine::BuildSettings::Override(name + "=" + value.dump());
  return StepOutcome::Success();
}

// time_scale: sets the game time's scale.
std::string CheckTimeScale(const Json& a) {
  // 0 is allowed; the wait steps still end then, as RunWait measures real seconds and not game
  // seconds.
  return a.is_number() && a.get<double>() >= 0 && a.get<double>() <= engine::Time::kMaxTimeScale
             ? ""
             : "time_scale takes a number from 0 to " + std::to_string(static_cast<int>(engine::Time::kMaxTimeScale));
}
StepOutcome RunTimeScale(const Json& a, ScenarioContext&) {
  Eng().time().SetTimeScale(a.get<float>());
  return StepOutcome::Success();
}

// call: invokes a registered function with the step's "args" and prints its result.
std::string CheckCall(const Json& a) { return NeedString(a, "call"); }
std::string CheckCallMembers(const Json& step) {
  // Any "args" value passes here; judging it is left to Invoke, whose error text becomes the
  // step's failure.
  return CheckMembers(step, {{"args", [](const Json&) { return std::string{}; }}});
}
StepOutcome RunCall(const Json& a, ScenarioContext& ctx) {
  std::string error;
  const Json& step = ctx.CurrentStep();
  // A step without "args" passes an empty array.
  auto result = Automation::Invoke(a.get<std::string>(), step.value("args", Json::array()), error);
  if (!result) return StepOutcome::Failure(error);
  StepOutcome out;
  out.Output = Json{{"call", a}, {"result", *result}};
  return out;
}

// dump: prints the values of a list of paths, or of every prefix with "all".
std::string CheckDump(const Json& a) {
  if (a.is_string() && a.get<std::string>() == "all") return "";
  if (!a.is_array()) return "dump takes a list of paths or \"all\"";
  for (auto& p : a)
    if (!p.is_string()) return "dump: every path must be a text";
  return "";
}
StepOutcome RunDump(const Json& a, ScenarioContext&) {
  Json values = Json::object();
  std::vector<std::string> paths;
  // CheckDump lets a text through only when it is "all".
  if (a.is_string())
    paths = Automation::Prefixes();
  else
    for (auto& p : a) paths.push_back(p.get<std::string>());
  for (auto& p : paths) {
    auto v = Automation::Read(p);
    // A path that reads nothing is shown as null instead of being left out; a path listed twice
    // appears once.
    values[p] = v ? *v : Json(nullptr);
  }
  StepOutcome out;
  out.Output = Json{{"dump", values}};
  return out;
}

// expect: checks that paths read values and prints what they read; fails the scenario when one does not.
std::string CheckExpect(const Json& a) {
  return a.is_object() && !a.empty() ? "" : "expect takes an object of path: value";
}
StepOutcome RunExpect(const Json& a, ScenarioContext&) {
  Json seen = Json::object();
  bool ok = true;
  for (auto& [path, want] : a.items()) {
    // Read once and used for both the report and the comparison, so a path that hands out its data
    // only once, such as the "played" part of "sound", is reported as it was judged.
    auto v = Automation::Read(path);
    seen[path] = v ? *v : Json(nullptr);
    // After the first mismatch the comparisons stop, but the loop goes on so that "seen" holds
    // every path.
    ok = ok && Matches(want, v);
  }
  StepOutcome out;
  out.Ok = ok;
  if (!ok) out.Error = "expect failed";
  // Filled in on failure too, so the values that were read can be printed beside the expected
  // ones.
  out.Output = Json{{"expect", a}, {"seen", seen}, {"ok", ok}};
  return out;
}

// Each row holds the step's name, its argument check and its run function.
constexpr engine::StepDefinition kEngineSteps[] = {
    {"wait", CheckWait, RunWait},
    {"frames", CheckFrames, RunFrames},
    {"wait_until", CheckWaitUntil, RunWaitUntil},
    {"key", CheckKey, RunKey},
    {"text", CheckText, RunText},
    {"axis", CheckAxis, RunAxis},
    {"clock", CheckClock, RunClock},
    {"settings", CheckSettings, RunSettings},
    {"time_scale", CheckTimeScale, RunTimeScale},
    {"call", CheckCall, RunCall},
    {"dump", CheckDump, RunDump},
    {"expect", CheckExpect, RunExpect},
};
}  // namespace

std::string NeedString(const Json& a, const char* what) {
  return a.is_string() && !a.get<std::string>().empty() ? "" : std::string(what) + " must be a non-empty text";
}

// Only wait_until, key and call read members beside their own, so only these register a member
// check, under the same name as in the table.
void RegisterEngineSteps() {
  Automation::RegisterSteps(kEngineSteps);
  Automation::RegisterStepMembers("wait_until", CheckWaitUntilMembers);
  Automation::RegisterStepMembers("key", CheckKeyMembers);
  Automation::RegisterStepMembers("call", CheckCallMembers);
}

}  // namespace app
