/*
 * Finds a car's entry in the live mirror record and picks which of its two coordinates applies.
 */
#include "game/data/mirror_models.hpp"

#include "game/data/kest_save.hpp"

MirrorData* MirrorModels::GetMirrorByCarId(int id) {
  auto& list = KestSave::MirrorConfig.MirrorDataList;
  if (!list) return nullptr;
  // The pointer refers to an element of the list, so it must not be kept across a reload or
  // rebuild of that list.
  for (MirrorData& d : *list)
    if (d.CarId == id) return &d;
  return nullptr;
}

const MirrorCoordinate* MirrorModels::ActiveCoord(const MirrorData& data) {
  const auto& coord = data.IsDefault ? data.DefaultCoord : data.CustomCoord;
  return coord ? &*coord : nullptr;
}
