#pragma once
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

/// The mirror-adjust button of the driver's-seat view and the panel it opens.
class AdjustMirrorUI : public Toval::SingletonGame<AdjustMirrorUI> {
public:
  /// Preference flag: the button was used, its hand hint is no longer shown.
  static constexpr const char* HandTutKey = "m_hand_tut";

  /// The adjust button.
  engine::Handle<engine::GameObject> Icon;
  /// The adjust panel (arrow buttons and reset).
  engine::Handle<engine::GameObject> AdjustUI;
  /// Hand hint over the button until it is first used.
  engine::Handle<engine::GameObject> HandTut;

  /// Shows the button (and its hint until the button was used once).
  void ShowIcon();
  /// Hides the button and closes the panel.
  void HideIcon();
  /// Opens the panel if closed, closes it if open; the hint is done with.
  void OnClickAdjust();
  /// The button is on screen.
  bool IsIconShown() const;
  /// The panel is open.
  bool IsPanelShown() const;

  void Update() override;
};
