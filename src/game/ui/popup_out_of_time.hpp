#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;

/// The extra-time offer of a License test when its clock runs out: a video buys the course's
/// TimeAdded seconds, once per run; "no thanks" loses the test.
class PopupOutOfTime : public Toval::SingletonGame<PopupOutOfTime> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// "+30 Seconds".
  engine::Handle<engine::ui::Text> TxtTimeAdded;
  engine::Handle<AdsButtonCheck> ButtonCheck;
  /// Seconds from the offer to the car stopping, and to the popup opening.
  static constexpr double StopDelay = 0.2;
  static constexpr double OpenDelay = 1.0;

  /// Offers the extra time: the driving interface goes, the car stops, the popup opens.
  void Show();
  void OnClickWatch();
  void OnClickNoThank();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupOutOfTime" under `canvas`, wired to a new PopupOutOfTime.
  static PopupOutOfTime& Create(engine::GameObject* canvas);

private:
  engine::Routine OpenLater();
  void Close();
  int _timeAdded = 0;
};
