#include "engine/tween/tween_path.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

struct TweenPath::Shape {
  std::vector<Vec3> Points;
  PathType Kind = PathType::Linear;
  bool IsClosed = false;
  int Resolution = 16;
  std::vector<Vec3> Control;            // segment s runs between Control[s + 1] and Control[s + 2]
  std::vector<Vec3> Knots;              // centripetal knots t1, t2, t3 of each segment (t0 = 0)
  std::vector<float> SampleDistance;    // distance at each measuring sample, from 0 to the length
  std::vector<int> SampleSegment;       // segment of the span that starts at each sample
  std::vector<int> SegmentFirstSample;  // index of each segment's first sample, then the last sample
  std::vector<float> WaypointDistance;
  float TotalLength = 0;

  int SegmentCount() const;
  Vec3 Point(int index) const;
  Vec3 SegmentPoint(int segment, float u) const;
  int FindSample(float distance, int* hint) const;
  Vec3 PointAtDistance(float distance, int* hint) const;
  void Measure();
};

int TweenPath::Shape::SegmentCount() const {
  const int n = static_cast<int>(Points.size());
  if (n < 2) return 0;
  return IsClosed ? n : n - 1;
}

Vec3 TweenPath::Shape::Point(int index) const {
  const int n = static_cast<int>(Points.size());
  if (IsClosed) return Points[((index % n) + n) % n];
  // Open ends continue straight, so the curve leaves the first and reaches the last waypoint
  // without a kink.
  if (index < 0) return 2.0f * Points[0] - Points[1];
  if (index >= n) return 2.0f * Points[n - 1] - Points[n - 2];
  return Points[index];
}

// Centripetal Catmull-Rom (Barry-Goldman): knots spaced by the square root of the distances, so
// the curve neither loops nor forms cusps where waypoints are unevenly spaced.
Vec3 TweenPath::Shape::SegmentPoint(int segment, float u) const {
  const Vec3* c = &Control[static_cast<std::size_t>(segment)];
  if (Kind == PathType::Linear) return c[1] + (c[2] - c[1]) * u;
  const Vec3& k = Knots[static_cast<std::size_t>(segment)];
  const float t0 = 0, t1 = k.x, t2 = k.y, t3 = k.z;
  const float t = t1 + (t2 - t1) * u;
  auto mix = [t](const Vec3& a, const Vec3& b, float ta, float tb) {
    return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
  };
  const Vec3 a1 = mix(c[0], c[1], t0, t1), a2 = mix(c[1], c[2], t1, t2), a3 = mix(c[2], c[3], t2, t3);
  const Vec3 b1 = mix(a1, a2, t0, t2), b2 = mix(a2, a3, t1, t3);
  return mix(b1, b2, t1, t2);
}

void TweenPath::Shape::Measure() {
  const int segments = SegmentCount();
  if (segments == 0) {
    if (!Points.empty()) WaypointDistance.push_back(0);
    return;
  }
  for (int i = -1; i <= segments + 1; ++i) Control.push_back(Point(i));
  auto knot = [](const Vec3& a, const Vec3& b) { return std::max(std::sqrt(glm::length(b - a)), 1e-3f); };
  for (int s = 0; s < segments; ++s) {
    const Vec3* c = &Control[static_cast<std::size_t>(s)];
    const float t1 = knot(c[0], c[1]), t2 = t1 + knot(c[1], c[2]), t3 = t2 + knot(c[2], c[3]);
    Knots.emplace_back(t1, t2, t3);
  }
  SampleDistance.push_back(0);
  Vec3 prev = SegmentPoint(0, 0);
  for (int s = 0; s < segments; ++s) {
    WaypointDistance.push_back(TotalLength);
    SegmentFirstSample.push_back(static_cast<int>(SampleDistance.size()) - 1);
    // Curves are sampled densely enough that moving a few centimetres a frame stays even.
    int count = 1;
    if (Kind == PathType::CatmullRom) {
      float rough = 0;
      for (int j = 1; j <= 8; ++j) rough += glm::length(SegmentPoint(s, j / 8.0f) - SegmentPoint(s, (j - 1) / 8.0f));
      count = std::clamp(static_cast<int>(std::ceil(rough / kSampleSpacing)), Resolution, kMaxSamplesPerSegment);
    }
    for (int j = 1; j <= count; ++j) {
      const Vec3 p = SegmentPoint(s, static_cast<float>(j) / count);
      TotalLength += glm::length(p - prev);
      SampleDistance.push_back(TotalLength);
      SampleSegment.push_back(s);
      prev = p;
    }
  }
  SampleSegment.push_back(segments - 1);
  SegmentFirstSample.push_back(static_cast<int>(SampleDistance.size()) - 1);
  WaypointDistance.push_back(TotalLength);
}

