#pragma once
#include "engine/component.hpp"

namespace engine::ui {



/// Fades and disables a whole subtree at once (popups): alpha multiplies every graphic below,
/// interactable false disables the widgets below, blocksRaycasts false lets pointers pass through.
class CanvasGroup : public Component {
public:
  /// Opacity multiplier for everything below, 0..1.
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Groups above this one are not applied to its subtree.
  bool ignoreParentGroups = false;

  /// The combined effect of the groups on a node and its ancestors.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  /// What the enabled groups of `node` and its ancestors do to it.
  static Effect EffectOn(const GameObject& node);

  bool WantsUpdate() const override { return false; }
};

}  // namespace engine::ui
