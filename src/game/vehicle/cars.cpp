/*
 * Gives the controls one object through which to drive the car, and decides what a collision leads
 * to. Awake collects handles to the car's parts; Start then reads the record for Id, applies the
 * steering limit and subscribes to later changes of it. A hit enters OnCollisionEnter, where the
 * other object's tag and, for obstacles and cars, the game type pick the outcome. The revive count
 * and game state live in GameRun: ReviveOrLose reads the count, Revive spends one and resumes
 * play.
 */
#include "game/vehicle/cars.hpp"

#include <algorithm>
#include <functional>

#include "engine/game_object.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_data.hpp"
#include "game/data/setting_pref.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/framework/effect_looks.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/hud_ui.hpp"
#include "game/vehicle/car_camera.hpp"
#include "game/vehicle/car_engine.hpp"
#include "game/vehicle/car_sensor.hpp"
#include "game/vehicle/driver_front_pivot.hpp"
#include "game/vehicle/hud_shield_ui.hpp"
#include "game/vehicle/impact_feedback.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "game/vehicle/vehicle_audio.hpp"
#include "game/vehicle/vehicle_hooks.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "physics/rigidbody.hpp"
#include "physics/vehicle_controller.hpp"

using CarEnum::GameState;
using CarEnum::GameType;

namespace {
template <typename T>
engine::Handle<T> HandleOf(T* c) {
  return c ? c->template GetHandle<T>() : engine::Handle<T>();
}
}  // namespace

void Cars::Awake() {
  ComponentBase::Awake();
  engine::GameObject& go = gameObject();
  CEngine = HandleOf(go.GetComponent<CarEngine>());
  if (engine::GameObject* cam = go.Find("CarCamera")) CCamera = HandleOf(cam->GetComponent<CarCamera>());
  Controller = HandleOf(go.GetComponentInChildren<physics::VehicleController>(true));
  CRigid = HandleOf(go.GetComponentInChildren<physics::Rigidbody>(true));
  CSensors.clear();
  for (CarSensor* s : go.GetComponentsInChildren<CarSensor>(true)) CSensors.push_back(HandleOf(s));
  CVisualEffects = HandleOf(go.GetComponentInChildren<VehicleVisualEffects>(true));
  // The audio is searched from the controller's object, so this has to follow the Controller
  // lookup and leaves Audio unset without one.
  if (auto* vc = Controller.Get()) Audio = HandleOf(vc->gameObject().GetComponentInChildren<VehicleAudio>(true));
  DriverFrontPivot = HandleOf(go.GetComponentInChildren<::DriverFrontPivot>(true));
  if (engine::GameObject* head = go.Find("PointParking/Head")) CarHead = head->GetHandle();
}

void Cars::Start() {
  CarConfig = CarModels::GetCarConfig(Id);
  ApplySetting();
  // Nothing here removes the callback, so it may outlive the car. It therefore holds a handle
  // instead of `this` and does nothing once the handle is empty.
  if (auto* cb = SettingCallback::Instance()) cb->SettingSteering_Callback.push_back([h = GetHandle<Cars>()] {
    if (auto* c = h.Get()) c->ApplySetting();
  });
}

void Cars::SetInputs(float throttle, float brake) {
  if (auto* vc = Controller.Get()) {
    vc->Throttle = throttle;
    vc->Brake = brake;
  }
}

void Cars::Run() { SetInputs(0, 0); }
void Cars::Stop() { SetInputs(0, 1); }

// With NumberRevive at 1, a crash offers the popup, this call brings the count to 0, and the next
// such crash loses. Setting the state back to Play also makes OnCollisionEnter act on hits again,
// since it ignores them in the Revive state.
void Cars::Revive() {
  if (auto* hud = HudUI::InstanceIfExists()) hud->ShowSafeArea();
  VehicleHooks::Get().ReviveTraffic();
  if (GameContext::IsLicenseMode()) VehicleHooks::Get().ReviveLicenseScore();
  SetInputs(0, 0);
  if (auto* gm = GameRun::Current()) {
    gm->GameState = GameState::Play;
    --gm->NumberRevive;
  }
}

void Cars::ShieldVisible(bool visible) {
  if (auto* s = ShieldEffect.Get()) s->SetActive(visible);
}

void Cars::ChangeForce(float force) {
  if (auto* rb = CRigid.Get()) rb->AddForce(transform().forward() * force, physics::ForceMode::VelocityChange);
}

bool Cars::IsSensorDetect() const {
  return std::any_of(CSensors.begin(), CSensors.end(), [](const engine::Handle<CarSensor>& s) {
    return s && s->IsDetect();
  });
}

// Larger values mean nearer, so readings 1, 3 and 2 give 3; with no live sensor the result is 0.
int Cars::SensorProximity() const {
  int nearest = 0;
  for (const auto& s : CSensors)
    if (s) nearest = std::max(nearest, s->Proximity());
  return nearest;
}

