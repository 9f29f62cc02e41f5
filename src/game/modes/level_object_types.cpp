/*
 * Checks typed level entries against tables of field rules and keeps, beside each validator, the
 * builder that a mode attaches later. A check wraps the entry in a LevelJson and calls one
 * accessor per field; a LevelFormatError raised there is caught and its text returned, so callers
 * get a message instead of an exception. Everything goes through one process-wide map, filled on
 * first use with the built-in types, whose builders start out empty.
 */
#include "game/modes/level_object_types.hpp"

#include <map>

#include "game/modes/level_json.hpp"

namespace {
enum class FieldType { Number, NonNegative, Positive, Int, Bool, String, Position, Size, Points, Trigger, Choice };

// Key and Choices are raw pointers that outlive this call inside the stored validators, so they
// must point at string literals.
struct FieldRule {
  const char* Key;
  FieldType Type;
  bool Required;
  std::vector<const char*> Choices = {};
};

// The values the accessors return are dropped: each call is made for its check alone. An absent
// optional field passes without a look at its type.
void CheckField(const LevelJson& j, const FieldRule& f) {
  if (!j.Has(f.Key)) {
    if (f.Required) j.Fail(f.Key, "is missing");
    return;
  }
  switch (f.Type) {
    case FieldType::Number: j.Number(f.Key, -1e6, 1e6); break;
    case FieldType::NonNegative: j.Number(f.Key, 0.0, 1e6); break;
    case FieldType::Positive: j.Positive(f.Key, 1e6); break;
    case FieldType::Int: j.Int(f.Key, 0, 1000000); break;
    case FieldType::Bool: j.Bool(f.Key); break;
    case FieldType::String: j.String(f.Key); break;
    case FieldType::Position: j.Position(f.Key); break;
    case FieldType::Size: j.Size3(f.Key); break;
    case FieldType::Points: j.Points(f.Key); break;
    case FieldType::Choice: j.Choice(f.Key, f.Choices, "allowed here"); break;
    case FieldType::Trigger: {
      // A nested object gets its own key check, since the outer one sees only the field that holds
      // it.
      const LevelJson t = j.Object(f.Key);
      t.OnlyKeys({"Position", "Size"});
      t.Position("Position");
      t.Size3("Size");
      break;
    }
  }
}

// A validator that knows every field of a type: the common ones, then `fields`; anything else is a typo.
LevelObjectTypes::Validator FieldsValidator(std::vector<FieldRule> fields) {
  return [fields = std::move(fields)](const engine::Json& entry) -> std::string {
    try {
      const LevelJson j(entry, "");
      // Unknown keys are looked for before the rules run, so a misspelt required field is reported
      // under the name the author typed: "Duraton" in a CarAI entry gives an unknown field, not a
      // missing Duration.
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& k = it.key();
        bool known = k == "Type" || k == "Position" || k == "Rotation" || k == "Name";
        for (const auto& f : fields) known = known || k == f.Key;
        if (!known) return "has an unknown field \"" + k + "\"";
      }
      // Of the common fields only Name has its value checked here; Type, Position and Rotation are
      // merely accepted as known.
      if (j.Has("Name")) j.String("Name");
      for (const auto& f : fields) CheckField(j, f);
      return "";
    } catch (const LevelFormatError& e) {
      return e.what();
    }
  };
}

struct Entry {
  LevelObjectTypes::Validator Validate;
  LevelObjectTypes::Builder Build;
};

