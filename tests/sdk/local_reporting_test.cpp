/*
 * Checks the services held by LocalServices (analytics, attribution, consent), then the lifecycle,
 * event and task-queue helpers on their own. The fixtures set up a temporary data directory before
 * the engine, and the tests read back what the services wrote there. Later answers are driven by
 * hand with engine.Frame, engine.RunSeconds or TaskQueue::Tick, so a test can say on which step
 * they must arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_file.hpp"
#include "sdk/local_services.hpp"
#include "support/temp_data_dir.hpp"

using namespace sdk;
using engine::Json;

namespace {
// Members are built in this order and destroyed in reverse, so the data directory exists before
// the engine and services and outlasts them.
struct ReportingTest : ::testing::Test {
  TempDataDir dir;
  engine::Engine engine;
  LocalServices services;
  void SetUp() override {
    // A fixed clock lets the tests compare timestamps as exact text.
    engine::DateTime now;
    ASSERT_TRUE(engine::Clock::Parse("2026-03-14T09:26:53", now));
    engine.clock().Set(now);
  }
};
}  // namespace

TEST_F(ReportingTest, EventsBecomeTimestampedJsonLinesWithTypedParameters) {
  services.analytics().LogEvent("ad_impression", {{"ad_platform", "AppLovin"}, {"value", 0.25}, {"count", 3}});
  // 09:26:53 plus 2.5 seconds is 09:26:55.5, and the next record must read 09:26:55: the fraction
  // is cut, not rounded up.
  engine.RunSeconds(2.5);
  services.analytics().SetUserProperty("parking", "12");
  const auto lines = dir.Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  const Json first = Json::parse(lines[0]);
  EXPECT_EQ(first["time"], "2026-03-14T09:26:53");
  EXPECT_EQ(first["event"], "ad_impression");
  // Comparing the dumped text also pins the key order, which is the order given and not
  // alphabetical, and the types: 0.25 and 3 stay unquoted.
  EXPECT_EQ(first["params"].dump(), R"({"ad_platform":"AppLovin","value":0.25,"count":3})");
  const Json second = Json::parse(lines[1]);
  EXPECT_EQ(second["time"], "2026-03-14T09:26:55");
  EXPECT_EQ(second["user_property"], "parking");
  EXPECT_EQ(second["value"], "12");
  // The automation reads each record once.
  EXPECT_EQ(services.analytics().Records().Take().size(), 2u);
  EXPECT_EQ(services.analytics().Records().Take().size(), 0u);
}

TEST_F(ReportingTest, AttributionRecordsEventsAndAdRevenue) {
  services.attribution().SendEvent("af_inters_displayed", {{"af_currency", "USD"}});
  services.attribution().LogAdRevenue({"Local Exchange", MediationNetwork::MediationService, "USD", 0.004},
                                      {{"ad_platform", "appLovin"}, {"value", "0.004"}});
  const auto lines = dir.Lines("attribution.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(Json::parse(lines[0])["values"].dump(), R"({"af_currency":"USD"})");
  const Json revenue = Json::parse(lines[1]);
  EXPECT_EQ(revenue["ad_revenue"]["network"], "Local Exchange");
  EXPECT_EQ(revenue["ad_revenue"]["revenue"], 0.004);
  EXPECT_EQ(revenue["values"]["ad_platform"], "appLovin");
}

TEST_F(ReportingTest, DependencyCheckAnswersAfterItsFrames) {
  // With 3 frames to wait, two frames leave the list empty and the third delivers the answer.
  // Collecting into a list would also expose a second answer.
  services.analytics().DependencyFrames = 3;
  services.analytics().Status = DependencyStatus::UnavailableMissing;
  std::vector<DependencyStatus> answers;
  services.analytics().CheckAndFixDependenciesAsync([&](DependencyStatus s) { answers.push_back(s); });
  engine.Frame();
  engine.Frame();
  EXPECT_TRUE(answers.empty());
  engine.Frame();
  EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::UnavailableMissing});
}

TEST_F(ReportingTest, FailingServicesThrowAndRecordNothing) {
  services.analytics().FailWith = "analytics down";
  services.attribution().FailWith = "attribution down";
  EXPECT_THROW(services.analytics().LogEvent("x"), std::runtime_error);
  EXPECT_THROW(services.attribution().SendEvent("x", {}), std::runtime_error);
  EXPECT_TRUE(dir.Lines("analytics.jsonl").empty());
}

TEST_F(ReportingTest, DisabledCollectionDropsEvents) {
  services.analytics().SetAnalyticsCollectionEnabled(false);
  services.analytics().LogEvent("i_inter");
  EXPECT_TRUE(services.analytics().Records().All().empty());
}

TEST(DependencyStatusNames, ParseIsCaseInsensitiveAndRoundTrips) {
  DependencyStatus s;
  ASSERT_TRUE(ParseDependencyStatus("unavailableother", s));
  EXPECT_EQ(s, DependencyStatus::UnavailableOther);
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::Available), "Available");
  EXPECT_FALSE(ParseDependencyStatus("fine", s));
}

namespace {
// LocalServices is not a member because consent answers persist in the data directory: a test may
// have to prepare that directory first, or build a second instance over it.
struct ConsentTest : ::testing::Test {
  TempDataDir dir;
  engine::Engine engine;
  std::vector<std::string> calls;
  // Makes a callback that logs its name and any error, such as "updated" or "updated error network
  // unreachable". It copies the name but keeps a pointer to the fixture, whose list it appends to.
  Consent::Done Record(const std::string& what) {
    return [this, what](std::optional<FormError> e) { calls.push_back(what + (e ? " error " + e->Message : "")); };
  }
  void UpdateAndAsk(LocalConsent& consent) {
    consent.Update({}, Record("updated"));
    // The frame lets Update deliver its answer before the form is asked for.
    engine.Frame();
    consent.LoadAndShowConsentFormIfRequired(Record("form"));
  }
};
}  // namespace

TEST_F(ConsentTest, RequiredFormWaitsForTheAnswerAndIsAskedOnce) {
  {
    // The inner scope destroys this instance before the next one is built, so only what was stored
    // on disk can carry the answer over.
    LocalServices services;
    services.config().ConsentRequired = true;
    UpdateAndAsk(services.consent());
    EXPECT_TRUE(services.consent().FormVisible());
    EXPECT_FALSE(services.consent().CanRequestAds());
    // "form" is not logged yet: its callback waits until the visible form is answered.
    EXPECT_EQ(calls, std::vector<std::string>{"updated"});
    EXPECT_TRUE(services.consent().Answer(true));
    EXPECT_FALSE(services.consent().FormVisible());
    EXPECT_TRUE(services.consent().CanRequestAds());
    EXPECT_FALSE(services.consent().Answer(false));  // no form up
  }
  calls.clear();
  LocalServices next;  // the next launch remembers the answer
  next.config().ConsentRequired = true;
  UpdateAndAsk(next.consent());
  EXPECT_FALSE(next.consent().FormVisible());
  // With a remembered answer the form callback still runs, without a form being shown.
  EXPECT_EQ(calls, (std::vector<std::string>{"updated", "form"}));
  EXPECT_TRUE(next.consent().CanRequestAds());
}

TEST_F(ConsentTest, DeclineMeansNoAdsWhereConsentIsRequired) {
  LocalServices services;
  services.config().ConsentRequired = true;
  UpdateAndAsk(services.consent());
  services.consent().Answer(false);
  // Declining completes the form without an error; the refusal shows only in CanRequestAds.
  EXPECT_EQ(calls, (std::vector<std::string>{"updated", "form"}));
  EXPECT_FALSE(services.consent().CanRequestAds());
}

TEST_F(ConsentTest, DebugGeographyAppliesOnlyOnTheTestDevice) {
  engine::BuildSettings::Override("ads.TestDeviceId=\"0123456789ABCDEF0123456789ABCDEF\"");
  for (const bool listed : {true, false}) {
    // Each pass starts without a stored answer, so the first cannot influence the second.
    std::filesystem::remove(dir.Path() + "/consent.json");
    LocalServices services;
    ConsentRequestParameters p;
    p.DebugGeographyEea = true;
    p.TestDeviceHashedIds = {listed ? "0123456789ABCDEF0123456789ABCDEF" : "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF"};
    services.consent().Update(p, nullptr);
    engine.Frame();
    services.consent().LoadAndShowConsentFormIfRequired(nullptr);
    // The form appears only in the pass whose list contains the overridden device id; in the other
    // pass the debug geography has no effect.
    EXPECT_EQ(services.consent().FormVisible(), listed);
  }
  // The override is set through a static call and does not end with the fixture, so it is replaced
  // here.
  engine::BuildSettings::Override("ads.TestDeviceId=\"\"");
}

TEST_F(ConsentTest, UpdateErrorAndMalformedAnswerFile) {
  {
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // services look for it.
    std::ofstream(dir.Path() + "/consent.json") << "{not json";
  }
  LocalServices services;
  services.consent().UpdateError = "network unreachable";
  // Cleared after the services are built, so the single error expected below must come from the
  // consent calls.
  engine::Log::ClearErrors();
  UpdateAndAsk(services.consent());
  // A failed update does not count as requested information, so the form request fails with an
  // error of its own.
  EXPECT_EQ(calls, (std::vector<std::string>{"updated error network unreachable",
                                             "form error The consent information has not been requested."}));
  ASSERT_EQ(engine::Log::Errors().size(), 1u);
  EXPECT_NE(engine::Log::Errors()[0].find("consent.json"), std::string::npos);
}

TEST(AppLifecycleTest, OnlyChangesAreRaised) {
  AppLifecycle lifecycle;
  std::vector<AppState> seen;
  // The connection has to be kept in a variable: it unsubscribes when destroyed.
  auto c = lifecycle.AppStateChanged.Subscribe([&](AppState s) { seen.push_back(s); });
  lifecycle.OnApplicationFocus(false);
  lifecycle.OnApplicationPause(true);  // minimised after losing the focus: the same change
  lifecycle.OnApplicationPause(false);
  lifecycle.OnApplicationFocus(true);
  EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

TEST(EventTest, HandlerDisconnectedDuringARaiseIsNotCalled) {
  Event<int> e;
  std::vector<int> calls;
  // Declared ahead of the first handler, which captures it by reference and disconnects it during
  // the first raise. Invoke(1) therefore logs 1 but not 10, and Invoke(2) logs only 2.
  Connection second;
  Connection first = e.Subscribe([&](int v) {
    calls.push_back(v);
    second.Disconnect();
  });
  second = e.Subscribe([&](int v) { calls.push_back(v * 10); });
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  {
    Connection scoped = e.Subscribe([&](int v) { calls.push_back(v * 100); });
    // Two handlers remain: the first and the scoped one, the second having been disconnected.
    EXPECT_EQ(e.Count(), 2u);
  }
  EXPECT_EQ(e.Count(), 1u);
  e.Clear();
  EXPECT_TRUE(e.Empty());
  EXPECT_FALSE(first.Connected());
}

TEST(EventTest, ConnectionOutlivingItsEventIsHarmless) {
  Connection c;
  {
    Event<> e;
    c = e.Subscribe([] {});
  }
  EXPECT_FALSE(c.Connected());
  c.Disconnect();
}

// Each tick is 1/60 s. Tasks 2 and 4 run on the first tick, and 5, posted by 4, on the second.
// Task 1 (0.05 s) and task 3 (three frames) both fall due on the third, where 1 goes first because
// it was posted first.
TEST(TaskQueueTest, WaitsRealSecondsAndFramesInPostingOrder) {
  TaskQueue q;
  std::vector<int> ran;
  q.Post([&] { ran.push_back(1); }, 0.05);
  q.Post([&] { ran.push_back(2); });
  q.Post([&] { ran.push_back(3); }, 0, 3);
  q.Post([&] {
    ran.push_back(4);
    q.Post([&] { ran.push_back(5); });  // posted while running: the next frame
  });
  q.Tick(1.0 / 60);
  EXPECT_EQ(ran, (std::vector<int>{2, 4}));
  q.Tick(1.0 / 60);
  EXPECT_EQ(ran, (std::vector<int>{2, 4, 5}));
  q.Tick(1.0 / 60);
  EXPECT_EQ(ran, (std::vector<int>{2, 4, 5, 1, 3}));
}
