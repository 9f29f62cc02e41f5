/*
 * Composes each music track from a table of styles and renders it to a loop of 16-bit samples.
 * Render seeds a random generator from the track's name, and Compose turns the style into lists of
 * notes and drum hits on a grid of sixteenths. Those lists are then drawn part by part into
 * circular signals that are a whole number of steps long, with NoteCache reusing tones that recur.
 * The melody gets a signal of its own so that an echo can be added before everything is joined. An
 * unknown name or a cancel noticed between parts gives an empty result.
 */
#include "audio/music_synth.hpp"

#include "audio/dsp.hpp"
#include "engine/random.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

namespace audio {
namespace {

using dsp::AddNoise;
using dsp::AddTone;
using dsp::MidiHz;
using dsp::Noise;
using dsp::NoiseFilter;
using dsp::Signal;
using dsp::Tone;
using dsp::Wave;

using Scale = std::array<int, 7>;
// Each scale lists the semitones above the tonic for its seven degrees. kDorian is kMinor with the
// sixth raised from 8 to 9; kMixolydian is kMajor with the seventh lowered from 11 to 10.
constexpr Scale kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr Scale kMinor{0, 2, 3, 5, 7, 8, 10};
constexpr Scale kDorian{0, 2, 3, 5, 7, 9, 10};
constexpr Scale kMixolydian{0, 2, 4, 5, 7, 9, 10};

enum class Groove { Lounge, FourFloor, HalfTime, Rock, Shuffle, Synthwave };
enum class Lead { Bell, Square, Saw, Whistle };

// One track's character; the seeded generator writes the melody, arpeggio and fills within it.
struct Style {
  const char* Name;
  int Tempo;         // beats a minute
  int Root;          // MIDI note of the tonic
  Scale Mode;
  // Degrees count from 0: {0, 5, 2, 6} in kMinor puts the chord roots 0, 8, 3 and 10 semitones
  // above the tonic.
  std::array<int, 4> ProgA, ProgB;  // scale degrees of the chord roots, one chord a bar
  const char* Form;  // one letter per four-bar block
  Groove Beat;
  Lead LeadSound;
  bool Sevenths;
  float Swing;       // share of a sixteenth the off-beat eighths are late
  bool ArpInB, ArpAlways;
  float PadCutoff;   // Hz
};

// Names returns the tracks in this order. The name also seeds the generator, so renaming an entry
// changes its melody and drums.
const std::vector<Style> kStyles = {
    {"mfx_menu", 100, 65, kMajor, {0, 4, 5, 3}, {5, 3, 1, 4}, "AAB", Groove::Lounge, Lead::Bell, true, 0.0f,
     true, false, 1400},
    {"music_play_0", 122, 57, kMinor, {0, 5, 2, 6}, {3, 0, 6, 4}, "AABA", Groove::FourFloor, Lead::Square, false,
     0.0f, true, false, 1800},
    {"music_play_1", 94, 62, kDorian, {0, 3, 0, 3}, {2, 3, 6, 4}, "AAB", Groove::HalfTime, Lead::Bell, true,
     0.35f, false, false, 1300},
    {"music_play_2", 132, 64, kMajor, {0, 5, 3, 4}, {3, 4, 5, 4}, "AABA", Groove::Rock, Lead::Saw, false, 0.0f,
     false, false, 2600},
    {"music_play_3", 108, 55, kMixolydian, {0, 6, 3, 0}, {3, 6, 0, 4}, "AAB", Groove::Shuffle, Lead::Whistle,
     false, 0.66f, false, false, 1500},
    {"music_play_4", 118, 66, kMinor, {0, 3, 6, 2}, {5, 6, 0, 4}, "AABA", Groove::Synthwave, Lead::Saw, false,
     0.0f, false, true, 2200},
};

const Style* FindStyle(std::string_view name) {
  for (const auto& s : kStyles)
    if (name == s.Name) return &s;
  return nullptr;
}

// Samples per sixteenth note: a whole number, so every bar and the loop are whole numbers too.
std::size_t StepSamples(const Style& s) { return static_cast<std::size_t>(std::llround(dsp::kRate * 15.0 / s.Tempo)); }
// "AAB" has three blocks and so 12 bars. At tempo 100 a sixteenth lasts 0.15 s, which makes that
// loop 192 steps or 28.8 s.
int BarCount(const Style& s) { return 4 * static_cast<int>(std::char_traits<char>::length(s.Form)); }
std::size_t LoopSamples(const Style& s) { return static_cast<std::size_t>(BarCount(s)) * 16 * StepSamples(s); }

// A note of the scale counted in scale steps from the tonic (7 = the tonic an octave up).
int ScaleNote(const Style& s, int index) {
  // Integer division rounds towards zero, so negative indices need the adjusted form: -1 gives
  // octave -1 and degree 6, the note just below the tonic. With Root 65 in kMajor, index 9 is
  // octave 1 and degree 2: 65 + 12 + 4 = 81.
  const int octave = index >= 0 ? index / 7 : -((-index + 6) / 7);
  const int degree = index - octave * 7;
  return s.Root + 12 * octave + s.Mode[static_cast<std::size_t>(degree)];
}

struct Note {
  int Step;      // sixteenth from the start of the loop
  int Length;    // sixteenths
  int Pitch;     // MIDI
  float Velocity;
};

// One bar per row, with x where a note starts. MelodyBar picks rows with the literal bounds 8 here
// and 4 for kEndings, so a change in the number of rows has to be made there too.
const char* const kCells[] = {
    "x...x...x...x...", "x.x.x...x...x...", "x..x..x.x...x...", "x...x.x.x.x.x...",
    "x.......x...x...", "x..x..x...x.x...", "..x.x...x..x.x..", "x...x...x.x.x.x.",
};
const char* const kEndings[] = {"x...x...x.......", "x.x.x...x.......", "x...............", "x..x..x........."};

// Scale indices of the chord on `degree` (a triad, or a seventh chord).
std::vector<int> ChordIndices(int degree, bool seventh) {
  // Stacks every other scale step: degree 5 with a seventh gives 5, 7, 9 and 11. Indices above 6
  // run into the next octave, which ScaleNote resolves.
  std::vector<int> v{degree, degree + 2, degree + 4};
  if (seventh) v.push_back(degree + 6);
  return v;
}

// One bar of melody over `degree`, continuing from scale index `cur`.
void MelodyBar(const Style& s, engine::Random& r, int bar, int degree, bool ending, int lo, int hi, int& cur,
               std::vector<Note>& out) {
  const char* cell = ending ? kEndings[r.Range(0, 4)] : kCells[r.Range(0, 8)];
  std::vector<int> onsets;
  for (int i = 0; i < 16; ++i)
    if (cell[i] == 'x') onsets.push_back(i);
  const auto chord = ChordIndices(degree, false);
  for (std::size_t k = 0; k < onsets.size(); ++k) {
    const int step = onsets[k];
    const bool last = k + 1 == onsets.size();
    if (step % 4 == 0 || (ending && last)) {
      // Strong beats land on a chord tone near where the line is.
      int best = cur, bestDist = 100;
      // Tries the chord tones in several octaves and keeps the nearest inside lo..hi; the random
      // extra 1 varies close choices. From cur 4 over degree 5 with limits 0 to 10, the candidates
      // are 0, 2, 5, 7 and 9. Tone 5 is one step away and normally wins, but 2 does when only 5
      // draws the extra 1.
      for (int oct = -14; oct <= 14; oct += 7)
        for (int c : chord) {
          const int cand = c + oct;
          if (cand < lo || cand > hi) continue;
          const int dist = std::abs(cand - cur) + (r.Chance(0.3f) ? 1 : 0);
          if (dist < bestDist) bestDist = dist, best = cand;
        }
      cur = best;
    } else {
      // Other positions move by scale step, and single steps fill six of the eight entries. The
      // clamp can repeat a note at the edge of the range.
      static constexpr int kMoves[] = {-2, -1, -1, 1, 1, 2, -1, 1};
      cur = std::clamp(cur + kMoves[r.Range(0, 8)], lo, hi);
    }
    // A note lasts to the next onset, at most eight sixteenths. In an ending bar the last note
    // stops by step 15: from step 8 it lasts 7, leaving a short rest before the next block.
    const int next = last ? (ending ? 15 : 16) : onsets[k + 1];
    const int length = std::max(1, std::min(next - step, 8));
    const float velocity = (step % 4 == 0 ? 1.0f : 0.8f) * r.Range(0.85f, 1.0f);
    // Low-rooted tracks sing an octave up so every melody sits around the fifth octave.
    const int octave = s.Root < 60 ? 12 : 0;
    out.push_back({bar * 16 + step, length, ScaleNote(s, cur) + octave, velocity});
  }
}

struct Song {
  std::vector<Note> Melody, Bass, Arp, Chords;
  std::vector<std::pair<int, char>> Drums;  // step, instrument
  // Runs parallel to Drums: entry i is the velocity of hit i, so both must be pushed together.
  std::vector<float> DrumVelocity;
};

int BassNote(const Style& s, int degree, char symbol) {
  // The root is folded into MIDI 36 to 47 whatever the key, and the symbol is applied afterwards.
  // A root of 72 drops to 36, and O then gives 48.
  int root = ScaleNote(s, degree);
  while (root >= 48) root -= 12;
  while (root < 36) root += 12;
  switch (symbol) {
    case 'O': return root + 12;
    case '5': return root + 7;
    // Measured within the scale, so the third is 4 semitones over degree 0 of kMajor but 3 over
    // degree 1. The symbols 5 and 6 use fixed distances.
    case '3': return ScaleNote(s, degree + 2) - ScaleNote(s, degree) + root;
    case '6': return root + 9;
    default: return root;
  }
}

struct GroovePatterns {
  const char* Kick;
  const char* Snare;
  const char* Hat;
  const char* Open;
  const char* Bass;
  const char* Comp;  // chord stabs; nullptr holds the chord through the bar
};

GroovePatterns Patterns(Groove g) {
  switch (g) {
    case Groove::Lounge:
      return {"x.........x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "R.....R.5...3...",
              "x.....x...x....."};
    case Groove::FourFloor:
      return {"x...x...x...x...", "....x.......x...", "x...x...x...x...", "..x...x...x...x.", "R.O.R.O.R.O.R.O.",
              nullptr};
    case Groove::HalfTime:
      return {"x......x..x.....", "........x.......", "x.x.x.x.x.x.x.x.", "..............x.", "R.....R...5.R...",
              "x.....x.....x..."};
    case Groove::Rock:
      return {"x.....x.x.......", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "R.R.R.R.R.R.R.R.",
              "x.x.x.x.x.x.x.x."};
    case Groove::Shuffle:
      return {"x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "................", "R...3...5...6...",
              "..x...x...x...x."};
    case Groove::Synthwave:
    default:
      return {"x...x...x...x...", "....x.......x...", "xxxxxxxxxxxxxxxx", "................", "R.ROR.ROR.ROR.RO",
              nullptr};
  }
}

// Notes from a sixteenth pattern: each symbol starts a note lasting to the next one.
template <typename PitchOf>
void PatternNotes(const char* pattern, int bar, float velocity, PitchOf pitch, std::vector<Note>& out) {
  for (int i = 0; i < 16; ++i) {
    if (pattern[i] == '.') continue;
    // "R.....R.5...3..." gives lengths 6, 2, 4 and 4. The search stops at the bar's end, so a note
    // does not hold over into the next bar's chord.
    int next = i + 1;
    while (next < 16 && pattern[next] == '.') ++next;
    out.push_back({bar * 16 + i, next - i, pitch(pattern[i]), velocity * (i % 4 == 0 ? 1.0f : 0.85f)});
  }
}

// Each draw from r shifts the ones after it, so adding, removing or reordering a random choice
// changes the rest of the track, including the drum noise Render draws later.
Song Compose(const Style& s, engine::Random& r) {
  Song song;
  const int bars = BarCount(s);
  const GroovePatterns p = Patterns(s.Beat);
  std::map<char, std::vector<Note>> phrases;
  std::map<char, int> seen;
  const char* const kArps[] = {"0121321201213212", "0123210101232101", "0120120120120123"};
  const char* arp = kArps[r.Range(0, 3)];
  for (int block = 0; block * 4 < bars; ++block) {
    const char letter = s.Form[block];
    const auto& prog = letter == 'A' ? s.ProgA : s.ProgB;
    const int firstBar = block * 4;
    // A phrase is written once and repeated; a repeat gets a new last bar so it does not stall.
    if (!phrases.count(letter)) {
      int cur = letter == 'A' ? 4 : 6;
      std::vector<Note> phrase;
      // Steps in a stored phrase count from the phrase's own start, and its fourth bar is written
      // as an ending. They are shifted by the block's first bar when copied.
      for (int b = 0; b < 4; ++b) MelodyBar(s, r, b, prog[b], b == 3, 0, 10, cur, phrase);
      phrases[letter] = phrase;
    }
    const int repeat = seen[letter]++;
    for (const Note& n : phrases[letter]) {
      // Step 48 begins the fourth bar, which a repeat takes from the new ending below.
      if (repeat > 0 && n.Step >= 48) continue;
      song.Melody.push_back({n.Step + firstBar * 16, n.Length, n.Pitch, n.Velocity});
    }
    if (repeat > 0) {
      int cur = 2 + r.Range(0, 3);
      std::vector<Note> ending;
      // Given its final bar number, so these notes need no shift.
      MelodyBar(s, r, firstBar + 3, prog[3], true, 0, 10, cur, ending);
      song.Melody.insert(song.Melody.end(), ending.begin(), ending.end());
    }
    for (int b = 0; b < 4; ++b) {
      const int bar = firstBar + b;
      const int degree = prog[b];
      PatternNotes(p.Bass, bar, 1.0f, [&](char c) { return BassNote(s, degree, c); }, song.Bass);
      const auto chord = ChordIndices(degree, s.Sevenths);
      // Chord tones voiced close together above the tonic, lowest first.
      for (int idx : chord) {
        // With Root 65 in kMajor, a seventh chord on degree 4 starts as 72, 76, 79 and 82.
        // Whatever lies above 74 drops an octave, giving 72, 64, 67 and 70.
        int pitch = ScaleNote(s, idx);
        while (pitch > s.Root + 9) pitch -= 12;
        // Without a stab pattern the chord gets Length 16, which is how Render knows to use the
        // pad sound.
        if (p.Comp)
          PatternNotes(p.Comp, bar, 0.9f, [&](char) { return pitch; }, song.Chords);
        else
          song.Chords.push_back({bar * 16, 16, pitch, 1.0f});
      }
      if (s.ArpAlways || (s.ArpInB && letter == 'B')) {
        for (int i = 0; i < 16; ++i) {
          const int k = arp[i] - '0';
          // A digit past the chord's last tone wraps round an octave higher: 3 is the root an
          // octave up in a triad, but the seventh in a four-note chord.
          const int idx = chord[static_cast<std::size_t>(k) % chord.size()] + (k >= static_cast<int>(chord.size()) ? 7 : 0);
          song.Arp.push_back({bar * 16 + i, 1, ScaleNote(s, idx) + 12, (i % 4 == 0 ? 1.0f : 0.7f)});
        }
      }
      // Fills close every second block and the last one: blocks 1 and 2 of AAB, 1 and 3 of AABA,
      // counting from 0.
      const bool fill = b == 3 && (block % 2 == 1 || (block + 1) * 4 >= bars);
      for (int i = 0; i < 16; ++i) {
        const float accent = i % 4 == 0 ? 1.0f : (i % 2 == 0 ? 0.8f : 0.6f);
        auto hit = [&](char instrument, float v) {
          song.Drums.push_back({bar * 16 + i, instrument});
          song.DrumVelocity.push_back(v * r.Range(0.88f, 1.0f));
        };
        // The last beat of a fill replaces the pattern: snare hits, each left to chance, rise from
        // 0.5 to 0.86 before the random variation, and continue skips the regular hits.
        if (fill && i >= 12) {
          if (r.Chance(0.85f)) hit('s', 0.5f + 0.12f * (i - 12));
          if (i == 12) hit('k', 0.9f);
          continue;
        }
        if (p.Kick[i] == 'x') hit('k', 1.0f);
        if (p.Snare[i] == 'x') hit('s', 1.0f);
        if (p.Open[i] == 'x') hit('o', accent);
        else if (p.Hat[i] == 'x') hit('h', accent);
        if (i == 0 && b == 0) hit('c', 1.0f);
      }
    }
  }
  return song;
}

// Drum sounds, each drawn once a track and then added wherever the pattern strikes.
std::vector<float> DrumSample(char instrument, Groove g, engine::Random& r) {
  // The buffer has to hold the longest layer with its release: 1.0 + 0.2 s for the crash, 0.3 +
  // 0.05 s for the kick.
  Signal s(dsp::Samples(instrument == 'c' ? 1.2 : 0.4), false);
  switch (instrument) {
    // A pitch falling quickly from 150 to 46 Hz makes the body, and 3 ms of high noise adds the
    // click at the start.
    case 'k':
      AddTone(s, {.Length = 0.3, .Freq = 150, .FreqEnd = 46, .GlideTau = 0.03f, .Amp = 1.0f, .Attack = 0.001f,
                  .Decay = 0.16f, .Release = 0.05f});
      AddNoise(s, {.Length = 0.003, .Amp = 0.3f, .Release = 0.002f, .Filter = NoiseFilter::High, .Freq = 3000}, r);
      break;
    case 's':
      if (g == Groove::Lounge) {  // rim click
        AddTone(s, {.Length = 0.02, .Freq = 1700, .Amp = 0.5f, .Attack = 0.0005f, .Decay = 0.01f});
        AddNoise(s, {.Length = 0.01, .Amp = 0.4f, .Decay = 0.005f, .Freq = 2500, .Q = 2.0f}, r);
      } else if (g == Groove::FourFloor) {  // clap
        // Three bursts 11 ms apart and a longer one at 33 ms are heard as a clap instead of a
        // single hit.
        for (int k = 0; k < 3; ++k)
          AddNoise(s, {.Start = 0.011 * k, .Length = 0.008, .Amp = 0.6f, .Decay = 0.008f, .Freq = 1500, .Q = 1.0f},
                   r);
        AddNoise(s, {.Start = 0.033, .Length = 0.15, .Amp = 0.6f, .Decay = 0.06f, .Freq = 1500, .Q = 1.0f}, r);
      } else {
        AddTone(s, {.Length = 0.12, .Freq = 200, .FreqEnd = 160, .GlideTau = 0.02f, .Amp = 0.6f, .Attack = 0.001f,
                    .Decay = 0.05f, .Release = 0.03f});
        AddNoise(s, {.Length = 0.2, .Amp = 0.7f, .Decay = 0.08f, .Release = 0.05f, .Freq = 3000, .Q = 0.6f}, r);
      }
      break;
    case 'h':
      AddNoise(s, {.Length = 0.04, .Amp = 0.6f, .Decay = 0.02f, .Release = 0.02f, .Filter = NoiseFilter::High,
                   .Freq = 7500}, r);
      break;
    case 'o':
      AddNoise(s, {.Length = 0.25, .Amp = 0.6f, .Decay = 0.12f, .Release = 0.05f, .Filter = NoiseFilter::High,
                   .Freq = 7000}, r);
      break;
    case 'c':
    default:
      AddNoise(s, {.Length = 1.0, .Amp = 0.6f, .Decay = 0.45f, .Release = 0.2f, .Filter = NoiseFilter::High,
                   .Freq = 5000, .Q = 0.5f}, r);
      break;
  }
  return s.Data;
}

float DrumLevel(char instrument) {
  switch (instrument) {
    case 'k': return 0.8f;
    case 's': return 0.5f;
    case 'h': return 0.16f;
    case 'o': return 0.18f;
    default: return 0.22f;
  }
}

// Amp here ends up as the melody's gain in the mix: NoteCache replaces it with 1 when drawing, and
// Render passes it on with the velocity.
Tone LeadTone(Lead lead) {
  switch (lead) {
    case Lead::Bell:
      return {.Amp = 0.3f, .Attack = 0.003f, .Decay = 0.45f, .Release = 0.12f, .FmIndex = 1.6f, .FmRatio = 2.0f,
              .FmDecay = 0.3f};
    case Lead::Square:
      return {.Amp = 0.22f, .Attack = 0.004f, .Release = 0.05f, .Shape = Wave::Pulse, .Width = 0.25f,
              .Vibrato = 0.08f, .VibratoRate = 5.5f, .Cutoff = 3500};
    case Lead::Saw:
      return {.Amp = 0.22f, .Attack = 0.006f, .Release = 0.08f, .Shape = Wave::Saw, .Vibrato = 0.06f,
              .VibratoRate = 5.0f, .Cutoff = 3000, .CutoffEnd = 1500, .Detune = 9};
    case Lead::Whistle:
    default:
      return {.Amp = 0.32f, .Attack = 0.02f, .Release = 0.06f, .Shape = Wave::Triangle, .Vibrato = 0.15f,
              .VibratoRate = 5.5f};
  }
}

// A tone of the same instrument, pitch and length sounds the same wherever it falls, so each is
// drawn once and copied: a loop repeats its chords and patterns many times over.
class NoteCache {
public:
  explicit NoteCache(double stepSeconds) : _stepSeconds(stepSeconds) {}
  void Play(Signal& bus, const Tone& instrument, int instrumentId, const Note& n, double steps, double start,
            float gain) {
    // The key leaves out steps and the instrument itself, so each instrumentId must stand for one
    // Tone, and steps must follow from the note's Length in the same way on each call. Otherwise a
    // tone drawn for one note would be reused for a different one.
    const auto key = std::make_tuple(instrumentId, n.Pitch, n.Length);
    auto it = _drawn.find(key);
    if (it == _drawn.end()) {
      Tone t = instrument;
      t.Start = 0;
      t.Length = steps * _stepSeconds;
      t.Freq = MidiHz(static_cast<float>(n.Pitch));
      // Drawn at full amplitude so that one copy serves notes of any velocity; gain scales it on
      // mixing.
      t.Amp = 1.0f;
      Signal s(dsp::Samples(t.Length + t.Release), false);
      AddTone(s, t);
      it = _drawn.emplace(key, std::move(s.Data)).first;
    }
    bus.Mix(it->second, dsp::Samples(start), gain);
  }

private:
  double _stepSeconds;
  std::map<std::tuple<int, int, int>, std::vector<float>> _drawn;
};

}  // namespace

const std::vector<std::string>& MusicSynth::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const auto& s : kStyles) v.emplace_back(s.Name);
    return v;
  }();
  return names;
}

