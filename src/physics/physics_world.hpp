#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/engine.hpp"
#include "engine/handle.hpp"
#include "engine/math.hpp"

class btDiscreteDynamicsWorld;
class btCollisionObject;
class btRigidBody;

namespace physics {

class Collider;
class Rigidbody;
struct Proxy;
class ContactTracker;

/// Number of collision layers (a GameObject's layer is 0..31).
inline constexpr int kLayerCount = 32;
/// Mask with every layer.
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
/// Physics step length in seconds of game time (two steps per 60 Hz frame).
inline constexpr double kStepSeconds = 1.0 / 120.0;

/// Whether a query also reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

/// One broadphase entry a sphere query would test in depth: which entry, and its bounds (min, max).
struct OverlapCandidate {
  const void* Entry = nullptr;
  std::array<float, 6> Bounds{};
  bool operator==(const OverlapCandidate&) const = default;
};

/// The closest hit of a raycast.
struct RaycastHit {
  Collider* collider = nullptr;             ///< the collider hit
  engine::Handle<engine::GameObject> Object;  ///< its scene object
  engine::Vec3 Point{0.0f};                 ///< world hit point
  engine::Vec3 Normal{0.0f};                ///< world surface normal at the hit
  float Distance = 0.0f;                    ///< metres from the ray origin
};

/// Something that acts on the world around every step (vehicle controllers).
class StepListener {
public:
  virtual ~StepListener() = default;
  /// Before a step of `dt` seconds: set forces and inputs.
  virtual void PrePhysicsStep(float dt) = 0;
  /// After a step of `dt` seconds: read results.
  virtual void PostPhysicsStep(float dt) = 0;
  /// A body's Bullet object is about to be destroyed (disabled, rebuilt or gone).
  virtual void BodyRemoved(const Rigidbody&) {}
  /// The world is going away: drop everything that points into it.
  virtual void WorldDestroyed() {}
};

/// The Bullet dynamics world of an engine: fixed 120 Hz steps in scaled game time during
/// FramePhase::Physics, trigger and collision events in FramePhase::PhysicsEvents, layers and queries.
/// Deterministic: the same scene and inputs give the same results (no clock, no threads).
class PhysicsWorld {
public:
  /// Creates the world and hooks it into the engine's frame; nullptr (and an error line) if one exists.
  static std::unique_ptr<PhysicsWorld> Install(engine::Engine& engine);
  /// The installed world, or nullptr.
  static PhysicsWorld* Get();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// Lets layers a and b touch (or not); symmetric; all pairs touch by default.
  void SetLayerCollision(int a, int b, bool collide);
  /// Whether layers a and b touch.
  bool GetLayerCollision(int a, int b) const;
  /// Mask of the layers that touch `layer`.
  std::uint32_t LayerCollisionMask(int layer) const;

  /// Colliders on `layerMask` whose shape overlaps the sphere, in creation order.
  std::vector<Collider*> OverlapSphere(const engine::Vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Ignore);
  /// What OverlapSphere with the same arguments would test in depth: each broadphase entry on
  /// `layerMask` whose bounds meet the sphere's, with those bounds. While it compares equal (and
  /// the centre has not moved) OverlapSphere gives the same answer; empty means it finds nothing.
  std::vector<OverlapCandidate> OverlapSphereCandidates(const engine::Vec3& center, float radius,
                                                         std::uint32_t layerMask = kAllLayers,
                                                         QueryTriggers triggers = QueryTriggers::Ignore);
  /// Closest collider on `layerMask` along the ray within `maxDistance` metres; true on a hit.
  bool Raycast(const engine::Vec3& origin, const engine::Vec3& direction, float maxDistance, std::uint32_t layerMask,
               RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);
  /// Ray test for vehicles: like Raycast, leaving out every collider of `ignore` and using the layer
  /// rules of `layer`; returns the Bullet object hit (nullptr on a miss).
  const btCollisionObject* CastForBody(const engine::Vec3& from, const engine::Vec3& to, const Rigidbody* ignore,
                                       int layer, engine::Vec3& point, engine::Vec3& normal, float& fraction);

  /// World gravity, m/s² (default -9.81 on y).
  engine::Vec3 Gravity() const;
  void SetGravity(const engine::Vec3& g);
  /// Steps run since the world was installed.
  std::int64_t StepCount() const { return _stepCount; }
  /// Steps run during the last physics phase (0, 1, 2, ...).
  int StepsLastFrame() const { return _stepsLastFrame; }
  /// The underlying Bullet world (vehicles, benchmarks, debugging).
  btDiscreteDynamicsWorld& Bullet();

  /// Registers something that runs around every step (idempotent).
  void AddListener(StepListener* listener);
  void RemoveListener(StepListener* listener);

  /// Runs this frame's steps now (the FramePhase::Physics hook).
  void StepFrame();
  /// Delivers the queued trigger and collision events now (the FramePhase::PhysicsEvents hook).
  void DeliverEvents();
  /// Applies pending collider and body changes now (also done before each frame's steps and queries).
  void Flush();

private:
  friend class Collider;
  friend class Rigidbody;
  friend class ContactTracker;
  struct Impl;
  explicit PhysicsWorld(engine::Engine& engine);

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c, bool silent = false);
  void RefreshCollider(Collider* c);
  void DetachCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb, bool silent = false);
  void RefreshBody(Rigidbody* rb);
  std::vector<Collider*> BodyColliders(const Rigidbody* rb) const;
  void DestroyBodyProxies(Rigidbody* rb);
  void ReapplyLayers();
  void CreateStaticProxy(Collider* c);
  void BuildBody(Rigidbody* rb);
  void ReadScene(int steps);
  void Step(int index, int count);
  static void CarryBody(Rigidbody& rb, btRigidBody& body);
  static engine::Vec3 SnapshotVelocity(const Collider& c, const engine::Vec3& point);

  engine::Engine& _engine;
  std::unique_ptr<Impl> _impl;
  std::array<std::uint32_t, kLayerCount> _layerMasks;
  std::vector<engine::Engine::HookId> _hooks;
  std::int64_t _stepCount = 0;
  int _stepsLastFrame = 0;
};

}  // namespace physics
