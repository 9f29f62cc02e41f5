/*
 * Turns a progress value into an eased fraction with one formula per easing, chosen by the switch
 * in EaseValue. The bounce, elastic and in-out power shapes live in helpers, and the mirrored
 * variants reuse them. EaseParams only matters to the Back and Elastic cases. Names for data files
 * come from a table indexed by the enum's numeric value, used in both directions.
 */
#include "engine/tween/easing.hpp"

#include "engine/math.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kHalfPi = 1.57079632679489661923f;

// Four parabolas with the same steepness, each shifted to its own centre and raised so that
// neighbours meet. At t = 0.5 the second one applies: t becomes about -0.045 and the result is
// about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Penner's elastic with amplitude a and period p; an amplitude below 1 cannot reach the end, so it is 1.
float ElasticPhase(float a, float p) { return a < 1.0f ? p / 4.0f : p / kTwoPi * std::asin(1.0f / a); }

// The phase is chosen so that the sine equals -1/a at t = 1, which makes the curve arrive at 1.
// The early returns pin both ends, because the decaying wave alone would leave a small remainder
// at t = 0.
float InElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticPhase(a, p);
  a = std::max(a, 1.0f);
  t -= 1.0f;
  return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticPhase(a, p);
  a = std::max(a, 1.0f);
  return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticPhase(a, p);
  a = std::max(a, 1.0f);
  // Progress is remapped to -1..1, so the growing half and the decaying half join at 0, where both
  // give 0.5.
  t = t * 2.0f - 1.0f;
  const float wave = a * std::sin((t - s) * kTwoPi / p);
  if (t < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * t) * wave;
  return 0.5f * std::pow(2.0f, -10.0f * t) * wave + 1.0f;
}

// Two mirrored power curves meeting at 0.5. With n = 2, t = 0.25 gives 0.125 and t = 0.75 gives
// 0.875.
float InOutPower(float t, float n) {
  return t < 0.5f ? std::pow(2.0f * t, n) / 2.0f : 1.0f - std::pow(-2.0f * t + 2.0f, n) / 2.0f;
}

// The order must match the Ease enum, because EaseName and EaseFromName convert between index and
// enum value by a cast. A new easing needs its entry at the same position in both.
constexpr std::array<std::string_view, 31> kNames{
    "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",   "InOutElastic", "InBack",  "OutBack",     "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce"};
}  // namespace

// Elastic needs its own amplitude: a plain EaseParams carries the Back overshoot 1.70158, which
// EaseValue would take as the elastic amplitude. Period 0 is replaced later, in EaseValue.
EaseParams EaseParams::DefaultsFor(Ease ease) {
  switch (ease) {
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return {1.0f, 0.0f};
    default: return {};
  }
}

float EaseValue(Ease ease, float t, const EaseParams& params) {
  const float s = params.OvershootOrAmplitude;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutQuad: return InOutPower(t, 2.0f);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::InOutCubic: return InOutPower(t, 3.0f);
    case Ease::InQuart: return std::pow(t, 4.0f);
    case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::InOutQuart: return InOutPower(t, 4.0f);
    case Ease::InQuint: return std::pow(t, 5.0f);
    case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::InOutQuint: return InOutPower(t, 5.0f);
    // The power alone gives 2^-10, about 0.001, at t = 0, so that end is pinned. At t = 1 the
    // exponent is 0 and the result is already 1.
    case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // The max keeps the square root's argument from going negative when t lies slightly outside
    // 0..1.
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                      : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
    case Ease::InElastic: return InElastic(t, s, params.Period > 0 ? params.Period : 0.3f);
    case Ease::OutElastic: return OutElastic(t, s, params.Period > 0 ? params.Period : 0.3f);
    case Ease::InOutElastic: return InOutElastic(t, s, params.Period > 0 ? params.Period : 0.45f);
    // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
    case Ease::InBack: return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Both halves give 0.5 at the middle whatever c is, so scaling the overshoot does not break
      // the join.
      const float c = s * 1.525f;
      return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                      : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) / 2.0f;
    }
    // OutBounce mirrored in both time and value.
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached only by a value outside the enum, which is treated as linear, in line with EaseName.
  return t;
}

std::string_view EaseName(Ease ease) {
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i] : "Linear";
}

// The match is exact, including upper and lower case.
std::optional<Ease> EaseFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Ease>(i);
  return std::nullopt;
}

}  // namespace engine
