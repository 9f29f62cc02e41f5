#pragma once
#include "autopilot/collision_checker.hpp"
#include "autopilot/hud_controls.hpp"
#include "autopilot/hybrid_a_star_planner.hpp"
#include "autopilot/lane_path.hpp"
#include "autopilot/level_difficulty.hpp"
#include "autopilot/level_map.hpp"
#include "autopilot/lift_ride.hpp"
#include "autopilot/moving_obstacles.hpp"
#include "autopilot/path_follower.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class Cars;

namespace autopilot {

/// Tuning of the autopilot driver.
struct DriverConfig {
  /// How fast the finger turns the HUD wheel, degrees of wheel per second (brisk hand over hand).
  float WheelRate = 540.0f;
  /// Game seconds after the run starts before the lever is touched: the gear box engages the
  /// level's gear by itself 0.5 s after the engine starts.
  float StartDelay = 0.8f;
  /// Plans per bay (the first, re-plans and corrections) before the driver gives up.
  int MaxPlansPerBay = 12;
  /// Game seconds standing at the end of a path for the bay to turn green before correcting.
  float SettleSeconds = 1.0f;
  /// Game seconds after P for the bay to pass before P is tapped again.
  float PassSeconds = 1.0f;
  /// Taps of a lever position that does not engage before that gear counts as refused.
  int LeverTries = 3;
  /// Game seconds the car may stand still while asked to move before it plans again.
  float StallSeconds = 3.0f;
  /// A turn signal goes on when the car's front comes this near a signal check, metres, and off
  /// once no check is this near.
  float SignalReach = 6.0f;
  /// How far ahead of the car's front a red light's stop line stops it, metres (creep speed
  /// stops well within it).
  float StopLineLookahead = 1.5f;
  /// Game seconds standing on a barrier's switch for the barrier to open before planning again.
  float BarrierSeconds = 8.0f;
  /// Speed the car gathers in D on the run-up to a speed pad, m/s (the pad adds its push).
  float PadRunSpeed = 3.0f;
  /// Game seconds from the start of the run-up to standing after the landing before giving up.
  float JumpSeconds = 15.0f;
  /// Moving things (pedestrians, traffic cars): the car waits where it stands when, driving on at
  /// its speed (at least MovingSpeedFloor m/s, at most MovingLookahead metres further), its body
  /// would meet one predicted within the next MovingHorizon seconds; the body counts this much
  /// wider on each side and longer at each end, metres.
  float MovingLookahead = 6.0f;
  float MovingHorizon = 4.0f;
  float MovingSpeedFloor = 1.2f;
  float MovingSideRoom = 0.4f;
  float MovingFrontRoom = 0.6f;
  /// Game seconds of waiting for moving things before the driver gives up.
  float MaxMovingWait = 90.0f;
  /// Margins tried in turn when a plan fails, metres (the first is the normal one).
  std::vector<float> Margins{0.15f, 0.1f, 0.05f};
  /// Path following; MaxSpeed and SteerRate are fitted to the car when the level starts.
  FollowerConfig Follower;
  /// Search settings; Margin is taken from Margins.
  PlannerConfig Planner;
  /// Nodes a search may expand in a city when a fare cannot follow its route along the streets
  /// and is planned whole, round blocks (a Parking lot needs far fewer).
  int CityMaxExpansions = 200000;
  /// In a city the car follows the route line along its lane; the planner parks it from
  /// Lane.HandoffDistance before the bay.
  LanePathConfig Lane;
  /// Street driving: the follower's cruise speed (25 km/h), braking and sideways acceleration.
  FollowerConfig Street{.Law = SteeringLaw::RearWheelFeedback, .MaxSpeed = 7.0f, .Deceleration = 1.5f,
                        .LateralAcceleration = 1.8f, .ReplanCrossTrack = 1.0f, .ReplanHeading = 0.6f};
  /// Heading off the lane's beyond which the car first turns round onto it with the planner, radians.
  float JoinHeading = 0.6f;
  /// How far along the lane such a turn joins it, metres.
  float JoinDistance = 6.0f;
  /// Free space the lane path keeps round the car's box, metres.
  float StreetMargin = 0.1f;
};

/// How a drive ended, or that it goes on.
enum class DriverResult {
  Running,  ///< still driving
  Won,      ///< every bay passed
  Lost,     ///< the run ended without a win (a crash, a lost run)
  Stuck,    ///< the driver gave up (no plan, bounded retries spent); Reason() says why
};

/// Readable name of a result: "running", "win", "lose", "stuck".
const char* ToString(DriverResult result);

/// One plan the driver made.
struct PlanRecord {
  /// Id of the bay it led to.
  int Bay = 0;
  /// What the search came to.
  PlanStatus Status = PlanStatus::Unreachable;
  /// Nodes expanded.
  int Expansions = 0;
  /// Length of the path, metres (0 when none).
  float Length = 0.0f;
  /// Gear changes on the path.
  int Cusps = 0;
  /// Margin the plan was made with, metres.
  float Margin = 0.0f;
};

/// Plays a running Parking or License level with the player's controls only: taps the intro's play
/// button, starts the engine when the start/stop setting left it off, plans from the car's pose into
/// the lit bay and drives there with the gear lever, the pedals and the HUD wheel, engages P once the
/// bay turns green and goes on with the next bay until the level is won (a test: then into its
/// finish zone). On the way it shows the turn signal a check asks for while near it, and waits
/// behind a stop line while its light is red; a path through a barrier that is down first drives
/// onto the barrier's switch and waits for it to open. In a city it drives along the route line in
/// its lane and plans only the last metres into the bay (and any turn round onto the lane).
/// Deterministic: every decision counts frames of game time and bounded retries.
class AutopilotDriver {
public:
  /// Driver with `config`.
  explicit AutopilotDriver(DriverConfig config = {});

