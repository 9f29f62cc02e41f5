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
/// Registers levels 1..count of a game type the same way ("L_Level_" + n for License).
void RegisterLevelTemplates(CarEnum::GameType mode, int count);

/// Registers the city of the Vodid mode as "City", built from the city's level file
/// (levels/vodid/level_001.json) with VodidCity and VodidLotManager on the root and VodidLot on each bay.
void RegisterVodidCityTemplate();

/// Builds a whole playable level from its definition under `parent` (nullptr: the scene root):
/// BuildLevelObjects, then colliders, visuals and, for Parking levels, ParkingLotManager on the root,
/// ParkingLot on each bay, ParkingPointDirection on each "PointParking", ParkingContent; License
/// levels get LicenseLotManager, LicenseLot on each bay and the fail zones tied to their bays.
engine::GameObject* BuildPlayableLevel(const LevelDefinition& level, engine::GameObject* parent);
