#pragma once
#include <string>

/// The points a driving test costs for each broken rule, and the step every rule object takes.
struct LicenseRuler {
  /// A signal check passed without the right turn signal on.
  static constexpr int NoTurnSignal = 5;
  /// The engine stopped with the button after the first D.
  static constexpr int EngineOff = 5;
  /// The car hit an obstacle.
  static constexpr int CollideWall = 10;
  /// The car crossed a stop line while its light was red.
  static constexpr int TrafficLight = 10;

  /// The run is being played, so a rule object reacts (not during the intro, a revive offer or after the end).
  static bool IsPlaying();
  /// A rule broken: in a Parking level the revive offer opens (whatever revives are left), in a
  /// License level the test loses `points`, elsewhere nothing.
  static void Penalize(int points);
  /// The warning tooltip with that message, when the scene has one.
  static void Warn(const std::string& message);
};
