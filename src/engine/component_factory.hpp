#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/automation.hpp"
#include "engine/game_object.hpp"

namespace engine {

/// Makes components by type name from data (the JSON object templates). Each maker adds its
/// component to the object and fills it from the fields, throwing std::invalid_argument for a
/// field it cannot use. "PathMover" is registered from the start.
class ComponentFactory {
public:
  /// Adds and fills one component.
  using Maker = std::function<void(GameObject* object, const Json& fields)>;

  /// Registers (or replaces) the maker of a type name.
  static void Register(const std::string& typeName, Maker maker);
  /// Registers a component type T whose `void FromJson(const Json&)` reads its fields.
  template <typename T>
  static void RegisterType(const std::string& typeName);
  /// Whether a maker is registered for that name.
  static bool Has(const std::string& typeName);
  /// Adds a component of that type to `object`; throws std::invalid_argument for an unknown type
  /// or bad fields.
  static void Create(const std::string& typeName, GameObject* object, const Json& fields);
  /// Every registered type name, sorted.
  static std::vector<std::string> Names();
};

template <typename T>
void ComponentFactory::RegisterType(const std::string& typeName) {
  Register(typeName, [](GameObject* object, const Json& fields) { object->AddComponent<T>()->FromJson(fields); });
}
}  // namespace engine
