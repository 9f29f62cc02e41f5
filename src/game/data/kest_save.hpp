#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/per_engine.hpp"
#include "game/data/kest_config.hpp"
#include "game/data/mirror_config.hpp"

/// What the save store asks of the sound code, one set per running game.
struct SaveHooks : engine::PerEngine<SaveHooks> {
  /// Started by KestSave::Test to play the menu music; set by the sound code (nothing happens while unset).
  std::function<void()> MenuMusic;
};

/// The save store: the root record and the mirror record, live for the whole process and
/// written in full to the preference store after every change.
class KestSave {
public:
  /// Preference key of the root record's JSON text.
  static constexpr const char* KestConfigKey = "kestConfig";
  /// Preference key of the mirror record's JSON text.
  static constexpr const char* MirrorConfigKey = "mirrorConfig";
  // The current-level keys belong to the game context and the sound flags to the sound manager;
  // the first start writes them with the values those classes write.
  static constexpr const char* CurrentParkingKey = "current_parking";
  static constexpr const char* CurrentLicenseKey = "current_license";
  static constexpr const char* CurrentVodidKey = "current_vodid";
  static constexpr const char* MusicKey = "music";
  static constexpr const char* SoundKey = "sound";

  /// The live root record.
  static inline ::KestConfig KestConfig;
  /// The live mirror record.
  static inline ::MirrorConfig MirrorConfig;

  /// The whole start of the save store, once per process before anything reads the records:
  /// load, then each one-time step not yet done.
  static void StartSequence();
  /// Reads both keys and builds both records, completing missing sub-records; does not save.
  static void LoadKestConfig();
  /// First one-time step: starting values, car 0, 2 shields, settings defaults.
  static void Init();
  /// Marks the step done (IsFirst = true) and saves.
  static void SetFirst();
  /// Second one-time step: always-release off, the default mirror list.
  static void InitSecond();
  /// Marks the step done (IsSecond = true) and saves.
  static void SetSecond();
  /// Third one-time step: Vodid progress starts at level 1.
  static void InitThird();
  /// Marks the step done (IsThird = true) and saves.
  static void SetThird();
  /// Writes the root record under "kestConfig".
  static void SaveKestConfig();
  /// Writes the mirror record under "mirrorConfig".
  static void SaveMirrorConfig();
  /// The default mirror angles of the 20 cars.
  static std::vector<MirrorData> GetMirrorCarList();
  /// Level-design start on a store that was just emptied: load, first step, menu music.
  static void Test();

  /// The live root record with every sub-record present (fills in missing ones).
  static ::KestConfig& Root();
  /// Fills in missing sub-records and lists of a root record.
  static void Complete(::KestConfig& config);
};
