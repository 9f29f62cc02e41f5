/*
 * Checks how a pool lends out instances built from templates and takes them back, at once or after
 * a delay. The fixture registers a template and a scene, and loading the scene creates the pool,
 * so each test starts with an empty one. Effect counts its callbacks, which shows when an instance
 * was placed, woken and put to sleep. The delay tests count frames, with 60 to a second of game
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/pool.hpp"
#include "engine/template_store.hpp"

using namespace engine;

namespace {
// Records its wake-ups and where it stood when enabled.
struct Effect : Component {
  int enables = 0, disables = 0, awakes = 0;
  // No test spawns at -1, so this value means that OnEnable has not run yet.
  Vec3 enabledAt{-1};
  void Awake() override { ++awakes; }
  void OnEnable() override {
    ++enables;
    enabledAt = transform().position();
  }
  void OnDisable() override { ++disables; }
};

struct PoolTest : ::testing::Test {
  Engine engine;
  void SetUp() override {
    TemplateStore::Register("Effects/Firework", [](GameObject* parent) {
      GameObject* go = GameObject::Create("Firework", parent);
      go->AddComponent<Effect>();
      GameObject::Create("Sparks", go);
      return go;
    });
    // The template must be registered before a test spawns it, and the log is cleared last so that
    // set-up adds nothing to the error counts.
    Engine::RegisterScene("PoolScene", [] { PoolManager::Get().Create("Pools"); });
    engine.LoadSceneNow("PoolScene");
    Log::ClearErrors();
  }
  // Registered templates outlive the engine of one test, so they are removed here.
  void TearDown() override { TemplateStore::Clear(); }
  // Looked up on each call, since loading the scene again replaces the pool. The scene must have
  // made "Pools", or this dereferences null.
  Pool& pools() { return *PoolManager::Get().Find("Pools"); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
};
}  // namespace

TEST_F(PoolTest, SpawnPlacesBeforeWakingAndReusesReturnedInstances) {
  const Quat turn = EulerDegrees({0, 90, 0});
  GameObject* a = pools().Spawn("Effects/Firework", Vec3(1, 2, 3), turn);
  ASSERT_NE(a, nullptr);
  auto* fx = a->GetComponent<Effect>();
  EXPECT_EQ(fx->enabledAt, Vec3(1, 2, 3));
  EXPECT_EQ(a->Parent(), pools().Root());
  EXPECT_EQ(a->name, "Firework");
  // A quaternion and its negative are the same rotation, hence the absolute value.
  EXPECT_NEAR(glm::abs(glm::dot(a->transform().rotation(), turn)), 1.0f, 1e-6f);

  EXPECT_TRUE(pools().Despawn(a));
  EXPECT_FALSE(a->activeSelf());
  GameObject* b = pools().Spawn("Effects/Firework", Vec3(5, 0, 0));
  EXPECT_EQ(b, a);  // the same object again
  // Reuse enables the instance again but does not wake it a second time.
  EXPECT_EQ(fx->awakes, 1);
  EXPECT_EQ(fx->enables, 2);
  EXPECT_EQ(fx->enabledAt, Vec3(5, 0, 0));
  GameObject* c = pools().Spawn("Effects/Firework", Vec3(0));
  EXPECT_NE(c, a);  // none free: a new one
  EXPECT_EQ(pools().Size(), 2u);
}

TEST_F(PoolTest, ReturningTwiceIsHarmless) {
  GameObject* a = pools().Spawn("Effects/Firework", Vec3(0));
  GameObject* holder = GameObject::Create("Holder");
  a->SetParent(holder);
  EXPECT_TRUE(pools().Despawn(a));
  EXPECT_FALSE(pools().Despawn(a));
  EXPECT_EQ(a->GetComponent<Effect>()->disables, 1);
  EXPECT_EQ(a->Parent(), pools().Root());  // back under the pool, out of its borrowed parent
  // One entry, not two: a doubled one would lend the same object to two callers.
  EXPECT_EQ(pools().FreeCount(), 1u);

  GameObject* stranger = GameObject::Create("Stranger");
  EXPECT_FALSE(pools().Despawn(stranger));
  EXPECT_TRUE(stranger->activeSelf());
}

TEST_F(PoolTest, DelayedReturnCountsGameTime) {
  GameObject* a = pools().Spawn("Effects/Firework", Vec3(0));
  // Half a second is 30 frames: 15 before the pause, then 14 and 1 after it. The 120 frames at
  // time scale 0 count for nothing.
  pools().Despawn(a, 0.5);
  Frames(15);
  engine.time().SetTimeScale(0);
  Frames(120);
  EXPECT_TRUE(a->activeSelf());  // held while time stands still
  engine.time().SetTimeScale(1);
  Frames(14);
  EXPECT_TRUE(a->activeSelf());
  Frames(1);
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, StaleDelayedReturnLeavesTheNextSpawnAlone) {
  // A sound returned early by hand and taken again for another sound must play on.
  GameObject* a = pools().Spawn("Effects/Firework", Vec3(0));
  // Due after 60 frames, but returned by hand after 10. The old delay would fall due 50 frames
  // into the second use, within the 60 run below.
  pools().Despawn(a, 1.0);
  Frames(10);
  pools().Despawn(a);
  EXPECT_EQ(pools().Spawn("Effects/Firework", Vec3(0)), a);
  Frames(60);
  EXPECT_TRUE(a->activeSelf());
  // A delay set during the second use still works: 0.25 s is 15 frames.
  pools().Despawn(a, 0.25);
  Frames(15);
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(PoolTest, ListsLiveInstancesAndEndsWithItsScene) {
  GameObject* a = pools().Spawn("Effects/Firework", Vec3(0));
  GameObject* b = pools().Spawn("Effects/Firework", Vec3(0));
  Pool& sound = PoolManager::Get().Create("Pool_Sound");
  GameObject* s = sound.Spawn(TemplateRef::FromBuilder("sound_pool", [](GameObject* p) {
    return GameObject::Create("sound_pool", p);
  }), Vec3(0));
  pools().Despawn(a);
  EXPECT_EQ(pools().LiveInstances(), std::vector<GameObject*>{b});
  EXPECT_EQ(sound.LiveInstances(), std::vector<GameObject*>{s});
  // Sorted by name, not by creation: "Pools" was made first, but '_' sorts before 's'.
  EXPECT_EQ(PoolManager::Get().Names(), (std::vector<std::string>{"Pool_Sound", "Pools"}));
  EXPECT_EQ(&PoolManager::Get().Create("Pools"), &pools());

  GameObject::Destroy(b);
  // Destruction waits for the end of the frame, so one has to run before the list is read.
  Frames(1);
  EXPECT_TRUE(pools().LiveInstances().empty());

  engine.LoadSceneNow("PoolScene");  // a fresh scene makes its own "Pools" and no "Pool_Sound"
  EXPECT_EQ(PoolManager::Get().Find("Pool_Sound"), nullptr);
  ASSERT_NE(PoolManager::Get().Find("Pools"), nullptr);
  EXPECT_EQ(pools().Size(), 0u);
}

TEST_F(PoolTest, MissingTemplateSpawnsNothing) {
  EXPECT_EQ(pools().Spawn("Effects/Nothing", Vec3(0)), nullptr);
  ASSERT_EQ(Log::Errors().size(), 1u);
  EXPECT_NE(Log::Errors()[0].find("Effects/Nothing"), std::string::npos);
  // A failed spawn must not leave an empty entry in the pool.
  EXPECT_EQ(pools().Size(), 0u);
}
