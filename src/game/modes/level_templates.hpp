#pragma once
#include "game/modes/level_file.hpp"

namespace engine {
class GameObject;
}

/// Registers every Parking level in the template store as "Level_" + n (n = 1..180): a builder that
/// loads the level file and builds its objects, physics, visuals and the Parking components. A level
/// whose file is unreadable or invalid builds nothing, with one log line naming the file and the
/// fault, and loads as missing.
void RegisterParkingLevelTemplates();

/// Registers the city of the Vodid mode as "City", built from the city's level file
/// (levels/vodid/level_001.json) with VodidCity and VodidLotManager on the root and VodidLot on each bay.
void RegisterVodidCityTemplate();

/// Builds a whole playable level from its definition under `parent` (nullptr: the scene root):
/// BuildLevelObjects, then colliders, visuals and, for Parking levels, ParkingLotManager on the root,
/// ParkingLot on each bay, ParkingPointDirection on each "PointParking", ParkingContent.
engine::GameObject* BuildPlayableLevel(const LevelDefinition& level, engine::GameObject* parent);
