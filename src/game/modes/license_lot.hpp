#pragma once
#include "engine/routine.hpp"
#include "game/modes/parking_lot.hpp"

/// One numbered bay of a driving test. Counts the car like a Parking bay; turning green rings at
/// once and shows green a moment later, and remembers that it has been green in this run.
class LicenseLot : public ParkingLot {
public:
  /// Seconds between the bell and the bay turning green.
  static constexpr double GreenDelay = 0.2;

  /// The bay has turned green at least once in this run (never cleared).
  bool IsSuccessTemp() const { return _isSuccessTemp; }

  /// Orange and waiting; a pending turn to green is dropped (the car left before it showed).
  void Action() override;
  /// The bell now, green after GreenDelay.
  void Success() override;
  /// Passed with P: white for good, silently (the manager plays the pass sound).
  void Passed() override;

protected:
  void TellTutorialOut() override;
  void TellTutorialSuccess(bool brakeHeld) override;

private:
  engine::Routine TurnGreen();
  bool _isSuccessTemp = false;
};
