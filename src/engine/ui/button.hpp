#pragma once
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A pressable widget: a click (press and release over it without a drag taking over) runs onClick.
class Button : public Selectable, public IPointerClickHandler {
public:
  /// Run on every click while the button is interactable.
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine::ui
