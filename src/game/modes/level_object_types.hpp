#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/automation.hpp"
#include "engine/game_object.hpp"
#include "game/modes/level_file.hpp"

/// The registry of typed level objects ("Objects" of a level file): each type name has a validator
/// for its own fields and, once the mode that uses it exists, a builder that adds its components.
/// The rule and moving objects of every game type are known from the start, so their fields are
/// checked even before their behaviour is written.
class LevelObjectTypes {
public:
  /// Checks one entry; returns "" when it is fine, else what is wrong, starting with the field
  /// name ("TimeTraffic must be a positive integer").
  using Validator = std::function<std::string(const engine::Json& entry)>;
  /// Adds run-time components to the scene object built for an entry.
  using Builder = std::function<void(engine::GameObject& object, const LevelObject& entry)>;

  /// Registers (or replaces) a type. A null builder keeps the one registered before, if any.
  static void Register(const std::string& type, Validator validate, Builder build = nullptr);
  /// Sets the builder of a known type; false when the type is unknown.
  static bool SetBuilder(const std::string& type, Builder build);
  static bool Has(const std::string& type);
  /// "" when the entry is fine; "unknown type" text when the type is not registered.
  static std::string Validate(const std::string& type, const engine::Json& entry);
  /// The builder of a type, or nullptr.
  static const Builder* FindBuilder(const std::string& type);
  /// Every registered type name, sorted.
  static std::vector<std::string> Names();
};
