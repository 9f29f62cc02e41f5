#pragma once
#include "engine/handle.hpp"
#include "engine/routine.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Text;
}

/// The head-up panel of a driving test: the clock counting down in minutes and seconds, the score
/// that starts at 100, and the number of bays still to pass.
class HUDLicenseManager : public Toval::SingletonGame<HUDLicenseManager> {
public:
  /// The clock and score panel.
  engine::Handle<engine::GameObject> PanelHudClock;
  /// Minutes and seconds left ("01", "05").
  engine::Handle<engine::ui::Text> TxtMinute;
  engine::Handle<engine::ui::Text> TxtSecond;
  /// The score.
  engine::Handle<engine::ui::Text> TxtScore;
  /// Bays still to pass.
  engine::Handle<engine::ui::Text> TxtTestNumber;
  /// The score the test starts with.
  static constexpr int StartScore = 100;
  /// Below this score the test is lost (or revived back to it).
  static constexpr int PassScore = 80;

  /// Level build: the panel shown, the clock full (the level's Time) and the score 100.
  void Init();
  /// Shows the time left and starts counting down, one second at a time.
  void ClockTimeInit();
  /// Loses `points`; below PassScore the revive offer opens (the clock pauses), or the test is lost
  /// when no revive is left.
  void UpdateScore(int points);
  /// After a revive: the score is PassScore and the clock runs again.
  void ReviveScore();
  /// The extra-time offer was taken: `timeAdded` seconds on the clock, counting again; once per run.
  void AddedOutOfTime(int timeAdded);
  /// Shows the number of bays still to pass.
  void UpdateTestNumber(int number);
  /// The clock stops for good (the result popups).
  void Stop();

  /// Seconds left.
  int Time() const { return _time; }
  /// Points left.
  int Score() const { return _score; }
  /// The clock is paused.
  bool IsStopTime() const { return _isStopTime; }

  bool WantsUpdate() const override { return false; }

private:
  engine::Routine Clock();
  void ShowTime() const;
  void ShowScore() const;
  int _time = 0;
  int _score = StartScore;
  bool _isStopTime = false;
};
