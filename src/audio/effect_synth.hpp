#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "audio/dsp.hpp"

namespace engine {
class Random;
}

namespace audio {

/// How one sound effect or effect loop is drawn.
struct EffectRecipe {
  const char* Name;
  double Seconds;  ///< length of the clip in seconds
  bool Loop;       ///< a seamless loop (engine hum, tyre squeal) rather than a one-shot
  void (*Draw)(dsp::Signal& out, engine::Random& random);
};

/// The game's sound effects, each drawn from tones, noise and voices.
class EffectSynth {
public:
  /// Every effect and effect loop, in catalogue order.
  static const std::vector<EffectRecipe>& Recipes();
  /// The recipe of that name, or nullptr.
  static const EffectRecipe* Find(std::string_view name);
  /// Number of samples the rendered clip has.
  static std::size_t LengthSamples(const EffectRecipe& recipe);
  /// Renders the clip to 16-bit mono PCM at dsp::kRate; the same recipe always gives the same samples.
  static std::vector<std::int16_t> Render(const EffectRecipe& recipe);
};

}  // namespace audio
