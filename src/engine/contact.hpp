#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/math.hpp"

namespace engine {

class GameObject;

/// What a component learns about the other side of a trigger or collision event.
struct ContactInfo {
  Handle<GameObject> Other;  ///< the other collider's scene object
  std::string OtherTag;      ///< the other collider's tag
  int OtherLayer = 0;
  Vec3 Point{0};             ///< world contact point (collisions only)
  Vec3 Normal{0};            ///< world normal pointing towards this object (collisions only)
  float RelativeSpeed = 0;   ///< closing speed in m/s at the first contact
  bool CompareTag(const std::string& tag) const { return OtherTag == tag; }
};

}  // namespace engine
