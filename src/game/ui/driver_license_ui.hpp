#pragma once
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Text;
}

/// The player's own driver-licence card: name, number, expiry, class, gender, signature; slides in
/// from above when shown animated.
class DriverLicenseUI : public Toval::ComponentBase {
public:
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::ui::Text> TxtUsername, TxtId, TxtExpireDate, TxtClass, TxtGender, TxtSignature;
  /// Local y the card slides to, and the seconds it takes.
  static constexpr float RestY = 0.0f;
  static constexpr float SlideSeconds = 0.4f;

  /// Slides the card in and fills it from the player's licence.
  void Show();
  /// Fills the card in place (the static card of the licence-mode panel).
  void Fill();
  void Hide();

  bool WantsUpdate() const override { return false; }
};
