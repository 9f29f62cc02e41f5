#pragma once

namespace Toval {

/// The player's volumes, each 0..1 in the preference store, applied to the sound device: music
/// plays at master × music, effects at master × effects.
class SoundVolumes {
public:
  enum class Channel { Master, Music, Effects };

  /// The stored volume of `channel` (1 while never set).
  static float Get(Channel channel);
  /// Stores `volume` (clamped to 0..1) and applies it at once.
  static void Set(Channel channel, float volume);
  /// Applies the stored volumes to the sound device (nothing without one).
  static void Apply();
  /// Preference key of a channel's volume.
  static const char* Key(Channel channel);
};

}  // namespace Toval
