#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
#include "game/data/car_enum.hpp"
#include "game/modes/level_file.hpp"
#include "game/modes/level_shape.hpp"

/// Name of a level's root object: "Level_12" (Parking), "L_Level_12" (License), "Bonus_3" (Bonus), "City" (Vodid).
std::string LevelObjectName(CarEnum::GameType mode, int level);

/// A new child of `parent` at a local position with a heading (degrees about y).
engine::GameObject* PlaceLevelObject(const std::string& name, engine::GameObject* parent, const engine::Vec3& position,
                                     float yaw);
/// Adds a shape descriptor of that kind, full extents, centre in the object's frame and colour.
LevelShape* AddLevelShape(engine::GameObject* o, ShapeKind kind, const engine::Vec3& size, const engine::Vec3& center,
                          const engine::Vec4& color);
/// Adds an invisible trigger box.
LevelShape* AddLevelTrigger(engine::GameObject* o, const engine::Vec3& size, const engine::Vec3& center);
/// Height of a rule or course trigger given a flat size: covers the probes and markers of every car.
constexpr float kLevelTriggerHeight = 2.0f;
/// A trigger of `size` standing on the object's ground (its centre raised by half its height), at
/// least kLevelTriggerHeight high.
LevelShape* AddStandingTrigger(engine::GameObject& o, const engine::Vec3& size);
/// Paint on the ground under `parent`: a flat part a little above it, with no shadow, lit by
/// `emissive` so it reads at night; turned by `yaw` degrees.
engine::ShapeRenderer* PaintGround(engine::GameObject* parent, const std::string& name, const engine::Vec3& position,
                                   float width, float length, const engine::Vec4& color, float emissive = 0.3f,
                                   float yaw = 0.0f);

/// Builds the scene objects of a level in the running engine and returns the root. The tree:
///   <root> (LevelInfo)
///     Ground (LevelShape)
///     Bays/ParkingLot_<Id> (LevelBayInfo, trigger LevelShape), children ParkingRenderer,
///       PointParking (trigger LevelShape when the bay demands a heading), ArrowRenderer and Arrow when set
///     Obstacles/<Kind>_<i>, Markings/<Kind>_<i>, Props/<Kind>_<i> (LevelShape each)
///     Objects/<Name or Type_i> (LevelObjectInfo; the type's builder runs on it)
///     ParkingContent (LevelIntroInfo; "LicenseContent" in License levels)
///     CarStart (placed at the start pose)
engine::GameObject* BuildLevelObjects(const LevelDefinition& level);

/// Loads the level file of a game type and level and builds it; a missing or invalid file logs one
/// error line naming the file and the fault and builds nothing (nullptr).
engine::GameObject* LoadLevelObjects(CarEnum::GameType mode, int level);
