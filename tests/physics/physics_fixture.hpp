/*
 * Gives the physics tests an engine with a physics world and short builders for objects, boxes,
 * bodies and event logs. The logs made by one fixture write to its single list of lines, which
 * lets a test compare the order of callbacks across objects, while each log also keeps the full
 * contact details it received. The builders just create and fill in components; the tests run the
 * frames.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "physics/box_collider.hpp"
#include "physics/physics_world.hpp"
#include "physics/rigidbody.hpp"
#include "physics/sphere_collider.hpp"

namespace physics_test {

using engine::GameObject;
using engine::Vec3;

/// Writes every contact callback it receives as "<id>.<Event>:<other tag>".
struct EventLog : engine::Component {
  // Not owned: Log points it at the fixture's list. While it is null, Note still records into
  // Infos.
  std::vector<std::string>* Lines = nullptr;
  std::string Id;
  std::vector<engine::ContactInfo> Infos;
  void Note(const char* what, const engine::ContactInfo& info) {
    Infos.push_back(info);
    if (Lines) Lines->push_back(Id + "." + what + ":" + info.OtherTag);
  }
  void OnTriggerEnter(const engine::ContactInfo& i) override { Note("TriggerEnter", i); }
  void OnTriggerExit(const engine::ContactInfo& i) override { Note("TriggerExit", i); }
  void OnCollisionEnter(const engine::ContactInfo& i) override { Note("CollisionEnter", i); }
  void OnCollisionExit(const engine::ContactInfo& i) override { Note("CollisionExit", i); }
  // The log reacts to contact callbacks alone and needs no update each frame.
  bool WantsUpdate() const override { return false; }
};

/// An engine with a physics world and helpers that build simple bodies.
struct PhysicsFixture : ::testing::Test {
  engine::Engine engine;
  // Must stay below engine: it is installed into it, and members are destroyed in reverse order,
  // so the world goes first.
  std::unique_ptr<physics::PhysicsWorld> world = physics::PhysicsWorld::Install(engine);
  std::vector<std::string> lines;

  GameObject* Object(const std::string& name, const Vec3& position, const std::string& tag = "Untagged",
                     GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->tag = tag;
    // The position is local, so with a parent it is an offset from that parent.
    o->transform().localPosition = position;
    return o;
  }
  physics::BoxCollider* AddBox(GameObject* o, const Vec3& size, bool trigger = false) {
    auto* c = o->AddComponent<physics::BoxCollider>();
    // Size holds full edge lengths, not halves; Ground relies on this, with -0.5 + 1.0 / 2 = 0 for
    // its top.
    c->Size = size;
    c->IsTrigger = trigger;
    return c;
  }
  physics::Rigidbody* AddBody(GameObject* o, physics::BodyType type, float mass = 1.0f) {
    auto* rb = o->AddComponent<physics::Rigidbody>();
    rb->Type = type;
    rb->Mass = mass;
    return rb;
  }
  /// A static ground slab whose top is at y = 0.
  GameObject* Ground(const std::string& tag = "Ground", float size = 200.0f) {
    GameObject* g = Object("Ground", Vec3(0, -0.5f, 0), tag);
    // No Rigidbody is added, which leaves the slab standing where it is placed.
    AddBox(g, Vec3(size, 1.0f, size));
    return g;
  }
  EventLog* Log(GameObject* o, const std::string& id) {
    auto* l = o->AddComponent<EventLog>();
    l->Lines = &lines;
    l->Id = id;
    return l;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};

}  // namespace physics_test
