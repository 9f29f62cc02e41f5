#include "engine/tween/tween_path.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

TweenPath::TweenPath(std::vector<Vec3> waypoints, PathType type, bool closed, int resolution)
    : _points(std::move(waypoints)), _type(type), _closed(closed), _resolution(std::max(1, resolution)) {
  Measure();
}

int TweenPath::SegmentCount() const {
  const int n = static_cast<int>(_points.size());
  if (n < 2) return 0;
  return _closed ? n : n - 1;
}

Vec3 TweenPath::Point(int index) const {
  const int n = static_cast<int>(_points.size());
  if (_closed) return _points[((index % n) + n) % n];
  // Open ends continue straight, so the curve leaves the first and reaches the last waypoint
  // without a kink.
  if (index < 0) return 2.0f * _points[0] - _points[1];
  if (index >= n) return 2.0f * _points[n - 1] - _points[n - 2];
  return _points[index];
}

// Centripetal Catmull-Rom (Barry-Goldman): knots spaced by the square root of the distances, so
// the curve neither loops nor forms cusps where waypoints are unevenly spaced.
Vec3 TweenPath::SegmentPoint(int segment, float u) const {
  const Vec3 p1 = Point(segment), p2 = Point(segment + 1);
  if (_type == PathType::Linear) return p1 + (p2 - p1) * u;
  const Vec3 p0 = Point(segment - 1), p3 = Point(segment + 2);
  auto knot = [](const Vec3& a, const Vec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-3f); };
  const float t0 = 0, t1 = t0 + knot(p0, p1), t2 = t1 + knot(p1, p2), t3 = t2 + knot(p2, p3);
  const float t = t1 + (t2 - t1) * u;
  auto mix = [t](const Vec3& a, const Vec3& b, float ta, float tb) { return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta)); };
  const Vec3 a1 = mix(p0, p1, t0, t1), a2 = mix(p1, p2, t1, t2), a3 = mix(p2, p3, t2, t3);
  const Vec3 b1 = mix(a1, a2, t0, t2), b2 = mix(a2, a3, t1, t3);
  return mix(b1, b2, t1, t2);
}

void TweenPath::Measure() {
  _sampleDistance.clear();
  _segmentFirstSample.clear();
  _waypointDistance.clear();
  _length = 0;
  const int segments = SegmentCount();
  if (segments == 0) {
    if (!_points.empty()) _waypointDistance.push_back(0);
    return;
  }
  _sampleDistance.push_back(0);
  Vec3 prev = SegmentPoint(0, 0);
  for (int s = 0; s < segments; ++s) {
    _waypointDistance.push_back(_length);
    _segmentFirstSample.push_back(static_cast<int>(_sampleDistance.size()) - 1);
    // Curves are sampled densely enough that moving a few centimetres a frame stays even.
    int count = 1;
    if (_type == PathType::CatmullRom) {
      float rough = 0;
      for (int j = 1; j <= 8; ++j) rough += glm::length(SegmentPoint(s, j / 8.0f) - SegmentPoint(s, (j - 1) / 8.0f));
      count = std::clamp(static_cast<int>(std::ceil(rough / kSampleSpacing)), _resolution, kMaxSamplesPerSegment);
    }
    for (int j = 1; j <= count; ++j) {
      const Vec3 p = SegmentPoint(s, static_cast<float>(j) / count);
      _length += glm::length(p - prev);
      _sampleDistance.push_back(_length);
      prev = p;
    }
  }
  _segmentFirstSample.push_back(static_cast<int>(_sampleDistance.size()) - 1);
  _waypointDistance.push_back(_length);
}

Vec3 TweenPath::PointAtDistance(float distance) const {
  if (_points.empty()) return Vec3(0);
  if (_sampleDistance.size() < 2 || _length <= 0) return _points.front();
  if (_closed) {
    distance = std::fmod(distance, _length);
    if (distance < 0) distance += _length;
  } else {
    distance = std::clamp(distance, 0.0f, _length);
  }
  auto it = std::upper_bound(_sampleDistance.begin(), _sampleDistance.end(), distance);
  int i = static_cast<int>(it - _sampleDistance.begin()) - 1;
  i = std::clamp(i, 0, static_cast<int>(_sampleDistance.size()) - 2);
  const float span = _sampleDistance[i + 1] - _sampleDistance[i];
  const float frac = span > 0 ? (distance - _sampleDistance[i]) / span : 0.0f;
  const auto seg = std::upper_bound(_segmentFirstSample.begin(), _segmentFirstSample.end(), i) - 1;
  const int segment = static_cast<int>(seg - _segmentFirstSample.begin());
  const int first = *seg, count = *(seg + 1) - first;
  return SegmentPoint(segment, (static_cast<float>(i - first) + frac) / count);
}

TweenPath TweenPath::Offset(const Vec3& offset) const {
  TweenPath moved = *this;
  for (auto& p : moved._points) p += offset;
  return moved;
}

