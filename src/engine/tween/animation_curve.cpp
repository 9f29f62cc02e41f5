/*
 * Stores keys sorted by time and samples them with cubic Hermite interpolation. The constructor,
 * the two factories and the JSON reader all insert through AddKey, which keeps times ascending and
 * unique; the binary search in Evaluate depends on that order. Evaluate first folds a time outside
 * the keys back into their range, then blends the two keys around it.
 */
#include "engine/tween/animation_curve.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {
// Maps a time outside the keys into start..end. For keys spanning 0..2, time 2.5 reads 0.5 with
// Loop and 1.5 with PingPong.
float WrapTime(float time, float start, float end, WrapMode mode) {
  const float span = end - start;
  // An empty span is clamped too, since fmod by zero gives NaN.
  if (mode == WrapMode::Clamp || span <= 0) return std::clamp(time, start, end);
  float u = std::fmod(time - start, span);
  // fmod keeps the sign of its first argument, so times before the start need shifting up by one
  // span.
  if (u < 0) u += span;
  if (mode == WrapMode::Loop) return start + u;
  // Ping-pong: every other span runs backwards.
  const float cycles = std::floor((time - start) / span);
  // Comparing with 0 rather than 1 matters for negative cycles, where the remainder is -1. For
  // 0..2, time -0.5 has u = 1.5 and cycle -1, so it reads 0.5.
  const bool backwards = static_cast<long long>(cycles) % 2 != 0;
  return backwards ? end - u : start + u;
}

WrapMode WrapFromJson(const Json& j, const char* field) {
  if (!j.contains(field)) return WrapMode::Clamp;
  const Json& v = j.at(field);
  if (v == "Clamp") return WrapMode::Clamp;
  if (v == "Loop") return WrapMode::Loop;
  if (v == "PingPong") return WrapMode::PingPong;
  throw std::invalid_argument(std::string(field) + " must be \"Clamp\", \"Loop\" or \"PingPong\"");
}

float Number(const Json& j, const std::string& what) {
  if (!j.is_number()) throw std::invalid_argument(what + " must be a number");
  return j.get<float>();
}
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With t0 equal to t1 the second key replaces the first, leaving a constant v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::FromJson(const Json& json) {
  if (!json.is_object() || !json.contains("Keys") || !json.at("Keys").is_array())
    throw std::invalid_argument("a curve needs a \"Keys\" array");
  AnimationCurve curve;
  const Json& keys = json.at("Keys");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const Json& k = keys[i];
    const std::string where = "Keys[" + std::to_string(i) + "]";
    Keyframe key;
    if (k.is_array()) {
      // The two-element form leaves both tangents at 0, so the curve is flat at that key.
      if (k.size() != 2 && k.size() != 4) throw std::invalid_argument(where + " must be [time, value(, in, out)]");
      key.Time = Number(k[0], where);
      key.Value = Number(k[1], where);
      if (k.size() == 4) {
        key.InTangent = Number(k[2], where);
        key.OutTangent = Number(k[3], where);
      }
    } else if (k.is_object()) {
      // A missing member reads as 0, while one of the wrong type throws.
      key.Time = Number(k.value("Time", Json(0)), where + ".Time");
      key.Value = Number(k.value("Value", Json(0)), where + ".Value");
      key.InTangent = Number(k.value("InTangent", Json(0)), where + ".InTangent");
      key.OutTangent = Number(k.value("OutTangent", Json(0)), where + ".OutTangent");
    } else {
      throw std::invalid_argument(where + " must be an array or an object");
    }
    curve.AddKey(key);
  }
  curve.PreWrapMode = WrapFromJson(json, "PreWrapMode");
  curve.PostWrapMode = WrapFromJson(json, "PostWrapMode");
  return curve;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(_keys.begin(), _keys.end(), key.Time,
                             [](const Keyframe& k, float t) { return k.Time < t; });
  if (it != _keys.end() && it->Time == key.Time) {
    *it = key;
  } else {
    it = _keys.insert(it, key);
  }
  return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < static_cast<int>(_keys.size())) _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  if (_keys.size() == 1) return _keys.front().Value;
  const float start = _keys.front().Time, end = _keys.back().Time;
  if (time < start) time = WrapTime(time, start, end, PreWrapMode);
  if (time > end) time = WrapTime(time, start, end, PostWrapMode);
  // Finds the first key strictly later than the time, so a time exactly on a key starts the
  // segment that leaves it.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.Time; });
  if (next == _keys.end()) return _keys.back().Value;
  if (next == _keys.begin()) return _keys.front().Value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  // Infinite slopes must leave here: in the blend below they would yield infinity or NaN.
  if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) return a.Value;
  const float dt = b.Time - a.Time;
  const float s = (time - a.Time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per time unit while s runs 0..1, hence the factor dt. Keys (0, 0) and (2,
  // 4) with slopes 2 give 0.5 + 2 - 0.5 = 2 at time 1.
  return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

}  // namespace engine
