#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"

namespace engine::ui {

class Toggle;

/// Keeps at most one of its toggles on (tabs, radio choices).
class ToggleGroup : public Component {
public:
  /// Whether clicking the toggle that is on may turn it off, leaving none on.
  bool allowSwitchOff = false;

  /// The toggles on now.
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
  /// Turns every toggle off (even when switching off is not allowed).
  void SetAllTogglesOff();
  const std::vector<Handle<Toggle>>& Toggles() const { return _toggles; }

  bool WantsUpdate() const override { return false; }

private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  /// A member turned on: the others go off.
  void NotifyOn(Toggle* t);
  std::vector<Handle<Toggle>> _toggles;
};

}  // namespace engine::ui
