/*
 * Checks the automation layer for ads: named steps that drive the local ad services, and paths
 * that read their state. A step is validated and then run against a context that lets it advance
 * the engine, while reads return JSON. Event paths are consumed by reading, so the order of reads
 * matters: a test empties them before the action whose events it wants to compare.
 */
#include <gtest/gtest.h>

#include "engine/automation.hpp"
#include "game/ads/ads_automation.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/ads/ads_test_fixture.hpp"

namespace {
using engine::Automation;
using engine::Json;

// Lets a step advance the fixture's engine, by single frames or until a condition holds. It keeps
// a reference, so the engine must outlive it; in the fixture below the engine belongs to the base
// class and is therefore built first and destroyed last.
struct EngineContext : engine::ScenarioContext {
  engine::Engine& E;
  explicit EngineContext(engine::Engine& e) : E(e) {}
  void Frame() override { E.Frame(); }
  bool RunUntil(const std::function<bool()>& p, double timeout) override { return E.RunUntil(p, timeout); }
};

struct AdsAutomationTest : AdsGameTest {
  EngineContext ctx{engine};
  void SetUp() override {
    AdsGameTest::SetUp();
    RegisterAdsAutomation();
  }
  // Validates before running, so a malformed step never acts. The "invalid: " prefix tells a
  // refused step from one that ran and failed.
  engine::StepOutcome Step(const std::string& name, const Json& arg) {
    const std::string invalid = Automation::ValidateStep(name, arg);
    if (!invalid.empty()) return engine::StepOutcome::Failure("invalid: " + invalid);
    return Automation::RunStep(name, arg, ctx);
  }
  // A path that yields no value becomes the string "<nothing>", which keeps it distinct from a
  // path whose value is null, such as ads.showing with no ad up.
  Json Read(const std::string& path) { return Automation::Read(path).value_or(Json("<nothing>")); }
  std::vector<std::string> EventNames(const std::string& path) {
    std::vector<std::string> out;
    for (auto& e : Read(path)) out.push_back(e.contains("event") ? e["event"].get<std::string>() : "other");
    return out;
  }
};
}  // namespace

TEST_F(AdsAutomationTest, StepsDriveTheServicesAndPathsReadThem) {
  ASSERT_TRUE(Step("ads", {{"fill", {{"rewarded", 0.0}}}, {"latency", 0.25}}).Ok);
  AdsManager* ads = StartAds();
  engine.RunSeconds(1);
  EXPECT_EQ(Read("ads.showing"), Json(nullptr));
  EXPECT_EQ(Read("ads.banner"), true);
  EXPECT_EQ(Read("ads.rectangle"), false);
  EXPECT_EQ(Read("ads.capping"), false);
  EXPECT_EQ(Read("ads.config.latency"), 0.25);
  // Discards the start-up events, so the lists compared below hold just what the reward request
  // caused.
  Read("analytics.events");
  Read("attribution.events");

  int paid = 0;
  // Rewarded ads have no fill here, so an interstitial is shown in place of the video and still
  // pays once watched.
  ads->ShowRewardVideo(AdsRewardID::Revive, [&](int) { ++paid; });
  EXPECT_EQ(Read("ads.showing"), "interstitial");
  EXPECT_EQ(Read("ads.overlay.can_close"), false);
  ASSERT_TRUE(Step("ad", "watch").Ok);
  EXPECT_EQ(Read("ads.showing"), Json(nullptr));
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(EventNames("analytics.events"), (std::vector<std::string>{"i_inter", "ad_impression_norv", "ad_impression",
                                                                      "i_inter_reward", "i_inter"}));
  EXPECT_TRUE(Read("analytics.events").empty());  // each event is read once
  const auto af = EventNames("attribution.events");
  EXPECT_EQ(std::count(af.begin(), af.end(), "af_inters_displayed"), 1);

  ASSERT_TRUE(Step("ads", {{"fill", 1.0}}).Ok);
  // Failed rewarded loads are retried after 6 s; with the latency of 0.25 set above, the next one
  // is due within 7 s.
  ASSERT_TRUE(engine.RunUntil([&] { return ads->IsVideoAvailable(); }, 7));
  ads->ShowRewardVideo(AdsRewardID::Revive, [&](int) { ++paid; });
  EXPECT_EQ(Read("ads.showing"), "rewarded");
  ASSERT_TRUE(Step("ad", "close").Ok);
  EXPECT_EQ(paid, 1);  // closed early
  ads->ShowMRect();
  EXPECT_EQ(Read("ads.rectangle"), true);
  EXPECT_EQ(Read("ads.banner"), false);
  ads->ShowInter();
  engine.Frame();
  EXPECT_EQ(Read("ads.capping"), true);
}

TEST_F(AdsAutomationTest, ConsentStepAnswersTheForm) {
  ASSERT_TRUE(Step("ads", {{"consent_required", true}}).Ok);
  Add<UMP_Admob>("UMP");
  engine.Frame();
  EXPECT_EQ(Read("ads.consent"), true);
  ASSERT_TRUE(Step("consent", "accept").Ok);
  EXPECT_EQ(Read("ads.consent"), false);
  EXPECT_EQ(engine.time().TimeScale(), 1.0f);
  // "decline" is a valid answer, so this passes validation and fails only when run, hence the
  // error without a prefix.
  const auto again = Step("consent", "decline");
  EXPECT_FALSE(again.Ok);
  EXPECT_EQ(again.Error, "no consent form is on screen");
}

TEST_F(AdsAutomationTest, MalformedStepsAreRefusedBeforeTheyRun) {
  struct Case {
    const char* Step;
    Json Arg;
    const char* ErrorPart;
  };
  // Covers a value out of range, an unknown key, an argument of the wrong type and unknown
  // choices. The message has to name the offending part.
  const Case cases[] = {
      {"ads", {{"fill", 2}}, "fill"},
      {"ads", {{"speed", 1}}, "speed"},
      {"ads", "fast", "object"},
      {"ad", "skip", "\"watch\" or \"close\""},
      {"ad", 3, "\"watch\" or \"close\""},
      {"consent", true, "\"accept\" or \"decline\""},
  };
  for (const Case& c : cases) {
    const std::string error = Automation::ValidateStep(c.Step, c.Arg);
    EXPECT_NE(error.find(c.ErrorPart), std::string::npos) << c.Step << " " << c.Arg.dump() << " -> " << error;
  }
  EXPECT_EQ(Step("ad", "watch").Error, "no full-screen ad is on screen");
  // Even a well-formed step must fail with a message when the services are gone. They are created
  // again before the fixture is torn down.
  services.reset();
  EXPECT_EQ(Step("ads", {{"fill", 1.0}}).Error, "the local ad services are not running");
  services = std::make_unique<sdk::LocalServices>();
}
