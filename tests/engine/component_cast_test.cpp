#include "engine/component_cast.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"

using namespace engine;

namespace {
// An interface beside Component, so its part sits away from the Component part.
struct Listener {
  virtual ~Listener() = default;
  int Heard = 0;
};
struct Plain : Component {};
struct Heard : Component, Listener {
  double Padding[3] = {};
};
struct LaterHeard : Plain, Listener {};
}  // namespace

// Casts answer as dynamic_cast does, for each class and each class asked for, however often and in
// whatever order they are asked: a remembered answer never leaks to another class or target.
TEST(CastComponentTest, AnswersAsDynamicCastForEveryPairAskedAgain) {
  Engine engine;
  GameObject* o = GameObject::Create("O");
  Component* parts[] = {o->AddComponent<Plain>(), o->AddComponent<Heard>(), o->AddComponent<LaterHeard>()};
  for (int round = 0; round < 3; ++round)
    for (Component* c : parts) {
      SCOPED_TRACE(typeid(*c).name());
      EXPECT_EQ(CastComponent<Listener>(c), dynamic_cast<Listener*>(c));
      EXPECT_EQ(CastComponent<Plain>(c), dynamic_cast<Plain*>(c));
      EXPECT_EQ(CastComponent<Heard>(c), dynamic_cast<Heard*>(c));
      EXPECT_EQ(CastComponent<Component>(c), c);
    }
  EXPECT_EQ(CastComponent<Listener>(static_cast<Component*>(nullptr)), nullptr);
  // Two objects of one class: each gets its own part.
  auto* second = o->AddComponent<Heard>();
  EXPECT_EQ(CastComponent<Listener>(second), static_cast<Listener*>(second));
  EXPECT_EQ(o->GetComponents<Listener>().size(), 3u);
}
