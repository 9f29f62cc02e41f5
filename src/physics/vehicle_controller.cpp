/*
 * Runs a four-wheeled ray-cast car on top of a dynamic `Rigidbody`. Before a physics step it makes
 * sure `_car` belongs to the current Bullet body, turns the inputs into steering angles and wheel
 * forces, lets `RaycastCar` apply springs and tyres, and adds a holding force near standstill.
 * After the step it copies the results into `_wheels` and `_speed`. Contacts and wheel loads from
 * one step feed the inputs of the next. `_car` keeps raw pointers to the Bullet body and to
 * `_raycaster`, so it is dropped when that body goes and built again later.
 */
#include "physics/vehicle_controller.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "physics/bullet_math.hpp"
#include "physics/raycast_car.hpp"
#include "physics/rigidbody.hpp"

#include <btBulletDynamicsCommon.h>

namespace physics {
namespace {

// Below this speed over the ground a braked car is held by static friction instead of sliding.
constexpr float kHoldSpeed = 0.3f;
// Air density, kg/m³.
constexpr float kAirDensity = 1.2f;
// Share of the tyre's grip the anti-lock brakes let the service brake use.
constexpr float kAbsGrip = 0.95f;

float KmhToMs(float kmh) { return kmh / 3.6f; }

bool IsFront(int wheel) { return wheel < 2; }
bool IsLeft(int wheel) { return wheel % 2 == 0; }

}  // namespace

VehicleController::VehicleController() = default;

VehicleController::~VehicleController() {
  Drop();
  if (_world && PhysicsWorld::Get() == _world) _world->RemoveListener(this);
}

void VehicleController::Awake() {
  _world = PhysicsWorld::Get();
  if (_world) _world->AddListener(this);
}

void VehicleController::OnDestroy() {
  Drop();
  if (_world) _world->RemoveListener(this);
  _world = nullptr;
}

// Dropping is enough: the next `PrePhysicsStep` finds no car and builds one from the current
// `Settings`.
void VehicleController::Rebuild() { Drop(); }

void VehicleController::Drop() {
  // The car goes first because it holds a raw pointer to the raycaster.
  _car.reset();
  _raycaster.reset();
  _holding = false;
}

// The car must not outlive the Bullet body it points to, so it goes as soon as the world reports
// the removal.
void VehicleController::BodyRemoved(const Rigidbody& body) {
  if (_body.Get() == &body) Drop();
}

void VehicleController::WorldDestroyed() {
  Drop();
  _world = nullptr;
}

int VehicleController::WheelsOnGround() const {
  return static_cast<int>(std::count_if(_wheels.begin(), _wheels.end(), [](const WheelState& w) { return w.InContact; }));
}

engine::Vec3 VehicleController::FrontAxleCenter() const {
  return transform().TransformPoint(engine::Vec3(0.0f, 0.0f, Settings.AxleCenterZ + Settings.Wheelbase * 0.5f));
}

void VehicleController::Build(PhysicsWorld& world, Rigidbody& body) {
  btRigidBody* chassis = body.BulletBody();
  _raycaster = std::make_unique<CarRaycaster>(world, body);
  btRaycastVehicle::btVehicleTuning tuning;
  _car = std::make_unique<RaycastCar>(tuning, chassis, _raycaster.get());
  // Right is x, up is y and forward is z, which the mounts below and the forward column in
  // `ApplyInputs` rely on.
  _car->setCoordinateSystem(0, 1, 2);
  // Forces do not wake a sleeping Bullet body, so the chassis is kept from falling asleep.
  chassis->setActivationState(DISABLE_DEACTIVATION);

  const VehicleSettings& s = Settings;
  const float mass = chassis->getInvMass() > 0 ? 1.0f / chassis->getInvMass() : 1.0f;
  const float g = std::max(0.1f, static_cast<float>(chassis->getGravity().length()));
  // Bullet's spring and damper constants are per wheel and per kilogram of the whole car.
  const float omega = 2.0f * engine::kPi * std::max(0.3f, s.SuspensionFrequency);
  // Four springs share the car, hence the quarter. At 1.5 Hz omega is 9.42, the stiffness 22.2
  // and, with gravity 9.81, the sag 0.11 m; 4 * 22.2 * 0.11 gives back about 9.8.
  const float stiffness = omega * omega / 4.0f;
  const float sag = g / (omega * omega);  // static compression under the car's weight
  // With the sag added, the loaded spring settles at `SuspensionLength`, which puts the tyre's
  // lowest point level with the object's origin.
  _restLength = s.SuspensionLength + sag;

  const engine::Quat rot = transform().rotation();
  // Bullet measures wheel mounts from the centre of mass, while the settings use the object's
  // origin; this is the difference in the object's rotated frame.
  _comOffset = glm::inverse(rot) * (ToGlm(chassis->getCenterOfMassPosition()) - transform().position());
  for (int i = 0; i < RaycastCar::kWheels; ++i) {
    const float track = IsFront(i) ? s.FrontTrack : s.RearTrack;
    const engine::Vec3 mount((IsLeft(i) ? -0.5f : 0.5f) * track, s.WheelRadius + s.SuspensionLength,
                             s.AxleCenterZ + (IsFront(i) ? 0.5f : -0.5f) * s.Wheelbase);
    btWheelInfo& w = _car->addWheel(ToBt(mount - _comOffset), btVector3(0, -1, 0), btVector3(-1, 0, 0), _restLength,
                                    s.WheelRadius, tuning, IsFront(i));
    w.m_suspensionStiffness = stiffness;
    // Four wheels at half of ratio * omega add up to 2 * ratio * omega per kilogram, so both
    // damping settings act as damping ratios, with 1 as critical.
    w.m_wheelsDampingCompression = s.BumpDamping * omega * 0.5f;
    w.m_wheelsDampingRelaxation = s.ReboundDamping * omega * 0.5f;
    w.m_frictionSlip = s.TyreGrip;
    w.m_rollInfluence = std::clamp(s.RollInfluence, 0.0f, 1.0f);
    // Bullet wants centimetres. A rest length of 0.41 m allows 40 cm of travel, so the spring
    // never gets shorter than 1 cm.
    w.m_maxSuspensionTravelCm = std::max(0.0f, _restLength - 0.01f) * 100.0f;
    w.m_maxSuspensionForce = mass * g * 6.0f;
  }
  const float springRate = stiffness * mass;  // N/m per wheel
  _car->AntiRoll = {s.AntiRoll * springRate, s.AntiRoll * springRate};
  // A carrier takes precedence over the object hit, so an attached car is measured in its
  // carrier's frame on all wheels. Otherwise each wheel uses the body under it, and static ground
  // counts as still.
  _car->GroundVelocityAt = [this](const btCollisionObject* ground, const btVector3& point) {
    const Rigidbody* rb = _body.Get();
    if (rb && rb->AttachedTo()) return ToBt(rb->CarrierVelocityAt(ToGlm(point)));
    const btRigidBody* moving = ground ? btRigidBody::upcast(ground) : nullptr;
    if (moving && !moving->isStaticObject())
      return moving->getVelocityInLocalPoint(point - moving->getCenterOfMassPosition());
    return btVector3(0, 0, 0);
  };
  _car->resetSuspension();
}

// Gives one answer for the whole car: without a carrier, the first wheel in index order that
// stands on a non-static body decides. The wheels' ground dates from the last `updateVehicle`.
engine::Vec3 VehicleController::GroundVelocity(const engine::Vec3& point) const {
  const Rigidbody* rb = _body.Get();
  if (rb && rb->AttachedTo()) return rb->CarrierVelocityAt(point);
  if (!_car) return engine::Vec3(0.0f);
  for (const btCollisionObject* ground : _car->Ground)
    if (const btRigidBody* moving = ground ? btRigidBody::upcast(ground) : nullptr; moving && !moving->isStaticObject())
      return ToGlm(moving->getVelocityInLocalPoint(ToBt(point) - moving->getCenterOfMassPosition()));
  return engine::Vec3(0.0f);
}

void VehicleController::PrePhysicsStep(float dt) {
  Rigidbody* rb = _body.Get();
  if (!rb) {
    rb = GetComponent<Rigidbody>();
    if (rb) _body = rb->GetHandle<Rigidbody>();
  }
  // A disabled component does not drop the car: its springs and tyres still carry the body, only
  // without throttle or brakes.
  if (!_world || !rb || rb->Type != BodyType::Dynamic || !rb->BulletBody() || !gameObject().activeInHierarchy()) {
    Drop();
    return;
  }
  // A rebuilt body has a new Bullet pointer, and the old car would still act on the former one.
  if (!_car || _car->getRigidBody() != rb->BulletBody()) {
    Drop();
    Build(*_world, *rb);
  }
  // The inputs read the contacts and loads of the previous update, so a newly built car starts
  // with no load on its wheels. `Hold` comes last because it needs the new contacts and the
  // velocity the tyre impulses leave.
  ApplyInputs(dt);
  // Springs and tyres act before the step integrates gravity and motion (not as a Bullet action
  // after it): a car at rest then really has no speed, and friction meets the pull it must resist.
  _car->updateVehicle(dt);
  Hold(dt);
}

void VehicleController::ApplyInputs(float /*dt*/) {
  const VehicleSettings& s = Settings;
  btRigidBody* chassis = _car->getRigidBody();
  const float mass = 1.0f / chassis->getInvMass();
  const bool on = IsActiveAndEnabled();
  const btTransform& frame = chassis->getWorldTransform();
  const engine::Vec3 forward = ToGlm(frame.getBasis().getColumn(2));
  const engine::Vec3 com = ToGlm(chassis->getCenterOfMassPosition());
  const engine::Vec3 relVel = ToGlm(chassis->getLinearVelocity()) - GroundVelocity(com);
  const float speed = glm::dot(relVel, forward);

  if (on) {
    // Ackermann: both front wheels aim at the same turning centre on the rear axle's line.
    const float delta = std::clamp(Steering, -1.0f, 1.0f) * std::clamp(MaxSteerAngle, 0.0f, 80.0f) * engine::kDeg2Rad;
    float leftAngle = delta, rightAngle = delta;
    // Near zero the tangent would make the radius infinite or undefined, so both wheels keep the
    // same angle.
    if (std::fabs(delta) > 1e-4f) {
      // With a wheelbase of 2.6 m, a track of 1.5 m and 30 degrees, the radius is 4.5 m, the inner
      // wheel turns 34.7 degrees and the outer 26.3. A positive angle turns right, making the
      // right wheel the inner one.
      const float radius = s.Wheelbase / std::tan(std::fabs(delta));  // rear axle centre
      const float inner = std::atan(s.Wheelbase / std::max(0.01f, radius - 0.5f * s.FrontTrack));
      const float outer = std::atan(s.Wheelbase / (radius + 0.5f * s.FrontTrack));
      const float sign = delta > 0 ? 1.0f : -1.0f;
      leftAngle = sign * (delta > 0 ? outer : inner);
      rightAngle = sign * (delta > 0 ? inner : outer);
    }
    _car->setSteeringValue(leftAngle, 0);
    _car->setSteeringValue(rightAngle, 1);
  }

  float drive = 0.0f;
  if (on && Throttle != 0.0f) {
    const float direction = Throttle > 0 ? 1.0f : -1.0f;
    const float limit = KmhToMs(std::max(0.0f, Throttle > 0 ? MaxSpeedForward : MaxSpeedReverse));
    // The force fades out over the last tenth of the speed limit and turns into engine braking above it.
    const float band = std::max(0.3f, 0.1f * limit);
    // At a limit of 50 m/s the band is 5 m/s: 47.5 m/s gives half the force, 50 none, and 52.5
    // gives -0.5 if `EngineBraking` allows it. Moving against the throttle gives full force.
    const float taper = std::clamp((limit - speed * direction) / band, -std::max(0.0f, s.EngineBraking), 1.0f);
    const float demand = std::max(0.0f, MaxDriveForce) * std::min(1.0f, std::fabs(Throttle)) * taper;
    const float passed = std::clamp(demand, -std::max(0.0f, DriveForceToMaxSlip), std::max(0.0f, DriveForceToMaxSlip));
    drive = passed * direction;
  }
  const int driven = s.Driven == DrivenAxle::All ? 4 : 2;
  for (int i = 0; i < RaycastCar::kWheels; ++i) {
    // For front drive the comparison picks the front wheels, for rear drive it turns false into a
    // match for the rear ones. A wheel in the air keeps its share; it is not passed on.
    const bool isDriven = s.Driven == DrivenAxle::All || (s.Driven == DrivenAxle::Front) == IsFront(i);
    _car->DriveForce[i] = isDriven ? drive / static_cast<float>(driven) : 0.0f;
    const btWheelInfo& w = _car->getWheelInfo(i);
    const float load = w.m_raycastInfo.m_isInContact ? static_cast<float>(w.m_wheelsSuspensionForce) : 0.0f;
    float brake = 0.0f, hand = 0.0f;
    if (on) {
      const float share = IsFront(i) ? s.BrakeBiasFront : 1.0f - s.BrakeBiasFront;
      // The axle's share is split over its two wheels. For 1200 kg, 8 m/s² and a front bias of
      // 0.6, each front wheel gets 2880 N and each rear one 1920 N, 9600 N in all.
      brake = std::clamp(Brake, 0.0f, 1.0f) * mass * s.BrakeDeceleration * share * 0.5f;
      // Using at most 95% of the grip leaves about 31% for side force in the friction circle, so
      // the car still steers while braking. The handbrake below has no such cap and can use up the
      // rear tyres' grip.
      if (load > 0) brake = std::min(brake, kAbsGrip * s.TyreGrip * load);
      if (!IsFront(i)) hand = std::clamp(Handbrake, 0.0f, 1.0f) * mass * s.HandbrakeDeceleration * 0.5f;
    }
    _car->BrakeForce[i] = brake + hand + s.RollingResistance * load;
  }

  // Air drag on the body (in still air).
  const btVector3 v = chassis->getLinearVelocity();
  const float v2 = static_cast<float>(v.length2());
  // Multiplying the velocity by its own length makes the drag quadratic: 30 m/s with a `DragArea`
  // of 0.7 gives 378 N.
  if (v2 > 1e-6f) chassis->applyCentralForce(-v * (0.5f * kAirDensity * s.DragArea * std::sqrt(v2)));
}

void VehicleController::Hold(float dt) {
  _holding = false;
  if (!IsActiveAndEnabled() || dt <= 0.0f) return;
  btRigidBody* chassis = _car->getRigidBody();
  const float mass = 1.0f / chassis->getInvMass();
  const float capacity = mass * (std::clamp(Brake, 0.0f, 1.0f) * Settings.BrakeDeceleration +
                                 std::clamp(Handbrake, 0.0f, 1.0f) * Settings.HandbrakeDeceleration);
  if (capacity <= 0.0f) return;
  btVector3 normal(0, 0, 0);
  int contacts = 0;
  for (int i = 0; i < _car->getNumWheels(); ++i) {
    const btWheelInfo& w = _car->getWheelInfo(i);
    if (!w.m_raycastInfo.m_isInContact) continue;
    normal += w.m_raycastInfo.m_contactNormalWS;
    ++contacts;
  }
  // With fewer than three wheels down the car may be tipping or landing, and is left to move
  // freely.
  if (contacts < 3) return;
  normal.normalize();
  const btVector3 com = chassis->getCenterOfMassPosition();
  const btVector3 rel = chassis->getLinearVelocity() - ToBt(GroundVelocity(ToGlm(com)));
  const btVector3 planar = rel - normal * rel.dot(normal);
  if (planar.length() > kHoldSpeed) return;
  // Static friction: cancel the sliding speed and the pull of gravity along the ground before the
  // step integrates them, as far as the brakes can.
  const btVector3 gravity = chassis->getGravity();
  const btVector3 gravityPlanar = gravity - normal * gravity.dot(normal);
  // Dividing by the step stops the slide within one step. For 1200 kg at rest on a 10 degree slope
  // only the gravity part remains, about 2040 N; a pull beyond `capacity` is met in part, so the
  // car still slides.
  btVector3 force = -(planar / dt + gravityPlanar) * mass;
  const float f = static_cast<float>(force.length());
  if (f > capacity) force *= capacity / f;
  chassis->applyCentralForce(force);
  // And the slow turn about the ground normal.
  const Rigidbody* rb = _body.Get();
  const engine::Vec3 carrierSpin = rb ? rb->CarrierAngularVelocity() : engine::Vec3(0.0f);
  // The carrier's own spin is taken out, so a car parked on a turning platform turns with it.
  const btScalar spin = (chassis->getAngularVelocity() - ToBt(carrierSpin)).dot(normal);
  const btScalar invInertia = normal.dot(chassis->getInvInertiaTensorWorld() * normal);
  if (invInertia > SIMD_EPSILON) {
    btScalar torque = -spin / dt / invInertia;
    // The brakes' full force acting at half the wheelbase is the most they can do against turning.
    const btScalar maxTorque = capacity * 0.5f * Settings.Wheelbase;
    torque = std::clamp(torque, -maxTorque, maxTorque);
    chassis->applyTorque(normal * torque);
  }
  _holding = true;
}

void VehicleController::PostPhysicsStep(float /*dt*/) {
  if (!_car) return;
  btRigidBody* chassis = _car->getRigidBody();
  const btTransform& frame = chassis->getWorldTransform();
  const engine::Quat rot = ToGlm(frame.getRotation());
  const engine::Vec3 com = ToGlm(chassis->getCenterOfMassPosition());
  _speed = glm::dot(ToGlm(chassis->getLinearVelocity()) - GroundVelocity(com), rot * engine::Vec3(0, 0, 1));
  for (int i = 0; i < _car->getNumWheels(); ++i) {
    // Placed from the body's pose after the step (Bullet's own wheel update would also clear the
    // contact flags the next step's inputs read).
    const btWheelInfo& w = _car->getWheelInfo(i);
    WheelState& ws = _wheels[i];
    ws.InContact = w.m_raycastInfo.m_isInContact;
    ws.SteerAngle = static_cast<float>(w.m_steering) * engine::kRad2Deg;
    ws.SpinAngle = engine::Wrap360(static_cast<float>(w.m_rotation) * engine::kRad2Deg);
    // Counted from the rest length, which includes the sag, so a car standing still shows its
    // static compression, not zero.
    ws.Compression = ws.InContact ? std::max(0.0f, _restLength - static_cast<float>(w.m_raycastInfo.m_suspensionLength)) : 0.0f;
    ws.Slip = _car->GripUsed[i];
    ws.Position = ToGlm(frame(w.m_chassisConnectionPointCS) +
                        frame.getBasis() * w.m_wheelDirectionCS * w.m_raycastInfo.m_suspensionLength);
    // Read from right to left: the wheel spins about its axle, is then steered, and then takes the
    // body's pose. Another order would tilt the spin axis as the wheel rolls.
    ws.Rotation = rot * glm::angleAxis(static_cast<float>(w.m_steering), engine::Vec3(0, 1, 0)) *
                  glm::angleAxis(static_cast<float>(w.m_rotation), engine::Vec3(1, 0, 0));
    ws.ContactPoint = ToGlm(w.m_raycastInfo.m_contactPointWS);
  }
}

}  // namespace physics
