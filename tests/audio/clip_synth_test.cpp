/*
 * Renders clips by name and measures the samples that come back: their number, loudness, peak and
 * end points. The three tables below drive the checks, and the catalogue test ties their total to
 * the synthesiser's own list. Effects are one-shots that must begin and end near zero, while loops
 * and music tracks must join their end to their start, which a shared helper measures. The last
 * tests cover repeatability and a render cancelled through its flag.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "audio/clip_synth.hpp"
#include "audio/wav_file.hpp"
#include "audio_test_util.hpp"

using audio::ClipKind;
using audio::ClipSynth;
using audio_test::Peak;
using audio_test::Rms;

namespace {

// Every clip the game plays by name, with the length a player expects of it, in seconds.
struct Expected {
  const char* Name;
  double Min, Max;
};
const std::vector<Expected> kEffects = {
    {"gear", 0.1, 0.6},          {"press_brake", 0.1, 0.8},    {"brake", 0.3, 2.0},
    {"start_engine", 1.0, 2.0},  {"stop_engine", 0.5, 1.5},    {"collide", 0.2, 1.0},
    {"car_crash", 0.6, 2.5},     {"oh_no", 0.4, 1.5},          {"signal_light", 0.05, 0.7},
    {"turn_signal", 0.03, 0.3},  {"beep", 0.04, 0.2},          {"horn", 0.3, 1.5},
    {"dingdong", 0.5, 2.0},      {"license_pass", 0.3, 1.5},   {"license_wrong", 0.3, 1.5},
    {"scream_man", 0.5, 2.0},    {"scream_woman", 0.5, 2.0},   {"win", 1.0, 4.0},
    {"lose", 1.0, 4.0},          {"audience_win", 2.0, 5.0},   {"revive", 0.5, 2.0},
    {"sfx_start_game", 0.5, 2.0}, {"sfx_popup", 0.1, 0.6},     {"click", 0.02, 0.15},
    {"collect", 0.15, 0.8},      {"gold_collect_x2", 0.5, 2.0}, {"car_collect", 0.6, 2.5},
    {"sfx_equip", 0.15, 0.8},    {"door", 0.3, 1.5},           {"lucky_wheel", 0.02, 0.15},
    {"license_rankup", 0.6, 2.5},
};
const std::vector<std::string> kMusic = {"mfx_menu",     "music_play_0", "music_play_1",
                                         "music_play_2", "music_play_3", "music_play_4"};
const std::vector<std::string> kLoops = {"engine_loop", "tyre_skid"};

// Audible: well above the noise floor. Unclipped: never at full scale.
constexpr double kMinRms = 0.02;
// The 16-bit samples reach 32767, so this leaves a headroom of 767 steps. Peaks are compared in
// raw sample units, unlike the RMS limit above.
constexpr int kMaxPeak = 32000;

}  // namespace

TEST(ClipSynthCatalogue, HoldsEveryClipTheGameNamesWithItsKind) {
  for (const auto& e : kEffects) {
    EXPECT_TRUE(ClipSynth::Has(e.Name)) << e.Name;
    EXPECT_EQ(ClipSynth::KindOf(e.Name), ClipKind::Effect) << e.Name;
  }
  for (const auto& m : kMusic) EXPECT_EQ(ClipSynth::KindOf(m), ClipKind::Music) << m;
  for (const auto& l : kLoops) EXPECT_EQ(ClipSynth::KindOf(l), ClipKind::Loop) << l;
  // The names in the tables were looked up above, so with no name listed twice, equal totals mean
  // the synthesiser holds no clip that the tables lack. A clip added there needs a row here as
  // well.
  EXPECT_EQ(ClipSynth::Names().size(), kEffects.size() + kMusic.size() + kLoops.size());
  EXPECT_FALSE(ClipSynth::Has("no_such_clip"));
  // An unknown name is an ordinary input: it yields length zero and an empty render rather than an
  // exception.
  EXPECT_EQ(ClipSynth::LengthSamples("no_such_clip"), 0u);
  EXPECT_TRUE(ClipSynth::Render("no_such_clip").empty());
}

TEST(ClipSynthEffects, EachIsAudibleUnclippedOfItsLengthAndStartsAndEndsOnSilence) {
  std::set<std::uint64_t> digests;
  for (const auto& e : kEffects) {
    SCOPED_TRACE(e.Name);
    const auto pcm = ClipSynth::Render(e.Name);
    // A mismatch ends the whole test, not just this clip, so the effects after it in the table go
    // unmeasured.
    ASSERT_EQ(pcm.size(), ClipSynth::LengthSamples(e.Name));
    // The cast keeps the fraction of a second: a clip of half as many samples as the rate gives
    // 0.5, where integer division would give 0.
    const double seconds = static_cast<double>(pcm.size()) / ClipSynth::SampleRate;
    EXPECT_GE(seconds, e.Min);
    EXPECT_LE(seconds, e.Max);
    EXPECT_GT(Rms(pcm), kMinRms);
    EXPECT_LE(Peak(pcm), kMaxPeak);
    // A one-shot that starts or stops mid-wave clicks.
    EXPECT_LT(std::abs(pcm.front()), 300);
    // The limit of 300 is under one percent of full scale, so the jump from or to silence stays
    // small at either end.
    EXPECT_LT(std::abs(pcm.back()), 300);
    digests.insert(audio::WavFile::Digest(pcm));
  }
  // The set keeps one entry for equal digests, so two names rendering the same samples would leave
  // it smaller than the table.
  EXPECT_EQ(digests.size(), kEffects.size()) << "two effects sound exactly alike";
}

TEST(ClipSynthEffects, EngineStartCranksForAboutASecondThenCatches) {
  const auto pcm = ClipSynth::Render("start_engine");
  // The crank is a steady low churn; the catch is a louder burst that settles.
  auto rmsOf = [&](double from, double to) {
    // Seconds are turned into sample offsets, and the range is half open: the sample at the end
    // offset is not included.
    std::vector<std::int16_t> part(pcm.begin() + static_cast<std::ptrdiff_t>(from * ClipSynth::SampleRate),
                                   pcm.begin() + static_cast<std::ptrdiff_t>(to * ClipSynth::SampleRate));
    return Rms(part);
  };
  // The two windows leave out 0.8 to 0.86 s, so the changeover from crank to catch counts towards
  // neither.
  const double crank = rmsOf(0.2, 0.8);
  const double caught = rmsOf(0.86, 1.1);
  EXPECT_GT(crank, kMinRms);
  // The catch must be more than a fifth louder: a crank RMS of 0.10 needs more than 0.12 here.
  EXPECT_GT(caught, crank * 1.2);
}

TEST(ClipSynthLoops, EffectLoopsAreSeamlessAndAudible) {
  for (const auto& name : kLoops) {
    SCOPED_TRACE(name);
    const auto pcm = ClipSynth::Render(name);
    ASSERT_EQ(pcm.size(), ClipSynth::LengthSamples(name));
    EXPECT_GT(Rms(pcm), kMinRms);
    EXPECT_LE(Peak(pcm), kMaxPeak);
    int seam = 0, typical = 0;
    audio_test::SeamAndTypicalStep(pcm, seam, typical);
    // Both steps come from the same samples, so the limit scales with the clip: a loud or bright
    // loop may have a larger seam than a quiet one.
    EXPECT_LE(seam, typical);
  }
}

TEST(ClipSynthLoops, SeamCheckCatchesALoopCutAnywhere) {
  // The seam check has teeth: the engine loop cut short of its period no longer joins up.
  auto pcm = ClipSynth::Render("engine_loop");
  // Multiplying before dividing keeps the cut exact to a sample: 30000 samples become 20311. The
  // clip must be longer than 933 samples, or the added 311 would stop this from shortening it.
  pcm.resize(pcm.size() * 2 / 3 + 311);
  int seam = 0, typical = 0;
  audio_test::SeamAndTypicalStep(pcm, seam, typical);
  EXPECT_GT(seam, typical);
}

// The parameter is the clip's name. The fixture holds no state, and each track runs as a test of
// its own, so one bad track does not hide the others.
class MusicTrack : public ::testing::TestWithParam<std::string> {};

TEST_P(MusicTrack, IsALongAudibleUnclippedSeamlessLoop) {
  const auto pcm = ClipSynth::Render(GetParam());
  ASSERT_EQ(pcm.size(), ClipSynth::LengthSamples(GetParam()));
  EXPECT_GE(static_cast<double>(pcm.size()) / ClipSynth::SampleRate, 20.0);
  EXPECT_GT(Rms(pcm), 0.08);
  EXPECT_LE(Peak(pcm), kMaxPeak);
  int seam = 0, typical = 0;
  audio_test::SeamAndTypicalStep(pcm, seam, typical);
  EXPECT_LE(seam, typical);
  // Music has a beat: its loudness swings from bar to bar position, it is no steady drone.
  const std::size_t window = ClipSynth::SampleRate / 40;
  // The extremes start the wrong way round so that the first window sets both. Windows last 25 ms
  // and do not overlap, and a remainder shorter than a window is left out.
  double lo = 1, hi = 0;
  for (std::size_t at = 0; at + window <= pcm.size(); at += window) {
    const double r = Rms(std::vector<std::int16_t>(pcm.begin() + static_cast<std::ptrdiff_t>(at),
                                                   pcm.begin() + static_cast<std::ptrdiff_t>(at + window)));
    lo = std::min(lo, r);
    hi = std::max(hi, r);
  }
  // The loudest window must exceed two and a half times the quietest: with a low of 0.05 the high
  // has to pass 0.125.
  EXPECT_GT(hi, lo * 2.5);
}

// The track's name becomes the last part of the test's name, so names in the music list must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Playlist, MusicTrack, ::testing::ValuesIn(kMusic),
                         [](const auto& info) { return info.param; });

TEST(ClipSynthDeterminism, SameNameGivesTheSameSamplesEveryTime) {
  // The names cover all three kinds: two effects, a loop and a music track. Whole sample vectors
  // are compared, so a single differing sample fails.
  for (const char* name : {"click", "audience_win", "engine_loop", "music_play_3"}) {
    SCOPED_TRACE(name);
    const auto first = ClipSynth::Render(name);
    const auto second = ClipSynth::Render(name);
    EXPECT_EQ(first, second);
  }
}

TEST(ClipSynthDeterminism, CancelledRenderReturnsNothing) {
  // The flag is already set before the call, so the result does not depend on timing or a second
  // thread.
  std::atomic<bool> cancel{true};
  EXPECT_TRUE(ClipSynth::Render("music_play_0", &cancel).empty());
}
