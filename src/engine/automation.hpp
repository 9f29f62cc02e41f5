#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// What a scenario step may do while it runs: step frames and wait.
class ScenarioContext {
public:
  virtual ~ScenarioContext() = default;
  /// Runs one 1/60 s frame.
  virtual void Frame() = 0;
  /// Runs frames until the predicate holds or `timeoutSeconds` of real time pass; true when it held.
  virtual bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) = 0;
  /// The whole step object being run (for steps with extra members such as "timeout").
  virtual const Json& CurrentStep() const {
    static const Json empty = Json::object();
    return empty;
  }
};

/// Result of one scenario step.
struct StepOutcome {
  bool Ok = true;
  std::string Error;       ///< why it failed
  std::optional<Json> Output;  ///< a line to print, if any
  static StepOutcome Success() { return {}; }
  static StepOutcome Failure(std::string why) { return {false, std::move(why), std::nullopt}; }
};

/// One row of a table of scenario steps: the step's name, the check of its argument ("" when it is
/// fine, else the reason) and what the step does.
struct StepDefinition {
  const char* Name;
  std::string (*Validate)(const Json& arg);
  StepOutcome (*Run)(const Json& arg, ScenarioContext& ctx);
};

/// The registry behind the automation interface: readable state paths, callable functions
/// and scenario steps. Each layer registers its own at start-up.
class Automation {
public:
  /// Reads the rest of a path after its prefix ("" when the path is the prefix itself);
  /// nullopt when it names nothing.
  using PathReader = std::function<std::optional<Json>(std::string_view rest)>;
  using Call = std::function<Json(const Json& args)>;
  /// Returns an error text for a malformed argument, or "" when it is fine.
  using StepValidator = std::function<std::string(const Json& arg)>;
  using StepRunner = std::function<StepOutcome(const Json& arg, ScenarioContext& ctx)>;

  /// Registers a state path prefix such as "scene" or "KestConfig" (matches "KestConfig.PlayerData.Gold").
  static void RegisterPath(const std::string& prefix, PathReader reader);
  /// Reads a dotted path; nullopt when no reader knows it.
  static std::optional<Json> Read(const std::string& path);
  /// Every registered prefix, sorted.
  static std::vector<std::string> Prefixes();

  static void RegisterCall(const std::string& name, Call fn);
  /// Invokes a function by name; sets `error` and returns nullopt when unknown or failing.
  static std::optional<Json> Invoke(const std::string& name, const Json& args, std::string& error);
  static bool HasCall(const std::string& name);

  static void RegisterStep(const std::string& name, StepValidator validate, StepRunner run);
  /// Registers every step of a table.
  static void RegisterSteps(std::span<const StepDefinition> steps);
  static bool HasStep(const std::string& name);
  /// Lets a step carry members beside its own ({"wait_until":{…},"timeout":5}); `validate` sees the
  /// whole step object and checks them. A step without one takes no other member.
  static void RegisterStepMembers(const std::string& name, StepValidator validate);
  static std::string ValidateStep(const std::string& name, const Json& arg);
  /// Checks a whole step object: its argument, then any member beside it.
  static std::string ValidateWholeStep(const Json& step);
  static StepOutcome RunStep(const std::string& name, const Json& arg, ScenarioContext& ctx);

  /// Looks a dotted sub-path ("PlayerData.Gold", "Cars.0") up in a JSON value.
  static std::optional<Json> SubPath(const Json& root, std::string_view rest);
};

}  // namespace engine
