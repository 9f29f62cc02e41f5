#include "game/modes/license_objects.hpp"

#include "engine/shape_renderer.hpp"
#include "engine/tween/path_mover.hpp"
#include "game/modes/anna_animation.hpp"
#include "game/modes/barrier_switch.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_json.hpp"
#include "game/modes/level_object_types.hpp"
#include "game/modes/license_finish.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_point_death.hpp"
#include "game/modes/signal_check.hpp"
#include "game/modes/switch_open.hpp"
#include "game/modes/traffic_light.hpp"
#include "game/modes/traffic_light_collide.hpp"

#include <algorithm>
#include <string>

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Kind = engine::ShapeRenderer::Kind;

namespace {
/// A traffic light's post and head, metres.
constexpr float kPostHeight = 2.6f;
constexpr float kPostWidth = 0.18f;
const Vec3 kHeadSize{0.5f, 1.1f, 0.35f};
/// Lamp faces: diameter across, depth; they sit on the head's +z face.
constexpr float kLampSize = 0.36f;
const Vec4 kHousing{0.08f, 0.08f, 0.09f, 1.0f};
const Vec4 kRedLit{1.0f, 0.08f, 0.05f, 1.0f};
const Vec4 kGreenLit{0.1f, 1.0f, 0.3f, 1.0f};
const Vec4 kLampDark{0.18f, 0.16f, 0.16f, 1.0f};
const Vec4 kPaintWhite{0.95f, 0.95f, 0.95f, 1.0f};
const Vec4 kSignalYellow{1.0f, 0.82f, 0.1f, 1.0f};
const Vec4 kFinishGreen{0.15f, 0.75f, 0.3f, 1.0f};
const Vec4 kFailRed{0.75f, 0.12f, 0.1f, 1.0f};

LevelJson Read(const LevelObject& entry) { return LevelJson(entry.Fields, ""); }

void StandingTrigger(GameObject& o, const Vec3& size) { AddStandingTrigger(o, size); }

engine::ShapeRenderer* Part(GameObject* parent, const std::string& name, Kind kind, const Vec3& pos, const Vec3& size,
                            const Vec4& color, float emissive = 0.0f) {
  return engine::AddShape(parent, name, kind, pos, size, color, emissive);
}

engine::ShapeRenderer* Paint(GameObject* parent, const std::string& name, const Vec3& pos, float width, float length,
                             const Vec4& color, float yaw = 0.0f) {
  return PaintGround(parent, name, pos, width, length, color, 0.3f, yaw);
}

/// A painted arrow along local +z of `parent`, turned by `yaw`: a shaft and a two-stroke head.
void PaintArrow(GameObject* parent, const char* name, float width, float length, const Vec4& color, float yaw) {
  GameObject* arrow = PlaceLevelObject(name, parent, Vec3(0.0f), yaw);
  const float line = std::max(0.12f, width * 0.18f);
  Paint(arrow, "Shaft", Vec3(0.0f, 0.0f, -length * 0.2f), line, length * 0.6f, color);
  for (int side : {-1, 1})
    Paint(arrow, side < 0 ? "HeadL" : "HeadR", Vec3(side * width * 0.2f, 0.0f, length * 0.28f), line, length * 0.5f, color,
          -side * 35.0f);
}

void BuildSignalCheck(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  const Vec3 size = j.Size3("Size");
  const bool right = j.Choice("LightType", {"Left", "Right"}, "a signal") == 1;
  StandingTrigger(o, size);
  // The check's volume, seen only while designing; the painted marker stays for the player.
  GameObject* mesh = PlaceLevelObject("Mesh", &o, Vec3(0.0f), 0.0f);
  Part(mesh, "Volume", Kind::Box, Vec3(0.0f, 0.03f, 0.0f), Vec3(size.x, 0.05f, size.z), Vec4(1.0f, 0.8f, 0.1f, 0.4f));
  // Dashed yellow edges across the way and an arrow turning the signal's way (the car drives along
  // the check's +z; its left is -x).
  GameObject* marker = PlaceLevelObject("Marker", &o, Vec3(0.0f), 0.0f);
  const int dashes = std::max(2, static_cast<int>(size.x / 1.0f));
  for (int edge : {-1, 1})
    for (int i = 0; i < dashes; ++i)
      Paint(marker, "Dash", Vec3(-size.x / 2 + (i + 0.5f) * size.x / dashes, 0.0f, edge * (size.z / 2 - 0.1f)),
            size.x / dashes * 0.55f, 0.18f, kSignalYellow);
  const float arrow = std::min(size.x * 0.5f, 2.4f);
  PaintArrow(marker, "Arrow", arrow * 0.6f, arrow, kSignalYellow, right ? 90.0f : -90.0f);
  auto* check = o.AddComponent<SignalCheck>();
  check->LightType = right ? CarEnum::SignalLightType::Right : CarEnum::SignalLightType::Left;
  check->Mesh = mesh->GetHandle();
}

// A lamp on the head's +z face: a flat disc facing +z.
GameObject* Lamp(GameObject& head, const char* name, float y, float z, const Vec4& color, float emissive) {
  GameObject* lamp = PlaceLevelObject(name, &head, Vec3(0.0f, y, z), 0.0f);
  engine::ShapeRenderer* r = Part(lamp, "Disc", Kind::Cylinder, Vec3(0.0f), Vec3(kLampSize, 0.04f, kLampSize), color, emissive);
  r->transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
  r->CastShadows = false;
  return lamp;
}

void BuildTrafficLight(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  // The post is solid but no obstacle: touching it while red only sounds.
  o.tag = "TrafficLight";
  LevelShape* post = AddLevelShape(&o, ShapeKind::Cylinder, Vec3(kPostWidth * 2, kPostHeight, kPostWidth * 2),
                                   Vec3(0.0f, kPostHeight / 2, 0.0f), kHousing);
  post->Collides = true;
  post->Visible = false;
  Part(&o, "Post", Kind::Cylinder, Vec3(0.0f, kPostHeight / 2, 0.0f), Vec3(kPostWidth, kPostHeight, kPostWidth), kHousing);
  GameObject* head = PlaceLevelObject("Head", &o, Vec3(0.0f, kPostHeight + kHeadSize.y / 2, 0.0f), 0.0f);
  Part(head, "Housing", Kind::Box, Vec3(0.0f), kHeadSize, kHousing);
  // A white back plate makes the head stand out against the sky and the walls.
  Part(head, "Plate", Kind::Box, Vec3(0.0f, 0.0f, -0.02f), kHeadSize + Vec3(0.16f, 0.16f, -0.3f), kPaintWhite);
  // Dark lenses behind the lit ones, so the unlit lamp still shows where it is.
  const float face = kHeadSize.z / 2 + 0.02f;
  Lamp(*head, "RedLens", 0.25f, face, kLampDark, 0.0f);
  Lamp(*head, "GreenLens", -0.25f, face, kLampDark, 0.0f);
  GameObject* red = Lamp(*head, "RedLight", 0.25f, face + 0.02f, kRedLit, 1.0f);
  GameObject* green = Lamp(*head, "GreenLight", -0.25f, face + 0.02f, kGreenLit, 1.0f);
  green->SetActive(false);
  auto* light = o.AddComponent<TrafficLight>();
  light->TimeTraffic = static_cast<int>(j.Positive("TimeTraffic"));
  light->RedLight = red->GetHandle();
  light->GreenLight = green->GetHandle();

  // The stop line lies in the level's frame, beside the light under the same parent.
  const LevelJson line = j.Object("StopLine");
  const Vec3 size = line.Size3("Size");
  GameObject* stop = PlaceLevelObject(o.name + "_StopLine", o.Parent(), line.Position("Position"), entry.Rotation.y);
  StandingTrigger(*stop, size);
  Paint(stop, "Line", Vec3(0.0f), size.x, std::min(size.z, 0.5f), kPaintWhite);
  stop->AddComponent<TrafficLightCollide>()->TrafficLightParent = light->GetHandle<TrafficLight>();
}

void BuildBarrierSwitch(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  const Vec3 size = j.Size3("Size");
  GameObject* boom = PlaceLevelObject("Barrier", &o, Vec3(0.0f), 0.0f);
  boom->tag = "Obs";
  LevelShape* solid = AddLevelShape(boom, ShapeKind::Box, size, Vec3(0.0f, size.y / 2, 0.0f), kFailRed);
  solid->Collides = true;
  solid->Visible = false;
  // A red boom with white bands.
  const int bands = std::max(3, static_cast<int>(size.x / 0.8f));
  for (int i = 0; i < bands; ++i)
    Part(boom, "Band", Kind::Box, Vec3(-size.x / 2 + (i + 0.5f) * size.x / bands, size.y / 2, 0.0f),
         Vec3(size.x / bands, size.y, size.z), i % 2 ? kPaintWhite : kFailRed);
  auto* mover = o.AddComponent<engine::PathMover>();
  mover->Waypoints = j.Points("Path");
  mover->Duration = static_cast<float>(j.Positive("Duration"));
  mover->Local = true;
  mover->AutoPlay = false;
  auto* barrier = o.AddComponent<BarrierSwitch>();
  barrier->Path = mover->GetHandle<engine::PathMover>();

  const LevelJson pad = j.Object("Switch");
  const Vec3 padSize = pad.Size3("Size");
  GameObject* sw = PlaceLevelObject(o.name + "_Switch", o.Parent(), pad.Position("Position"), entry.Rotation.y);
  StandingTrigger(*sw, padSize);
  engine::ShapeRenderer* sprite = Paint(sw, "SwitchSprite", Vec3(0.0f), padSize.x, padSize.z, kFailRed);
  auto* open = sw->AddComponent<SwitchOpen>();
  open->SwitchSprite = sprite->GetHandle<engine::ShapeRenderer>();
  open->SwitchSource = barrier->GetHandle<BarrierSwitch>();
  open->TimeClose = static_cast<float>(j.Number("TimeClose", 0.0, 1e6));
}

void BuildFinish(GameObject& o, const LevelObject& entry) {
  const Vec3 size = Read(entry).Size3("Size");
  StandingTrigger(o, size);
  // A chequered band across the far end over a green zone, and an arch the player aims for.
  Paint(&o, "Zone", Vec3(0.0f), size.x, size.z, Vec4(kFinishGreen.x, kFinishGreen.y, kFinishGreen.z, 0.5f));
  const int squares = std::max(4, static_cast<int>(size.x / 0.7f));
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < squares; ++i)
      if ((i + row) % 2 == 0)
        Paint(&o, "Check", Vec3(-size.x / 2 + (i + 0.5f) * size.x / squares, 0.002f, size.z / 2 - 0.35f - row * 0.7f),
              size.x / squares, 0.7f, kPaintWhite);
  for (int side : {-1, 1})
    Part(&o, "Pole", Kind::Cylinder, Vec3(side * (size.x / 2 + 0.3f), 1.6f, size.z / 2), Vec3(0.2f, 3.2f, 0.2f), kPaintWhite);
  Part(&o, "Banner", Kind::Box, Vec3(0.0f, 3.0f, size.z / 2), Vec3(size.x + 0.8f, 0.5f, 0.1f), kFinishGreen, 0.3f);
  // The examiner waits beside the far end, facing the car as it comes in.
  BuildExaminer(&o, Vec3(size.x / 2 + 1.3f, 0.0f, size.z / 2 - 0.6f), 180.0f);
  o.AddComponent<LicenseFinish>();
}

