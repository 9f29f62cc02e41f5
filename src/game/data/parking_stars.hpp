#pragma once

/// The one to three stars a Parking win earns from its time and its contacts, and the best of
/// them kept per level under a preference key of its own (the saved record keeps its form).
class ParkingStars {
public:
  /// Preference key prefix of a level's best stars: "parking_stars_12".
  static constexpr const char* KeyPrefix = "parking_stars_";
  /// Seconds a clean run may take for three stars: a base for the drive plus a share per bay.
  static constexpr double BaseSeconds = 25, SecondsPerBay = 20;

  /// Stars of a win after `seconds` of driving with `bays` bays and `contacts` obstacles touched
  /// (shielded bumps and crashes that cost a revive): 3 clean within the par time, 2 with at most
  /// one contact within twice the par time, 1 otherwise.
  static int Rate(double seconds, int bays, int contacts);
  /// Seconds of the par time of a level with `bays` bays.
  static double ParSeconds(int bays);
  /// The best stars won on a level, 0 before its first win.
  static int Best(int level);
  /// Keeps `stars` as the level's best when it beats the stored one.
  static void Record(int level, int stars);
};