// The sample span holding `distance`. Movers go a few samples a frame, so a search starts by
// walking from where the last one ended.
int TweenPath::Shape::FindSample(float distance, int* hint) const {
  const int last = static_cast<int>(SampleDistance.size()) - 2;
  if (hint) {
    int i = std::clamp(*hint, 0, last);
    for (int step = 0; step < 16; ++step) {
      if (SampleDistance[i] > distance && i > 0) {
        --i;
      } else if (i < last && SampleDistance[i + 1] <= distance) {
        ++i;
      } else {
        *hint = i;
        return i;
      }
    }
  }
  auto it = std::upper_bound(SampleDistance.begin(), SampleDistance.end(), distance);
  const int i = std::clamp(static_cast<int>(it - SampleDistance.begin()) - 1, 0, last);
  if (hint) *hint = i;
  return i;
}

Vec3 TweenPath::Shape::PointAtDistance(float distance, int* hint) const {
  if (Points.empty()) return Vec3(0);
  if (SampleDistance.size() < 2 || TotalLength <= 0) return Points.front();
  if (IsClosed) {
    distance = std::fmod(distance, TotalLength);
    if (distance < 0) distance += TotalLength;
  } else {
    distance = std::clamp(distance, 0.0f, TotalLength);
  }
  const int i = FindSample(distance, hint);
  const float span = SampleDistance[i + 1] - SampleDistance[i];
  const float frac = span > 0 ? (distance - SampleDistance[i]) / span : 0.0f;
  const int segment = SampleSegment[static_cast<std::size_t>(i)];
  const int first = SegmentFirstSample[segment], count = SegmentFirstSample[segment + 1] - first;
  return SegmentPoint(segment, (static_cast<float>(i - first) + frac) / count);
}

TweenPath::TweenPath(std::vector<Vec3> waypoints, PathType type, bool closed, int resolution) {
  auto shape = std::make_shared<Shape>();
  shape->Points = std::move(waypoints);
  shape->Kind = type;
  shape->IsClosed = closed;
  shape->Resolution = std::max(1, resolution);
  shape->Measure();
  _shape = std::move(shape);
}

namespace {
const std::vector<Vec3> kNoPoints;
const std::vector<float> kNoDistances;
}  // namespace

const std::vector<Vec3>& TweenPath::Waypoints() const { return _shape ? _shape->Points : kNoPoints; }
PathType TweenPath::Type() const { return _shape ? _shape->Kind : PathType::Linear; }
bool TweenPath::Closed() const { return _shape && _shape->IsClosed; }
float TweenPath::Length() const { return _shape ? _shape->TotalLength : 0.0f; }
Vec3 TweenPath::PointAtDistance(float distance, int* hint) const {
  return _shape ? _shape->PointAtDistance(distance, hint) : Vec3(0);
}
const std::vector<float>& TweenPath::WaypointDistances() const {
  return _shape ? _shape->WaypointDistance : kNoDistances;
}

TweenPath TweenPath::Offset(const Vec3& offset) const {
  if (!_shape) return *this;
  auto moved = std::make_shared<Shape>(*_shape);
  for (auto& p : moved->Points) p += offset;
  for (auto& p : moved->Control) p += offset;
  // The tables measure lengths, which a move leaves as they are.
  TweenPath out;
  out._shape = std::move(moved);
  return out;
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
    const Vec3 onPath = _path.PointAtDistance(dist, &_hint);
    Vec3 pos = onPath;
    if (Loop == LoopType::Incremental && loop > 0 && !_path.Waypoints().empty())
      pos += (_path.Waypoints().back() - _path.Waypoints().front()) * static_cast<float>(loop);
    if (_options.Local)
      _tr->localPosition = pos;
    else
      _tr->SetPosition(pos);
    if (_options.Orient) Orient(dist, onPath, Loop == LoopType::Yoyo && loop % 2 == 1);

    if (mode == detail::ApplyMode::Playback) {
      FireCrossed(_lastDist, dist);
    } else if (mode == detail::ApplyMode::LoopStart) {
      FireAt(dist);
    }
    // A jump to the very start lets the first waypoint be reached again.
    _lastDist = mode == detail::ApplyMode::Jump && local == 0 && loop == 0 ? -1.0f : dist;
  }

private:
  void Orient(float dist, const Vec3& here, bool backwards) {
    const float length = _path.Length();
    const float ahead = std::max(_options.LookAhead, 1e-4f) * length;
    auto along = [&](float d) { return _path.Closed() ? d : std::clamp(d, 0.0f, length); };
    const float sign = backwards ? -1.0f : 1.0f;
    Vec3 dir = _path.PointAtDistance(along(dist + sign * ahead), &_lookHint) - here;
    if (glm::length(dir) < 1e-6f) dir = here - _path.PointAtDistance(along(dist - sign * ahead), &_lookHint);  // at an end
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
  int _hint = 0, _lookHint = 0;  // where the last searches along the path ended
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
