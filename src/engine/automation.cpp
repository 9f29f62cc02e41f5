/*
 * Keeps process-wide tables of named callbacks and dispatches to them by string: state paths to
 * readers, function names to calls, and step names to a validator and runner pair. Registering a
 * name again replaces its earlier entry, and an unknown name comes back as nullopt, an error text
 * or a failed outcome. A whole step is checked in two stages, its own argument first and then the
 * members beside it. Running a step does not repeat that check.
 */
#include "engine/automation.hpp"

#include <iterator>

#include <algorithm>
#include <map>

namespace engine {
namespace {
struct Registry {
  std::map<std::string, Automation::PathReader> paths;
  std::map<std::string, Automation::Call> calls;
  std::map<std::string, std::pair<Automation::StepValidator, Automation::StepRunner>> steps;
  std::map<std::string, Automation::StepValidator> stepMembers;  // checks of members beside the step's own
};
// Built on first use, so other translation units can register during static initialisation in
// whatever order they run.
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

void Automation::RegisterPath(const std::string& prefix, PathReader reader) { Reg().paths[prefix] = std::move(reader); }

std::optional<Json> Automation::Read(const std::string& path) {
  // The longest registered prefix that ends at a '.' boundary wins.
  const Automation::PathReader* best = nullptr;
  std::size_t bestLen = 0;
  for (auto& [prefix, reader] : Reg().paths) {
    if (path.size() < prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
    // The prefix has to cover whole segments: "scene" accepts "scene" and "scene.x" but not
    // "scenery", where the character after the prefix is 'r'.
    if (path.size() > prefix.size() && path[prefix.size()] != '.') continue;
    // Two different prefixes of one path cannot be equally long, so no tie arises; the equality
    // only lets an empty prefix win while bestLen is still 0.
    if (prefix.size() >= bestLen) {
      best = &reader;
      bestLen = prefix.size();
    }
  }
  if (!best) return std::nullopt;
  std::string_view rest(path);
  // Drops the prefix and its dot: for "scene.x" with bestLen 5, six characters go and "x" remains.
  // The view points into `path`, so a reader must not keep it after the call.
  rest.remove_prefix(std::min(path.size(), bestLen + 1));
  if (path.size() == bestLen) rest = {};
  return (*best)(rest);
}

std::vector<std::string> Automation::Prefixes() {
  std::vector<std::string> out;
  for (auto& [p, r] : Reg().paths) out.push_back(p);
  return out;
}

void Automation::RegisterCall(const std::string& name, Call fn) { Reg().calls[name] = std::move(fn); }
bool Automation::HasCall(const std::string& name) { return Reg().calls.count(name) > 0; }

std::optional<Json> Automation::Invoke(const std::string& name, const Json& args, std::string& error) {
  auto it = Reg().calls.find(name);
  if (it == Reg().calls.end()) {
    error = "unknown function \"" + name + "\"";
    return std::nullopt;
  }
  // Only exceptions derived from std::exception become an error text; others pass through to the
  // caller. On success `error` is left as it was.
  try {
    return it->second(args);
  } catch (const std::exception& e) {
    error = name + ": " + e.what();
    return std::nullopt;
  }
}

void Automation::RegisterStep(const std::string& name, StepValidator validate, StepRunner run) {
  Reg().steps[name] = {std::move(validate), std::move(run)};
}
void Automation::RegisterSteps(std::span<const StepDefinition> steps) {
  for (const StepDefinition& s : steps) RegisterStep(s.Name, s.Validate, s.Run);
}
bool Automation::HasStep(const std::string& name) { return Reg().steps.count(name) > 0; }

void Automation::RegisterStepMembers(const std::string& name, StepValidator validate) {
  Reg().stepMembers[name] = std::move(validate);
}

std::string Automation::ValidateWholeStep(const Json& step) {
  if (!step.is_object() || step.empty()) return "a step is an object such as {\"wait\":1}";
  // The first member names the step. This relies on Json being an ordered_json, which keeps
  // insertion order; sorted keys would make "timeout" the step in {"wait_until":…,"timeout":5}.
  const std::string name = step.begin().key();
  if (std::string why = ValidateStep(name, step.begin().value()); !why.empty()) return why;
  if (step.size() == 1) return "";
  // The member check runs only when something stands beside the step's own member, so it cannot
  // insist on an extra member being present.
  auto it = Reg().stepMembers.find(name);
  if (it == Reg().stepMembers.end())
    return "step \"" + name + "\" takes no other member, found \"" + std::next(step.begin()).key() + "\"";
  return it->second(step);
}

std::string Automation::ValidateStep(const std::string& name, const Json& arg) {
  auto it = Reg().steps.find(name);
  if (it == Reg().steps.end()) return "unknown step \"" + name + "\"";
  // A step registered with an empty validator accepts whatever argument it is given.
  return it->second.first ? it->second.first(arg) : std::string{};
}

StepOutcome Automation::RunStep(const std::string& name, const Json& arg, ScenarioContext& ctx) {
  auto it = Reg().steps.find(name);
  if (it == Reg().steps.end()) return StepOutcome::Failure("unknown step \"" + name + "\"");
  return it->second.second(arg, ctx);
}

std::optional<Json> Automation::SubPath(const Json& root, std::string_view rest) {
  const Json* node = &root;
  // For "Cars.0" the first turn finds "Cars" in an object and leaves "0", which the second turn
  // uses as an array index. An empty path yields the whole root.
  while (!rest.empty()) {
    const auto dot = rest.find('.');
    const std::string key(rest.substr(0, dot));
    rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    if (node->is_object()) {
      auto it = node->find(key);
      if (it == node->end()) return std::nullopt;
      node = &*it;
    } else if (node->is_array()) {
      // std::stoul would throw on "abc" and accept "-1", so only plain digits reach it.
      if (key.empty() || !std::all_of(key.begin(), key.end(), ::isdigit)) return std::nullopt;
      const std::size_t i = std::stoul(key);
      if (i >= node->size()) return std::nullopt;
      node = &(*node)[i];
    } else {
      return std::nullopt;
    }
  }
  // Returns a copy, which stays valid after `root` changes or goes away.
  return *node;
}

}  // namespace engine
