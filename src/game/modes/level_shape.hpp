#pragma once
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "game/modes/level_file.hpp"

/// What a level shape looks like; the physics layer reads the solid ones, the renderer draws all.
enum class ShapeKind {
  Box,       ///< a box of Size
  Cylinder,  ///< upright, diameter Size.x, height Size.y
  Cone,      ///< upright traffic cone, base diameter Size.x, height Size.y
  Wedge,     ///< a ramp: bottom face Size.x × Size.z, rising from 0 at local -z to Size.y at +z
  Plane,     ///< a flat rectangle Size.x × Size.z at Center (its top surface)
  Outline,   ///< a painted rectangle border Size.x × Size.z, line width LineWidth
  Arrow,     ///< a painted arrow in Size.x × Size.z pointing along local +z
  Text,      ///< painted text filling Size.x × Size.z
  Car,       ///< a parked car: a box of Size for physics, car model CarModel when drawn
  Lamp,      ///< a lamp post; lit at night
  Tree,
  Sign,
  Bush,
};

/// Plain descriptor of one level shape on a scene object: the physics layer adds a collider or a
/// trigger for it, the renderer a mesh. The shape lies in the object's own frame, centred at Center.
class LevelShape : public engine::Component {
public:
  ShapeKind Kind = ShapeKind::Box;
  /// Full extents along local x, y, z, metres.
  engine::Vec3 Size{1.0f};
  /// Centre of the shape in the object's frame, metres.
  engine::Vec3 Center{0.0f};
  /// RGBA 0..1; read every frame, so the painted bay may change colour at run time.
  engine::Vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
  /// A solid collider (tagged with the object's tag).
  bool Collides = false;
  /// A trigger volume (no contact response, enter and exit events only).
  bool IsTrigger = false;
  /// Drawn by the renderer (trigger volumes are not).
  bool Visible = true;
  /// Border width of an Outline, metres.
  float LineWidth = 0.12f;
  /// Car model of a parked car (Car only), else -1.
  int CarModel = -1;
  /// Text of a Text marking or a Sign.
  std::string Text;
  /// Surface name of the ground plane ("Asphalt"…), empty elsewhere.
  std::string Surface;

  bool WantsUpdate() const override { return false; }
};

/// A plain descriptor holding one piece of level data on a scene object, for the component of the
/// mode that runs it.
template <typename T>
class LevelData : public engine::Component {
public:
  T Data;
  bool WantsUpdate() const override { return false; }
};

/// On the level root: the whole definition the level was built from.
using LevelInfo = LevelData<LevelDefinition>;
/// On each bay object: its bay.
using LevelBayInfo = LevelData<LevelBay>;
/// On the "ParkingContent" object: the intro camera placement.
using LevelIntroInfo = LevelData<LevelIntro>;
/// On each typed level object: its entry.
using LevelObjectInfo = LevelData<LevelObject>;
