#pragma once
#include "game/modes/tutorial_first_play.hpp"

/// The first-play pages of a Parking level, opened from the intro's "how to play" button. Its first
/// page takes the control layout and the engine-button setting, stored at once.
class ParkingTutorialFirstPlay : public TutorialFirstPlay {
public:
  /// Marks of the chosen layout (left- or right-handed).
  engine::Handle<engine::GameObject> LeftIcon, RightIcon;
  /// Marks of the engine-button setting.
  engine::Handle<engine::GameObject> ButtonOn, ButtonOff;

  /// Shows the first page with the current choices marked.
  void Show() override;
  void OnClickControlLeft();
  void OnClickControlRight();
  void OnClickEngineOn();
  void OnClickEngineOff();

private:
  void Mark();
  static void Notify();
};
