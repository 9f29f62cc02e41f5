#include "autopilot/path_follower.hpp"

#include <algorithm>
#include <cmath>

namespace autopilot {

PathFollower::PathFollower(const CarGeometry& car, FollowerConfig config)
    : _car(car), _config(config), _lag(std::max(0.0f, config.SpeedLag)) {}

void PathFollower::SetPath(PlannedPath path) {
  // Segments without two samples have nothing to drive.
  std::erase_if(path.Segments, [](const PathSegment& s) { return s.Points.size() < 2; });
  _path = std::move(path);
  _segment = 0;
  _nearest = 0;
  _stopping = false;
  _steerWait = false;
  _replan = false;
  _finished = _path.Empty();
}

PathFollower::Projection PathFollower::Project(const PathSegment& seg, const Pose2& pose) {
  const auto& pts = seg.Points;
  const Vec2 p = pose.Position();
  // Search a window ahead of the last match only: a path that passes near itself must not make
  // the car jump to a later part of it.
  const std::size_t last = std::min(pts.size() - 1, _nearest + 60);
  std::size_t best = _nearest;
  float bestDistance = glm::length(pts[best].Pose.Position() - p);
  for (std::size_t j = _nearest + 1; j <= last; ++j) {
    const float d = glm::length(pts[j].Pose.Position() - p);
    if (d < bestDistance) {
      bestDistance = d;
      best = j;
    }
  }
  _nearest = best;
  // Refine on the chord to the neighbour the car is nearer to; the chords before the first and
  // after the last sample extend the path straight on.
  const std::size_t a = best + 1 < pts.size() && (best == 0 || glm::length(pts[best + 1].Pose.Position() - p) <
                                                                  glm::length(pts[best - 1].Pose.Position() - p))
                            ? best
                            : best - 1;
  const PathPoint& pa = pts[a];
  const PathPoint& pb = pts[a + 1];
  const Vec2 chord = pb.Pose.Position() - pa.Pose.Position();
  const float len2 = std::max(1e-8f, glm::dot(chord, chord));
  float t = glm::dot(p - pa.Pose.Position(), chord) / len2;
  if (a > 0) t = std::max(t, 0.0f);
  if (a + 2 < pts.size()) t = std::min(t, 1.0f);
  const Vec2 ref = pa.Pose.Position() + chord * t;
  const float refYaw = pa.Pose.yaw + std::clamp(t, 0.0f, 1.0f) * WrapAngle(pb.Pose.yaw - pa.Pose.yaw);
  Projection out;
  out.S = pa.S + t * (pb.S - pa.S);
  out.CrossTrack = glm::dot(p - ref, SideVector(refYaw));
  out.HeadingError = WrapAngle(pose.yaw - refYaw);
  out.Remaining = seg.Length() - out.S;
  return out;
}

Vec2 PathFollower::LookaheadPoint(const PathSegment& seg, float s, float distance) const {
  const auto& pts = seg.Points;
  const float target = s + distance;
  if (target >= seg.Length()) {
    // Past the end the path goes on straight, so the car arrives aligned with its last pose.
    const Pose2& end = pts.back().Pose;
    return end.Position() + end.Forward() * (Sign(seg.Direction) * (target - seg.Length()));
  }
  std::size_t j = std::min(_nearest, pts.size() - 1);
  while (j > 0 && pts[j].S > target) --j;
  while (j + 1 < pts.size() && pts[j + 1].S < target) ++j;
  if (j + 1 >= pts.size()) return pts.back().Pose.Position();
  const float span = std::max(1e-6f, pts[j + 1].S - pts[j].S);
  const float t = std::clamp((target - pts[j].S) / span, 0.0f, 1.0f);
  return glm::mix(pts[j].Pose.Position(), pts[j + 1].Pose.Position(), t);
}

float PathFollower::ProfileSpeed(const PathSegment& seg, const Projection& at, float steer, float signedSpeed) const {
  float v = seg.Direction == MotionDirection::Forward ? _config.MaxSpeed : _config.MaxReverseSpeed;
  // Brake as if the stop were nearer by what the car rolls on through its lag.
  const float braking = at.Remaining - _config.StopTolerance - std::fabs(signedSpeed) * _lag;
  v = std::min(v, std::sqrt(2.0f * _config.Deceleration * std::max(0.0f, braking)));
  // Look ahead over what the car covers in a few seconds: curves and steering it must keep up with.
  const float horizon = 4.0f;
  const float rate = std::max(1e-3f, _config.SteerRate);
  for (std::size_t j = _nearest; j < seg.Points.size(); ++j) {
    const PathPoint& pt = seg.Points[j];
    const float d = pt.S - at.S;
    if (d > horizon) break;
    if (d < 0.0f) continue;
    const float k = std::fabs(pt.Curvature);
    if (k > 1e-4f) v = std::min(v, std::sqrt(_config.LateralAcceleration / k));
    const float needed = std::fabs(_car.SteerForCurvature(pt.Curvature) - steer);
    // The look-ahead already starts the turn early; count part of it as time to steer.
    if (needed > 1e-3f) v = std::min(v, rate * (d + 0.5f * _config.LookaheadBase) / needed);
  }
  const float offTrack = std::clamp(1.0f - std::fabs(at.CrossTrack) / std::max(1e-3f, _config.ReplanCrossTrack), 0.4f, 1.0f);
  return std::max(_config.CreepSpeed, v * offTrack);
}

float PathFollower::CurvatureAt(const PathSegment& seg, float s) const {
  const auto& pts = seg.Points;
  std::size_t j = std::min(_nearest, pts.size() - 1);
  while (j > 0 && pts[j].S > s) --j;
  while (j + 1 < pts.size() && pts[j + 1].S <= s) ++j;
  return pts[j].Curvature;
}

float PathFollower::SteerCommand(const PathSegment& seg, const Projection& at, const Pose2& pose,
                                 float signedSpeed) const {
  if (_config.Law == SteeringLaw::PurePursuit) {
    const float lookahead =
        std::clamp(_config.LookaheadBase + _config.LookaheadGain * std::fabs(signedSpeed), _config.LookaheadBase,
                   std::max(_config.LookaheadBase, _config.LookaheadMax));
    const Vec2 offset = LookaheadPoint(seg, at.S, lookahead) - pose.Position();
    const float chord2 = std::max(1e-4f, glm::dot(offset, offset));
    // The arc through the look-ahead point; the same steering curvature serves in reverse, where
    // the arc is driven backwards.
    return _car.SteerForCurvature(2.0f * glm::dot(offset, pose.Side()) / chord2);
  }
  // Rear-wheel feedback: with V = k_e e^2 / 2 + theta^2 / 2, this law gives dV/ds = -k_theta theta^2
  // in either gear; only the heading term changes sign with the direction of travel.
  const float k = CurvatureAt(seg, at.S + std::fabs(signedSpeed) * _config.CurvaturePreview);
  const float e = at.CrossTrack;
  const float theta = at.HeadingError;
  const float sinc = std::fabs(theta) < 1e-4f ? 1.0f : std::sin(theta) / theta;
  const float denominator = std::max(0.2f, 1.0f - k * e);
  const float curvature = k * std::cos(theta) / denominator - Sign(seg.Direction) * _config.HeadingGain * theta -
                          _config.CrossTrackGain * e * sinc;
  return _car.SteerForCurvature(curvature);
}

FollowCommand PathFollower::Standing(const Pose2&, float steer) const {
  FollowCommand cmd;
  cmd.Steer = steer;
  cmd.Speed = 0.0f;
  cmd.Segment = _segment;
  if (!_path.Empty()) cmd.Direction = _path.Segments[std::min<std::size_t>(_segment, _path.Segments.size() - 1)].Direction;
  return cmd;
}

FollowCommand PathFollower::Update(const Pose2& pose, float signedSpeed, float steer) {
  if (_finished || _replan || _path.Empty()) return Standing(pose, steer);
  const PathSegment& seg = _path.Segments[_segment];
  const float sign = Sign(seg.Direction);
  const Projection at = Project(seg, pose);
  FollowCommand cmd;
  cmd.Direction = seg.Direction;
  cmd.Segment = _segment;
  cmd.CrossTrack = at.CrossTrack;
  cmd.HeadingError = at.HeadingError;
  cmd.Remaining = at.Remaining;
  cmd.Steer = steer;

  if (!_stopping) {
    if (std::fabs(at.CrossTrack) > _config.ReplanCrossTrack || std::fabs(at.HeadingError) > _config.ReplanHeading) {
      _replan = true;
      cmd.Event = FollowEvent::Replan;
      cmd.Speed = 0.0f;
      return cmd;
    }
    // The car keeps rolling for about its speed lag after the request drops to zero.
    const float coast = std::max(0.0f, signedSpeed * sign) * _lag;
    if (at.Remaining <= _config.StopTolerance + coast) {
      _stopping = true;
      _stopSpeed = std::fabs(signedSpeed);
      _stopRemaining = at.Remaining;
    }
  }

  if (_stopping) {
    cmd.Speed = 0.0f;
    const bool last = _segment + 1 >= static_cast<int>(_path.Segments.size());
    // Steering stays on the path until the car stands; the next segment turns the wheels at rest.
    cmd.Steer = SteerCommand(seg, at, pose, signedSpeed);
    if (std::fabs(signedSpeed) <= _config.StoppedSpeed) {
      // How far the car rolled after the request dropped tells its real lag. Fast stops measure it
      // well; creeping ones hardly at all.
      if (_stopSpeed > 0.2f) {
        const float measured = std::clamp((_stopRemaining - at.Remaining) / _stopSpeed, 0.05f, 2.0f);
        _lag = 0.5f * (_lag + measured);
      }
      _stopSpeed = 0.0f;
      // Stopped clearly short: creep on.
      if (at.Remaining > _config.StopTolerance + 0.1f) {
        _stopping = false;
        return cmd;
      }
      if (last) {
        _finished = true;
        cmd.Event = FollowEvent::GoalReached;
      } else {
        ++_segment;
        _nearest = 0;
        _stopping = false;
        _steerWait = false;
        cmd.Event = FollowEvent::CuspReached;
        cmd.Segment = _segment;
        cmd.Direction = _path.Segments[_segment].Direction;
        cmd.Remaining = _path.Segments[_segment].Length();
      }
    }
    return cmd;
  }

  cmd.Steer = SteerCommand(seg, at, pose, signedSpeed);
  // Where the wheels are far from what the path needs right here, stand and turn them first.
  // Judged without the preview, which shrinks as the car slows and would make this flicker.
  const float steerError = std::fabs(SteerCommand(seg, at, pose, 0.0f) - steer);
  if (steerError > _config.SteerWaitAbove) _steerWait = true;
  if (steerError < _config.SteerWaitBelow) _steerWait = false;
  if (_steerWait) {
    cmd.Speed = 0.0f;
    return cmd;
  }
  // Rolling the wrong way (before a gear change took hold): brake first.
  cmd.Speed = signedSpeed * sign < -_config.StoppedSpeed ? 0.0f : ProfileSpeed(seg, at, steer, signedSpeed);
  return cmd;
}

}  // namespace autopilot
