/*
 * Turns a level definition into a tree of scene objects under one root. LoadLevelObjects reads and
 * checks the file, then BuildLevelObjects adds the ground, bays, obstacles, markings, props, typed
 * objects, intro and start pose between BeginBuild and EndBuild. The small helpers place an object
 * in its parent's frame and attach LevelShape descriptors, whose flags AddLevelColliders reads,
 * together with the object's tag, to make the physics. PaintGround differs: it makes a renderer
 * directly.
 */
#include "game/modes/level_builder.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "game/modes/level_object_types.hpp"
#include "game/modes/level_shape.hpp"

using engine::GameObject;
using engine::Vec3;

// Sets a heading only, with no pitch or roll; typed objects and CarStart need a full rotation and
// set their transform themselves.
GameObject* PlaceLevelObject(const std::string& name, GameObject* parent, const Vec3& position, float yaw) {
  GameObject* o = GameObject::Create(name, parent);
  o->transform().localPosition = position;
  o->transform().SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
  return o;
}

// Fills just these four fields; callers set `Collides`, `IsTrigger`, `Surface` and the like
// through the returned pointer.
LevelShape* AddLevelShape(GameObject* o, ShapeKind kind, const Vec3& size, const Vec3& center, const engine::Vec4& color) {
  auto* s = o->AddComponent<LevelShape>();
  s->Kind = kind;
  s->Size = size;
  s->Center = center;
  s->Color = color;
  return s;
}

LevelShape* AddLevelTrigger(GameObject* o, const Vec3& size, const Vec3& center) {
  auto* s = AddLevelShape(o, ShapeKind::Box, size, center, engine::Vec4(0.0f));
  s->IsTrigger = true;
  s->Visible = false;
  return s;
}

LevelShape* AddStandingTrigger(GameObject& o, const Vec3& size) {
  // A size of (4, 0.1, 6) becomes (4, 2, 6) with its centre at y = 1, so the box spans 0 to 2
  // above the object.
  const Vec3 s(size.x, std::max(size.y, kLevelTriggerHeight), size.z);
  return AddLevelTrigger(&o, s, Vec3(0.0f, s.y / 2, 0.0f));
}

engine::ShapeRenderer* PaintGround(GameObject* parent, const std::string& name, const Vec3& position, float width,
                                   float length, const engine::Vec4& color, float emissive, float yaw) {
  // Above the ground by a hair, so it never flickers with it.
  constexpr float kLift = 0.012f;
  engine::ShapeRenderer* r = engine::AddShape(parent, name, engine::ShapeRenderer::Kind::Plane,
                                              position + Vec3(0.0f, kLift, 0.0f), Vec3(width, 1.0f, length), color, emissive);
  r->CastShadows = false;
  if (yaw != 0.0f) r->transform().SetLocalEulerAngles(Vec3(0.0f, yaw, 0.0f));
  return r;
}

