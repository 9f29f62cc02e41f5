#pragma once
#include <functional>
#include <vector>

#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;

/// The revive offer after a crash: the car stops, 1 s later the popup opens with a 5 s countdown;
/// a rewarded video continues the run, declining (offered from 2 s left) ends it.
class PopupRevive : public Toval::SingletonGame<PopupRevive> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::ui::Text> TxtTime;
  engine::Handle<engine::GameObject> ButtonNoThank;
  engine::Handle<AdsButtonCheck> ButtonCheck;
  /// Run with 0 when the offer opens and 1 after a revive (the moving obstacles of Bonus levels).
  std::vector<std::function<void(int)>> ReviveCallback;

  /// Seconds after the crash until the car is stopped.
  static constexpr double StopDelay = 0.2;
  /// Seconds after the crash until the popup opens.
  static constexpr double OpenDelay = 1.0;
  /// Seconds the countdown starts from.
  static constexpr int CountFrom = 5;
  /// Seconds left when the decline button appears.
  static constexpr int NoThankAt = 2;

  /// The offer (nothing once the run has ended).
  void Show();
  /// Watches the video; on the reward the run continues.
  void OnClickRevive();
  /// Declines: the run ends (a Bonus level as won).
  void OnClickNoThank();
  /// Seconds left on the countdown.
  int TimeLeft() const { return _time; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupRevive" under `canvas`, wired to a new PopupRevive.
  static PopupRevive& Create(engine::GameObject* canvas);

private:
  engine::Routine StopCarLater();
  engine::Routine OpenLater();
  engine::Routine CountDown();
  void Open();
  void Close();
  int _time = 0;
};
