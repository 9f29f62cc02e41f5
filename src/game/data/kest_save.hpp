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
/// written in full to the preference store after every change (after the start's one-time steps:
/// once, when they are all done).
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
  /// load, then each one-time step not yet done (the mirror step only once the car catalogue has
  /// cars), then one save of each record the steps changed.
  static void StartSequence();
  /// Reads both keys and builds both records, completing missing sub-records and clamping
  /// negative balances to 0; does not save. A record with unreadable members keeps the rest
  /// (its text is kept under a backup key first).
  static void LoadKestConfig();
  /// Sets each one-time flag a loaded record lacks although it holds that step's results (gold,
  /// levels or cars; the mirror list; Vodid progress), so a record with progress is never reset.
  static void CompleteFlags();
  /// First one-time step: starting values, car 0, 2 shields in the live record (not saved); writes
  /// the music, sound, current-level and settings keys.
  static void Init();
  /// Marks the first step done (IsFirst = true) in the live record.
  static void SetFirst();
  /// Second one-time step: always-release off, the default mirror list in the live record (not saved).
  static void InitSecond();
  /// Marks the second step done (IsSecond = true) in the live record.
  static void SetSecond();
  /// Third one-time step: Vodid progress starts at level 1 (the record is not saved).
  static void InitThird();
  /// Marks the third step done (IsThird = true) in the live record.
  static void SetThird();
  /// Writes the root record under "kestConfig".
  static void SaveKestConfig();
  /// Writes the mirror record under "mirrorConfig".
  static void SaveMirrorConfig();
  /// The default mirror angles of every catalogue car, in id order.
  static std::vector<MirrorData> GetMirrorCarList();
  /// Level-design start on a store that was just emptied: load, first step, one save, menu music.
  static void Test();

  /// The live root record with every sub-record present (fills in missing ones).
  static ::KestConfig& Root();
  /// Fills in missing sub-records and lists of a root record.
  static void Complete(::KestConfig& config);
};
