/*
 * Ties game events to clip names and passes them to the scene's SoundManager, doing nothing when
 * the scene has none. The manager applies the on/off flags, so callers need not check them. The
 * playlist position lives in the "music_index" preference: NextMusic and PrevMusic only move it,
 * and the new track is heard once MusicPlay is called.
 */
#include "game/framework/sound_utils.hpp"

#include <array>

#include "engine/prefs_store.hpp"
#include "game/framework/sound_manager.hpp"

using Toval::SoundManager;

namespace {
const std::array<const char*, 5> kPlaylist = {"music_play_0", "music_play_1", "music_play_2", "music_play_3",
                                              "music_play_4"};

// Plays an effect at the manager's default volume, or at `volume` when one is given.
void Effect(const char* clip, float volume = -1) {
  // Any negative volume selects the manager's default, so 0 is still an explicit, silent volume.
  if (SoundManager* m = SoundManager::Instance()) m->PlaySound(clip, volume < 0 ? m->volume : volume);
}

int MusicIndex() {
  const int i = engine::PlayerPrefs::GetInt("music_index");
  // A stored index outside 0 to 4 falls back to the first track, which keeps the kPlaylist lookup
  // in bounds.
  return i >= 0 && i < static_cast<int>(kPlaylist.size()) ? i : 0;
}
}  // namespace

void SoundUtils::GearBox() { Effect("gear"); }
void SoundUtils::PressBrake() { Effect("press_brake"); }
void SoundUtils::Brake() { Effect("brake"); }
void SoundUtils::StartEngine() {
  Effect("start_engine");
}
void SoundUtils::StopEngine() {
  Effect("stop_engine");
}
// An explicit volume here replaces the manager's volume field, so changing that field does not
// affect this effect.
void SoundUtils::Collide() { Effect("collide", 0.6f); }
void SoundUtils::CarCrash() { Effect("car_crash", 0.8f); }
void SoundUtils::OhNo() { Effect("oh_no", 1); }
void SoundUtils::SignalLight() { Effect("signal_light", 1); }
void SoundUtils::TurnSignal() { Effect("turn_signal", 1); }
void SoundUtils::Sensor() { Effect("beep", 0.3f); }
void SoundUtils::Horn() { Effect("horn"); }
void SoundUtils::DingDong() { Effect("dingdong"); }
void SoundUtils::PassLicense() { Effect("license_pass"); }
void SoundUtils::WrongLicense() { Effect("license_wrong"); }
void SoundUtils::ScreamMan() { Effect("scream_man"); }
void SoundUtils::ScreamWoman() { Effect("scream_woman"); }
void SoundUtils::YouWin() { Effect("win"); }
void SoundUtils::YouLose() { Effect("lose"); }
void SoundUtils::Audience() { Effect("audience_win"); }
void SoundUtils::Revive() { Effect("revive", 1); }
void SoundUtils::StartGame() { Effect("sfx_start_game", 1); }
void SoundUtils::PopupShow() { Effect("sfx_popup"); }
void SoundUtils::Click() { Effect("click"); }
void SoundUtils::Collect() { Effect("collect"); }
void SoundUtils::GoldCollectX2() { Effect("gold_collect_x2"); }
void SoundUtils::CarCollect() { Effect("car_collect"); }
void SoundUtils::Equip() { Effect("sfx_equip"); }
void SoundUtils::Door() { Effect("door"); }
void SoundUtils::LuckyWheel() { Effect("lucky_wheel"); }
void SoundUtils::LicenseRankUp() { Effect("license_rankup", 1); }
void SoundUtils::MusicMenu() {
  if (SoundManager* m = SoundManager::Instance()) m->PlayMusic("mfx_menu", m->volumeMusic);
}
void SoundUtils::MusicPlay() {
  if (SoundManager* m = SoundManager::Instance()) m->PlayMusic(kPlaylist[MusicIndex()], m->volumeMusic);
}
void SoundUtils::NextMusic() {
  const int n = static_cast<int>(kPlaylist.size());
  // Wraps at the end: from 4, (4 + 1) % 5 gives 0.
  engine::PlayerPrefs::SetInt("music_index", (MusicIndex() + 1) % n);
}
void SoundUtils::PrevMusic() {
  const int n = static_cast<int>(kPlaylist.size());
  // Adding n keeps the left side of % from going negative: from 0, (0 + 5 - 1) % 5 gives 4, the
  // last track.
  engine::PlayerPrefs::SetInt("music_index", (MusicIndex() + n - 1) % n);
}
