#pragma once
#include "autopilot/autopilot_driver.hpp"
#include "autopilot/level_difficulty.hpp"
#include "engine/automation.hpp"
#include "game/data/car_enum.hpp"

#include <functional>
#include <string>
#include <vector>

namespace autopilot {

/// What the autopilot came to on one level.
struct AutoplayOutcome {
  /// Game type of the level.
  CarEnum::GameType Mode = CarEnum::GameType::Parking;
  /// Level number (the fare in Vodid).
  int Level = 0;
  /// How the drive ended; Running when the time ran out.
  DriverResult Result = DriverResult::Running;
  /// Why it did not win ("" on a win).
  std::string Reason;
  /// Game seconds from the level's scene opening to the end of the drive.
  double GameSeconds = 0.0;
  /// Bays of the level.
  int Bays = 0;
  /// Bays passed.
  int BaysPassed = 0;
  /// Every plan made.
  std::vector<PlanRecord> Plans;
  /// The paths driven, measured.
  DrivenPaths Driven;
  /// A test's score and the seconds left on its clock at the end.
  int Score = 0;
  int TimeLeft = 0;

  /// "win", "lose", "stuck" or "timeout".
  std::string ResultName() const;
  /// The figures of a won level that its difficulty is scored from.
  DifficultyMetrics Metrics() const;
  /// The result line: {"mode":"Parking","level":12,"result":"win","game_seconds":41.2,"bays":2,...};
  /// a License line adds "score" and "time_left", a won Parking level its "difficulty".
  engine::Json ToJson() const;
};

/// Drives the level in the running scene until the driver ends or `timeout` game seconds pass,
/// running one frame per call of `frame`. A test passed with less than 100 points counts as lost.
AutoplayOutcome DriveToEnd(const std::function<void()>& frame, double timeout);

/// Plays Parking level `level` from the menu as a player who reached it: records the levels
/// before it as passed, selects it, loads it through the loading scene and lets the autopilot
/// drive until it ends or `timeout` game seconds pass.
AutoplayOutcome PlayParkingLevel(int level, const std::function<void()>& frame, double timeout);

/// Plays License course `level` from the menu as a player who holds a licence and has reached it.
AutoplayOutcome PlayLicenseLevel(int level, const std::function<void()>& frame, double timeout);
/// Plays Bonus layout `layout` (0 to 15) from the menu as a player who just reached the Parking
/// level it follows: loads it through the loading scene and lets the autopilot collect the boxes.
AutoplayOutcome PlayBonusLayout(int layout, const std::function<void()>& frame, double timeout);
/// Plays the taxi fares `first`..`last` of the city in one run, from the menu as a player who
/// reached fare `first`: loads the city at that fare, lets the autopilot drive each fare to its
/// bay and park, and presses "next" on the win popup for the following one. Calls `report` with
/// each fare's outcome as it ends; stops at the first fare not won.
void PlayVodidFares(int first, int last, const std::function<void()>& frame, double timeout,
                    const std::function<void(const AutoplayOutcome&)>& report);

/// Registers the scenario step {"autopilot":{"until":"win","timeout":300}} (once per process).
void RegisterAutopilotAutomation();

}  // namespace autopilot
