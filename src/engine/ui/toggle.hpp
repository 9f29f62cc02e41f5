#pragma once
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

class ToggleGroup;

/// An on/off switch: a click flips it; its graphic (the check mark) shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
  /// Shown (enabled) while the toggle is on.
  Handle<Graphic> graphic;
  /// Run with the new state whenever it changes.
  UiEvent<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  /// Joins a group in which at most one toggle is on (nullptr leaves it).
  void SetGroup(ToggleGroup* group);
  ToggleGroup* group() const { return _group.Get(); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDestroy() override { SetGroup(nullptr); }

private:
  void Set(bool on, bool notify);
  bool _isOn = false;
  Handle<ToggleGroup> _group;
};

}  // namespace engine::ui
