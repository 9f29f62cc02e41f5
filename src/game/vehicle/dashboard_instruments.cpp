/*
 * Builds an instrument cluster from simple shapes and keeps it in step with the car it sits in.
 * BuildDashboardInstruments creates the nodes and stores handles to the needle and lamps on the
 * component. Start then looks up the hierarchy for the car, and Update reads speed, gear and
 * signals from it each frame. Without a car, Update changes nothing and the cluster stays as
 * built.
 */
#include "game/vehicle/dashboard_instruments.hpp"

#include <algorithm>
#include <cmath>

#include "engine/engine.hpp"
#include "game/vehicle/cars.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"

using engine::ShapeRenderer;
using engine::Vec3;
using engine::Vec4;
using Kind = ShapeRenderer::Kind;

namespace {
const Vec4 kLampOff{0.16f, 0.18f, 0.2f, 1};
const Vec4 kGearLit{1.0f, 0.62f, 0.12f, 1};
const Vec4 kSignalLit{0.25f, 0.95f, 0.35f, 1};

// Writes colour and glow on both outcomes, so a lamp needs no memory of its last state; an empty
// handle is skipped.
void Light(const engine::Handle<ShapeRenderer>& lamp, bool on, const Vec4& lit) {
  if (ShapeRenderer* s = lamp.Get()) {
    s->Color = on ? lit : kLampOff;
    s->Emissive = on ? 1.0f : 0.0f;
  }
}

engine::Handle<ShapeRenderer> H(ShapeRenderer* s) { return s->GetHandle<ShapeRenderer>(); }
}  // namespace

// The clamp keeps the needle on the dial: 30 km/h gives 240 * (0.25 - 0.5) = -60 degrees, 60 gives
// 0, and 150 stops at +120.
float DashboardInstruments::NeedleDegrees(float kmh) {
  return SweepDegrees * (std::clamp(kmh / FullScaleKmh, 0.0f, 1.0f) - 0.5f);
}

void DashboardInstruments::Start() {
  if (Cars* car = gameObject().GetComponentInParent<Cars>()) _car = car->GetHandle<Cars>();
}

void DashboardInstruments::Update() {
  Cars* car = _car.Get();
  if (!car) return;
  // The factor 3.6 turns metres per second into km/h: a speed of 10 becomes 36, which puts the
  // needle at -48 degrees.
  if (engine::GameObject* n = Needle.Get()) n->transform().SetLocalEulerAngles({0, NeedleDegrees(car->Speed() * 3.6f), 0});
  // The lever belongs to the car being driven; any other car's cluster stays dark.
  const GearBox* gear = GameRun::CurrentCar() == car ? GearBox::InstanceIfExists() : nullptr;
  // Must keep the order in which the builder fills GearLamps, as the index pairs gear with lamp.
  const CarEnum::CurrentGear order[] = {CarEnum::CurrentGear::P, CarEnum::CurrentGear::R, CarEnum::CurrentGear::N,
                                        CarEnum::CurrentGear::D};
  for (int i = 0; i < 4; ++i) Light(GearLamps[i], gear && gear->CurrentGear == order[i], kGearLit);
  const VehicleVisualEffects* fx = car->CVisualEffects.Get();
  const double t = engine::Engine::Get().time().GameSeconds();
  // Lit for the first 0.4 s of each 0.8 s: at 1.0 s the remainder is 0.2 and the lamp is on, at
  // 1.3 s it is 0.5 and off. Both sides share the clock, so they blink together.
  const bool blinkOn = std::fmod(t, BlinkSeconds) < BlinkSeconds / 2;
  Light(SignalLeft, fx && fx->IsSignalLeftOn() && blinkOn, kSignalLit);
  Light(SignalRight, fx && fx->IsSignalRightOn() && blinkOn, kSignalLit);
}

void BuildDashboardInstruments(engine::GameObject* parent, const Vec3& position, const Vec3& eye) {
  engine::GameObject* cluster = engine::GameObject::Create("Cluster", parent);
  cluster->transform().localPosition = position;
  // The face (local +y) looks at the driver's eye; local +z is up the face, towards the windscreen.
  const Vec3 toEye = glm::normalize(eye - position);
  // Turns +y onto the eye direction; position and eye must differ, or there is no direction to
  // normalize.
  cluster->transform().localRotation = engine::Quat(Vec3(0, 1, 0), toEye);
  auto* instruments = parent->AddComponent<DashboardInstruments>();

  auto shape = [&](engine::GameObject* on, const char* name, Kind kind, Vec3 pos, Vec3 size, Vec4 color) {
    ShapeRenderer* s = engine::AddShape(on, name, kind, pos, size, color);
    s->CastShadows = false;
    return s;
  };
  shape(cluster, "Dial", Kind::Cylinder, {0, 0, 0}, {0.13f, 0.004f, 0.13f}, {0.05f, 0.06f, 0.07f, 1});
  shape(cluster, "DialRing", Kind::Torus, {0, 0.002f, 0}, {0.135f, 0.006f, 0.135f}, {0.75f, 0.78f, 0.8f, 1});
  engine::GameObject* needle = engine::GameObject::Create("Needle", cluster);
  needle->transform().localPosition = {0, 0.004f, 0};
  // The pointer's centre lies half its 0.056 length from the pivot, so it swings about its end.
  shape(needle, "Pointer", Kind::Box, {0, 0, 0.028f}, {0.005f, 0.002f, 0.056f}, {1.0f, 0.3f, 0.15f, 1})->Emissive = 0.6f;
  instruments->Needle = needle->GetHandle();

  // P R N D in a row under the dial, the tell-tales in its upper corners.
  const char* gears[] = {"GearP", "GearR", "GearN", "GearD"};
  for (int i = 0; i < 4; ++i)
    instruments->GearLamps[i] = H(shape(cluster, gears[i], Kind::Box, {-0.036f + 0.024f * i, 0.003f, -0.085f},
                                        {0.018f, 0.003f, 0.014f}, kLampOff));
  instruments->SignalLeft = H(shape(cluster, "SignalLeft", Kind::Box, {-0.085f, 0.003f, 0.05f}, {0.02f, 0.003f, 0.014f}, kLampOff));
  instruments->SignalRight = H(shape(cluster, "SignalRight", Kind::Box, {0.085f, 0.003f, 0.05f}, {0.02f, 0.003f, 0.014f}, kLampOff));
}
