#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/contact.hpp"
#include "engine/math.hpp"

class btDispatcher;

namespace engine {
class GameObject;
}

namespace physics {

class Collider;
class PhysicsWorld;

/// Which callback an event calls.
enum class ContactEventKind { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };

/// Keeps the set of touching collider pairs, turns its changes after each step into queued events
/// and delivers them, once per pair and change, to both sides.
class ContactTracker {
public:
  explicit ContactTracker(const PhysicsWorld& world) : _world(world) {}

  /// Velocity of a body at a world point before the last step, for closing speeds.
  using VelocityAt = engine::Vec3 (*)(const Collider&, const engine::Vec3&);

  /// Compares the contacts of the step just run with the pairs known so far and queues the changes.
  void Scan(btDispatcher& dispatcher, VelocityAt velocityAt);
  /// Drops every pair of a collider leaving the world, queueing their exits when asked.
  void ColliderGone(const Collider* c, bool queueExits = true);
  /// Calls the queued events' handlers (events queued meanwhile are delivered too).
  void Deliver();
  /// Forgets every pair and queued event.
  void Clear();
  /// Number of pairs touching now.
  std::size_t PairCount() const { return _pairs.size(); }

private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Pair {
    Collider* A = nullptr;  // the collider with the lower id
    Collider* B = nullptr;
    bool Trigger = false;
    engine::Vec3 Point{0.0f};
    engine::Vec3 Normal{0.0f};  // towards A
    float Speed = 0.0f;
    float Distance = 0.0f;
  };
  struct Side {
    std::vector<std::weak_ptr<engine::GameObject>> Receivers;
    engine::ContactInfo Info;
  };
  struct Event {
    ContactEventKind Kind;
    Side ForA, ForB;
  };

  void Queue(const Pair& p, bool enter);
  static Side MakeSide(const Collider& self, const Collider& other, const engine::Vec3& point,
                       const engine::Vec3& normalTowardsSelf, float speed);
  static void DeliverSide(const Side& side, ContactEventKind kind);

  const PhysicsWorld& _world;
  std::map<Key, Pair> _pairs;
  std::vector<Event> _queue;
  std::vector<Pair> _scratch;
};

}  // namespace physics
