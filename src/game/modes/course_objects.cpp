#include "game/modes/course_objects.hpp"

#include <algorithm>
#include <string>

#include "engine/shape_renderer.hpp"
#include "engine/template_store.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/data/constants.hpp"
#include "game/framework/effect_looks.hpp"
#include "game/framework/rotate_item.hpp"
#include "game/modes/bonus_box.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/car_platform.hpp"
#include "game/modes/death_point.hpp"
#include "game/modes/explosion.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_json.hpp"
#include "game/modes/level_object_types.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/level_visuals.hpp"
#include "game/modes/platform_speed.hpp"
#include "physics/rigidbody.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Kind = engine::ShapeRenderer::Kind;

namespace {
const Vec3 kEnemySize{kEnemyWidth, kEnemyHeight, kEnemyLength};
/// The gift box: its side, how high it floats and how fast it turns (degrees a step).
constexpr float kGiftSide = 1.0f;
constexpr float kGiftFloat = 0.55f;
constexpr float kGiftSpin = 1.2f;
const Vec4 kRibbonGold{1.0f, 0.82f, 0.15f, 1.0f};
const Vec4 kGiftColors[] = {{0.9f, 0.15f, 0.25f, 1.0f}, {0.2f, 0.45f, 0.95f, 1.0f}, {0.6f, 0.2f, 0.85f, 1.0f},
                            {0.1f, 0.7f, 0.35f, 1.0f}};
const Vec4 kWater{0.1f, 0.45f, 0.8f, 0.85f};
const Vec4 kPadOrange{1.0f, 0.55f, 0.05f, 1.0f};
const Vec4 kDeckYellow{0.95f, 0.75f, 0.1f, 1.0f};
const Vec4 kDeckGrey{0.35f, 0.36f, 0.4f, 1.0f};
const Vec4 kDanger{0.9f, 0.1f, 0.1f, 0.4f};

/// Colours of the pooled fireworks, by name.
const struct {
  const char* Name;
  Vec4 Color;
} kFireworks[] = {{BonusBox::Firework, {1.0f, 0.85f, 0.1f, 1.0f}},
                  {"FireworkRed", {1.0f, 0.2f, 0.15f, 1.0f}},
                  {"FireworkBlue", {0.25f, 0.55f, 1.0f, 1.0f}},
                  {"FireworkGreen", {0.2f, 1.0f, 0.4f, 1.0f}}};
constexpr int kSparks = 90;
constexpr float kFireworkSeconds = 1.6f;
// Metres above its spawn point the firework bursts, clear of the box and the car.
constexpr float kFireworkHeight = 2.6f;

LevelJson Read(const LevelObject& entry) { return LevelJson(entry.Fields, ""); }

engine::ShapeRenderer* Part(GameObject* parent, const std::string& name, Kind kind, const Vec3& pos, const Vec3& size,
                            const Vec4& color, float emissive = 0.0f) {
  return engine::AddShape(parent, name, kind, pos, size, color, emissive);
}

engine::PathMover* AddPath(GameObject& o, const LevelJson& j) {
  auto* mover = o.AddComponent<engine::PathMover>();
  mover->Waypoints = j.Points("Path");
  mover->Duration = static_cast<float>(j.Positive("Duration", 1e6));
  // The route is in the level's frame, as the object's own position is.
  mover->Local = true;
  mover->AutoPlay = false;
  return mover;
}

void BuildEnemy(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  // Its body is the deadly part: a car touching "CarDeath" loses the run.
  GameObject* body = PlaceLevelObject("CarDeath", &o, Vec3(0.0f), 0.0f);
  body->tag = Tags::CarDeath;
  LevelShape* s = AddLevelShape(body, ShapeKind::Car, kEnemySize, Vec3(0.0f, kEnemySize.y / 2, 0.0f),
                                Vec4(0.85f, 0.1f, 0.1f, 1.0f));
  s->Collides = true;
  s->CarModel = j.Int("CarModel", 0, 1000000, 0);
  // The car a player sees fills that body.
  AddSizedCarLook(body, s->CarModel, kEnemySize, s->Color);
  // A flashing beacon on the roof says this car is the one to keep clear of.
  Part(&o, "Beacon", Kind::Cylinder, Vec3(0.0f, kEnemySize.y + 0.12f, 0.0f), Vec3(0.3f, 0.24f, 0.3f),
       Vec4(1.0f, 0.3f, 0.1f, 1.0f), 1.0f);
  engine::PathMover* mover = AddPath(o, j);
  // Patrols back and forth along its route, nose first, for the whole run.
  mover->Loops = -1;
  mover->LoopType = engine::LoopType::Yoyo;
  mover->Orient = true;
  mover->Mode = engine::PathMode::TopDown;
  o.AddComponent<CarEnemy>()->Path = mover->GetHandle<engine::PathMover>();
}

void BuildPlatform(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  const Vec3 size = j.Size3("Size");
  GameObject* deck = PlaceLevelObject("Deck", &o, Vec3(0.0f), 0.0f);
  deck->tag = "Untagged";  // drivable
  AddLevelShape(deck, ShapeKind::Box, size, Vec3(0.0f, size.y / 2, 0.0f), kDeckGrey)->Collides = true;
  // A kinematic body: physics moves the deck with its object, and wheels standing on it follow.
  deck->AddComponent<physics::Rigidbody>()->Type = physics::BodyType::Kinematic;
  // Yellow and black edges, and a yellow frame the car has to be inside.
  const int stripes = std::max(4, static_cast<int>(size.z / 0.8f));
  for (int side : {-1, 1})
    for (int i = 0; i < stripes; ++i)
      Part(deck, "Edge", Kind::Box, Vec3(side * (size.x / 2 - 0.1f), size.y + 0.02f, -size.z / 2 + (i + 0.5f) * size.z / stripes),
           Vec3(0.2f, 0.04f, size.z / stripes), i % 2 ? kDeckYellow : Vec4(0.08f, 0.08f, 0.08f, 1.0f));
  PaintGround(deck, "Frame", Vec3(0.0f, size.y, 0.0f), size.x - 0.6f, size.z - 0.6f, Vec4(kDeckYellow.x, kDeckYellow.y, kDeckYellow.z, 0.35f));
  // The car's markers count on the deck's top.
  AddLevelTrigger(&o, Vec3(size.x, kLevelTriggerHeight, size.z), Vec3(0.0f, size.y + kLevelTriggerHeight / 2, 0.0f));
  engine::PathMover* mover = AddPath(o, j);
  o.AddComponent<CarPlatform>()->Path = mover->GetHandle<engine::PathMover>();
}

void BuildSpeedPad(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  const Vec3 size = j.Size3("Size");
  AddStandingTrigger(o, size);
  PaintGround(&o, "Pad", Vec3(0.0f), size.x, size.z, Vec4(0.15f, 0.15f, 0.18f, 1.0f), 0.1f);
  // Glowing chevrons along the pad's +z, the way it pushes.
  const int chevrons = std::max(2, static_cast<int>(size.z / 1.2f));
  for (int i = 0; i < chevrons; ++i) {
    const float z = -size.z / 2 + (i + 0.5f) * size.z / chevrons;
    for (int side : {-1, 1}) {
      PaintGround(&o, "Chevron", Vec3(side * size.x * 0.18f, 0.002f, z), 0.25f, size.x * 0.45f, kPadOrange, 1.0f, -side * 55.0f);
    }
  }
  auto* pad = o.AddComponent<PlatformSpeed>();
  pad->Force = static_cast<float>(j.Number("Force", -1e6, 1e6));
  pad->IsSlowMotion = j.Bool("IsSlowMotion", false);
  pad->Scale = static_cast<float>(j.Number("Scale", 1e-6, 1e6, pad->Scale));
  pad->TimeBegin = static_cast<float>(j.Number("TimeBegin", 0.0, 1e6, pad->TimeBegin));
  pad->TimeResume = static_cast<float>(j.Number("TimeResume", 0.0, 1e6, pad->TimeResume));
}

void BuildDeathZone(GameObject& o, const LevelObject& entry) {
  const Vec3 size = Read(entry).Size3("Size");
  // As high as the level says: a car jumping over the water clears it, one that lands in it does not.
  AddLevelTrigger(&o, size, Vec3(0.0f, size.y / 2, 0.0f));
  // The water a player sees; the red volume is the designer's view of the zone, hidden in play.
  PaintGround(&o, "Water", Vec3(0.0f, 0.02f, 0.0f), size.x, size.z, kWater, 0.25f);
  engine::ShapeRenderer* mesh = Part(&o, "Mesh", Kind::Box, Vec3(0.0f, size.y / 2, 0.0f), size, kDanger);
  mesh->CastShadows = false;
  o.AddComponent<DeathPoint>()->Mesh = mesh->gameObject().GetHandle();
}

void BuildGiftBox(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  auto* box = o.AddComponent<BonusBox>();
  box->Gold = j.Int("Gold", 0, 1000000, 0);
  box->Key = j.Int("Key", 0, 1000000, 0);
  box->Shield = j.Int("Shield", 0, 1000000, box->Shield);
  AddStandingTrigger(o, Vec3(kGiftSide + 0.8f, kLevelTriggerHeight, kGiftSide + 0.8f));
  // A wrapped present turning slowly above a glowing ring, seen from far across the course.
  const Vec4 paper = kGiftColors[std::hash<std::string>{}(o.name) % std::size(kGiftColors)];
  PaintGround(&o, "Glow", Vec3(0.0f), kGiftSide * 1.8f, kGiftSide * 1.8f, Vec4(paper.x, paper.y, paper.z, 0.35f), 0.8f);
  GameObject* gift = PlaceLevelObject("Gift", &o, Vec3(0.0f, kGiftFloat, 0.0f), 0.0f);
  const float s = kGiftSide, h = s / 2;
  Part(gift, "Paper", Kind::Box, Vec3(0.0f, h, 0.0f), Vec3(s), paper, 0.25f);
  Part(gift, "Lid", Kind::Box, Vec3(0.0f, s + 0.04f, 0.0f), Vec3(s * 1.08f, 0.12f, s * 1.08f), paper, 0.25f);
  Part(gift, "RibbonX", Kind::Box, Vec3(0.0f, h + 0.03f, 0.0f), Vec3(s * 1.1f, s * 1.12f, 0.16f), kRibbonGold, 0.4f);
  Part(gift, "RibbonZ", Kind::Box, Vec3(0.0f, h + 0.03f, 0.0f), Vec3(0.16f, s * 1.12f, s * 1.1f), kRibbonGold, 0.4f);
  for (int side : {-1, 1}) {
    engine::ShapeRenderer* bow = Part(gift, "Bow", Kind::Torus, Vec3(side * 0.16f, s + 0.22f, 0.0f), Vec3(0.3f, 0.08f, 0.3f),
                                      kRibbonGold, 0.4f);
    bow->transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, side * 30.0f));
  }
  auto* spin = gift->AddComponent<Toval::RotateItem>();
  spin->axis = Toval::RotateAxis::Y;
  spin->speed = kGiftSpin;
}

