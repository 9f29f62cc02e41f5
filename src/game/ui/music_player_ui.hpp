#pragma once
#include <functional>
#include <string>

#include "engine/handle.hpp"
#include "engine/per_engine.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
}

/// The music switch the player widget uses, one per running game; the sound manager installs its
/// own when it lands. The stand-ins keep the "music" preference flag (1 on, 0 off) and play nothing.
struct MusicSwitch : engine::PerEngine<MusicSwitch> {
  std::function<bool()> IsMusicOn = &StoredMusicOn;
  std::function<void()> MusicOn = [] { SetStoredMusic(true); };
  std::function<void()> MusicOff = [] { SetStoredMusic(false); };
  std::function<void()> StopAllMusic = [] {};

  /// The stored "music" flag.
  static bool StoredMusicOn();
  static void SetStoredMusic(bool on);
};

/// Previous, play/pause and next buttons over the music playlist.
class MusicPlayerUI : public Toval::ComponentBase {
public:
  /// The play/pause button's picture.
  engine::Handle<engine::ui::Image> ButtonPlay;
  std::string PlaySprite = "music_play";
  std::string PauseSprite = "music_pause";

  void Start() override;
  /// Shows pause while music is on, play while it is off.
  void Show();
  /// Next track, and play it.
  void OnClickNext();
  /// Previous track, and play it.
  void OnClickPrev();
  /// Switches music off (and stops it) or on (and plays).
  void OnClickPlay();
  bool WantsUpdate() const override { return false; }
};
