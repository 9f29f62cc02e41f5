/*
 * Builds three kinds of level object from their JSON fields: cars driven by a vehicle controller,
 * cars that follow a path, and pedestrians that follow a path. The first kind is a dynamic body
 * that CarNPC drives; the other two are kinematic bodies moved by a PathMover. The builders are
 * registered by type name, so registration has to come before a level holding these types is
 * built. The remaining functions connect the finished traffic to the player's car and to the start
 * of a run.
 */
#include "game/modes/traffic_objects.hpp"

#include <algorithm>
#include <string>

#include "engine/tween/path_mover.hpp"
#include "game/data/constants.hpp"
#include "game/modes/car_ai.hpp"
#include "game/modes/car_npc.hpp"
#include "game/modes/human_ai.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_json.hpp"
#include "game/modes/level_object_types.hpp"
#include "game/modes/pedestrian_figure.hpp"
#include "game/vehicle/car_builder.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/car_templates.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "physics/box_collider.hpp"
#include "physics/capsule_collider.hpp"
#include "physics/rigidbody.hpp"
#include "physics/vehicle_controller.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {
/// The pedestrian's body as the car meets it: a capsule about a person's size.
constexpr float kPersonRadius = 0.25f;
constexpr float kPersonHeight = 1.7f;

CarSpec CatalogueCarOf(const LevelJson& j) {
  // If the catalogue has no entry for the number, a default CarSpec is used, so the builders can
  // read the dimensions without a null check.
  const CarSpec* dims = CarSpecs::Get(j.Int("CarModel", 0, 1000000, 0));
  return dims ? *dims : CarSpec{};
}

/// The car's drawn body, centred between its axles, under `car` (whose origin is the middle of
/// its footprint on the ground).
void AddLook(GameObject* car, const CarSpec& dims) {
  GameObject* look = GameObject::Create("Look", car);
  look->transform().localPosition = Vec3(0.0f, 0.0f, dims.AxleCenterZ());
  BuildCarLook(LookOf(dims), look);
}

/// A solid box the size of the car's body on its own child, tagged `tag`: the player's car tells
/// what it hit by that tag and by the object two levels up.
void AddBodyCollider(GameObject* car, const CarSpec& dims, const char* tag) {
  GameObject* body = GameObject::Create("Body", car);
  body->tag = tag;
  auto* box = body->AddComponent<physics::BoxCollider>();
  // The box starts at ride height, leaving the gap under the car open. With Height 1.5 and
  // RideHeight 0.2 it is 1.3 high and centred at 0.2 + 0.65 = 0.85, so it spans 0.2 to 1.5.
  const float height = dims.Height - dims.RideHeight;
  box->Size = Vec3(dims.Width, height, dims.Length);
  box->Center = Vec3(0.0f, dims.RideHeight + 0.5f * height, 0.0f);
  box->Friction = 0.4f;
}

/// The object's designed path in the level's frame, played as the entry says.
engine::PathMover& AddPath(GameObject& o, const LevelJson& j, bool orient) {
  auto* mover = o.AddComponent<engine::PathMover>();
  mover->Waypoints = j.Points("Path");
  mover->Duration = static_cast<float>(j.Positive("Duration", 1e6));
  mover->Delay = static_cast<float>(j.Number("Delay", 0.0, 1e6, 0.0));
  const int loop = j.Choice("Loop", {"Once", "Restart", "Yoyo"}, "a loop", 2);
  // "Once" plays a single loop; "Restart" and "Yoyo" both get -1, which repeats without end, and
  // differ only in LoopType on the next line.
  mover->Loops = loop == 0 ? 1 : -1;
  mover->LoopType = loop == 2 ? engine::LoopType::Yoyo : engine::LoopType::Restart;
  // The waypoints are given in the level's frame, so the mover must work in local space, or a
  // level placed away from the origin would have its paths in the wrong place.
  mover->Local = true;
  mover->Orient = orient;
  mover->Mode = engine::PathMode::TopDown;
  return *mover;
}

// A kinematic body still takes part in collisions, but forces and impacts do not move it, so the
// path alone decides where the object is.
physics::Rigidbody& AddKinematicBody(GameObject& o, float mass) {
  auto* rb = o.AddComponent<physics::Rigidbody>();
  rb->Type = physics::BodyType::Kinematic;
  rb->Mass = mass;
  return *rb;
}