void Cars::ApplySetting() {
  const auto& list = SettingData::MaxSteerAngleList();
  // A saved index outside the list is pulled to its nearest end: with four entries, 9 becomes 3
  // and -1 becomes 0.
  const int i = std::clamp(SettingPref::MaxSteerAngleIndex(), 0, static_cast<int>(list.size()) - 1);
  if (auto* vc = Controller.Get()) vc->MaxSteerAngle = static_cast<float>(list[i].Value);
}

float Cars::Speed() const {
  auto* rb = CRigid.Get();
  return rb ? glm::length(rb->Velocity()) : 0.0f;
}

void Cars::ReviveOrLose() {
  GameRun* gm = GameRun::Current();
  if (!gm) return;
  if (gm->NumberRevive <= 0)
    gm->Lose();
  else if (VehicleHooks::Get().ShowRevivePopup)
    VehicleHooks::Get().ShowRevivePopup();
}

namespace {
// Sparks and a flash where metal meets something hard. The seed comes from the place of the hit,
// so the effect never draws on the game's own random sequence.
void PlayCrashSparks(const engine::ContactInfo& contact) {
  const engine::Vec3 p = contact.Point;
  // The OR with 1 keeps the seed from being zero, and the flash below uses seed + 1 so that the
  // two bursts differ.
  const auto seed = static_cast<unsigned>(std::hash<float>{}(p.x) * 31u + std::hash<float>{}(p.z)) | 1u;
  Toval::PlayBurst("CrashSparks", p, Toval::EffectLooks::CrashSparks(contact.Normal), 40, seed, 0.8);
  engine::ParticleLook flash = Toval::EffectLooks::Flash();
  flash.SizeStart = 1.2f;
  flash.SizeEnd = 1.8f;
  Toval::PlayBurst("CrashFlash", p, flash, 2, seed + 1, 0.4);
}
}  // namespace

void Cars::OnCollisionEnter(const engine::ContactInfo& contact) {
  GameRun* gm = GameRun::Current();
  // Once the state is Revive or EndGame, further contacts are dropped, so a car still scraping
  // along is not charged again for the same crash.
  if (!gm || gm->GameState == GameState::Revive || gm->GameState == GameState::EndGame) return;
  const std::string& tag = contact.OtherTag;
  if (tag == Tags::Obs || tag == Tags::Enemy || tag == Tags::CarDeath || tag == Tags::CarAI) PlayCrashSparks(contact);
  if (tag == Tags::Obs || tag == Tags::Enemy) {
    engine::GameObject* other = contact.Other.Get();
    // The traffic check is made on the object two levels above the touched one; with a shorter
    // chain the plain collision sound plays.
    engine::GameObject* grand = other && other->Parent() ? other->Parent()->Parent() : nullptr;
    if (tag == Tags::Enemy && grand && VehicleHooks::Get().IsTrafficCar(grand))
      CarSounds::Get().CarCrash();
    else
      CarSounds::Get().Collide();
    const char* hit = tag == Tags::Obs ? "You hit an obstacle" : "You hit a car";
    switch (GameContext::GameType) {
      case GameType::Parking: {
        // Counted before the shield is looked at, so a hit the shield absorbs still adds a
        // contact, though it neither loses nor offers a revive.
        ++gm->Contacts;
        HudShieldUI* shield = HudShieldUI::InstanceIfExists();
        if (!(shield && shield->IsActiveShield())) {
          ImpactFeedback::Crash(hit);
          ReviveOrLose();
        }
        break;
      }
      case GameType::License:
        if (tag == Tags::Obs) {
          VehicleHooks::Get().UpdateLicenseScore(10);
          ImpactFeedback::Crash("");
          if (auto* tip = TooltipUI::InstanceIfExists()) tip->Show("Oh no, Car accident", CarEnum::TooltipIconType::Warning);
        } else {
          ImpactFeedback::Crash(hit);
          gm->Lose();
        }
        break;
      // In this game type touching an obstacle or a car wins the run.
      case GameType::Bonus: gm->Win(); break;
      case GameType::Vodid:
        ImpactFeedback::Crash(hit);
        gm->Lose();
        break;
      case GameType::None: break;
    }
  } else if (tag == Tags::CarDeath) {
    ImpactFeedback::Crash("You crashed");
    CarSounds::Get().CarCrash();
    if (engine::GameObject* other = contact.Other.Get(); other && other->Parent())
      VehicleHooks::Get().PauseEnemyPath(other->Parent());
    gm->Lose();
  } else if (tag == Tags::NPC) {
    // Neither game type nor shield is consulted here. A pedestrian hit can still be revived,
    // whereas the CarDeath and CarAI branches lose at once.
    ImpactFeedback::Crash("You hit a pedestrian");
    CarSounds::Get().OhNo();
    ReviveOrLose();
  } else if (tag == Tags::CarAI) {
    ImpactFeedback::Crash("You hit a car");
    CarSounds::Get().CarCrash();
    VehicleHooks::Get().PauseAllCarAI();
    gm->Lose();
  }
}
