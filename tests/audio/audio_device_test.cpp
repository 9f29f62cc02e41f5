/*
 * Exercises the mixer device over SDL's dummy driver, its loop reader on its own, the silent null
 * device and the factory that picks between them. MixerTest opens a device and adds six short fake
 * clips, so its tests need no synth; the MixerDevice tests load clips from a synth over a
 * temporary cache directory instead. Many checks rest on two records: the log, cleared before
 * tests that count its lines, and the list of played names, which TakePlayed empties as it returns
 * it.
 */
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "audio/clip_cache.hpp"
#include "audio/clip_synth.hpp"
#include "audio/mixer_audio_device.hpp"
#include "audio/null_audio_device.hpp"
#include "audio_test_util.hpp"

using audio::AudioOptions;
using audio::ClipKind;
using audio::ClipSynth;
using audio::MixerAudioDevice;
using audio::PcmClip;
using audio_test::LogLinesWith;
using Names = std::vector<std::string>;

namespace {

// A short stand-in clip: device logic does not need the real (long) music.
PcmClip Fake(const std::string& name, std::size_t samples = 22050) {
  PcmClip c;
  c.Name = name;
  // Derived from the name, so the fake carries the same kind as the synth's clip of that name.
  c.Kind = ClipSynth::KindOf(name);
  c.Samples.resize(samples);
  // A sine that peaks at 8000, well inside the 16-bit range, so the cast cannot overflow.
  for (std::size_t i = 0; i < samples; ++i)
    c.Samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.05 * static_cast<double>(i)));
  return c;
}

AudioOptions Dummy() {
  AudioOptions o;
  // SDL's dummy driver needs no sound hardware, so these tests also run on a machine without any.
  o.Driver = "dummy";
  return o;
}

// Gives each test a freshly opened device with six clips ready. The options stay a member so that
// a test can read the channel counts or reopen the device with others.
struct MixerTest : ::testing::Test {
  void SetUp() override {
    engine::Log::ClearLines();
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on a closed
    // device.
    ASSERT_TRUE(device.Open(options));
    for (const char* name : {"collide", "beep", "signal_light", "engine_loop", "music_play_2", "mfx_menu"})
      device.AddClip(Fake(name));
  }
  AudioOptions options = Dummy();
  MixerAudioDevice device;
};

}  // namespace

TEST_F(MixerTest, DummyDriverRunsTheRealMixer) {
  EXPECT_TRUE(device.IsOpen());
  EXPECT_EQ(device.Name(), "mixer (dummy)");
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Asks SDL_mixer itself what was opened, so the check does not rest on the device's own word.
  ASSERT_TRUE(Mix_QuerySpec(&frequency, &format, &channels));
  EXPECT_EQ(frequency, ClipSynth::SampleRate);
  EXPECT_EQ(channels, 1);
  EXPECT_EQ(format, AUDIO_S16SYS);
}

TEST_F(MixerTest, OneShotsOverlapOnTheirOwnChannelsAndAreRecorded) {
  const int a = device.PlayOneShot("collide", 0.6f);
  const int b = device.PlayOneShot("collide", 0.6f);
  const int c = device.PlayOneShot("beep", 0.3f);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(device.IsChannelPlaying(a));
  EXPECT_TRUE(device.IsChannelPlaying(b));
  EXPECT_EQ(device.ChannelClipName(a), "collide");
  EXPECT_EQ(device.ChannelClipName(c), "beep");
  // The record keeps repeats and the order of the calls. Taking it empties it, which is why the
  // next call returns nothing.
  EXPECT_EQ(device.TakePlayed(), (Names{"collide", "collide", "beep"}));
  EXPECT_TRUE(device.TakePlayed().empty());

  device.StopChannel(a);
  EXPECT_FALSE(device.IsChannelPlaying(a));
  EXPECT_EQ(device.ChannelClipName(a), "");
  // The same clip sounds on both channels, so stopping has to go by channel and not by name.
  EXPECT_TRUE(device.IsChannelPlaying(b));
}

// A failed play returns -1, so these calls have to accept that as well as the music channels and
// numbers far out of range, all without effect.
TEST_F(MixerTest, ChannelCallsIgnoreWhatIsNotAChannel) {
  for (int channel : {-1, 0, 1, 10000, std::numeric_limits<int>::min()}) {  // 0 and 1: music, never handed out
    device.StopChannel(channel);
    device.SetChannelVolume(channel, 0.5f);
    device.SetChannelPitch(channel, 2.0f);
    EXPECT_FALSE(device.IsChannelPlaying(channel));
    EXPECT_EQ(device.ChannelClipName(channel), "");
  }
}