namespace {
/// Height of a bay's trigger volume above its surface: covers the probes of every car.
constexpr float kBayTriggerHeight = 2.0f;
/// Paint sits this far above its surface so it never flickers with it.
constexpr float kPaintLift = 0.01f;

// Cones and ramps get a hull of their own in SolidOf; the other kinds, a parked car included,
// collide as plain boxes.
ShapeKind ObstacleShape(ObstacleKind kind) {
  switch (kind) {
    case ObstacleKind::Cone: return ShapeKind::Cone;
    case ObstacleKind::Ramp: return ShapeKind::Wedge;
    case ObstacleKind::ParkedCar: return ShapeKind::Car;
    default: return ShapeKind::Box;
  }
}

ShapeKind PropShape(PropKind kind) {
  switch (kind) {
    case PropKind::Lamp: return ShapeKind::Lamp;
    case PropKind::Tree: return ShapeKind::Tree;
    case PropKind::Sign: return ShapeKind::Sign;
    case PropKind::Bush: return ShapeKind::Bush;
    case PropKind::Bin:
    case PropKind::Hydrant: return ShapeKind::Cylinder;
    case PropKind::Bench:
    case PropKind::BusStop: return ShapeKind::Box;
  }
  // Reached only by a value outside the cases above; without a `default` label the compiler can
  // warn when a new kind has no shape.
  return ShapeKind::Lamp;
}

ShapeKind MarkingShape(MarkingKind kind) {
  switch (kind) {
    case MarkingKind::Line: return ShapeKind::Plane;
    case MarkingKind::Arrow: return ShapeKind::Arrow;
    case MarkingKind::Text: return ShapeKind::Text;
  }
  return ShapeKind::Plane;
}

// Children are placed in the bay's frame, so they move and turn with it. Position is the middle of
// the bay at surface height, as the trigger and the outline are both centred on it in x and z.
void BuildBay(const LevelBay& bay, GameObject* parent) {
  GameObject* o = PlaceLevelObject("ParkingLot_" + std::to_string(bay.Id), parent, bay.Position, bay.Yaw);
  o->AddComponent<LevelBayInfo>()->Data = bay;
  AddLevelTrigger(o, Vec3(bay.Width, kBayTriggerHeight, bay.Length), Vec3(0.0f, kBayTriggerHeight / 2, 0.0f));

  GameObject* paint = PlaceLevelObject("ParkingRenderer", o, Vec3(0.0f), 0.0f);
  AddLevelShape(paint, ShapeKind::Outline, Vec3(bay.Width, 0.0f, bay.Length), Vec3(0.0f, kPaintLift, 0.0f), bay.ColorWhite);

  // Made for every bay, but given a trigger only where a heading is demanded. That box is centred
  // on the object, so SpotPosition is the middle of the spot in height too.
  GameObject* point = PlaceLevelObject("PointParking", o, bay.DirectionRequired ? bay.SpotPosition : Vec3(0.0f), 0.0f);
  if (bay.DirectionRequired) AddLevelTrigger(point, bay.SpotSize, Vec3(0.0f));

  if (bay.PaintedArrow) {
    GameObject* arrow = PlaceLevelObject("ArrowRenderer", o, Vec3(0.0f), 0.0f);
    // Scaled to the bay with a cap: in a 2.5 by 5 bay the width of 1.25 is cut to 1.2, while the
    // length of 1.75 stays under 2.
    const Vec3 size(std::min(bay.Width * 0.5f, 1.2f), 0.0f, std::min(bay.Length * 0.35f, 2.0f));
    AddLevelShape(arrow, ShapeKind::Arrow, size, Vec3(0.0f, kPaintLift, 0.0f), bay.ColorWhite);
  }
  if (bay.HasArrow) {
    GameObject* arrow = PlaceLevelObject("Arrow", o, bay.ArrowPosition, bay.ArrowYaw);
    AddLevelShape(arrow, ShapeKind::Arrow, Vec3(1.0f, 0.2f, 1.5f), Vec3(0.0f), bay.ColorOrange);
  }
}

std::string IntroObjectName(CarEnum::GameType mode) {
  switch (mode) {
    case CarEnum::GameType::Parking: return "ParkingContent";
    case CarEnum::GameType::License: return "LicenseContent";
    default: return "IntroContent";
  }
}
}  // namespace

std::string LevelObjectName(CarEnum::GameType mode, int level) {
  switch (mode) {
    case CarEnum::GameType::Parking: return "Level_" + std::to_string(level);
    case CarEnum::GameType::License: return "L_Level_" + std::to_string(level);
    case CarEnum::GameType::Bonus: return "Bonus_" + std::to_string(level);
    // The level number is left out here, so every Vodid level has the same root name.
    case CarEnum::GameType::Vodid: return "City";
    case CarEnum::GameType::None: break;
  }
  return "Level_" + std::to_string(level);
}

