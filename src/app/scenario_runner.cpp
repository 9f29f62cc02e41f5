/*
 * Plays a JSON list of steps against the game and reports in JSON lines. RunFile turns a file into
 * a parsed array and hands it to Run, which checks the whole list, boots the game if needed, then
 * executes the steps in order through engine::Automation. The Context made in Run lets a step
 * advance frames itself. The returned Result doubles as the process exit code in main.
 */
#include "app/scenario_runner.hpp"

#include "app/game_app.hpp"
#include "engine/engine.hpp"
#include "engine/json_depth.hpp"

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

namespace app {
namespace {
using engine::Json;

// What a running step sees of the runner. The engine is looked up on each call and not kept,
// because a boot replaces it.
class Context : public engine::ScenarioContext {
public:
  void Frame() override { engine::Engine::Get().Frame(1.0 / 60.0); }
  bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) override {
    // The predicate is tested before the clock, so a condition that already holds succeeds even
    // with a timeout of 0. The 1e-9 slack keeps rounding in the clock from costing an extra frame.
    const double end = engine::Engine::Get().time().RealSeconds() + timeoutSeconds;
    while (!predicate()) {
      if (engine::Engine::Get().time().RealSeconds() >= end - 1e-9) return false;
      Frame();
    }
    return true;
  }
  const Json& CurrentStep() const override { return *Step; }
  // Borrowed from the array being run; Run sets it before each step, and CurrentStep must not be
  // called while it is null.
  const Json* Step = nullptr;
};

// Needs a non-empty object, whose first key names the step; Run calls it only after validation has
// passed.
std::string StepName(const Json& step) { return step.begin().key(); }

// Values read from the game may hold any bytes (a stored text, a file name): lines stay UTF-8.
std::string Line(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }
}  // namespace

ScenarioRunner::Result ScenarioRunner::RunFile(const std::string& path) {
  auto malformed = [&](const std::string& why) {
    _out << Line(Json{{"error", "scenario " + path + ": " + why}}) << '\n';
    return Malformed;
  };
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return malformed("is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) return malformed("cannot be opened");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return malformed("cannot be read");
  const std::string body = text.str();
  // Depth is measured on the raw text, before any nested value is built from it.
  if (!engine::JsonDepthWithin(body, engine::kMaxJsonDepth))
    return malformed("nested deeper than " + std::to_string(engine::kMaxJsonDepth) + " levels");
  // The false argument turns off exceptions, so bad syntax yields a discarded value.
  Json steps = Json::parse(body, nullptr, false);
  if (steps.is_discarded()) return malformed("not valid JSON");
  return Run(steps);
}

ScenarioRunner::Result ScenarioRunner::Run(const Json& steps) {
  if (!steps.is_array()) {
    _out << Line(Json{{"error", "a scenario is a JSON array of steps"}}) << '\n';
    return Malformed;
  }
  // The whole list is checked before the game boots, so a mistake in the last step is reported
  // without playing the first. Reported step numbers count from 0.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string why = engine::Automation::ValidateWholeStep(steps[i]);
    if (!why.empty()) {
      _out << Line(Json{{"step", i}, {"error", why}}) << '\n';
      return Malformed;
    }
  }
  // A scenario that does not start with its own boot runs on a game started as the process starts.
  if (steps.empty() || StepName(steps[0]) != "boot") _app.Boot();
  Result result = Passed;
  Context ctx;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Json& s = steps[i];
    ctx.Step = &s;
    engine::StepOutcome outcome = engine::Automation::RunStep(StepName(s), s.begin().value(), ctx);
    if (outcome.Output) {
      Json line{{"step", i}};
      // Output fields sit beside the step number in one flat object, so an output field called
      // "step" would replace it.
      for (auto& [k, v] : outcome.Output->items()) line[k] = v;
      _out << Line(line) << '\n';
    }
    if (!outcome.Ok) {
      result = Failed;
      // A failed step that gave output has its line already; this one covers failures that would
      // otherwise print nothing.
      if (!outcome.Output) _out << Line(Json{{"step", i}, {StepName(s), s.begin().value()}, {"error", outcome.Error}}) << '\n';
      // A failed expect lets the rest run; any other failed step leaves the game in an unknown state.
      if (StepName(s) != "expect") break;
    }
  }
  _out.flush();
  return result;
}

}  // namespace app
