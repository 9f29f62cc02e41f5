#include "game/modes/license_objects.hpp"

#include <string>

#include "engine/tween/path_mover.hpp"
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

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {
/// Paint sits this far above the ground so it never flickers with it.
constexpr float kPaintLift = 0.012f;
/// Height of the rule triggers when a level gives a flat size: covers the front probe of every car.
constexpr float kTriggerHeight = 2.0f;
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

/// A trigger of `size` standing on the object's ground (its centre raised by half its height).
void StandingTrigger(GameObject& o, const Vec3& size) {
  const Vec3 s(size.x, std::max(size.y, kTriggerHeight), size.z);
  AddLevelTrigger(&o, s, Vec3(0.0f, s.y / 2, 0.0f));
}

void Paint(GameObject* parent, const char* name, ShapeKind kind, const Vec3& size, const Vec4& color, float yaw = 0.0f,
           const std::string& text = "") {
  GameObject* o = PlaceLevelObject(name, parent, Vec3(0.0f), yaw);
  AddLevelShape(o, kind, Vec3(size.x, 0.0f, size.z), Vec3(0.0f, kPaintLift, 0.0f), color)->Text = text;
}

void BuildSignalCheck(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  const Vec3 size = j.Size3("Size");
  const bool right = j.Choice("LightType", {"Left", "Right"}, "a signal") == 1;
  StandingTrigger(o, size);
  // The check's volume, seen only while designing; the painted marker stays for the player.
  GameObject* mesh = PlaceLevelObject("Mesh", &o, Vec3(0.0f), 0.0f);
  AddLevelShape(mesh, ShapeKind::Box, Vec3(size.x, 0.05f, size.z), Vec3(0.0f, 0.03f, 0.0f), Vec4(1, 0.8f, 0.1f, 0.4f));
  // An arrow turning the signal's way; the car drives along the check's +z, its left is -x.
  const float arrow = std::min(size.x, size.z) * 0.6f;
  Paint(&o, "Marker", ShapeKind::Arrow, Vec3(arrow * 0.6f, 0, arrow), kSignalYellow, right ? 90.0f : -90.0f);
  auto* check = o.AddComponent<SignalCheck>();
  check->LightType = right ? CarEnum::SignalLightType::Right : CarEnum::SignalLightType::Left;
  check->Mesh = mesh->GetHandle();
}

GameObject* Lamp(GameObject& head, const char* name, float y, const Vec4& color) {
  GameObject* lamp = PlaceLevelObject(name, &head, Vec3(0.0f, y, kHeadSize.z / 2 + 0.02f), 0.0f);
  AddLevelShape(lamp, ShapeKind::Cylinder, Vec3(kLampSize, 0.04f, kLampSize), Vec3(0.0f), color);
  lamp->transform().SetLocalEulerAngles(Vec3(90.0f, 0.0f, 0.0f));
  return lamp;
}

void BuildTrafficLight(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  // The post is solid but no obstacle: touching it while red only sounds.
  o.tag = "TrafficLight";
  AddLevelShape(&o, ShapeKind::Cylinder, Vec3(kPostWidth, kPostHeight, kPostWidth), Vec3(0.0f, kPostHeight / 2, 0.0f),
                kHousing)->Collides = true;
  GameObject* head = PlaceLevelObject("Head", &o, Vec3(0.0f, kPostHeight + kHeadSize.y / 2, 0.0f), 0.0f);
  AddLevelShape(head, ShapeKind::Box, kHeadSize, Vec3(0.0f), kHousing);
  // Dark lenses behind the lit ones, so the unlit lamp still shows where it is.
  Lamp(*head, "RedLens", 0.25f, kLampDark);
  Lamp(*head, "GreenLens", -0.25f, kLampDark);
  GameObject* red = Lamp(*head, "RedLight", 0.25f, kRedLit);
  red->transform().localPosition.z += 0.01f;
  GameObject* green = Lamp(*head, "GreenLight", -0.25f, kGreenLit);
  green->transform().localPosition.z += 0.01f;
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
  Paint(stop, "Line", ShapeKind::Plane, Vec3(size.x, 0, std::min(size.z, 0.4f)), kPaintWhite);
  stop->AddComponent<TrafficLightCollide>()->TrafficLightParent = light->GetHandle<TrafficLight>();
}

void BuildBarrierSwitch(GameObject& o, const LevelObject& entry) {
  const LevelJson j = Read(entry);
  const Vec3 size = j.Size3("Size");
  o.tag = "Obs";
  GameObject* boom = PlaceLevelObject("Barrier", &o, Vec3(0.0f), 0.0f);
  boom->tag = "Obs";
  AddLevelShape(boom, ShapeKind::Box, size, Vec3(0.0f, size.y / 2, 0.0f), Vec4(0.9f, 0.2f, 0.15f, 1.0f))->Collides = true;
  // White bands on the red boom.
  for (int i = -1; i <= 1; i += 2)
    AddLevelShape(boom, ShapeKind::Box, Vec3(size.x * 0.15f, size.y * 1.02f, size.z * 1.02f),
                  Vec3(i * size.x * 0.25f, size.y / 2, 0.0f), kPaintWhite);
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
  GameObject* sprite = PlaceLevelObject("SwitchSprite", sw, Vec3(0.0f), 0.0f);
  LevelShape* paint = AddLevelShape(sprite, ShapeKind::Plane, Vec3(padSize.x, 0, padSize.z), Vec3(0, kPaintLift, 0), kFailRed);
  auto* open = sw->AddComponent<SwitchOpen>();
  open->SwitchSprite = paint->GetHandle<LevelShape>();
  open->SwitchSource = barrier->GetHandle<BarrierSwitch>();
  open->TimeClose = static_cast<float>(j.Number("TimeClose", 0.0, 1e6));
}

void BuildFinish(GameObject& o, const LevelObject& entry) {
  const Vec3 size = Read(entry).Size3("Size");
  StandingTrigger(o, size);
  Paint(&o, "Zone", ShapeKind::Plane, size, Vec4(kFinishGreen.x, kFinishGreen.y, kFinishGreen.z, 0.45f));
  Paint(&o, "Border", ShapeKind::Outline, size, kPaintWhite);
  Paint(&o, "Text", ShapeKind::Text, Vec3(size.x * 0.8f, 0, std::min(size.z * 0.5f, 1.6f)), kPaintWhite, 0.0f, "FINISH");
  o.AddComponent<LicenseFinish>();
}

void BuildFailZone(GameObject& o, const LevelObject& entry) {
  const Vec3 size = Read(entry).Size3("Size");
  StandingTrigger(o, size);
  Paint(&o, "Zone", ShapeKind::Plane, size, Vec4(kFailRed.x, kFailRed.y, kFailRed.z, 0.6f));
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
