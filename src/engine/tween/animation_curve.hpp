#pragma once
#include <vector>

#include "engine/automation.hpp"

namespace engine {

/// One key of an animation curve: a value at a time with the slopes arriving and leaving.
struct Keyframe {
  float Time = 0;
  float Value = 0;
  float InTangent = 0;   ///< slope (value per time unit) arriving at the key
  float OutTangent = 0;  ///< slope leaving the key; an infinite slope holds the value until the next key
};

/// What a curve reads outside its keys' time range.
enum class WrapMode { Clamp, Loop, PingPong };

/// A curve of keys joined by cubic Hermite segments; used as a custom easing and sampled directly.
class AnimationCurve {
public:
  /// A curve without keys (reads 0).
  AnimationCurve() = default;
  /// A curve of these keys (sorted by time).
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  /// A smooth S from (t0, v0) to (t1, v1), flat at both ends.
  static AnimationCurve EaseInOut(float t0 = 0, float v0 = 0, float t1 = 1, float v1 = 1);
  /// A curve from data: {"Keys": [[time, value, inTangent, outTangent], ...] or [{"Time": ...}],
  /// "PreWrapMode": "Clamp"|"Loop"|"PingPong", "PostWrapMode": ...}; throws std::invalid_argument.
  static AnimationCurve FromJson(const Json& json);

  /// Adds a key in time order (a key at the same time is replaced); returns its index.
  int AddKey(const Keyframe& key);
  /// Removes the key at `index` (out of range: nothing).
  void RemoveKey(int index);
  /// The keys in time order.
  const std::vector<Keyframe>& Keys() const { return _keys; }
  /// Whether it has no keys.
  bool Empty() const { return _keys.empty(); }
  /// Time of the first and the last key (0 without keys).
  float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().Time; }
  float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().Time; }

  /// The curve's value at `time`; 0 without keys.
  float Evaluate(float time) const;

  /// Reading before the first key.
  WrapMode PreWrapMode = WrapMode::Clamp;
  /// Reading after the last key.
  WrapMode PostWrapMode = WrapMode::Clamp;

private:
  std::vector<Keyframe> _keys;
};

}  // namespace engine
