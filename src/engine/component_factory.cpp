/*
 * Maps type names to functions that add a component to a scene object and fill it from JSON, and
 * runs the one asked for. The table is built on first use and, being a std::map, lists its names
 * in sorted order.
 */
#include "engine/component_factory.hpp"

#include "engine/tween/path_mover.hpp"

#include <map>
#include <stdexcept>

namespace engine {
namespace {
std::map<std::string, ComponentFactory::Maker>& Makers() {
  static std::map<std::string, ComponentFactory::Maker> makers = [] {
    std::map<std::string, ComponentFactory::Maker> m;
    m["PathMover"] = [](GameObject* object, const Json& fields) {
      // The component is added before its fields are read, so an exception from FromJson arrives
      // with the component already on the object.
      object->AddComponent<PathMover>()->FromJson(fields);
    };
    return m;
  }();
  return makers;
}
}  // namespace

void ComponentFactory::Register(const std::string& typeName, Maker maker) { Makers()[typeName] = std::move(maker); }

bool ComponentFactory::Has(const std::string& typeName) { return Makers().count(typeName) > 0; }

void ComponentFactory::Create(const std::string& typeName, GameObject* object, const Json& fields) {
  auto it = Makers().find(typeName);
  // An unknown name throws before the object is touched.
  if (it == Makers().end()) throw std::invalid_argument("unknown component type \"" + typeName + "\"");
  it->second(object, fields);
}

std::vector<std::string> ComponentFactory::Names() {
  std::vector<std::string> names;
  for (const auto& [name, maker] : Makers()) names.push_back(name);
  return names;
}

}  // namespace engine
