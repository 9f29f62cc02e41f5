#pragma once
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

namespace Toval {

class SoundPlayer;

/// Plays the game's music and effects: music on persistent looping players, one per track, and
/// effects on one-shot players from the "Pool_Sound" pool, under the "music" and "sound" flags.
class SoundManager : public ComponentBase {
public:
  /// The scene's manager, found on first use (nullptr when the scene has none).
  static SoundManager* Instance();
  SoundManager();

  float volume = 1;       ///< effects without an explicit volume
  float volumeMusic = 1;  ///< music
  bool debugLevel = false;
  std::vector<std::string> musics;  ///< track clip names
  std::vector<std::string> sounds;  ///< effect clip names
  std::vector<SoundPlayer*> musicList;

  static bool IsMusicOn();
  static bool IsSoundOn();
  static void MusicOn();
  static void MusicOff();
  static void SoundOn();
  static void SoundOff();

  void PlayMusic(const std::string& musicName) { PlayMusic(musicName, volumeMusic, false); }
  void PlayMusic(const std::string& musicName, float vol) { PlayMusic(musicName, vol, false); }
  void PlayMusic(const std::string& musicName, float vol, bool isReload);
  bool IsMusicPlay(const std::string& music) const;
  void StopAllMusic();
  void PlaySound(const std::string& soundName) { PlaySound(soundName, volume); }
  void PlaySound(const std::string& soundName, float vol);

  /// Seconds an effect player is kept after its clip ends.
  static constexpr double ReturnDelay = 0.15;
  /// Name of the effect-player template.
  static constexpr const char* SoundPoolTemplate = "sound_pool";

  bool WantsUpdate() const override { return false; }

private:
  static inline engine::Handle<SoundManager> ins;  // reads empty once the scene's manager is gone
  SoundPlayer* FindMusicPlayer(const std::string& name) const;
};

/// Registers the "sound_pool" template (one effect player) once per process.
void RegisterSoundTemplates();

}  // namespace Toval
