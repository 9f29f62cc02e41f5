#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

/// The game's music: seamless loops composed by a seeded generator (chords, bass, drums, melody).
class MusicSynth {
public:
  /// Names of every track: the menu loop first, then the in-game playlist.
  static const std::vector<std::string>& Names();
  static bool Has(std::string_view name);
  /// Number of samples of the loop, known without rendering it (0 for an unknown track).
  static std::size_t LengthSamples(std::string_view name);
  /// Renders the loop to 16-bit mono PCM at dsp::kRate; the same name always gives the same
  /// samples. Returns an empty vector for an unknown name or when `cancel` becomes true.
  static std::vector<std::int16_t> Render(std::string_view name, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace audio