TEST_F(MixerTest, UnknownClipPlaysNothingLogsOnceAndIsNotRecorded) {
  EXPECT_EQ(device.PlayOneShot("no_such_clip", 1.0f), -1);
  EXPECT_EQ(device.PlayLooping("no_such_clip", 1.0f), -1);
  EXPECT_FALSE(device.PlayMusic("no_such_clip", true, 1.0f));
  EXPECT_EQ(device.ClipLength("no_such_clip"), 0.0f);
  // Four calls above name the missing clip, yet only one line may mention it, so a repeated
  // request cannot flood the log.
  EXPECT_EQ(LogLinesWith("no_such_clip"), 1);
  EXPECT_TRUE(device.TakePlayed().empty());
}

TEST_F(MixerTest, ClipLengthIsKnownBeforeTheClipIsReady) {
  // The fixture does not add start_engine, so its length has to come from the synth's knowledge of
  // the name and not from samples.
  EXPECT_FALSE(device.ClipReady("start_engine"));
  EXPECT_NEAR(device.ClipLength("start_engine"), ClipSynth::LengthSeconds("start_engine"), 1e-6);
  EXPECT_GE(device.ClipLength("music_play_0"), 20.0f);
  // A known clip not loaded yet is still recorded as asked for, but no channel plays it.
  EXPECT_EQ(device.PlayOneShot("start_engine", 1.0f), -1);
  EXPECT_EQ(device.TakePlayed(), (Names{"start_engine"}));
}

TEST_F(MixerTest, WhenEveryChannelIsBusyTheOldestSoundIsCut) {
  // The channel count is read from the options given to Open, hence the close and reopen. The
  // clips from SetUp survive it, as they play below without being added again.
  device.Close();
  options.OneShotChannels = 2;
  ASSERT_TRUE(device.Open(options));
  const int first = device.PlayOneShot("collide", 1.0f);
  const int second = device.PlayOneShot("beep", 1.0f);
  const int third = device.PlayOneShot("signal_light", 1.0f);
  // With two channels taken, the third sound gets the channel of collide, which began before beep.
  EXPECT_EQ(third, first);
  EXPECT_EQ(device.ChannelClipName(third), "signal_light");
  EXPECT_EQ(device.ChannelClipName(second), "beep");
}

TEST_F(MixerTest, VolumesCombineChannelAndMasterAndClamp) {
  const int ch = device.PlayOneShot("collide", 0.5f);
  ASSERT_GE(ch, 0);
  // Passing -1 reads the level without changing it. Full level in SDL_mixer is 128, so 0.5 gives
  // 64; with the effects volume also at 0.5 it is 0.5 x 0.5 x 128 = 32.
  EXPECT_EQ(Mix_Volume(ch, -1), 64);
  device.SetSfxVolume(0.5f);
  EXPECT_EQ(Mix_Volume(ch, -1), 32);
  device.SetChannelVolume(ch, 7.0f);  // clamped to 1
  // The channel counts as 1 after the clamp and the effects volume is still 0.5, so the level is 1
  // x 0.5 x 128 = 64.
  EXPECT_EQ(Mix_Volume(ch, -1), 64);
  // NaN has to end as 0, that is silence, instead of spreading into the level computed for the
  // channel.
  device.SetSfxVolume(std::nanf(""));
  EXPECT_EQ(device.SfxVolume(), 0.0f);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);

  ASSERT_TRUE(device.PlayMusic("mfx_menu", true, 0.5f));
  // The effects volume is 0 by now, so a music level of 0.5 x 0.5 x 128 = 32 also shows that the
  // two volumes are separate.
  device.SetMusicVolume(0.5f);
  int musicLevel = -1;
  // PlayMusic reports success but no channel, so the test looks through the music channels for the
  // one that sounds.
  for (int c = 0; c < options.MusicChannels; ++c)
    if (Mix_Playing(c)) musicLevel = Mix_Volume(c, -1);
  EXPECT_EQ(musicLevel, 32);
}

