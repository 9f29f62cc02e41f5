/*
 * Plays clips by name for the scene, behind on/off flags kept in the preferences. Music gets one
 * child object per track, listed in musicList and reused when the track returns. Effects borrow a
 * player from the sound pool and go back after their clip's length. Both ignore names absent from
 * the lists the constructor fills.
 */
#include "game/framework/sound_manager.hpp"

#include <algorithm>

#include "audio/audio_device.hpp"
#include "audio/clip_synth.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "engine/template_store.hpp"
#include "game/framework/pool_utils.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/framework/sound_player.hpp"
#include "game/framework/sound_volumes.hpp"

namespace Toval {
using engine::PlayerPrefs;

// The engine is checked before the cached handle is even read, so calls between engines get
// nullptr.
SoundManager* SoundManager::Instance() {
  return engine::Engine::Exists() ? detail::CachedOrFound(ins) : nullptr;
}

SoundManager::SoundManager() {
  // Filled at creation, not on activation: other objects of a new scene may play sounds in their
  // own first activation, before this one's.
  musics = audio::ClipSynth::Names(audio::ClipKind::Music);
  sounds = audio::ClipSynth::Names(audio::ClipKind::Effect);
  // Loop clips join the effects, so PlaySound accepts them too, though it plays them once.
  for (auto& n : audio::ClipSynth::Names(audio::ClipKind::Loop)) sounds.push_back(n);
  // The player's volumes hold from the first sound of every scene.
  SoundVolumes::Apply();
}


// Only the stored value 1 counts as on.
bool SoundManager::IsMusicOn() { return PlayerPrefs::GetInt("music") == 1; }
bool SoundManager::IsSoundOn() { return PlayerPrefs::GetInt("sound") == 1; }
// Only sets the flag; music starts at the next PlayMusic call.
void SoundManager::MusicOn() { PlayerPrefs::SetInt("music", 1); }
void SoundManager::MusicOff() {
  // Players are stopped but stay in musicList, so a later PlayMusic can restart them.
  if (SoundManager* m = Instance()) m->StopAllMusic();
  PlayerPrefs::SetInt("music", 0);
}
void SoundManager::SoundOn() { PlayerPrefs::SetInt("sound", 1); }
void SoundManager::SoundOff() { PlayerPrefs::SetInt("sound", 0); }

// Works because PlayMusic names each player's object after its track.
SoundPlayer* SoundManager::FindMusicPlayer(const std::string& name) const {
  for (SoundPlayer* p : musicList)
    if (p && p->gameObject().name == name) return p;
  return nullptr;
}

bool SoundManager::IsMusicPlay(const std::string& music) const {
  const SoundPlayer* p = FindMusicPlayer(music);
  return p && p->IsPlaying();
}

void SoundManager::StopAllMusic() {
  for (SoundPlayer* p : musicList)
    if (p) p->Stop();
}

void SoundManager::PlayMusic(const std::string& musicName, float vol, bool isReload) {
  if (!IsMusicOn()) {
    if (debugLevel) engine::Log::Info("[SoundManager.class] - Is Music Off : " + musicName);
    return;
  }
  // Asking for the track already playing leaves it running instead of starting it over.
  if (IsMusicPlay(musicName)) return;
  if (std::find(musics.begin(), musics.end(), musicName) == musics.end()) return;
  // Other tracks are silenced only after the name is known to exist, so an unknown name leaves the
  // current music alone. With isReload true they keep playing.
  if (!musicList.empty() && !isReload) StopAllMusic();
  if (SoundPlayer* p = FindMusicPlayer(musicName)) {
    if (p->IsPlaying()) return;
    p->Volume = vol;
    p->Loop = true;
    p->Play();
    return;
  }
  engine::GameObject* go = engine::GameObject::Create(musicName, &gameObject());
  auto* p = go->AddComponent<SoundPlayer>();
  p->IsMusic = true;
  p->Clip = musicName;
  p->Loop = true;
  p->Volume = volumeMusic;
  p->Play();
  musicList.push_back(p);
}

void SoundManager::PlaySound(const std::string& soundName, float vol) {
  if (!IsSoundOn()) {
    if (debugLevel) engine::Log::Info("[SoundManager.class] - Is Sound Off : " + soundName);
    return;
  }
  if (std::find(sounds.begin(), sounds.end(), soundName) == sounds.end()) return;
  engine::Transform* t = PoolUtils::SpawnSound(std::string(SoundPoolTemplate), engine::Vec3(0), engine::Quat(1, 0, 0, 0));
  if (!t) return;
  auto* player = t->gameObject().GetComponent<SoundPlayer>();
  if (!player) return;
  // A pooled player may still hold its last use's settings, so all three are set before Play.
  player->Volume = vol;
  player->Clip = soundName;
  player->Loop = false;
  player->Play();
  const float length = SoundPlayer::Device ? SoundPlayer::Device->ClipLength(soundName) : 0.0f;
  // The return is timed from the clip: one of 1.2 s goes back after 1.2 + 0.15 = 1.35 s. Without a
  // device the length is 0 and only ReturnDelay remains.
  PoolUtils::DespawnSound(&t->gameObject(), length + ReturnDelay);
}

void RegisterSoundTemplates() {
  engine::TemplateStore::Register(SoundManager::SoundPoolTemplate, [](engine::GameObject* parent) {
    engine::GameObject* go = engine::GameObject::Create(SoundManager::SoundPoolTemplate, parent);
    go->AddComponent<SoundPlayer>();
    return go;
  });
}

}  // namespace Toval