GameObject* BuildFirework(GameObject* parent, const Vec4& color, unsigned seed) {
  GameObject* root = GameObject::Create("Firework", parent);
  GameObject* burst = GameObject::Create("Burst", root);
  burst->transform().localPosition = Vec3(0.0f, kFireworkHeight, 0.0f);
  Toval::AddBurst(burst, Toval::EffectLooks::Firework(color), kSparks, seed);
  GameObject* flash = GameObject::Create("Flash", root);
  flash->transform().localPosition = Vec3(0.0f, kFireworkHeight, 0.0f);
  Toval::AddBurst(flash, Toval::EffectLooks::Flash(), 3, seed + 1);
  root->AddComponent<Explosion>()->TimeDestroy = kFireworkSeconds;
  return root;
}
}  // namespace

void RegisterCourseObjectBuilders() {
  LevelObjectTypes::SetBuilder("CarEnemy", &BuildEnemy);
  LevelObjectTypes::SetBuilder("CarPlatform", &BuildPlatform);
  LevelObjectTypes::SetBuilder("PlatformSpeed", &BuildSpeedPad);
  LevelObjectTypes::SetBuilder("DeathPoint", &BuildDeathZone);
  LevelObjectTypes::SetBuilder("BonusBox", &BuildGiftBox);
  unsigned seed = 1;
  for (const auto& f : kFireworks)
    engine::TemplateStore::Register(f.Name, [color = f.Color, s = seed++ * 7919u](GameObject* parent) {
      return BuildFirework(parent, color, s);
    });
}
