/*
 * Turns catalogue records into complete player cars. RegisterCarTemplates puts one builder per
 * record into the template store; when a builder runs, it looks its record up by id and passes it
 * to BuildPlayerCar. That function creates the car object, hangs the drawn body and the mirror
 * cameras in it, and then adds components that find their nodes by name, so node names here must
 * match those the body builders use. Lamps, wheels and mirror cameras that are not found leave
 * their handles unset rather than stopping the build.
 */
#include "game/vehicle/car_templates.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "engine/shape_renderer.hpp"
#include "engine/template_store.hpp"
#include "game/vehicle/car_builder.hpp"
#include "game/vehicle/car_camera.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/car_sensor.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/driver_front_pivot.hpp"
#include "game/vehicle/signal_light.hpp"
#include "game/vehicle/vehicle_audio.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "game/vehicle/wheel_dust.hpp"

using engine::GameObject;
using engine::Vec3;

// Starts from all layer bits and clears two: kGroundLayer is 9, so 1u << 9 = 0x200 is one of the
// bits the inversion removes.
std::uint32_t CarSensorMask() { return ~((1u << kCarLayer) | (1u << kGroundLayer)); }

std::string CarTemplatePath(int id) { return "Cars/Car_" + std::to_string(id); }

CarLook LookOf(const CarSpec& s) {
  CarLook look;
  look.Style = s.Style;
  look.Length = s.Length;
  look.Width = s.Width;
  look.Height = s.Height;
  look.Wheelbase = s.Wheelbase;
  look.Track = s.Track;
  look.WheelRadius = s.WheelRadius;
  // The drawn body ends where the colliders do.
  look.RideHeight = s.RideHeight;
  look.FrontOverhang = s.FrontOverhang;
  look.MaxSteerAngle = s.MaxSteerAngle;
  look.BodyColor = engine::Vec4(s.BodyColor, 1.0f);
  look.AccentColor = engine::Vec4(s.AccentColor, 1.0f);
  return look;
}

namespace {
// Adds a lamp component T to the node at `path` and wires its shape and optional halo. A missing
// node gives an empty handle, so callers test the result before using it.
template <typename T>
engine::Handle<T> LampAt(GameObject* root, const std::string& path, float onEmissive) {
  GameObject* o = root->Find(path);
  if (!o) return {};
  auto* lamp = o->AddComponent<T>();
  if (auto* shape = o->GetComponent<engine::ShapeRenderer>()) {
    lamp->Shape = shape->GetHandle<engine::ShapeRenderer>();
    // The shape's present glow becomes the off level, so this has to run before anything lights
    // the lamp.
    lamp->OffEmissive = shape->Emissive;
  }
  if (GameObject* halo = o->Find("Halo"))
    if (auto* shape = halo->GetComponent<engine::ShapeRenderer>()) lamp->Halo = shape->GetHandle<engine::ShapeRenderer>();
  lamp->OnEmissive = onEmissive;
  return lamp->template GetHandle<T>();
}
}  // namespace