TEST_F(MixerTest, OneTrackAtATimeAndATrackRestartsWhenPlayedAgain) {
  ASSERT_TRUE(device.PlayMusic("music_play_2", true, 1.0f));
  EXPECT_TRUE(device.MusicPlaying("music_play_2"));
  ASSERT_TRUE(device.PlayMusic("mfx_menu", true, 1.0f));
  EXPECT_FALSE(device.MusicPlaying("music_play_2"));
  EXPECT_TRUE(device.MusicPlaying("mfx_menu"));
  ASSERT_TRUE(device.PlayMusic("music_play_2", true, 1.0f));
  EXPECT_TRUE(device.MusicPlaying("music_play_2"));
  EXPECT_FALSE(device.MusicPlaying("mfx_menu"));
  // Kept alongside when asked not to stop the others.
  ASSERT_TRUE(device.PlayMusic("mfx_menu", true, 1.0f, false));
  EXPECT_TRUE(device.MusicPlaying("music_play_2"));
  EXPECT_TRUE(device.MusicPlaying("mfx_menu"));
  device.StopMusic("mfx_menu");
  EXPECT_FALSE(device.MusicPlaying("mfx_menu"));
  EXPECT_TRUE(device.MusicPlaying());
  device.StopMusic();
  EXPECT_FALSE(device.MusicPlaying());
  // Four starts give four entries, the repeated tracks included; stopping leaves nothing in the
  // record.
  EXPECT_EQ(device.TakePlayed(), (Names{"music_play_2", "mfx_menu", "music_play_2", "mfx_menu"}));
  // Music does not take effect channels.
  EXPECT_GE(device.PlayOneShot("beep", 1.0f), options.MusicChannels + options.LoopChannels);
}

TEST_F(MixerTest, TrackStillInPreparationStartsWhenItArrives) {
  ASSERT_TRUE(device.PlayMusic("music_play_4", true, 1.0f));
  EXPECT_TRUE(device.MusicPlaying("music_play_4"));  // waiting counts as playing
  // The fixture has no music_play_4, so this update finds nothing to start and must leave the
  // request waiting.
  device.Update();
  EXPECT_TRUE(device.MusicPlaying("music_play_4"));
  device.AddClip(Fake("music_play_4"));
  device.Update();
  // MusicPlaying was already true while the track waited, so only the mixer's own channels can
  // show that sound has really begun.
  bool sounding = false;
  for (int c = 0; c < options.MusicChannels; ++c) sounding = sounding || Mix_Playing(c);
  EXPECT_TRUE(sounding);
  EXPECT_TRUE(device.MusicPlaying("music_play_4"));

  // Stopped while waiting: it never starts.
  device.StopMusic();
  ASSERT_TRUE(device.PlayMusic("music_play_1", true, 1.0f));
  // This has to drop the waiting request too, or the clip's arrival would start a track that was
  // already stopped.
  device.StopMusic();
  device.AddClip(Fake("music_play_1"));
  device.Update();
  EXPECT_FALSE(device.MusicPlaying());
}

TEST_F(MixerTest, LoopingPlayerTakesALoopChannelAndItsPitchIsClamped) {
  const int ch = device.PlayLooping("engine_loop", 0.8f);
  ASSERT_GE(ch, options.MusicChannels);
  ASSERT_LT(ch, options.MusicChannels + options.LoopChannels);
  EXPECT_TRUE(device.IsChannelPlaying(ch));
  EXPECT_EQ(device.ChannelClipName(ch), "engine_loop");
  device.SetChannelPitch(ch, 1.7f);
  EXPECT_FLOAT_EQ(device.ChannelPitch(ch), 1.7f);
  // Pitch is held between 0.25 and 4: 50 becomes 4 and 0 becomes 0.25. NaN falls back to 1, the
  // recorded speed.
  device.SetChannelPitch(ch, 50.0f);
  EXPECT_FLOAT_EQ(device.ChannelPitch(ch), 4.0f);
  device.SetChannelPitch(ch, 0.0f);
  EXPECT_FLOAT_EQ(device.ChannelPitch(ch), 0.25f);
  device.SetChannelPitch(ch, std::nanf(""));
  EXPECT_FLOAT_EQ(device.ChannelPitch(ch), 1.0f);
  const int oneShot = device.PlayOneShot("beep", 1.0f);
  device.SetChannelPitch(oneShot, 2.0f);  // one-shots play as recorded
  EXPECT_FLOAT_EQ(device.ChannelPitch(oneShot), 1.0f);
  device.StopChannel(ch);
  EXPECT_FALSE(device.IsChannelPlaying(ch));
  EXPECT_EQ(device.TakePlayed(), (Names{"engine_loop", "beep"}));
}

