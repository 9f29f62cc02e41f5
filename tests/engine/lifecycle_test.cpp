#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.hpp"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

struct Recorder : Component {
  std::string id = "r";
  void Awake() override { g_calls.push_back(id + ".Awake"); }
  void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
  void Start() override { g_calls.push_back(id + ".Start"); }
  void Update() override { g_calls.push_back(id + ".Update"); }
  void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
};

struct EngineTest : ::testing::Test {
  Engine engine;
  void SetUp() override { g_calls.clear(); }
};
}  // namespace

TEST_F(EngineTest, LifecycleRunsInOrderAndDestroyIsDeferred) {
  GameObject* go = GameObject::Create("A");
  go->AddComponent<Recorder>();
  engine.Frame();
  GameObject::Destroy(go);
  EXPECT_FALSE(go->IsDestroyed());  // still there until the end of the frame
  engine.Frame();
  const std::vector<std::string> expected{"r.Awake",  "r.OnEnable",   "r.Start",     "r.Update",
                                          "r.LateUpdate", "r.Update", "r.LateUpdate", "r.OnDisable",
                                          "r.OnDestroy"};
  EXPECT_EQ(g_calls, expected);
  EXPECT_EQ(engine.Find("A"), nullptr);
}

TEST_F(EngineTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent);
  auto* r = child->AddComponent<Recorder>();
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  r->SetEnabled(false);
  EXPECT_EQ(g_calls.back(), "r.OnDisable");
}

TEST_F(EngineTest, HandlesReadEmptyAfterDestroy) {
  GameObject* go = GameObject::Create("A");
  auto* r = go->AddComponent<Recorder>();
  Handle<GameObject> ho = go->GetHandle();
  Handle<Recorder> hr = r->GetHandle<Recorder>();
  EXPECT_TRUE(ho);
  GameObject::Destroy(go);
  engine.Frame();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hr);
  EXPECT_EQ(hr.Get(), nullptr);
}

TEST_F(EngineTest, FindByPathAndComponentsInChildren) {
  GameObject* canvas = GameObject::Create("Canvas");
  GameObject* popup = GameObject::Create("PopupWin", canvas);
  GameObject* button = GameObject::Create("ButtonNext", popup);
  button->AddComponent<Recorder>();
  EXPECT_EQ(engine.Find("Canvas/PopupWin/ButtonNext"), button);
  EXPECT_EQ(canvas->Find("PopupWin/ButtonNext"), button);
  EXPECT_NE(canvas->GetComponentInChildren<Recorder>(), nullptr);
  popup->SetActive(false);
  EXPECT_EQ(engine.Find("Canvas/PopupWin/ButtonNext"), nullptr);
  EXPECT_EQ(engine.Find("Canvas/PopupWin/ButtonNext", true), button);
  EXPECT_EQ(canvas->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(canvas->GetComponentInChildren<Recorder>(true), nullptr);
}

TEST_F(EngineTest, EulerAnglesApplyZThenXThenY) {
  GameObject* go = GameObject::Create("A");
  go->transform().SetLocalEulerAngles({90, 90, 0});
  // x first would tip forward onto -y; then y turns it to -y still; local z axis ends on +x... check numerically.
  const Vec3 f = go->transform().forward();
  const Quat expected = glm::angleAxis(glm::radians(90.f), Vec3(0, 1, 0)) * glm::angleAxis(glm::radians(90.f), Vec3(1, 0, 0));
  const Vec3 e = expected * Vec3(0, 0, 1);
  EXPECT_NEAR(f.x, e.x, 1e-5);
  EXPECT_NEAR(f.y, e.y, 1e-5);
  EXPECT_NEAR(f.z, e.z, 1e-5);
  const Vec3 back = ToEulerDegrees(EulerDegrees({10, 250, 30}));
  EXPECT_NEAR(back.x, 10, 1e-3);
  EXPECT_NEAR(back.y, 250, 1e-3);
  EXPECT_NEAR(back.z, 30, 1e-3);
}

namespace {
// Starts like any component but takes no part in Update and LateUpdate.
struct StillRecorder : Recorder {
  StillRecorder() { id = "still"; }
  bool WantsUpdate() const override { return false; }
};
struct AddedRecorder : Recorder {
  AddedRecorder() { id = "added"; }
};

// Makes a child active, and adds a component to it, from its own Update.
struct Spawner : Component {
  GameObject* Sleeping = nullptr;
  bool Done = false;
  void Update() override {
    if (Done) return;
    Done = true;
    Sleeping->SetActive(true);
    Sleeping->AddComponent<AddedRecorder>();
  }
};
}  // namespace

// The cached active-and-enabled state of a component agrees with its flags and its object after
// each kind of change.
TEST_F(EngineTest, ActiveAndEnabledFollowsEveryChange) {
  GameObject* top = GameObject::Create("Top");
  GameObject* mid = GameObject::Create("Mid", top);
  GameObject* leaf = GameObject::Create("Leaf", mid);
  GameObject* away = GameObject::Create("Away");
  auto* r = leaf->AddComponent<Recorder>();
  const auto keep = r->shared_from_this();  // read after its destruction too
  auto truth = [&] { return r->Enabled() && !r->IsDestroyed() && leaf->activeInHierarchy(); };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"top off", [&] { top->SetActive(false); }},
      {"disabled while hidden", [&] { r->SetEnabled(false); }},
      {"top on, still disabled", [&] { top->SetActive(true); }},
      {"enabled", [&] { r->SetEnabled(true); }},
      {"under an inactive parent", [&] {
         away->SetActive(false);
         mid->SetParent(away);
       }},
      {"back at the top", [&] { mid->SetParent(top); }},
      {"component destroyed", [&] {
         leaf->DestroyComponent(r);
         engine.Frame();
       }},
  };
  EXPECT_TRUE(r->IsActiveAndEnabled());
  for (const auto& [name, step] : steps) {
    SCOPED_TRACE(name);
    step();
    EXPECT_EQ(r->IsActiveAndEnabled(), truth());
  }
  EXPECT_FALSE(r->IsActiveAndEnabled());
}