std::map<std::string, Entry>& Registry() {
  using F = FieldType;
  // A function-local static is built on the first call, so a registration made during another
  // file's static initialisation still finds a filled map.
  static std::map<std::string, Entry> registry = [] {
    // The rule and moving objects the game types place in their levels; their behaviour is added
    // by the modes through SetBuilder.
    const FieldRule path{"Path", F::Points, true};
    const FieldRule duration{"Duration", F::Positive, true};
    const FieldRule size{"Size", F::Size, true};
    const FieldRule carModel{"CarModel", F::Int, false};
    std::map<std::string, Entry> r;
    auto add = [&](const char* type, std::vector<FieldRule> fields) { r[type] = {FieldsValidator(std::move(fields)), nullptr}; };
    add("SignalCheck", {{"LightType", F::Choice, true, {"Left", "Right"}}, size});
    add("TrafficLight", {{"TimeTraffic", F::Positive, true}, {"StopLine", F::Trigger, true}});
    add("BarrierSwitch", {size, path, duration, {"TimeClose", F::NonNegative, true}, {"Switch", F::Trigger, true}});
    add("CarNPC", {{"LoopType", F::Choice, true, {"None", "Yoyo"}}, {"Target", F::Position, true},
                   {"Delay", F::NonNegative, false}, {"StopTime", F::NonNegative, false}, carModel,
                   {"Reverse", F::Bool, false}, {"DriveOff", F::Position, false}});
    // A shuttle turns back at its target; only a single trip drives on from there.
    r["CarNPC"].Validate = [fields = r["CarNPC"].Validate](const engine::Json& entry) -> std::string {
      // The field rules must pass first: they prove that LoopType is present before the next line
      // reads it.
      const std::string error = fields(entry);
      if (error.empty() && entry.contains("DriveOff") && entry.at("LoopType") == "Yoyo")
        return "DriveOff needs LoopType \"None\" (a shuttle turns back at its Target)";
      return error;
    };
    // Traffic: path cars and pedestrians play their path Once, on Restart or to and fro (Yoyo,
    // the default), after an optional Delay.
    const FieldRule loop{"Loop", F::Choice, false, {"Once", "Restart", "Yoyo"}};
    const FieldRule delay{"Delay", F::NonNegative, false};
    add("CarAI", {path, duration, carModel, loop, delay});
    add("HumanAI", {{"Gender", F::Choice, true, {"Male", "FeMale"}}, path, duration, loop, delay});
    add("CarEnemy", {path, duration, carModel});
    add("CarPlatform", {size, path, duration});
    add("PlatformSpeed", {size, {"Force", F::Number, true}, {"IsSlowMotion", F::Bool, false},
                          {"Scale", F::Positive, false}, {"TimeBegin", F::NonNegative, false},
                          {"TimeResume", F::NonNegative, false}});
    add("DeathPoint", {size});
    // With each field optional, a BonusBox without any reward passes.
    add("BonusBox", {{"Gold", F::Int, false}, {"Key", F::Int, false}, {"Shield", F::Int, false}});
    add("LicenseFinish", {size});
    add("LicensePointDeath", {{"Lot", F::Int, true}, size});
    add("TrafficTutorial", {{"Marker", F::Choice, true, {"SignalLeft", "SignalRight", "Hazard", "WaitTrafficLight", "Custome"}},
                            {"CustomMessage", F::String, false}, size});
    return r;
  }();
  return registry;
}
}  // namespace

// A new type gets a fresh entry. The validator is replaced even by a null one, and Validate then
// accepts whatever fields the type is given.
void LevelObjectTypes::Register(const std::string& type, Validator validate, Builder build) {
  Entry& e = Registry()[type];
  e.Validate = std::move(validate);
  if (build) e.Build = std::move(build);
}

// Unlike Register, this does not create a type, and a null builder clears the present one.
bool LevelObjectTypes::SetBuilder(const std::string& type, Builder build) {
  auto it = Registry().find(type);
  if (it == Registry().end()) return false;
  it->second.Build = std::move(build);
  return true;
}

bool LevelObjectTypes::Has(const std::string& type) { return Registry().count(type) > 0; }

std::string LevelObjectTypes::Validate(const std::string& type, const engine::Json& entry) {
  auto it = Registry().find(type);
  if (it == Registry().end()) return "Type \"" + type + "\" is not a known object type";
  return it->second.Validate ? it->second.Validate(entry) : "";
}

// The pointer leads into the map. Adding other types leaves it valid, but a later Register or
// SetBuilder for the same type changes the function behind it.
const LevelObjectTypes::Builder* LevelObjectTypes::FindBuilder(const std::string& type) {
  auto it = Registry().find(type);
  return it != Registry().end() && it->second.Build ? &it->second.Build : nullptr;
}

std::vector<std::string> LevelObjectTypes::Names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : Registry()) out.push_back(name);
  return out;
}