void BuildFailZone(GameObject& o, const LevelObject& entry) {
  const Vec3 size = Read(entry).Size3("Size");
  StandingTrigger(o, size);
  // Red hatching: the zone not to touch once the bay is green.
  Paint(&o, "Zone", Vec3(0.0f), size.x, size.z, Vec4(kFailRed.x, kFailRed.y, kFailRed.z, 0.55f));
  o.AddComponent<LicensePointDeath>();
}
}  // namespace

void RegisterRuleObjectBuilders() {
  LevelObjectTypes::SetBuilder("SignalCheck", &BuildSignalCheck);
  LevelObjectTypes::SetBuilder("TrafficLight", &BuildTrafficLight);
  LevelObjectTypes::SetBuilder("BarrierSwitch", &BuildBarrierSwitch);
  LevelObjectTypes::SetBuilder("LicenseFinish", &BuildFinish);
  LevelObjectTypes::SetBuilder("LicensePointDeath", &BuildFailZone);
}

void ConnectFailZones(GameObject* root) {
  GameObject* objects = root ? root->Find("Objects") : nullptr;
  GameObject* bays = root ? root->Find("Bays") : nullptr;
  if (!objects || !bays) return;
  for (const auto& child : objects->Children()) {
    auto* zone = child->GetComponent<LicensePointDeath>();
    const auto* info = child->GetComponent<LevelObjectInfo>();
    if (!zone || !info) continue;
    const int id = info->Data.Fields.at("Lot").get<int>();
    GameObject* bay = bays->Find("ParkingLot_" + std::to_string(id));
    if (LicenseLot* lot = bay ? bay->GetComponent<LicenseLot>() : nullptr) zone->Lot = lot->GetHandle<LicenseLot>();
  }
}