  /// One frame: reads the scene and the car, acts on the controls. Call before each frame runs.
  void Tick();
  /// How the drive stands.
  DriverResult Result() const { return _result; }
  /// Why the drive was lost or given up ("" while running or won).
  const std::string& Reason() const { return _reason; }
  /// Bays passed so far.
  int BaysPassed() const { return _passed; }
  /// Bays of the level (0 before it is seen).
  int BayCount() const { return _map ? static_cast<int>(_map->Bays().size()) : 0; }
  /// Every plan made so far, in order.
  const std::vector<PlanRecord>& Plans() const { return _plans; }
  /// The paths set out on so far, measured.
  const DrivenPaths& Driven() const { return _driven; }
  /// Lifts every finger (call when stopping before the drive ended).
  void Release() { _controls.ReleaseAll(); }

private:
  enum class Phase { Waiting, Intro, Starting, Planning, Driving, Shifting, Settling, Jumping, Passing, Done };

  bool SeeLevel();
  void Fail(DriverResult result, const std::string& why);
  void Go(Phase phase);
  double PhaseSeconds() const;
  void HoldStill();
  void Pedals(float speed, float alongGear);
  bool Plan();
  bool PlanStreets();
  bool Drivable(const PlannedPath& path) const;
  PathFollower& Follower() { return _onStreet ? _street : _follower; }
  // The best path from `from` to any of `goals` on `checker`, trying the margins in turn; `last`
  // is the last search's status. With `firstThatFits` the goals are in order of preference and
  // the first one found is kept.
  std::optional<PlannedPath> Search(const Pose2& from, const std::vector<PlanGoal>& goals,
                                    const CollisionChecker& checker, PlanStatus& last, bool firstThatFits = false);
  // Index of the first gate whose barrier stands down (or whose lift has not risen) across
  // `path`, or -1.
  int ClosedGateOn(const PlannedPath& path) const;
  // The lift of `gate` has risen to its deck.
  static bool LiftUp(const LevelGate& gate);
  // Standing on the lift of `gate`: N, the ride up, D, then planning on.
  void RideLift(const LevelGate& gate);
  // Lined up behind the speed pad of `gate`: straight over it on the gas, through the air, then
  // braking once landed and planning on from there.
  void Jump(const LevelGate& gate);
  void Drive();
  bool RedLightAhead(const Cars& car, int direction) const;
  bool MovingThingAhead(const Cars& car, int direction);
  void Signals();
  void Shift();
  void Settle();
  void Pass();
  int CurrentGearDirection() const;

  DriverConfig _config;
  HudControls _controls;
  DriverResult _result = DriverResult::Running;
  std::string _reason;
  Phase _phase = Phase::Waiting;
  double _phaseStart = 0.0;
  // The level as the planner sees it, for the car the level spawned.
  // Shared with the next fare's driver in a city (see SeeLevel).
  std::shared_ptr<LevelMap> _map;
  std::shared_ptr<CollisionChecker> _checker;
  // The map with the barriers open (only when the level has any), and the gate whose switch the
  // current path drives onto (-1: none).
  std::unique_ptr<CollisionChecker> _openChecker;
  int _gate = -1;
  // The ride on the lift of that gate.
  LiftRide _ride;
  CarGeometry _car;
  float _headOffset = 2.0f;
  float _creepForward = 1.6f;
  float _creepReverse = 1.3f;
  PathFollower _follower;
  // Follows the lane path along the streets; _onStreet while it drives.
  PathFollower _street;
  bool _onStreet = false;
  // The parking follower turns the car round onto its lane.
  bool _turning = false;
  std::vector<PlanRecord> _plans;
  DrivenPaths _driven;
  int _bay = -1;
  int _plansForBay = 0;
  int _passed = 0;
  bool _allowForward = true;
  bool _allowReverse = true;
  // Gear change under way: the lever position wanted and the taps made.
  int _wantPosition = 0;
  int _leverTaps = 0;
  double _lastTap = -1.0;
  double _lastSignalTap = -1.0;
  Phase _afterShift = Phase::Driving;
  // Speed control state.
  bool _braking = false;
  bool _gassing = false;
  double _stalledSince = -1.0;
  int _introTaps = 0;
  int _engineTaps = 0;
  int _parkTaps = 0;
  double _playStart = -1.0;
  // Where the level's moving things will be, and since when the car waits for them.
  MovingObstaclePredictor _moving;
  double _waitingSince = -1.0;
  // Last follower command, kept while shifting.
  float _steer = 0.0f;
};

}  // namespace autopilot
