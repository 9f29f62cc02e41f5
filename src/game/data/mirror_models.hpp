#pragma once
#include "game/data/mirror_config.hpp"

/// Lookups over the saved mirror record (KestSave::MirrorConfig).
class MirrorModels {
public:
  /// The live record of car `id` (changes to it are saved with KestSave::SaveMirrorConfig), or
  /// nullptr when the list holds none.
  static MirrorData* GetMirrorByCarId(int id);
  /// The angles the car's mirror cameras use: the defaults while IsDefault, else the player's;
  /// nullptr when the record or that coordinate is missing.
  static const MirrorCoordinate* ActiveCoord(const MirrorData& data);
};