GameObject* BuildPlayerCar(const CarSpec& model, GameObject* parent) {
  GameObject* car = BuildCarObject(model, parent);
  const CarLook look = LookOf(model);
  // The body is drawn around the point midway between the axles.
  GameObject* body = GameObject::Create("Look", car);
  body->transform().localPosition = Vec3(0, 0, model.AxleCenterZ());
  BuildCarLook(look, body);
  BuildCockpitInstruments(look, body);

  GameObject* carCamera = car->Find("CarCamera");
  BuildMirrorCameras(look, carCamera);
  // The mirror cameras are placed for the body's frame; carry them over to the camera node's.
  const Vec3 shift = carCamera->transform().localPosition - body->transform().localPosition;
  // Subtracting the offset between the two nodes keeps each mirror camera where it was on the car.
  // With the body at z 0.1 and the camera node at z 0.5, shift is 0.4: a mirror at z 1.0 becomes
  // 0.6, and 0.5 + 0.6 equals the old 0.1 + 1.0. This holds while both nodes are unrotated,
  // unscaled children of the car.
  for (const char* name : {"CameraBack", "CameraLeft", "CameraRight"})
    if (GameObject* cam = carCamera->Find(name)) cam->transform().localPosition -= shift;
  auto* mirrors = carCamera->AddComponent<CarCamera>();
  auto camera = [&](const char* name) {
    GameObject* o = carCamera->Find(name);
    auto* c = o ? o->GetComponent<engine::Camera>() : nullptr;
    return c ? c->GetHandle<engine::Camera>() : engine::Handle<engine::Camera>();
  };
  mirrors->CameraBack = camera("CameraBack");
  mirrors->CameraLeft = camera("CameraLeft");
  mirrors->CameraRight = camera("CameraRight");

  auto* engine = car->AddComponent<CarEngine>();
  engine->EngineConfigList = model.EngineConfigList;

  auto* fx = car->AddComponent<VehicleVisualEffects>();
  for (const char* s : {"L", "R"}) {
    fx->LightList.push_back(LampAt<CarLamp>(body, std::string("Body/BrakeLamp_") + s, 1.0f));
    auto head = LampAt<CarLamp>(body, std::string("Body/HeadLamp_") + s, 1.0f);
    if (GameObject* beam = body->Find(std::string("HeadLight_") + s); beam && head)
      if (auto* light = beam->GetComponent<engine::Light>()) head->Beam = light->GetHandle<engine::Light>();
    // Pushed even when empty, so index 0 stays the left lamp and index 1 the right.
    fx->HeadLightList.push_back(head);
  }
  for (const char* name : {"Body/Indicator_FL", "Body/Indicator_FR", "Body/Indicator_RL", "Body/Indicator_RR"}) {
    auto lamp = LampAt<SignalLight>(body, name, 1.0f);
    if (lamp) lamp->CurrentIntensity = 1.0f;
    fx->WarningList.push_back(lamp);
  }
  const char* wheels[] = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
  for (int i = 0; i < 4; ++i)
    if (GameObject* w = body->Find(wheels[i])) fx->WheelList[i] = w->GetHandle();
  WheelDust::Add(car, body->Find(wheels[2]), body->Find(wheels[3]));
  if (GameObject* wheel = body->Find("Interior/SteeringColumn/SteeringWheel3D")) fx->steeringWheel = wheel->GetHandle();

  if (GameObject* sensors = car->Find("Sensors"))
    for (const auto& child : sensors->Children()) child->AddComponent<CarSensor>()->Mask = CarSensorMask();

  if (GameObject* pivot = car->Find("DriverPivot")) {
    pivot->AddComponent<DriverFrontPivot>();
    // The interior view sits on the driver's eye, so it turns with the head.
    if (GameObject* eye = body->Find("DriverEye")) eye->SetParent(pivot, true);
  }
  car->AddComponent<VehicleAudio>();

  GameObject* shield = GameObject::Create("ShieldEffect", car);
  auto* bubble = shield->AddComponent<engine::ShapeRenderer>();
  bubble->Shape = engine::ShapeRenderer::Kind::Sphere;
  // Each dimension is 0.6 more than the body's, so a car 1.8 wide gets a bubble 2.4 wide.
  bubble->Size = Vec3(model.Width + 0.6f, model.Height + 0.6f, model.Length + 0.6f);
  bubble->Center = Vec3(0, 0.5f * model.Height, 0);
  bubble->Color = {0.35f, 0.7f, 1.0f, 0.25f};
  bubble->Emissive = 0.4f;
  bubble->CastShadows = false;
  shield->SetActive(false);

  // Comes after the engine, camera, sensors and other parts that Cars::Awake searches for. Id is
  // read in Cars::Start, so it has to be set before that runs.
  auto* cars = car->AddComponent<Cars>();
  cars->Id = model.Id;
  cars->ShieldEffect = shield->GetHandle();
  return car;
}

void RegisterCarTemplates() {
  if (CarSpecs::All().empty()) CarSpecs::Load(engine::Paths::ContentDir() + "/cars.json");
  for (const CarSpec& model : CarSpecs::All()) {
    const int id = model.Id;
    // Captures the id, not the record, so the builder keeps no reference into the catalogue; an id
    // no longer found there builds nothing and returns nullptr.
    engine::TemplateStore::Register(CarTemplatePath(id), [id](GameObject* parent) -> GameObject* {
      const CarSpec* s = CarSpecs::Get(id);
      return s ? BuildPlayerCar(*s, parent) : nullptr;
    });
  }
}

std::vector<CarTemplate> CarTemplateList() {
  std::vector<CarTemplate> list;
  for (const CarSpec& model : CarSpecs::All()) list.push_back({model.Id, engine::TemplateStore::Find(CarTemplatePath(model.Id))});
  return list;
}