// Fills the loop channels first. Unlike a one-shot, a further loop does not cut an older one: it
// is refused with -1, and two refusals give one log line.
TEST_F(MixerTest, LoopingPlayersRunOutWithOneLogLine) {
  for (int i = 0; i < options.LoopChannels; ++i) ASSERT_GE(device.PlayLooping("engine_loop", 1.0f), 0);
  EXPECT_EQ(device.PlayLooping("engine_loop", 1.0f), -1);
  EXPECT_EQ(device.PlayLooping("engine_loop", 1.0f), -1);
  EXPECT_EQ(LogLinesWith("looping players are busy"), 1);
}

// Drives the voice directly, with no device open. Each ramp value is ten times its index, so an
// output sample tells which position of the clip was read.
TEST(LoopVoice, ReadsTheClipAtItsPitchAcrossTheLoopPoint) {
  std::vector<std::int16_t> ramp(100);
  for (int i = 0; i < 100; ++i) ramp[i] = static_cast<std::int16_t>(i * 10);
  MixerAudioDevice::LoopVoice voice;
  voice.Data = ramp.data();
  voice.Length = ramp.size();
  std::vector<std::int16_t> out(150);
  voice.Fill(out.data(), 150);
  // Output 120 wraps round to clip position 20 and must be 200.
  for (int i = 0; i < 150; ++i) EXPECT_EQ(out[i], (i % 100) * 10) << i;  // pitch 1: the clip as it is, looped

  voice.Pitch.store(2.0f);
  voice.Fill(out.data(), 50);  // glides from 1 to 2 over this buffer
  voice.Fill(out.data(), 20);  // then steps two samples at a time
  for (int i = 1; i < 20; ++i) {
    // Adding 1000 before the modulo evens out the jump at the loop point: from 980 to 0 is -980,
    // and -980 + 1000 = 20, the same as an ordinary step of two samples.
    const int step = (out[i] - out[i - 1] + 1000) % 1000;
    EXPECT_EQ(step, 20) << i;
  }
  // Half speed interpolates between neighbours.
  MixerAudioDevice::LoopVoice slow;
  slow.Data = ramp.data();
  slow.Length = ramp.size();
  slow.Pitch.store(0.5f);
  // Set along with Pitch, or the first buffer would glide from the starting pitch to 0.5 instead
  // of reading at half speed from its first sample.
  slow.CurrentPitch = 0.5f;
  slow.Fill(out.data(), 4);
  EXPECT_EQ(out[0], 0);
  // Position 0.5 lies midway between the values 0 and 10, hence 5.
  EXPECT_EQ(out[1], 5);
  EXPECT_EQ(out[2], 10);
  EXPECT_EQ(out[3], 15);
}

TEST(MixerDevice, ClipsLoadFromTheSynthColdInTheBackgroundAndWarmAtOnce) {
  engine::Log::ClearLines();
  audio_test::TempDir dir;
  // Music already cached (as silence of the right length) keeps the test quick: the effects
  // still start cold.
  const audio::ClipCache cache(dir.Path, ClipSynth::Version, ClipSynth::SampleRate);
  std::string error;
  for (const auto& name : ClipSynth::Names(ClipKind::Music))
    ASSERT_TRUE(cache.Store(name, std::vector<std::int16_t>(ClipSynth::LengthSamples(name)), error)) << error;
  {
    ClipSynth synth(dir.Path);
    MixerAudioDevice device;
    ASSERT_TRUE(device.Open(Dummy()));
    device.LoadClips(synth);
    EXPECT_FALSE(device.ClipReady("click"));  // cold: nothing rendered on the calling thread
    ASSERT_TRUE(device.PlayMusic("mfx_menu", true, 1.0f));
    // Waits for the worker to finish; the Update after it lets the device take over the clips on
    // this thread.
    synth.FinishBackground();
    device.Update();
    for (const auto& name : ClipSynth::Names()) EXPECT_TRUE(device.ClipReady(name)) << name;
    EXPECT_GE(device.PlayOneShot("click", 1.0f), 0);
    EXPECT_TRUE(device.MusicPlaying("mfx_menu"));
  }
  {
    // A new synth and device over the same directory find what the first pair cached, so effects
    // and loops are ready straight after LoadClips, before any Update.
    ClipSynth synth(dir.Path);
    MixerAudioDevice device;
    ASSERT_TRUE(device.Open(Dummy()));
    device.LoadClips(synth);
    for (const auto& name : ClipSynth::Names(ClipKind::Effect)) EXPECT_TRUE(device.ClipReady(name)) << name;
    for (const auto& name : ClipSynth::Names(ClipKind::Loop)) EXPECT_TRUE(device.ClipReady(name)) << name;
    EXPECT_FALSE(device.ClipReady("music_play_0"));  // music is read on the worker even when warm
    synth.FinishBackground();
    device.Update();
    EXPECT_TRUE(device.ClipReady("music_play_0"));
  }
  // An empty cache is an ordinary state, so filling it must leave neither errors nor warnings in
  // the log.
  EXPECT_TRUE(engine::Log::Errors().empty());
  EXPECT_EQ(LogLinesWith("warning"), 0);
}

