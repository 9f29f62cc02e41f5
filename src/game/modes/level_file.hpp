#pragma once
#include <string>
#include <vector>

#include "engine/automation.hpp"
#include "engine/math.hpp"
#include "game/data/car_enum.hpp"

// Plain data of one level file (docs/levels.md): read by LoadLevelFile, written by LevelToText,
// turned into scene objects by BuildLevelObjects (level_builder.hpp).

/// Newest level file format this game reads and writes.
inline constexpr int kLevelFormat = 1;

/// A parking bay: a painted rectangle on the ground that the car must stand inside.
struct LevelBay {
  /// Position of the bay in the level's sequence, 0 for the first.
  int Id = 0;
  /// Centre of the bay on the surface it is painted on, metres.
  engine::Vec3 Position{0.0f};
  /// Heading of the bay's long axis (local +z), degrees about y; the required facing when DirectionRequired.
  float Yaw = 0.0f;
  /// Across the bay (local x), metres.
  float Width = 3.0f;
  /// Along the bay (local z), metres.
  float Length = 6.0f;
  /// The car's front probe must stand in the spot (the car faces the bay's +z).
  bool DirectionRequired = false;
  /// Centre of the direction-check trigger in the bay's frame, metres (when DirectionRequired).
  engine::Vec3 SpotPosition{0.0f};
  /// Full extents of the direction-check trigger, metres (when DirectionRequired).
  engine::Vec3 SpotSize{0.0f};
  /// A painted arrow inside the bay, coloured like the bay, pointing along +z.
  bool PaintedArrow = false;
  /// A guiding arrow object is placed (hidden once the bay turns green).
  bool HasArrow = false;
  /// Guiding arrow position in the bay's frame, metres.
  engine::Vec3 ArrowPosition{0.0f};
  /// Guiding arrow heading in the bay's frame, degrees about y.
  float ArrowYaw = 0.0f;
  /// Idle colour (not the current bay, or passed), RGBA 0..1.
  engine::Vec4 ColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
  /// Colour of the bay to park in now, RGBA 0..1.
  engine::Vec4 ColorOrange{1.0f, 0.55f, 0.0f, 1.0f};
  /// Colour of the bay with the car parked correctly, RGBA 0..1.
  engine::Vec4 ColorGreen{0.1f, 0.85f, 0.2f, 1.0f};
};

/// What a static obstacle is; sets its default tag and how it is drawn.
enum class ObstacleKind { Wall, GarageWall, Kerb, Cone, Barrier, Pillar, Planter, ParkedCar, Ramp, Deck };

/// A solid thing standing in the level.
struct LevelObstacle {
  ObstacleKind Kind = ObstacleKind::Wall;
  /// Centre of its footprint at its base, metres.
  engine::Vec3 Position{0.0f};
  /// Heading, degrees about y.
  float Yaw = 0.0f;
  /// Full extents along its local x (width), y (height), z (length), metres. Cones and pillars: diameter, height, diameter.
  engine::Vec3 Size{1.0f};
  /// Collision tag: "Obs" (a crash), "Enemy" (a crash that counts as a moving obstacle) or "Untagged" (drivable: ramps, decks).
  std::string Tag = "Obs";
  /// Car model id of a parked car (ParkedCar only), else -1.
  int CarModel = -1;
  /// Body colour, RGBA 0..1.
  engine::Vec4 Color{0.6f, 0.6f, 0.6f, 1.0f};
};

/// The drivable ground plane.
struct LevelGround {
  /// Centre of its top surface, metres.
  engine::Vec3 Position{0.0f};
  /// Extents along x and z, metres.
  engine::Vec2 Size{60.0f, 60.0f};
  /// Surface name: "Asphalt", "Concrete", "Paving" or "Grass".
  std::string Surface = "Asphalt";
};

/// What a painted marking is.
enum class MarkingKind { Line, Arrow, Text };

/// Paint on a surface; never collides.
struct LevelMarking {
  MarkingKind Kind = MarkingKind::Line;
  /// Centre on the surface, metres.
  engine::Vec3 Position{0.0f};
  /// Heading, degrees about y.
  float Yaw = 0.0f;
  /// Extents along local x and z, metres.
  engine::Vec2 Size{0.12f, 1.0f};
  /// RGBA 0..1.
  engine::Vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
  /// The painted text (Text only).
  std::string Text;
};

/// What a decorative prop is.
enum class PropKind { Lamp, Tree, Sign, Bush, Bench, Bin, BusStop, Hydrant };

/// Decoration that never collides.
struct LevelProp {
  PropKind Kind = PropKind::Lamp;
  /// Centre of its footprint at its base, metres.
  engine::Vec3 Position{0.0f};
  /// Heading, degrees about y.
  float Yaw = 0.0f;
  /// Full extents, metres.
  engine::Vec3 Size{0.3f, 5.0f, 0.3f};
  /// Sign text (Sign only).
  std::string Text;
};

