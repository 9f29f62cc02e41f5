#pragma once
#include "autopilot/car_geometry.hpp"
#include "autopilot/planned_path.hpp"

namespace autopilot {

/// How the follower turns path errors into steering.
enum class SteeringLaw {
  /// Path curvature ahead plus feedback on sideways and heading error about the rear axle:
  /// precise at parking speeds, in both gears.
  RearWheelFeedback,
  /// Classic pure pursuit of a look-ahead point: smooth, but cuts tight curves.
  PurePursuit,
};

/// Tuning of the path follower; speeds in m/s, angles in radians.
struct FollowerConfig {
  /// Steering law.
  SteeringLaw Law = SteeringLaw::RearWheelFeedback;
  /// Rear-wheel feedback: gain on sideways error, 1/m².
  float CrossTrackGain = 1.5f;
  /// Rear-wheel feedback: gain on heading error, 1/m.
  float HeadingGain = 2.5f;
  /// Rear-wheel feedback: how far ahead the path's curvature is read, seconds of travel, so the
  /// slow steering starts turning in time.
  float CurvaturePreview = 0.4f;
  /// Steering error (command against the wheels) above which the car stands still to steer.
  float SteerWaitAbove = 0.25f;
  /// Steering error below which a car standing to steer drives on.
  float SteerWaitBelow = 0.08f;
  /// Cruise speed forward (7.2 km/h).
  float MaxSpeed = 2.0f;
  /// Cruise speed in reverse.
  float MaxReverseSpeed = 1.5f;
  /// Least speed asked for while the car still has to reach a stop, so it never stalls short.
  float CreepSpeed = 0.3f;
  /// Braking used to plan the approach to a stop, m/s².
  float Deceleration = 0.6f;
  /// Sideways acceleration allowed in curves, m/s².
  float LateralAcceleration = 1.0f;
  /// How fast the car's road wheels can turn, rad/s; the speed drops so steering keeps up.
  float SteerRate = 0.6f;
  /// How late the car's speed follows a request, seconds; stops are called this much early. Only
  /// the first guess: every stop measures how far the car really rolled and refines it.
  float SpeedLag = 0.3f;
  /// Pure-pursuit look-ahead at standstill, metres (also the distance the speed profile counts
  /// as already steered for).
  float LookaheadBase = 1.0f;
  /// Look-ahead added per m/s of speed, seconds.
  float LookaheadGain = 0.5f;
  /// Longest look-ahead, metres.
  float LookaheadMax = 3.0f;
  /// Distance before a stop at which the car counts as there, metres.
  float StopTolerance = 0.05f;
  /// Speed below which the car counts as standing, m/s.
  float StoppedSpeed = 0.05f;
  /// Sideways distance from the path that asks for a new plan, metres.
  float ReplanCrossTrack = 0.5f;
  /// Heading difference from the path that asks for a new plan, radians.
  float ReplanHeading = 0.45f;
};

/// Something the caller must act on, reported once on the update it happens.
enum class FollowEvent {
  None,
  CuspReached, ///< stopped at the end of a segment: shift to the command's Direction, then go on
  GoalReached, ///< stopped at the end of the path: engage P
  Replan,      ///< the car left the path too far: plan again from where it stands
};

/// What the car should do now.
struct FollowCommand {
  /// Road-wheel steering angle, radians, positive towards the car's +x side, within MaxSteer.
  float Steer = 0.0f;
  /// Speed to hold in Direction, m/s, never negative; 0 means brake to a stand.
  float Speed = 0.0f;
  /// Gear the car needs: Forward is D, Reverse is R. Change gear only while standing.
  MotionDirection Direction = MotionDirection::Forward;
  /// The event of this update.
  FollowEvent Event = FollowEvent::None;
  /// Signed sideways distance from the path, metres (positive: the car is on the path's +x side).
  float CrossTrack = 0.0f;
  /// Car heading minus path heading, radians.
  float HeadingError = 0.0f;
  /// Distance left to the end of the current segment, metres.
  float Remaining = 0.0f;
  /// Index of the segment being driven.
  int Segment = 0;
};

/// Drives a car along a PlannedPath: steering about the rear axle in either gear, a speed
/// profile that slows for curves, steering lag and stops, standing still to steer where the path's
/// curvature jumps, and the stops and gear changes at cusps.
/// Call Update once per frame (60 Hz) with the car's measured state.
class PathFollower {
public:
  /// Follower for `car`.
  explicit PathFollower(const CarGeometry& car, FollowerConfig config = {});

  /// Starts following `path` from its first segment.
  void SetPath(PlannedPath path);
  /// One control step: the car's rear-axle pose, its signed speed (m/s, negative in reverse) and
  /// its current road-wheel angle (radians).
  FollowCommand Update(const Pose2& pose, float signedSpeed, float steer);
  /// Whether the end of the path was reached (or there is no path).
  bool Finished() const { return _finished; }
  /// Whether the follower stopped to wait for a new path after leaving this one.
  bool WaitingForReplan() const { return _replan; }
  /// The path being followed.
  const PlannedPath& Path() const { return _path; }
  /// Index of the segment being driven.
  int SegmentIndex() const { return _segment; }
  /// The configuration in use.
  const FollowerConfig& Config() const { return _config; }
  /// The speed lag learnt from the stops so far, seconds (starts at Config().SpeedLag).
  float LearnedSpeedLag() const { return _lag; }

private:
  struct Projection {
    float S = 0.0f;
    float CrossTrack = 0.0f;
    float HeadingError = 0.0f;
    float Remaining = 0.0f;
  };

  Projection Project(const PathSegment& seg, const Pose2& pose);
  Vec2 LookaheadPoint(const PathSegment& seg, float s, float distance) const;
  float ProfileSpeed(const PathSegment& seg, const Projection& at, float steer, float signedSpeed) const;
  float CurvatureAt(const PathSegment& seg, float s) const;
  float SteerCommand(const PathSegment& seg, const Projection& at, const Pose2& pose, float signedSpeed) const;
  FollowCommand Standing(const Pose2& pose, float steer) const;

  CarGeometry _car;
  FollowerConfig _config;
  PlannedPath _path;
  int _segment = 0;
  std::size_t _nearest = 0;
  bool _stopping = false;
  bool _steerWait = false;
  float _lag = 0.0f;
  float _stopSpeed = 0.0f;
  float _stopRemaining = 0.0f;
  bool _finished = true;
  bool _replan = false;
};

}  // namespace autopilot
