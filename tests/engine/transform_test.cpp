#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/engine.hpp"

using namespace engine;

namespace {

// The world placement as the parent chain defines it, computed afresh.
Vec3 ExpectedPosition(const GameObject& o) {
  Vec3 p = o.transform().localPosition;
  for (const GameObject* a = o.Parent(); a; a = a->Parent()) {
    const Transform& t = a->transform();
    p = t.localPosition + t.localRotation * (t.localScale * p);
  }
  return p;
}

void ExpectNear(const Vec3& got, const Vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

struct Chain {
  GameObject* Root = GameObject::Create("Root");
  GameObject* Middle = GameObject::Create("Middle", Root);
  GameObject* Leaf = GameObject::Create("Leaf", Middle);
  GameObject* Other = GameObject::Create("Other");
  Chain() {
    Root->transform().localPosition = {1, 2, 3};
    Middle->transform().localPosition = {0, 0, 5};
    Middle->transform().localRotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));
    Leaf->transform().localPosition = {2, 0, 0};
    Other->transform().localPosition = {-10, 0, 0};
  }
};

// Each change reaches the leaf's world placement, whichever ancestor it was made on, after the
// placement was read once before (a placement remembered from before the change would be wrong).
TEST(TransformTest, WorldPlacementFollowsEveryChangeOfTheChain) {
  struct Case {
    std::string Name;
    std::function<void(Chain&)> Change;
  };
  const Case cases[] = {
      {"leaf moved", [](Chain& c) { c.Leaf->transform().localPosition.x = 7; }},
      {"middle turned", [](Chain& c) { c.Middle->transform().localRotation = glm::angleAxis(1.0f, Vec3(0, 0, 1)); }},
      {"root moved", [](Chain& c) { c.Root->transform().localPosition.y = -4; }},
      {"root scaled", [](Chain& c) { c.Root->transform().localScale = Vec3(2, 3, 4); }},
      {"root moved, leaf moved", [](Chain& c) {
         c.Root->transform().localPosition.z = 9;
         c.Leaf->transform().localPosition.z = 1;
       }},
      {"middle under another parent", [](Chain& c) { c.Middle->SetParent(c.Other, false); }},
      {"middle at the root", [](Chain& c) { c.Middle->SetParent(nullptr, false); }},
      {"zero turned into minus zero", [](Chain& c) { c.Leaf->transform().localPosition.y = -0.0f; }},
  };
  Engine engine;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    Chain c;
    ExpectNear(c.Leaf->transform().position(), ExpectedPosition(*c.Leaf));
    k.Change(c);
    ExpectNear(c.Leaf->transform().position(), ExpectedPosition(*c.Leaf));
    ExpectNear(Vec3(c.Leaf->transform().LocalToWorld() * Vec4(0, 0, 0, 1)), ExpectedPosition(*c.Leaf));
    const Quat rotation = glm::normalize(c.Leaf->Parent() ? c.Leaf->Parent()->transform().rotation() : Quat(1, 0, 0, 0));
    EXPECT_NEAR(glm::dot(c.Leaf->transform().rotation(), rotation), 1.0f, 1e-5f);
  }
}

// Setting a world placement under a moved parent lands where asked, and the scale of the chain
// reads back after each change.
TEST(TransformTest, SettersAndScaleSeeTheParentsCurrentPlacement) {
  Engine engine;
  Chain c;
  c.Leaf->transform().SetPosition({4, 4, 4});
  c.Root->transform().localPosition = {-3, 0, 1};
  c.Root->transform().localScale = Vec3(2.0f);
  c.Leaf->transform().SetPosition({4, 4, 4});
  ExpectNear(c.Leaf->transform().position(), {4, 4, 4});
  ExpectNear(c.Leaf->transform().lossyScale(), Vec3(2.0f));
  c.Middle->transform().localScale = Vec3(0.5f, 1, 1);
  ExpectNear(c.Leaf->transform().lossyScale(), {1, 2, 2});
  const Vec3 before = c.Leaf->transform().position();
  EXPECT_GT(glm::length(before - Vec3(4, 4, 4)), 0.1f);  // the middle's scale moved it
  c.Leaf->SetParent(c.Other);  // keeps its world placement
  ExpectNear(c.Leaf->transform().position(), before);
}

}  // namespace
