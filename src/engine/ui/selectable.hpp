#pragma once
#include <set>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/ui/event_handlers.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

/// Tints a selectable's target graphic takes in each state, RGBA 0..1.
struct ColorBlock {
  Vec4 normalColor{1.0f};
  Vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

/// How gamepad and keyboard navigation (UiNavigator) treats a widget.
struct Navigation {
  /// Whether focus can land on the widget at all.
  bool enabled = true;
  /// The primary action of its screen: focus goes here first when the screen comes up.
  bool isDefault = false;
  /// The way back out of its screen (close, no, resume): the cancel press presses it.
  bool isCancel = false;
};

/// Base of the widgets a pointer can operate: tracks hover and press per pointer and shows the
/// state on its target graphic's tint, which the renderer applies.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
  enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

  /// Whether the widget reacts; a CanvasGroup above with interactable off also disables it.
  bool interactable = true;
  /// The graphic showing the state (tinted), usually the widget's own background image.
  Handle<Graphic> targetGraphic;
  ColorBlock colors;
  /// What focus navigation does with the widget.
  Navigation navigation;

  /// Own flag, CanvasGroups above, and active-and-enabled together.
  bool IsInteractable() const;
  SelectionState CurrentState() const;
  /// Whether a pointer holds the widget down now.
  bool IsPressed() const { return !_pressedBy.empty() && IsInteractable(); }
  /// Whether a pointer hovers the widget now.
  bool IsHighlighted() const { return !_hoveredBy.empty() && IsInteractable(); }
  /// Applies the current state's tint to the target graphic (after changing interactable).
  void RefreshState();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void Awake() override;
  void OnEnable() override { RefreshState(); }
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

private:
  std::set<int> _pressedBy, _hoveredBy;  // pointer ids
};

}  // namespace engine::ui