bool MusicSynth::Has(std::string_view name) { return FindStyle(name) != nullptr; }

std::size_t MusicSynth::LengthSamples(std::string_view name) {
  const Style* s = FindStyle(name);
  // Tempo and form are enough to know the length, so nothing is rendered.
  return s ? LoopSamples(*s) : 0;
}

std::vector<std::int16_t> MusicSynth::Render(std::string_view name, const std::atomic<bool>* cancel) {
  const Style* style = FindStyle(name);
  if (!style) return {};
  const Style& s = *style;
  engine::Random r(dsp::NameSeed(name));
  const Song song = Compose(s, r);
  const std::size_t step = StepSamples(s);
  const std::size_t length = LoopSamples(s);
  const double stepSeconds = static_cast<double>(step) / dsp::kRate;
  // Delays the third of a beat's four sixteenths and leaves the others on the grid. With Swing
  // 0.66, step 2 sounds at 2.66 steps, close to a triplet feel.
  auto at = [&](int st) {
    double t = st * stepSeconds;
    if (st % 4 == 2) t += s.Swing * stepSeconds;
    return t;
  };
  // Polled between parts, so a cancel takes effect once the current part is done. With a null
  // pointer the render runs to its end.
  auto cancelled = [&] { return cancel && cancel->load(std::memory_order_relaxed); };

  // Every bus is circular: whatever rings past the loop's end sounds at its start.
  Signal mix(length, true), lead(length, true);
  // A braced list is evaluated from left to right, so the drums take their random draws in a fixed
  // order; swapping entries would change the noise.
  const std::map<char, std::vector<float>> drums = {
      {'k', DrumSample('k', s.Beat, r)}, {'s', DrumSample('s', s.Beat, r)}, {'h', DrumSample('h', s.Beat, r)},
      {'o', DrumSample('o', s.Beat, r)}, {'c', DrumSample('c', s.Beat, r)}};
  for (std::size_t i = 0; i < song.Drums.size(); ++i) {
    const auto [st, instrument] = song.Drums[i];
    mix.Mix(drums.at(instrument), dsp::Samples(at(st)), DrumLevel(instrument) * song.DrumVelocity[i]);
  }
  if (cancelled()) return {};

  NoteCache notes(stepSeconds);
  const bool soft = s.Beat == Groove::Lounge || s.Beat == Groove::Shuffle;
  const Tone bass{.Attack = 0.004f, .Decay = soft ? 0.5f : 0.25f, .Release = 0.04f,
                  .Shape = soft ? Wave::Triangle : Wave::Saw, .Cutoff = soft ? 0.0f : 900.0f,
                  .CutoffEnd = soft ? 0.0f : 350.0f};
  // Ending 0.3 of a step early keeps repeated notes on one pitch apart.
  for (const Note& n : song.Bass) notes.Play(mix, bass, 0, n, n.Length - 0.3, at(n.Step), 0.42f * n.Velocity);
  if (cancelled()) return {};

  const Tone pad{.Attack = 0.08f, .Release = 0.25f, .Shape = Wave::Saw, .Cutoff = s.PadCutoff, .Detune = 12};
  const Tone chug{.Attack = 0.002f, .Decay = 0.09f, .Release = 0.04f, .Shape = Wave::Saw, .Cutoff = s.PadCutoff,
                  .CutoffEnd = 900};
  const Tone piano{.Attack = 0.003f, .Decay = 0.35f, .Release = 0.1f, .FmIndex = 1.2f, .FmRatio = 1.0f,
                   .FmDecay = 0.15f};
  for (const Note& n : song.Chords) {
    if (n.Length >= 16)
      notes.Play(mix, pad, 1, n, n.Length - 0.2, at(n.Step), 0.07f);
    else if (s.Beat == Groove::Rock)
      notes.Play(mix, chug, 2, n, n.Length - 0.2, at(n.Step), 0.07f * n.Velocity);
    else
      notes.Play(mix, piano, 3, n, n.Length - 0.2, at(n.Step), 0.09f * n.Velocity);
  }
  if (cancelled()) return {};

  const Tone arp{.Attack = 0.002f, .Decay = 0.12f, .Release = 0.08f, .Shape = Wave::Pulse, .Width = 0.5f,
                 .Cutoff = 2800};
  // Arpeggio notes all have Length 1, so the fixed 0.6 of a step agrees with the cache key.
  for (const Note& n : song.Arp) notes.Play(mix, arp, 4, n, 0.6, at(n.Step), 0.06f * n.Velocity);
  if (cancelled()) return {};

  const Tone melody = LeadTone(s.LeadSound);
  for (const Note& n : song.Melody) notes.Play(lead, melody, 5, n, n.Length - 0.25, at(n.Step), melody.Amp * n.Velocity);
  if (cancelled()) return {};

  // A dotted-eighth echo on the melody, wrapping round the loop like everything else.
  const std::size_t delay = 3 * step;
  for (std::size_t i = 0; i < length; ++i) {
    const float dry = lead.Data[i];
    // Adding length before subtracting keeps the unsigned index from wrapping below zero. Both
    // taps read lead, which stays unchanged, so the echo sounds twice, 3 and 6 steps late, and
    // does not feed back into itself.
    const float echo = 0.3f * lead.Data[(i + length - delay) % length] +
                       0.1f * lead.Data[(i + 2 * length - 2 * delay) % length];
    mix.Data[i] += dry + echo;
  }
  return dsp::ToPcmRms(mix.Data, 0.15f, 0.9f);
}

}  // namespace audio
