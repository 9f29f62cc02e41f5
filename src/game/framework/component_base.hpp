#pragma once
#include "engine/component.hpp"
#include "engine/game_object.hpp"

namespace Toval {

/// Base of game components that keep a handle to their own placement; `trans` is set on first activation.
class ComponentBase : public engine::Component {
public:
  /// The component's own placement, filled by Awake.
  engine::Transform* trans = nullptr;

  /// Derived components that override Awake call this first, so `trans` is set before their own step.
  void Awake() override { trans = &transform(); }
};

}  // namespace Toval
