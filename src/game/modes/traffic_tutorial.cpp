/*
 * Shows a hint each time the car's front enters a marker, and for the two turn signals also asks
 * the tutorial arrow to point at the matching button. Nothing records that a marker was used, so
 * it reacts again on every entry. The registered builder turns a level entry into the trigger, its
 * design-time mesh and the component.
 */
#include "game/modes/traffic_tutorial.hpp"

#include <algorithm>
#include <vector>

#include "engine/shape_renderer.hpp"
#include "game/data/constants.hpp"
#include "game/framework/action_list.hpp"
#include "game/modes/arrow_tutorial.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_json.hpp"
#include "game/modes/level_object_types.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

using Type = CarEnum::LicenseTutorialType;

namespace {
// The position of a name in this list is cast straight to the enum, so the order must follow
// LicenseTutorialType; the spelling must match the level data.
const std::vector<const char*> kTypeNames = {"SignalLeft", "SignalRight", "Hazard", "WaitTrafficLight", "Custome"};
/// Height of the marker's trigger: covers the front probe of every car.
constexpr float kTriggerHeight = 2.0f;
}  // namespace

std::string TrafficTutorial::Hint() const {
  // Type alone is the field here, while in front of :: the lookup skips the field and finds the
  // alias declared above.
  switch (Type) {
    case Type::SignalLeft: return "Turn on signal left";
    case Type::SignalRight: return "Turn on signal right";
    case Type::Hazard: return "Turn on hazard light";
    case Type::WaitTrafficLight: return "Wait for green light";
    case Type::Custome: return CustomMessage;
  }
  return "";
}

void TrafficTutorial::Start() {
  if (auto* mesh = Mesh.Get()) mesh->SetActive(false);
}

void TrafficTutorial::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::CarHead)) return;
  if (TooltipUI* tip = TooltipUI::InstanceIfExists()) tip->Show(Hint(), CarEnum::TooltipIconType::Info);
  if (Type != Type::SignalLeft && Type != Type::SignalRight) return;
  const bool right = Type == Type::SignalRight;
  const Cars* car = GameRun::CurrentCar();
  const VehicleVisualEffects* lights = car ? car->CVisualEffects.Get() : nullptr;
  // A signal that is already on needs no arrow. With no current car, or no lights on it, the
  // signal counts as off and the arrow is still asked for.
  if (lights && (right ? lights->IsSignalRightOn() : lights->IsSignalLeftOn())) return;
  if (ArrowTutorial* arrow = ArrowTutorial::InstanceIfExists())
    Toval::Invoke(arrow->Cmd_SignalInteractive_Callback,
                  right ? CarEnum::SignalLightType::Right : CarEnum::SignalLightType::Left);
}

void RegisterTrafficTutorialObject() {
  LevelObjectTypes::SetBuilder("TrafficTutorial", [](engine::GameObject& o, const LevelObject& entry) {
    const LevelJson j(entry.Fields, "");
    const engine::Vec3 size = j.Size3("Size");
    // A Size of 4 by 0.5 by 2 gives a trigger 2 high, centred at height 1 so that it rests on the
    // ground.
    const engine::Vec3 trigger(size.x, std::max(size.y, kTriggerHeight), size.z);
    AddLevelTrigger(&o, trigger, engine::Vec3(0.0f, trigger.y / 2, 0.0f));
    engine::GameObject* mesh = PlaceLevelObject("Mesh", &o, engine::Vec3(0.0f), 0.0f);
    // The visible slab keeps the width and length of the trigger but stays flat near the ground,
    // so it does not show the trigger's height.
    engine::AddShape(mesh, "Volume", engine::ShapeRenderer::Kind::Box, engine::Vec3(0.0f, 0.03f, 0.0f),
                     engine::Vec3(size.x, 0.05f, size.z), engine::Vec4(0.2f, 0.5f, 1.0f, 0.4f));
    auto* marker = o.AddComponent<TrafficTutorial>();
    marker->Type = static_cast<Type>(j.Choice("Marker", kTypeNames, "a marker kind"));
    marker->CustomMessage = j.String("CustomMessage", "");
    marker->Mesh = mesh->GetHandle();
  });
}