void BuildCarNPC(GameObject& o, const LevelObject& entry) {
  const LevelJson j(entry.Fields, "");
  const CarSpec dims = CatalogueCarOf(j);
  // The car is a child of the level object because it drives away under physics, while the object
  // itself stays where the level placed it.
  GameObject* car = GameObject::Create("Car", &o);
  car->tag = Tags::Enemy;
  auto* rb = car->AddComponent<physics::Rigidbody>();
  rb->Type = physics::BodyType::Dynamic;
  rb->Mass = dims.Mass;
  // The centre of mass sits low, at 0.3 of the car's height, which helps against tipping over;
  // along the length it lies midway between the axles.
  rb->CenterOfMass = Vec3(0.0f, 0.3f * dims.Height, dims.AxleCenterZ());
  AddBodyCollider(car, dims, Tags::Enemy);
  // The same vehicle controller as the player's car, on the catalogue's first drive profile.
  auto* vc = car->AddComponent<physics::VehicleController>();
  ApplyCarSpec(*vc, dims);
  // Both brakes start fully on, so the car stands still until something releases them.
  vc->Handbrake = 1.0f;
  vc->Brake = 1.0f;
  AddLook(car, dims);
  GameObject* head = GameObject::Create("Head", car);
  head->transform().localPosition = Vec3(0.0f, 0.5f, 0.5f * dims.Length);

  auto* npc = car->AddComponent<CarNPC>();
  npc->Type = j.Choice("LoopType", {"None", "Yoyo"}, "a loop type") == 1 ? CarEnum::CarNPCLoopType::Yoyo
                                                                         : CarEnum::CarNPCLoopType::None;
  const Vec3 target = j.Position("Target");
  // Target is read in the level's frame and turned into a world position through the parent;
  // without a parent the two frames are taken as the same.
  npc->Target = o.Parent() ? o.Parent()->transform().TransformPoint(target) : target;
  npc->Head = head->GetHandle();
  npc->Delay = static_cast<float>(j.Number("Delay", 0.0, 1e6, 0.0));
  npc->StopTime = static_cast<float>(j.Number("StopTime", 0.0, 1e6, 0.0));
  npc->Reverse = j.Bool("Reverse", false);
  // DriveOff is optional: without the field the component keeps its own default. When present it
  // is converted to world space in the same way as Target.
  if (j.Has("DriveOff")) {
    const Vec3 driveOff = j.Position("DriveOff");
    npc->DriveOff = o.Parent() ? o.Parent()->transform().TransformPoint(driveOff) : driveOff;
  }
}

void BuildCarAI(GameObject& o, const LevelObject& entry) {
  const LevelJson j(entry.Fields, "");
  const CarSpec dims = CatalogueCarOf(j);
  AddPath(o, j, true);
  AddKinematicBody(o, dims.Mass);
  AddBodyCollider(&o, dims, Tags::CarAI);
  AddLook(&o, dims);
  o.AddComponent<CarAI>();
}

void BuildHumanAI(GameObject& o, const LevelObject& entry) {
  const LevelJson j(entry.Fields, "");
  AddPath(o, j, true);
  AddKinematicBody(o, 70.0f);
  GameObject* collider = GameObject::Create("Collider", &o);
  collider->tag = Tags::NPC;
  auto* capsule = collider->AddComponent<physics::CapsuleCollider>();
  capsule->Radius = kPersonRadius;
  capsule->Height = kPersonHeight;
  // Half of 1.7 is 0.85, which stands the capsule on the object's origin instead of centring it
  // there.
  capsule->Center = Vec3(0.0f, kPersonHeight / 2, 0.0f);
  auto* human = o.AddComponent<HumanAI>();
  human->Gender = j.Choice("Gender", {"Male", "FeMale"}, "a gender") == 1 ? CarEnum::HumanGender::FeMale
                                                                         : CarEnum::HumanGender::Male;
  // Neighbours on a crossing dress differently: the outfit follows the object's name.
  const int look = static_cast<int>(std::hash<std::string>{}(o.name) % 97);
  // The remainder is taken on the unsigned hash before the cast, so look lies in 0 to 96 and
  // cannot be negative; objects with equal names get the same outfit.
  human->Figure = BuildPedestrianFigure(&o, human->Gender, look).GetHandle<PedestrianFigure>();
}
}  // namespace

void RegisterTrafficObjectBuilders() {
  LevelObjectTypes::SetBuilder("CarNPC", &BuildCarNPC);
  LevelObjectTypes::SetBuilder("CarAI", &BuildCarAI);
  LevelObjectTypes::SetBuilder("HumanAI", &BuildHumanAI);
}

void InstallTrafficHooks() {
  VehicleHooks& hooks = VehicleHooks::Get();
  hooks.ReviveTraffic = &CarNPC::ReviveAll;
  // The search goes into the children because CarNPC sits on the "Car" child, not on the level
  // object. Path cars carry CarAI instead, so they do not count as traffic cars here.
  hooks.IsTrafficCar = [](GameObject* o) { return o && o->GetComponentInChildren<CarNPC>() != nullptr; };
  hooks.PauseAllCarAI = &CarAI::StopAll;
}

// This sets off CarNPC cars only; path cars and pedestrians are not touched.
void StartTraffic() { CarNPC::StartAll(); }
