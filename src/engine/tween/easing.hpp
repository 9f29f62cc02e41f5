#pragma once
#include <optional>
#include <string_view>

namespace engine {

/// The standard easing functions: how a tween's progress (0..1 of its duration) maps to the
/// fraction of the change applied. Back and Elastic overshoot 0..1 by design.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

/// Easing of every tween that is not told otherwise: a quick start that settles gently.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
/// Overshoot of the Back easings when none is given (about 10 % past the end).
inline constexpr float kDefaultOvershoot = 1.70158f;

/// The extra shape values of an easing: overshoot (Back) or amplitude (Elastic), and period (Elastic).
struct EaseParams {
  float OvershootOrAmplitude = kDefaultOvershoot;
  float Period = 0;  ///< 0: the easing's own default (0.3, or 0.45 for InOutElastic)
  /// The defaults for that easing (overshoot 1.70158 for Back, amplitude 1 for Elastic).
  static EaseParams DefaultsFor(Ease ease);
};

/// Eased fraction at progress `t` (0..1).
float EaseValue(Ease ease, float t, const EaseParams& params = {});
/// The easing's name as written in data files ("OutQuad").
std::string_view EaseName(Ease ease);
/// The easing of that name, or nullopt.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine
