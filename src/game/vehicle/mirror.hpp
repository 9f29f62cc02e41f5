#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

class CarCamera;

/// The HUD mirror panel: the rear-view and side-mirror images, shown by view and gear.
class Mirror : public Toval::ComponentBase {
public:
  /// The panel.
  engine::Handle<engine::GameObject> Content;
  engine::Handle<engine::GameObject> MirrorBack;
  engine::Handle<engine::GameObject> MirrorLeft;
  engine::Handle<engine::GameObject> MirrorRight;

  /// Hides every mirror, except in the driver's-seat view.
  void Hide();
  /// Only the rear mirror, outside the driver's seat and with the mirror setting on.
  void ShowRearBack();
  /// All three, with the mirror setting on.
  void ShowAll();
  /// The rear mirror in R, none otherwise (a view other than the driver's seat).
  void HideFromAttackTo();
  /// Applies the mirror setting.
  void ApplySetting();
  /// Places the panel for the HUD layout in License levels.
  void ApplySettingControls();

  void Start() override;
  bool WantsUpdate() const override { return false; }

private:
  void ShowImages(bool back, bool left, bool right);
  static CarCamera* Cameras();
  static bool InDriverSeat();
};
