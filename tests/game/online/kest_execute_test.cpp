#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "game/online/kest_execute.hpp"
#include "game/online/social_sdk.hpp"

namespace {

// A service whose start completes when the test says so, counting its starts.
struct StartableLogin : sdk::SocialLogin {
  int Inits = 0;
  std::function<void()> Started;
  void Init(std::function<void()> done) override {
    ++Inits;
    Started = std::move(done);
  }
  void Finish() {
    _initialized = true;
    if (auto done = std::exchange(Started, {})) done();
  }
  void LogIn(const std::string&, std::function<void(const sdk::LoginResult&)>) override {}
  void GraphRequest(const std::string&, const std::string&, std::function<void(const sdk::GraphResult&)>) override {}
  void Poll() override {}
};

// A service not yet started is started and told of the opening once it is; one already started is
// told at once. Either way a second KestExecute, in this scene or a later one, changes nothing.
TEST(KestExecute, StartsTheServiceOnceARunAndReportsTheOpening) {
  for (const bool startedBefore : {false, true}) {
    SCOPED_TRACE(startedBefore);
    engine::Engine fresh;
    auto service = std::make_shared<StartableLogin>();
    SocialSdk::Get().Service = service;
    if (startedBefore) service->Finish();
    EXPECT_FALSE(KestExecute::IsInit());
    KestExecute* first = fresh.CreateObject("KestExecute", nullptr)->AddComponent<KestExecute>();
    EXPECT_TRUE(KestExecute::IsInit());
    EXPECT_TRUE(first->gameObject().Persistent());
    EXPECT_EQ(service->Inits, startedBefore ? 0 : 1);
    EXPECT_EQ(service->Activations(), startedBefore ? 1 : 0);
    service->Finish();
    EXPECT_EQ(service->Activations(), 1);
    fresh.CreateObject("KestExecute", nullptr)->AddComponent<KestExecute>();
    fresh.LoadSceneNow("Menu");
    fresh.CreateObject("KestExecute", nullptr)->AddComponent<KestExecute>();
    service->Finish();
    EXPECT_EQ((std::pair{service->Inits, service->Activations()}), (std::pair{startedBefore ? 0 : 1, 1}));
    EXPECT_NE(fresh.Find("KestExecute", true), nullptr) << "the starter stays across the scene load";
  }
}

}  // namespace
