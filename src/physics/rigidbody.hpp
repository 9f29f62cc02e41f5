#pragma once
#include <vector>

#include "engine/component.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class btRigidBody;

namespace engine {
class GameObject;
}

namespace physics {

class PhysicsWorld;
struct Proxy;

/// How a body moves.
enum class BodyType {
  Static,     ///< never moves by physics; follows its transform if code moves it
  Kinematic,  ///< moved by code (transform, tweens, paths); pushes dynamic bodies with the velocity of its moves
  Dynamic,    ///< moved by forces, gravity and contacts; writes its pose to the transform
};

/// How AddForce interprets its vector.
enum class ForceMode {
  Force,           ///< newtons, acting through the coming physics steps of this frame
  Acceleration,    ///< m/s², acting through the coming steps of this frame, whatever the mass
  Impulse,         ///< newton-seconds, once
  VelocityChange,  ///< m/s, once, whatever the mass
};

/// A rigid body. Colliders on its object and its children (down to the next Rigidbody) form its shape.
/// Static and kinematic bodies read their pose from the transform before each frame's steps;
/// a dynamic body writes its pose after each step, and moving its transform from code teleports it.
class Rigidbody : public engine::Component {
public:
  ~Rigidbody() override;

  /// Chosen before the body enters the world; change it later with Refresh().
  BodyType Type = BodyType::Dynamic;
  /// Mass in kilograms (dynamic bodies).
  float Mass = 1.0f;
  /// Linear damping, fraction of velocity lost per second (0 = none).
  float Drag = 0.0f;
  /// Angular damping, fraction of spin lost per second.
  float AngularDrag = 0.05f;
  /// Whether gravity acts on it.
  bool UseGravity = true;
  /// Locks rotation about the world x, y and z axes.
  bool FreezeRotationX = false, FreezeRotationY = false, FreezeRotationZ = false;
  /// Centre of mass in the object's local metres.
  engine::Vec3 CenterOfMass{0.0f};
  /// Continuous collision detection against thin walls at speed.
  bool ContinuousCollision = false;

  /// World velocity of the centre of mass, m/s.
  engine::Vec3 Velocity() const;
  /// Sets the world velocity at once, m/s.
  void SetVelocity(const engine::Vec3& velocity);
  /// World angular velocity, rad/s.
  engine::Vec3 AngularVelocity() const;
  /// Sets the world angular velocity at once, rad/s.
  void SetAngularVelocity(const engine::Vec3& omega);
  /// Applies a world force or velocity change at the centre of mass.
  void AddForce(const engine::Vec3& force, ForceMode mode = ForceMode::Force);
  /// Applies a world torque (N·m, through this frame's steps).
  void AddTorque(const engine::Vec3& torque);
  /// World velocity of a world point of the body, m/s.
  engine::Vec3 PointVelocity(const engine::Vec3& worldPoint) const;
  /// World position of the centre of mass.
  engine::Vec3 WorldCenterOfMass() const;

  /// Carries the body with a moving object (a platform): from now on each change of that object's
  /// velocity (and turn) is added to this body, so it rides along as in the object's own frame.
  void AttachTo(engine::GameObject* movingParent);
  /// Stops being carried; the body keeps its current velocity.
  void Detach();
  /// The object carrying this body, or nullptr.
  engine::GameObject* AttachedTo() const { return _carrier.Get(); }
  /// Velocity of the carrying frame at a world point (zero when not attached), m/s.
  engine::Vec3 CarrierVelocityAt(const engine::Vec3& worldPoint) const;
  /// Angular velocity of the carrying frame (zero when not attached), rad/s.
  engine::Vec3 CarrierAngularVelocity() const { return _carrier ? _carrierOmega : engine::Vec3(0.0f); }

  /// Wakes a sleeping dynamic body.
  void WakeUp();
  /// Whether a dynamic body sleeps (rests untouched).
  bool IsSleeping() const;
  /// Rebuilds the body at the next step (after changing Type, Mass, CenterOfMass or its colliders).
  void Refresh();
  /// The Bullet body, or nullptr before the body enters the world (first physics step after enabling).
  btRigidBody* BulletBody() const;

  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

private:
  friend class PhysicsWorld;
  Proxy* _proxy = nullptr;              // the body's own world object (solid colliders as a compound)
  std::vector<Proxy*> _triggerProxies;  // one world object per trigger collider, following the body
  engine::Vec3 _comOffset{0.0f};        // centre of mass from the object's origin, in its rotated frame
  engine::Vec3 _pendingVelocity{0.0f}, _pendingAngular{0.0f};  // before the body exists
  engine::Vec3 _force{0.0f}, _torque{0.0f};    // held through this frame's steps
  engine::Vec3 _impulse{0.0f}, _deltaV{0.0f};  // applied once, at the next step
  engine::Vec3 _writtenPosition{0.0f};  // local pose last written or read by physics, to see moves by code
  engine::Quat _writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 _kinStartPos{0.0f}, _kinTargetPos{0.0f};  // kinematic move of this frame
  engine::Quat _kinStartRot{1.0f, 0.0f, 0.0f, 0.0f}, _kinTargetRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 _snapLinear{0.0f}, _snapAngular{0.0f}, _snapCom{0.0f};  // state before the current step
  engine::Handle<engine::GameObject> _carrier;
  int _carrierSamples = 0;              // times the carrier's pose was read (at attaching and frames with steps)
  engine::Vec3 _carrierPos{0.0f};       // carrier pose when last read
  engine::Quat _carrierRot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vec3 _carrierVel{0.0f}, _carrierOmega{0.0f};      // carrier frame velocity now
  engine::Vec3 _carrierLinear{0.0f}, _carrierAngular{0.0f};  // carrier velocity already added to the body
};

}  // namespace physics