GameObject* BuildLevelObjects(const LevelDefinition& level) {
  engine::Engine& engine = engine::Engine::Get();
  // Every descriptor is in place before any component of the level first activates.
  engine.BeginBuild();
  GameObject* root = GameObject::Create(LevelObjectName(level.Mode, level.Level));
  root->AddComponent<LevelInfo>()->Data = level;

  // The slab is 0.5 thick with its centre 0.25 down, which puts its top exactly at
  // Ground.Position.
  GameObject* ground = PlaceLevelObject("Ground", root, level.Ground.Position, 0.0f);
  // A slab whose top is the driving surface, so fast cars never tunnel through a zero-thickness plane.
  auto* g = AddLevelShape(ground, ShapeKind::Box, Vec3(level.Ground.Size.x, 0.5f, level.Ground.Size.y),
                     Vec3(0.0f, -0.25f, 0.0f), engine::Vec4(0.3f, 0.3f, 0.32f, 1.0f));
  g->Collides = true;
  // A surface name is enough for IsDrivable to put the slab on the ground layer.
  g->Surface = level.Ground.Surface;

  GameObject* bays = GameObject::Create("Bays", root);
  std::vector<const LevelBay*> ordered;
  for (const auto& b : level.Bays) ordered.push_back(&b);
  // Sorting pointers leaves the definition untouched and makes the child order follow Id: bays
  // listed as 2, 0, 1 are built as 0, 1, 2.
  std::sort(ordered.begin(), ordered.end(), [](const LevelBay* a, const LevelBay* b) { return a->Id < b->Id; });
  for (const LevelBay* b : ordered) BuildBay(*b, bays);

  GameObject* obstacles = GameObject::Create("Obstacles", root);
  for (std::size_t i = 0; i < level.Obstacles.size(); ++i) {
    const LevelObstacle& ob = level.Obstacles[i];
    // The index counts the whole list, not the kind, so a Cone followed by a Wall gives Cone_0 and
    // Wall_1.
    GameObject* o = PlaceLevelObject(std::string(ObstacleKindName(ob.Kind)) + "_" + std::to_string(i), obstacles, ob.Position, ob.Yaw);
    o->tag = ob.Tag;
    // Raised by half its height, so Position marks the foot: a wall 3 high has its centre at 1.5.
    auto* s = AddLevelShape(o, ObstacleShape(ob.Kind), ob.Size, Vec3(0.0f, ob.Size.y / 2, 0.0f), ob.Color);
    s->Collides = true;
    s->CarModel = ob.CarModel;
  }

  GameObject* markings = GameObject::Create("Markings", root);
  for (std::size_t i = 0; i < level.Markings.size(); ++i) {
    const LevelMarking& m = level.Markings[i];
    GameObject* o = PlaceLevelObject(std::string(MarkingKindName(m.Kind)) + "_" + std::to_string(i), markings, m.Position, m.Yaw);
    AddLevelShape(o, MarkingShape(m.Kind), Vec3(m.Size.x, 0.0f, m.Size.y), Vec3(0.0f, kPaintLift, 0.0f), m.Color)->Text = m.Text;
  }

  GameObject* props = GameObject::Create("Props", root);
  for (std::size_t i = 0; i < level.Props.size(); ++i) {
    const LevelProp& p = level.Props[i];
    GameObject* o = PlaceLevelObject(std::string(PropKindName(p.Kind)) + "_" + std::to_string(i), props, p.Position, p.Yaw);
    AddLevelShape(o, PropShape(p.Kind), p.Size, Vec3(0.0f, p.Size.y / 2, 0.0f), engine::Vec4(1.0f))->Text = p.Text;
  }

  GameObject* objects = GameObject::Create("Objects", root);
  for (std::size_t i = 0; i < level.Objects.size(); ++i) {
    const LevelObject& entry = level.Objects[i];
    // A Name that is missing or not a string falls back to type and index. Given names are used as
    // they are, so two entries may share one.
    const auto name = entry.Fields.find("Name");
    GameObject* o = GameObject::Create(
        name != entry.Fields.end() && name->is_string() ? name->get<std::string>() : entry.Type + "_" + std::to_string(i),
        objects);
    o->transform().localPosition = entry.Position;
    o->transform().SetLocalEulerAngles(entry.Rotation);
    // The data is attached before the builder runs, so a builder can read it from the object; a
    // type without a builder keeps just the data.
    o->AddComponent<LevelObjectInfo>()->Data = entry;
    if (const auto* build = LevelObjectTypes::FindBuilder(entry.Type)) (*build)(*o, entry);
  }

  GameObject* intro = GameObject::Create(IntroObjectName(level.Mode), root);
  intro->AddComponent<LevelIntroInfo>()->Data = level.Intro;

  GameObject* start = GameObject::Create("CarStart", root);
  start->transform().localPosition = level.CarPosition;
  start->transform().SetLocalEulerAngles(level.CarRotation);
  engine.EndBuild();
  return root;
}

GameObject* LoadLevelObjects(CarEnum::GameType mode, int level) {
  LevelDefinition definition;
  std::string error;
  // All checking happens before the first object is created, so a failure leaves nothing to tear
  // down.
  if (!LoadLevelFile(LevelFilePath(mode, level), definition, error)) {
    engine::Log::Error(error);
    return nullptr;
  }
  return BuildLevelObjects(definition);
}
