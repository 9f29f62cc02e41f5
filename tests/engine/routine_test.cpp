/*
 * Checks when coroutines resume by running simulated frames and reading the game times that Mark()
 * collects in hits. The helper routines take the fixture pointer, so they share its engine and its
 * list. A test starts them on a component, advances the engine with RunSeconds or Frame, then
 * compares hits with the expected times.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.hpp"

using namespace engine;

namespace {
struct Owner : Component {};

struct RoutineTest : ::testing::Test {
  Engine engine;
  // Members initialise in declaration order, so engine must stay above this one for the object to
  // be created while an engine exists.
  Owner* owner = GameObject::Create("owner")->AddComponent<Owner>();
  std::vector<double> hits;
  void Mark() { hits.push_back(engine.time().GameSeconds()); }
};

// The waits run one after another, so step 0.5 with count 3 marks about 0.5, 1.0 and 1.5.
Routine Ticker(RoutineTest* t, double step, int count) {
  for (int i = 0; i < count; ++i) {
    co_await WaitSeconds{step};
    t->Mark();
  }
}

Routine Child(RoutineTest* t) {
  co_await WaitSeconds{0.5};
  t->Mark();
}

// The second child starts only when the first has finished, giving marks at 0.5 and 1.0. The
// parent adds its own in the frame the second child ends, so 1.0 appears twice.
Routine Parent(RoutineTest* t) {
  co_await Child(t);
  co_await Child(t);
  t->Mark();
}
}  // namespace

TEST_F(RoutineTest, WaitSecondsResumesOnTheFrameTheTimeIsReached) {
  owner->StartCoroutine(Ticker(this, 0.5, 3));
  engine.RunSeconds(2);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0], 0.5, 1e-9);
  EXPECT_NEAR(hits[2], 1.5, 1e-9);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesAndHalfScaleDoubles) {
  owner->StartCoroutine(Ticker(this, 1.0, 1));
  engine.time().SetTimeScale(0);
  engine.RunSeconds(5);
  EXPECT_TRUE(hits.empty());
  engine.time().SetTimeScale(0.5f);
  // At half scale 1.99 seconds yield about 0.995 game seconds, just short of the wait; the next
  // 0.05 carry it past 1.0.
  engine.RunSeconds(1.99);
  EXPECT_TRUE(hits.empty());
  engine.RunSeconds(0.05);
  EXPECT_EQ(hits.size(), 1u);
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
  engine.time().SetTimeScale(0);
  bool done = false;
  // The flag goes in as a parameter because parameters are copied into the coroutine's frame,
  // while captures would stay in the lambda object.
  auto r = [](bool* d) -> Routine {
    co_await WaitRealSeconds{1.0};
    *d = true;
  };
  owner->StartCoroutine(r(&done));
  engine.RunSeconds(59.0 / 60.0);
  EXPECT_FALSE(done) << "one frame short of its real second";
  engine.Frame();
  EXPECT_TRUE(done) << "on the frame its real second is reached";
  EXPECT_EQ(engine.time().GameSeconds(), 0.0) << "game time stayed frozen all the while";
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
  owner->StartCoroutine(Parent(this));
  engine.RunSeconds(1.1);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0], 0.5, 1e-9);
  EXPECT_NEAR(hits[1], 1.0, 1e-9);
  EXPECT_NEAR(hits[2], 1.0, 1e-9);
}

TEST_F(RoutineTest, RestartByNameReplacesTheRunningRoutine) {
  owner->StartCoroutine("tick", Ticker(this, 1.0, 1));
  engine.RunSeconds(0.6);
  // Restarted at 0.6, the wait counts from zero again and is due at 1.6. The check at 1.2 would
  // catch a first routine that was still running.
  owner->RestartCoroutine("tick", Ticker(this, 1.0, 1));
  engine.RunSeconds(0.6);
  EXPECT_TRUE(hits.empty());  // the first would have fired at 1.0
  engine.RunSeconds(0.5);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_NEAR(hits[0], 1.6, 1e-9);
  EXPECT_FALSE(owner->IsCoroutineRunning("tick"));
}

TEST_F(RoutineTest, RoutinesEndWhenTheOwnerIsDisabledOrDestroyed) {
  Owner* other = GameObject::Create("other")->AddComponent<Owner>();
  owner->StartCoroutine(Ticker(this, 0.5, 10));
  other->StartCoroutine(Ticker(this, 0.5, 10));
  EXPECT_EQ(engine.routines().Count(), 2u);
  owner->gameObject().SetActive(false);
  GameObject::Destroy(&other->gameObject());
  engine.Frame();
  EXPECT_EQ(engine.routines().Count(), 0u);
  engine.RunSeconds(2);
  EXPECT_TRUE(hits.empty());
  // Reactivating the owner allows new routines; the ones it had before are not resumed.
  owner->gameObject().SetActive(true);
  EXPECT_TRUE(owner->StartCoroutine(Ticker(this, 0.5, 1)));
  // A disabled component cannot start routines.
  owner->SetEnabled(false);
  EXPECT_FALSE(owner->StartCoroutine(Ticker(this, 0.5, 1)));
}

TEST_F(RoutineTest, WaitUntilAndNextFrame) {
  bool flag = false;
  int frames = 0;
  auto r = [](bool* f, int* n) -> Routine {
    co_await NextFrame{};
    ++*n;
    co_await WaitUntil{[f] { return *f; }};
    ++*n;
  };
  owner->StartCoroutine(r(&flag, &frames));
  EXPECT_EQ(frames, 0);
  engine.Frame();
  EXPECT_EQ(frames, 1);
  engine.RunSeconds(1);
  EXPECT_EQ(frames, 1);
  flag = true;
  engine.Frame();
  EXPECT_EQ(frames, 2);
}
