#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/component_base.hpp"

/// On a reward button: greys it out (its Mask active) while no rewarded video is ready, refreshed every 0.2 s.
class AdsButtonCheck : public Toval::ComponentBase {
public:
  /// The grey cover laid over the button.
  engine::Handle<engine::GameObject> Mask;

  /// The button counts as disabled: its Mask is active.
  bool IsDeActive() const;
  /// Shows or hides the Mask (its active flag; the UI toolkit may draw it as it likes).
  void SetMaskVisible(bool visible);

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

private:
  engine::Routine Refresh();
};