// Components without Update start once and are never updated; a component made active, or added,
// by another's Update starts and updates in that same frame, in creation order.
TEST_F(EngineTest, StartsReachEveryComponentAndUpdatesOnlyThoseThatWantThem) {
  GameObject* go = GameObject::Create("A");
  auto* spawner = go->AddComponent<Spawner>();
  GameObject* sleeping = GameObject::Create("Sleeping", go);
  sleeping->SetActive(false);
  sleeping->AddComponent<StillRecorder>();
  spawner->Sleeping = sleeping;
  engine.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"still.Awake", "still.OnEnable", "added.Awake", "added.OnEnable",
                                               "still.Start", "added.Start", "added.Update", "added.LateUpdate"}));
  g_calls.clear();
  engine.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"added.Update", "added.LateUpdate"}));
  // Disabled and enabled again, a started component does not start again.
  sleeping->SetActive(false);
  sleeping->SetActive(true);
  g_calls.clear();
  engine.Frame();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"added.Update", "added.LateUpdate"}));
}

// GetComponent answers from what the object holds now: a component added after a lookup (also
// after one that found none), the next one once the first is destroyed, none once all are.
TEST_F(EngineTest, GetComponentFollowsAddedAndDestroyedComponents) {
  GameObject* go = GameObject::Create("A");
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  auto* first = go->AddComponent<Recorder>();
  EXPECT_EQ(go->GetComponent<Recorder>(), first);
  EXPECT_EQ(go->GetComponent<StillRecorder>(), nullptr);
  auto* still = go->AddComponent<StillRecorder>();
  EXPECT_EQ(go->GetComponent<StillRecorder>(), still);
  EXPECT_EQ(go->GetComponent<Recorder>(), first);  // the first Recorder, in component order
  go->DestroyComponent(first);
  engine.Frame();
  EXPECT_EQ(go->GetComponent<Recorder>(), still);  // a StillRecorder is a Recorder too
  const auto keep = go->shared_from_this();
  GameObject::Destroy(go);
  engine.Frame();
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // destroyed with its object
}

namespace {
// Hooks of its own for some of the frame's calls only; the others stay the base's.
struct StartOnly : Component {
  void Start() override { g_calls.push_back("startOnly.Start"); }
};
struct LateOnly : Component {
  void Start() override { g_calls.push_back("lateOnly.Start"); }
  void LateUpdate() override { g_calls.push_back("lateOnly.LateUpdate"); }
};
struct UpdateOnly : Component {
  void Update() override { g_calls.push_back("updateOnly.Update"); }
};
}  // namespace

// However a component comes to be active between frames, the next frame starts it before any
// component updates; a class with only a LateUpdate gets it, one with no frame hook only its Start.
TEST_F(EngineTest, AComponentMadeActiveBetweenFramesStartsBeforeTheUpdates) {
  struct Case {
    const char* Name;
    std::function<void(GameObject* hidden, Component* c)> Hide, Show;
  };
  const Case cases[] = {
      {"object shown", [](GameObject* h, Component*) { h->SetActive(false); },
       [](GameObject* h, Component*) { h->SetActive(true); }},
      {"component enabled", [](GameObject*, Component* c) { c->SetEnabled(false); },
       [](GameObject*, Component* c) { c->SetEnabled(true); }},
      {"moved under an active parent",
       [](GameObject* h, Component*) {
         GameObject* away = GameObject::Create("Away");
         away->SetActive(false);
         h->SetParent(away);
       },
       [](GameObject* h, Component*) { h->SetParent(nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GameObject* first = GameObject::Create("First");
    first->AddComponent<UpdateOnly>();
    GameObject* hidden = GameObject::Create("Hidden");
    auto* start = hidden->AddComponent<StartOnly>();
    auto* late = hidden->AddComponent<LateOnly>();
    c.Hide(hidden, start);
    c.Hide(hidden, late);
    engine.Frame();
    g_calls.clear();
    c.Show(hidden, start);
    c.Show(hidden, late);
    engine.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"startOnly.Start", "lateOnly.Start", "updateOnly.Update",
                                                 "lateOnly.LateUpdate"}));
    g_calls.clear();
    engine.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"updateOnly.Update", "lateOnly.LateUpdate"}));
    engine.DestroyAll();
  }
}