/// Placement of the intro camera rig (the values of ParkingContent).
struct LevelIntro {
  /// Local position given to the scene object "ParkingCameraRotateContent", metres.
  engine::Vec3 PositionPanelIntro{0.0f};
  /// Local position given to the scene object "CameraIntro", metres.
  engine::Vec3 PositionCameraIntro{0.0f, 12.0f, -16.0f};
  /// Local Euler angles given to "CameraIntro", degrees (z, then x, then y).
  engine::Vec3 CameraRotate{35.0f, 0.0f, 0.0f};
};

/// A typed rule or moving object (traffic light, traffic car, platform…); its own fields stay as JSON.
struct LevelObject {
  /// Type name, validated against LevelObjectTypes.
  std::string Type;
  /// Position, metres.
  engine::Vec3 Position{0.0f};
  /// Euler angles, degrees (z, then x, then y).
  engine::Vec3 Rotation{0.0f};
  /// The whole entry as written (Type, Position, Rotation and the type's own fields).
  engine::Json Fields = engine::Json::object();
};

/// One move of the witness route: the design car's rear axle drives Distance metres in Gear while
/// its heading turns by Turn degrees at a constant rate (a circular arc, or straight for 0).
/// Gear P ends a bay: the car stands still and P is engaged.
struct LevelRouteMove {
  CarEnum::CurrentGear Gear = CarEnum::CurrentGear::D;
  /// Path length of the rear axle, metres (0 for P).
  float Distance = 0.0f;
  /// Heading change, degrees; positive increases the yaw.
  float Turn = 0.0f;
};

/// The clock and hint of a driving test (License levels only).
struct LevelLicense {
  /// Seconds on the clock at the start.
  int Time = 120;
  /// Seconds the extra-time offer grants.
  int TimeAdded = 30;
  /// Hint shown when the test starts; none when empty.
  std::string Message;
};

// ---- Bonus courses ----

/// The hint of a Bonus course (Bonus levels only).
struct LevelBonus {
  /// Hint shown when the run starts; none when empty.
  std::string Message;
};

// ---- end of Bonus courses ----

/// Everything one level file holds.
struct LevelDefinition {
  /// Format version the file was written in.
  int Format = kLevelFormat;
  /// Game type the level belongs to.
  CarEnum::GameType Mode = CarEnum::GameType::Parking;
  /// Level number, from 1 (Bonus layouts from 0).
  int Level = 1;
  /// Start position of the car's origin (centre of its footprint on the ground), metres.
  engine::Vec3 CarPosition{0.0f};
  /// Start Euler angles of the car, degrees (z, then x, then y); yaw 0 faces +z.
  engine::Vec3 CarRotation{0.0f};
  /// Gear the gear box engages by itself 0.5 s after the engine starts (D or R; N and P engage nothing).
  CarEnum::CurrentGear GearTutorial = CarEnum::CurrentGear::D;
  /// The level is played at night.
  bool IsNight = false;
  LevelGround Ground;
  LevelIntro Intro;
  /// The test's clock and hint (License levels).
  LevelLicense License;
  /// The course's hint (Bonus levels).
  LevelBonus Bonus;
  /// Bays; Ids run 0..n-1 (listed in any order).
  std::vector<LevelBay> Bays;
  std::vector<LevelObstacle> Obstacles;
  std::vector<LevelMarking> Markings;
  std::vector<LevelProp> Props;
  std::vector<LevelObject> Objects;
  /// A way to win the level with the design car; the game ignores it, the feasibility check drives it.
  std::vector<LevelRouteMove> Route;
};

/// Reads and strictly validates a level file. On failure `error` holds one line naming the file and
/// what is wrong ("parking/level_012.json: Bays[1].Width must be a positive number") and `out` is untouched.
bool LoadLevelFile(const std::string& path, LevelDefinition& out, std::string& error);
/// The same for level text already in memory; `fileName` names it in errors.
bool ParseLevelText(const std::string& text, const std::string& fileName, LevelDefinition& out, std::string& error);
/// Path of a level file in the content directory: <content>/levels/parking/level_012.json ("" for None).
std::string LevelFilePath(CarEnum::GameType mode, int level);
/// Folder name of a game type's levels ("parking", "license", "vodid", "bonus"; "" for None).
const char* LevelFolder(CarEnum::GameType mode);
/// The level as JSON text in the shipped layout (two-space indents, number arrays on one line, numbers
/// rounded to 0.001); reading it back gives the same definition.
std::string LevelToText(const LevelDefinition& level);
/// Writes `text` (a level's LevelToText) to `path`, aside first and then renamed, so an interrupted
/// write never leaves half a level behind; returns "" or what went wrong, naming the file.
std::string WriteLevelText(const std::string& path, const std::string& text);

/// Names of the enumerations as level files spell them.
const char* ObstacleKindName(ObstacleKind kind);
const char* MarkingKindName(MarkingKind kind);
const char* PropKindName(PropKind kind);
const char* GearName(CarEnum::CurrentGear gear);
/// Tag an obstacle of that kind carries when its entry gives none ("Obs"; "Untagged" for ramps and decks).
const char* DefaultObstacleTag(ObstacleKind kind);
