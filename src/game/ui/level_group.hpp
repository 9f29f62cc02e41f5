#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"
#include "game/ui/level_slot.hpp"

/// A page or row of level tiles; finds its tiles among its children (in child order) when enabled.
template <typename Slot>
class LevelGroup : public Toval::ComponentBase {
public:
  /// The tiles found at the last enable or refresh.
  std::vector<engine::Handle<Slot>> Slots;

  void OnEnable() override { Refresh(); }
  /// Collects the tiles again.
  void Refresh() {
    Slots.clear();
    for (Slot* s : gameObject().template GetComponentsInChildren<Slot>(true)) Slots.push_back(s->template GetHandle<Slot>());
  }
  bool WantsUpdate() const override { return false; }
};

/// A page of Parking level tiles.
class ParkingGroupLevel : public LevelGroup<ParkingLevelSlot> {};

/// A row of Vodid level tiles.
class VodidGroupLevel : public LevelGroup<VodidLevelSlot> {};
