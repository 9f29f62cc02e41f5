/*
 * Checks how rendered clips are stored, read back, repaired and cleaned up on disk, mostly through
 * the synth that owns the cache. The tests compare samples with a fresh ClipSynth::Render, which
 * works as the reference only because rendering a name again gives identical samples. A second
 * synth over the same directory plays the part of a later run. The log is cleared before each
 * test, since the number of lines is often part of what is expected.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio/clip_cache.hpp"
#include "audio/clip_synth.hpp"
#include "audio/wav_file.hpp"
#include "audio_test_util.hpp"

using audio::ClipCache;
using audio::ClipSynth;
using audio_test::LogLinesWith;
using audio_test::TempDir;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged for comparison. A file that cannot be opened reads as an
// empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Replaces the whole file, and the stream closes on return, so the bytes are there for the next
// reader. The parent directory has to exist already.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// TempDir picks a path but does not create it, so tests that put files inside before a synth
// exists call create_directories first.
struct ClipCacheTest : ::testing::Test {
  void SetUp() override { engine::Log::ClearLines(); }
  TempDir dir;
};

}  // namespace

TEST_F(ClipCacheTest, RenderedClipIsWrittenOnceAndReadBackIdentically) {
  const auto rendered = ClipSynth::Render("horn");
  std::string path;
  {
    ClipSynth synth(dir.Path);
    EXPECT_FALSE(synth.LoadCached("horn"));  // cold: nothing there, and nothing rendered
    const auto clip = synth.Load("horn");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples, rendered);
    path = ClipCache(dir.Path, ClipSynth::Version, ClipSynth::SampleRate).PathFor("horn");
    EXPECT_TRUE(fs::exists(path));
  }
  // Taken after the first synth is gone, so a later change of the time can only come from the warm
  // one.
  const auto writtenAt = fs::last_write_time(path);
  ClipSynth warm(dir.Path);
  const auto cached = warm.LoadCached("horn");
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->Samples, rendered);
  EXPECT_EQ(warm.Load("horn")->Samples, rendered);
  EXPECT_EQ(fs::last_write_time(path), writtenAt);  // a warm load does not rewrite the file
  EXPECT_TRUE(engine::Log::Lines().empty());
  // Nothing but the clip itself is left in the directory (no temporary files).
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path), fs::directory_iterator{}), 1);
}

TEST_F(ClipCacheTest, DamagedFileIsRenderedAgainWithOneLogLineAndReplaced) {
  const auto rendered = ClipSynth::Render("beep");
  const ClipCache cache(dir.Path, ClipSynth::Version, ClipSynth::SampleRate);
  const std::string path = cache.PathFor("beep");
  std::string good;
  {
    ClipSynth synth(dir.Path);
    synth.Load("beep");
    // The undamaged bytes are both the starting point for each kind of damage and the content
    // expected after the repair.
    good = ReadFile(path);
  }
  // One way to spoil the file: a label for failure messages and a function from the good bytes to
  // the damaged ones.
  struct Damage {
    const char* What;
    std::function<std::string(std::string)> Apply;
  };
  const std::vector<Damage> damages = {
      {"empty", [](std::string) { return std::string(); }},
      {"truncated", [](std::string s) { return s.substr(0, s.size() / 2); }},
      {"flipped sample", [](std::string s) { s[s.size() - 100] ^= 0x10; return s; }},
      {"text", [](std::string) { return std::string("not audio at all"); }},
      {"other version", [&](std::string) {
         // The samples and rate are right and only the version is one too high, so the version
         // alone must be enough to reject the file.
         return audio::WavFile::Encode(rendered, ClipSynth::SampleRate, ClipSynth::Version + 1);
       }},
      {"wrong length", [](std::string) {
         // A valid file of another clip's length in this clip's place.
         return audio::WavFile::Encode(std::vector<std::int16_t>(100, 5), ClipSynth::SampleRate, ClipSynth::Version);
       }},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(d.What);
    // Starts from the good bytes in each round, so damages do not add up.
    WriteFile(path, d.Apply(good));
    engine::Log::ClearLines();
    ClipSynth synth(dir.Path);
    EXPECT_FALSE(synth.LoadCached("beep"));
    const auto clip = synth.Load("beep");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples, rendered);
    // LoadCached and Load were both asked for the damaged clip, yet a single line is expected from
    // the two.
    EXPECT_EQ(engine::Log::Lines().size(), 1u);
    EXPECT_EQ(LogLinesWith(path), 1);
    EXPECT_EQ(ReadFile(path), good);  // repaired on disk
  }
}

TEST_F(ClipCacheTest, StaleVersionsAndLeftoverTemporaryFilesAreRemovedOthersKept) {
  fs::create_directories(dir.Path);
  // Clip names with a version other than the current one, higher as well as lower, and a temporary
  // file left by an unfinished write.
  const std::vector<std::string> stale = {"horn-v0.wav", "horn-v1.wav.tmp-12ab-0", "music_play_0-v999.wav"};
  // Each misses part of the pattern: no clip name at all, a version after a name that is no
  // clip's, and a clip name without a version.
  const std::vector<std::string> kept = {"notes.txt", "somebody-v0.wav", "horn.wav"};
  for (const auto& f : stale) WriteFile(dir.Path + "/" + f, "x");
  for (const auto& f : kept) WriteFile(dir.Path + "/" + f, "x");
  // Constructing the synth is enough to trigger the clean-up; nothing else is called before the
  // checks.
  ClipSynth synth(dir.Path);
  for (const auto& f : stale) EXPECT_FALSE(fs::exists(dir.Path + "/" + f)) << f;
  for (const auto& f : kept) EXPECT_TRUE(fs::exists(dir.Path + "/" + f)) << f;
}

TEST_F(ClipCacheTest, UnusableDirectoryDisablesTheCacheWithOneLineAndClipsStillLoad) {
  // The path does not exist yet, so this creates a plain file there and the cache cannot make its
  // directory.
  WriteFile(dir.Path, "a file where the directory should be");
  ClipSynth synth(dir.Path);
  // An empty directory name is how the synth reports that it runs without a cache; Load then still
  // renders.
  EXPECT_EQ(synth.CacheDirectory(), "");
  EXPECT_EQ(LogLinesWith("audio cache disabled"), 1);
  const auto clip = synth.Load("click");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->Samples, ClipSynth::Render("click"));
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

TEST_F(ClipCacheTest, UnknownNameIsRefusedWithALogLine) {
  ClipSynth synth(dir.Path);
  EXPECT_FALSE(synth.Load("no_such_clip"));
  EXPECT_EQ(LogLinesWith("no_such_clip"), 1);
  // One unknown name refuses the whole batch: click is not queued either, as nothing is pending
  // afterwards.
  EXPECT_FALSE(synth.StartBackground({"click", "no_such_clip"}));
  EXPECT_FALSE(synth.BackgroundPending());
}

TEST_F(ClipCacheTest, CacheFilesAreStandardWavThatSdlReads) {
  const auto pcm = ClipSynth::Render("dingdong");
  const std::string bytes = audio::WavFile::Encode(pcm, ClipSynth::SampleRate, ClipSynth::Version);
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The 1 has SDL close the memory stream itself. The stream reads bytes in place, so that string
  // has to outlive the call, while the buffer belongs to the test until SDL_FreeWAV.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &wav, &buffer,
                           &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(wav.freq, ClipSynth::SampleRate);
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.format, AUDIO_S16LSB);
  // The length is in bytes, two for each 16-bit sample. It is a fatal check because memcmp below
  // would otherwise read past the shorter buffer.
  ASSERT_EQ(length, pcm.size() * 2);
  EXPECT_EQ(std::memcmp(buffer, pcm.data(), length), 0);
  SDL_FreeWAV(buffer);
}

TEST_F(ClipCacheTest, WorkerHandsOverFinishedClipsOnTheMainThreadAndReportsThere) {
  const ClipCache cache(dir.Path, ClipSynth::Version, ClipSynth::SampleRate);
  fs::create_directories(dir.Path);
  // Gives the worker something to report, so the test can tell when the log line appears.
  WriteFile(cache.PathFor("collect"), "damaged");
  ClipSynth synth(dir.Path);
  ASSERT_TRUE(synth.StartBackground({"collect", "lucky_wheel"}));
  EXPECT_TRUE(synth.BackgroundPending());
  synth.FinishBackground();
  EXPECT_EQ(LogLinesWith(cache.PathFor("collect")), 0);  // the worker does not log
  // Hands over the clips in the order they were asked for and writes the log line held back until
  // now, which is why the count goes from 0 to 1.
  auto ready = synth.TakeReady();
  ASSERT_EQ(ready.size(), 2u);
  EXPECT_EQ(ready[0].Name, "collect");
  EXPECT_EQ(ready[0].Samples, ClipSynth::Render("collect"));
  EXPECT_EQ(ready[1].Name, "lucky_wheel");
  EXPECT_EQ(LogLinesWith(cache.PathFor("collect")), 1);
  EXPECT_FALSE(synth.BackgroundPending());
  EXPECT_TRUE(synth.TakeReady().empty());
  // Both are cached now: a new batch reads them back.
  ClipSynth warm(dir.Path);
  EXPECT_TRUE(warm.LoadCached("collect"));
  EXPECT_TRUE(warm.LoadCached("lucky_wheel"));
}

TEST_F(ClipCacheTest, DestroyingTheSynthStopsALongBatchPromptly) {
  ClipSynth synth(dir.Path);
  // The batch is still unclaimed when the test ends. The synth is a local, so it is destroyed
  // before the fixture removes the directory its worker writes to.
  ASSERT_TRUE(synth.StartBackground(ClipSynth::Names(audio::ClipKind::Music)));
  // The destructor cancels and joins; the test finishing at all shows it does not hang.
}