namespace {

// Rotation whose forward (+z) axis points along `dir` with +y as near up as it can be.
bool LookRotation(const Vec3& dir, Quat& out) {
  const float len = glm::length(dir);
  if (len < 1e-6f) return false;
  const Vec3 f = dir / len;
  const Vec3 up(0, 1, 0);
  if (glm::length(glm::cross(up, f)) < 1e-4f) return false;  // straight up or down: keep the rotation
  out = glm::quatLookAtLH(f, up);
  return true;
}

/// Moves an object along a TweenPath.
class PathCore : public detail::TweenCore {
public:
  PathCore(GameObject* object, const TweenPath& path, const PathOptions& options)
      : _tr(&object->transform()), _path(path), _options(options) {}

protected:
  void Startup() override {
    if (Relative) _path = _path.Offset(_options.Local ? _tr->localPosition : _tr->position());
  }

  void Apply(Ticks local, int loop, detail::ApplyMode mode) override {
    const double t = Duration > 0 ? static_cast<double>(local) / static_cast<double>(Duration) : 1.0;
    const float length = _path.Length();
    const float dist = EasedFraction(t) * length;
    Vec3 pos = _path.PointAtDistance(dist);
    if (Loop == LoopType::Incremental && loop > 0 && !_path.Waypoints().empty())
      pos += (_path.Waypoints().back() - _path.Waypoints().front()) * static_cast<float>(loop);
    if (_options.Local)
      _tr->localPosition = pos;
    else
      _tr->SetPosition(pos);
    if (_options.Orient) Orient(dist, Loop == LoopType::Yoyo && loop % 2 == 1);

    if (mode == detail::ApplyMode::Playback) {
      FireCrossed(_lastDist, dist);
    } else if (mode == detail::ApplyMode::LoopStart) {
      FireAt(dist);
    }
    // A jump to the very start lets the first waypoint be reached again.
    _lastDist = mode == detail::ApplyMode::Jump && local == 0 && loop == 0 ? -1.0f : dist;
  }

private:
  void Orient(float dist, bool backwards) {
    const float length = _path.Length();
    const float ahead = std::max(_options.LookAhead, 1e-4f) * length;
    auto along = [&](float d) { return _path.Closed() ? d : std::clamp(d, 0.0f, length); };
    const Vec3 here = _path.PointAtDistance(dist);
    const float sign = backwards ? -1.0f : 1.0f;
    Vec3 dir = _path.PointAtDistance(along(dist + sign * ahead)) - here;
    if (glm::length(dir) < 1e-6f) dir = here - _path.PointAtDistance(along(dist - sign * ahead));  // at an end
    if (_options.Mode == PathMode::TopDown) dir.y = 0;
    Quat q;
    if (!LookRotation(dir, q)) return;
    if (_options.Local)
      _tr->localRotation = q;
    else
      _tr->SetRotation(q);
  }

  void Fire(std::size_t index) {
    const auto count = _path.Waypoints().size();
    const int wp = static_cast<int>(index >= count ? 0 : index);  // a closed path's end is waypoint 0
    _lastWaypoint = wp;
    if (OnWaypointChange) {
      auto fn = OnWaypointChange;
      fn(wp);
    }
  }

  void FireCrossed(float from, float to) {
    const auto& wd = _path.WaypointDistances();
    if (to > from) {
      for (std::size_t i = 0; i < wd.size() && !Killed; ++i)
        if (wd[i] > from && wd[i] <= to) Fire(i);
    } else if (to < from) {
      for (std::size_t i = wd.size(); i-- > 0 && !Killed;)
        if (wd[i] >= to && wd[i] < from) Fire(i);
    }
  }

  // A new loop that begins on a waypoint other than the one reached last reports it.
  void FireAt(float dist) {
    const auto& wd = _path.WaypointDistances();
    for (std::size_t i = 0; i < wd.size(); ++i)
      if (wd[i] == dist) {
        const int wp = static_cast<int>(i >= _path.Waypoints().size() ? 0 : i);
        if (wp != _lastWaypoint) Fire(i);
        return;
      }
  }

  Transform* _tr;
  TweenPath _path;
  PathOptions _options;
  float _lastDist = -1.0f;  // distance shown last; -1 before the start
  int _lastWaypoint = -1;
};

}  // namespace

Tween Tween::Path(GameObject* object, const TweenPath& path, const PathOptions& options) {
  if (!object) return {};
  auto core = std::make_shared<PathCore>(object, path, options);
  const float seconds = options.Speed > 0 ? path.Length() / options.Speed : options.Duration;
  core->Duration = SecondsToTicks(std::max(0.0f, seconds));
  core->EaseType = Ease::Linear;
  core->EaseShape = EaseParams::DefaultsFor(Ease::Linear);
  return Register(std::move(core)).SetTarget(object);
}

}  // namespace engine
