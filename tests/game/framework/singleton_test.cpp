/*
 * Checks how singleton components are found, created, cached and dropped as scenes and the engine
 * itself come and go, and how a delayed callback follows game time. Two tiny scenes serve the
 * tests: B holds a probe component and A holds none, so a lookup in A has to create one. The last
 * test uses no fixture because it must outlive its own engine.
 */
#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "game/framework/coroutine_helper.hpp"
#include "game/framework/singleton_game.hpp"

using namespace engine;

namespace {
class GameManagerProbe : public Toval::SingletonGame<GameManagerProbe> {};
namespace inner {
class Keeper : public Toval::Singleton<Keeper> {};
class Always : public Toval::ComponentSingleton<Always> {};
}  // namespace inner

struct SingletonTest : ::testing::Test {
  void SetUp() override {
    Engine::RegisterScene("A", [] { GameObject::Create("a"); });
    Engine::RegisterScene("B", [] { GameObject::Create("b")->AddComponent<GameManagerProbe>(); });
  }
  Engine engine;
};
}  // namespace

TEST_F(SingletonTest, MissingInstanceIsCreatedUnderTheSingletonName) {
  GameManagerProbe* g = GameManagerProbe::Instance();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->gameObject().name, "(singleton) " + Toval::TypeName<GameManagerProbe>());
  // The type name may carry a qualifier in front; what must hold is that it ends in the class
  // name, so the last match starts exactly that many characters before the end.
  EXPECT_EQ(Toval::TypeName<GameManagerProbe>().rfind("GameManagerProbe"),
            Toval::TypeName<GameManagerProbe>().size() - std::string("GameManagerProbe").size());
  EXPECT_EQ(GameManagerProbe::Instance(), g);
}

TEST_F(SingletonTest, AfterASceneChangeTheNewScenesInstanceIsFound) {
  engine.LoadSceneNow("A");
  // Scene A has no probe, so this lookup creates one there. After the load of B the lookup must
  // give the component on "b" and not the one remembered from A.
  GameManagerProbe* first = GameManagerProbe::Instance();
  engine.LoadSceneNow("B");
  GameManagerProbe* second = GameManagerProbe::Instance();
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(second->gameObject().name, "b");
  (void)first;
}

TEST_F(SingletonTest, TwoInstancesFirstWinsAndNeitherIsDestroyed) {
  auto* a = GameObject::Create("one")->AddComponent<GameManagerProbe>();
  auto* b = GameObject::Create("two")->AddComponent<GameManagerProbe>();
  // A frame runs so that both components have had their chance to start before the winner is read.
  engine.Frame();
  EXPECT_EQ(GameManagerProbe::Instance(), a);
  EXPECT_FALSE(b->gameObject().IsDestroyed());
  EXPECT_NE(engine.Find("two"), nullptr);
}

TEST_F(SingletonTest, PersistentSingletonsSurviveSceneLoads) {
  engine.LoadSceneNow("A");
  auto* k = inner::Keeper::Instance();
  auto* al = inner::Always::Instance();
  // This kind is named by the bare type name, without the "(singleton) " prefix.
  EXPECT_EQ(al->gameObject().name, "Always");
  engine.LoadSceneNow("B");
  EXPECT_EQ(inner::Keeper::Instance(), k);
  EXPECT_EQ(inner::Always::Instance(), al);
  // A second Keeper that activates has its object destroyed.
  GameObject::Create("dup")->AddComponent<inner::Keeper>();
  engine.Frame();
  // One is left, the duplicate having gone during the frame.
  EXPECT_EQ(engine.FindObjectsOfType<inner::Keeper>().size(), 1u);
}

TEST_F(SingletonTest, DelayedActionWaitsGameTimeAndNeverRunsUnderTimeScaleZero) {
  auto* owner = GameObject::Create("o")->AddComponent<GameManagerProbe>();
  int calls = 0;
  engine.time().SetTimeScale(0);
  owner->StartCoroutine(CoroutineHelper::Run(1, [&] { ++calls; }));
  engine.RunSeconds(3);
  EXPECT_EQ(calls, 0);
  engine.time().SetTimeScale(1);
  // The three paused seconds count for nothing, so the full second is still to run; the extra 0.02
  // s covers a frame of rounding.
  engine.RunSeconds(1.02);
  EXPECT_EQ(calls, 1);
  owner->StartCoroutine(CoroutineHelper::Run(1, nullptr));  // no callback: just ends
  engine.RunSeconds(1.1);
  // A count of zero shows that both routines ended, the one without a callback included.
  EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(SingletonWithoutEngineTest, LookingForAnInstanceWithNoEngineRunningFindsNone) {
  {
    Engine engine;
    GameObject::Create("g")->AddComponent<GameManagerProbe>();
    ASSERT_NE(GameManagerProbe::InstanceIfExists(), nullptr);  // now cached
  }
  ASSERT_FALSE(Engine::Exists());
  // The cached pointer belongs to an engine that has been destroyed, so the lookup must not hand
  // it out again.
  EXPECT_EQ(GameManagerProbe::InstanceIfExists(), nullptr);
}