// A device nobody listens to: effects come as ever, music is neither rendered nor read, and a
// track asked for is recorded and counts as playing.
TEST(MixerDevice, WithoutMusicPreparedNoTrackIsSynthesizedOrCached) {
  engine::Log::ClearLines();
  audio_test::TempDir dir;
  ClipSynth synth(dir.Path);
  MixerAudioDevice device;
  AudioOptions options = Dummy();
  options.PrepareMusic = false;
  ASSERT_TRUE(device.Open(options));
  device.LoadClips(synth);
  ASSERT_TRUE(device.PlayMusic("mfx_menu", true, 1.0f));
  synth.FinishBackground();
  device.Update();
  for (const auto& name : ClipSynth::Names(ClipKind::Effect)) EXPECT_TRUE(device.ClipReady(name)) << name;
  const audio::ClipCache cache(dir.Path, ClipSynth::Version, ClipSynth::SampleRate);
  for (const auto& name : ClipSynth::Names(ClipKind::Music)) {
    EXPECT_FALSE(device.ClipReady(name)) << name;
    // Looks on disk as well as in the device, since a cache file would show that the track had
    // been rendered after all.
    EXPECT_FALSE(std::filesystem::exists(cache.PathFor(name))) << name;
  }
  EXPECT_TRUE(device.MusicPlaying("mfx_menu"));
  EXPECT_EQ(device.TakePlayed(), Names{"mfx_menu"});
}

TEST(NullDevice, PlaysNothingButKeepsTheRecordAndMusicState) {
  engine::Log::ClearLines();
  audio::NullAudioDevice device;
  ASSERT_TRUE(device.Open(AudioOptions{}));
  ASSERT_TRUE(device.Open(AudioOptions{}));
  // The device is opened twice, but the notice that it is silent may appear only once.
  EXPECT_EQ(LogLinesWith("runs silent"), 1);
  EXPECT_EQ(device.PlayOneShot("horn", 1.0f), -1);
  EXPECT_EQ(device.PlayLooping("engine_loop", 1.0f), -1);
  EXPECT_EQ(device.PlayOneShot("no_such_clip", 1.0f), -1);
  EXPECT_NEAR(device.ClipLength("horn"), ClipSynth::LengthSeconds("horn"), 1e-6);
  EXPECT_TRUE(device.PlayMusic("music_play_2", true, 1.0f));
  EXPECT_TRUE(device.PlayMusic("mfx_menu", true, 1.0f));
  EXPECT_FALSE(device.MusicPlaying("music_play_2"));
  EXPECT_TRUE(device.MusicPlaying("mfx_menu"));
  device.StopMusic();
  EXPECT_FALSE(device.MusicPlaying());
  // Known names are recorded although nothing sounds; no_such_clip was asked for too and is
  // missing from the list.
  EXPECT_EQ(device.TakePlayed(), (Names{"horn", "engine_loop", "music_play_2", "mfx_menu"}));
}

TEST(AudioDeviceCreate, FallsBackToTheNullDeviceWhenNoDriverOpens) {
  engine::Log::ClearLines();
  AudioOptions options;
  options.Driver = "no_such_driver";
  // The driver does not exist, so the mixer cannot open. The caller still gets an open device, and
  // the log names the driver and says that the game runs silent.
  auto device = audio::AudioDevice::Create(options);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Name(), "null");
  EXPECT_TRUE(device->IsOpen());
  EXPECT_EQ(LogLinesWith("no_such_driver"), 1);
  EXPECT_EQ(LogLinesWith("runs silent"), 1);

  // The same factory with a driver that opens gives the mixer, which shows that the null device is
  // a fallback and not the usual result.
  auto dummy = audio::AudioDevice::Create(Dummy());
  EXPECT_EQ(dummy->Name(), "mixer (dummy)");
}
