/*
 * Checks which clips reach the audio device, and for how long their players live, using a device
 * that records names instead of making sound. Calls go through SoundUtils, CarSounds or the
 * manager, pass the flags held in PlayerPrefs, and end as names that TakePlayed returns and
 * clears. Effects use pooled players, while music players stay in the manager's list. The fixture
 * sets preferences, device, templates and pool before it creates the manager.
 */
#include <gtest/gtest.h>

#include "audio/null_audio_device.hpp"
#include "engine/engine.hpp"
#include "engine/pool.hpp"
#include "engine/prefs_store.hpp"
#include "game/framework/pool_utils.hpp"
#include "game/framework/sound_manager.hpp"
#include "game/framework/sound_player.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

using namespace engine;
using Toval::SoundManager;

namespace {
struct SoundTest : ::testing::Test {
  // Declared before the engine, so it is destroyed after it and outlives the sound objects that
  // may still use it.
  audio::NullAudioDevice device;
  Engine engine;
  SoundManager* manager = nullptr;
  void SetUp() override {
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::SetInt("music", 1);
    PlayerPrefs::SetInt("sound", 1);
    PlayerPrefs::SetInt("st_enginesound", 1);
    Toval::SoundPlayer::Device = &device;
    Toval::RegisterSoundTemplates();
    PoolManager::Get().Create(Toval::PoolUtils::POOL_SOUND_KEY);
    manager = GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    // Drops anything recorded during the set-up, so a test sees its own plays alone.
    device.TakePlayed();
  }
  // The pointer is static while the device belongs to this fixture, so it must be cleared before
  // the fixture goes.
  void TearDown() override { Toval::SoundPlayer::Device = nullptr; }
  std::size_t LiveSoundPlayers() {
    return PoolManager::Get().Find(Toval::PoolUtils::POOL_SOUND_KEY)->LiveInstances().size();
  }
};
}  // namespace

TEST_F(SoundTest, EffectsPlayOnPooledPlayersReturnedAfterTheClipAndOverlap) {
  SoundUtils::Collide();
  SoundUtils::Collide();
  EXPECT_EQ(device.TakePlayed(), (std::vector<std::string>{"collide", "collide"}));
  EXPECT_EQ(LiveSoundPlayers(), 2u);  // two overlapping players
  const double length = device.ClipLength("collide");
  // At length + 0.1 s the players are still within the 0.15 s they are kept; the next 0.1 s brings
  // the total to length + 0.2 s, which is past it.
  engine.RunSeconds(length + 0.1);
  EXPECT_EQ(LiveSoundPlayers(), 2u);  // kept 0.15 s past the clip
  engine.RunSeconds(0.1);
  EXPECT_EQ(LiveSoundPlayers(), 0u);
  manager->PlaySound("no_such_clip");
  EXPECT_TRUE(device.TakePlayed().empty());
}

TEST_F(SoundTest, FlagsGateEffectsAndMusicSeparately) {
  SoundManager::SoundOff();
  SoundUtils::Click();
  // With sound off the click is dropped, yet the music still starts, as it has its own flag.
  SoundUtils::MusicMenu();
  EXPECT_EQ(device.TakePlayed(), (std::vector<std::string>{"mfx_menu"}));
  EXPECT_TRUE(manager->IsMusicPlay("mfx_menu"));
  SoundManager::SoundOn();
  SoundManager::MusicOff();  // stops the music at once
  EXPECT_FALSE(manager->IsMusicPlay("mfx_menu"));
  // Now the flags are the other way round: the music request is ignored and the click is heard.
  SoundUtils::MusicPlay();
  SoundUtils::Click();
  EXPECT_EQ(device.TakePlayed(), (std::vector<std::string>{"click"}));
  // The engine-sound setting gates the car's start and stop sounds only.
  PlayerPrefs::SetInt("st_enginesound", 0);
  CarSounds::Get().StartEngine();
  CarSounds::Get().StopEngine();
  CarSounds::Get().GearBox();
  EXPECT_EQ(device.TakePlayed(), (std::vector<std::string>{"gear"}));
}

TEST_F(SoundTest, OneTrackAtATimeAndKeptPlayersRestart) {
  // The stored index picks the clip: 2 gives music_play_2.
  PlayerPrefs::SetInt("music_index", 2);
  SoundUtils::MusicPlay();
  EXPECT_TRUE(manager->IsMusicPlay("music_play_2"));
  SoundUtils::MusicMenu();
  EXPECT_FALSE(manager->IsMusicPlay("music_play_2"));
  EXPECT_TRUE(manager->IsMusicPlay("mfx_menu"));
  SoundUtils::MusicPlay();
  EXPECT_TRUE(manager->IsMusicPlay("music_play_2"));
  EXPECT_EQ(manager->musicList.size(), 2u);  // the old player was kept and reused
  SoundUtils::MusicPlay();                    // already playing: nothing
  // Four requests give three names, since the last one found its track already playing.
  EXPECT_EQ(device.TakePlayed(), (std::vector<std::string>{"music_play_2", "mfx_menu", "music_play_2"}));
}

TEST_F(SoundTest, PlaylistWrapsBothWays) {
  PlayerPrefs::SetInt("music_index", 4);
  // The indexes run from 0 to 4, so next from 4 gives 0 and previous from 0 gives 4.
  SoundUtils::NextMusic();
  EXPECT_EQ(PlayerPrefs::GetInt("music_index"), 0);
  SoundUtils::PrevMusic();
  EXPECT_EQ(PlayerPrefs::GetInt("music_index"), 4);
}
