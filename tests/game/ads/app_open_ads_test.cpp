/*
 * Runs the app-open ads, the back-fill ad and the consent flow against the local services, with
 * the tests advancing time themselves. The splash tests put a small splash component beside the
 * real splash ad and end it on the ad's close or on a timer, whichever comes first. The foreground
 * tests send lifecycle notifications and then look at what covers the screen. The consent tests
 * record callbacks to check their order and their effect on game time. The two tests with case
 * tables rebuild the whole fixture between cases with TearDown() and SetUp().
 */
#include <gtest/gtest.h>

#include "game/ads/ads_native.hpp"
#include "game/ads/ads_open_ads_splash_screen.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/ads/ads_test_fixture.hpp"
#include "sdk/services.hpp"

namespace {
/// Stands in for the splash screen: it waits GetTimeAoa() seconds of game time, or ends at once when the
/// splash app-open ad closes.
struct FakeSplash : engine::Component {
  // Must be set before the object becomes active, because Awake() already writes through it.
  InMemoryAdsHost* Host = nullptr;
  // Stays -1 until Start() has asked the splash ad for its waiting time.
  float Duration = -1;
  bool Ended = false;
  double EndedAtGameSeconds = -1;
  sdk::Connection Listening;

  void Awake() override { Host->SplashRunning = true; }
  // Needs the splash ad component to exist already, as it subscribes to that instance before
  // starting the timer.
  void Start() override {
    AdsOpenAdsSplashScreen* ad = AdsOpenAdsSplashScreen::Instance();
    Listening = ad->OpenAdsShowCallback.Subscribe([this](OpenAdsStatus s) {
      if (s == OpenAdsStatus::Close) End();
    });
    Duration = ad->GetTimeAoa();
    StartCoroutine(Run());
  }
  engine::Routine Run() {
    // Counts game time, so the wait stands still while an ad covers the game.
    co_await engine::WaitSeconds{Duration};
    End();
  }
  // Both the ad's close and the timer can get here. The first call wins: if the ad closes at 1 s,
  // the timer firing at 4 s leaves EndedAtGameSeconds at 1.
  void End() {
    if (Ended) return;
    Ended = true;
    Host->SplashRunning = false;
    EndedAtGameSeconds = engine::Engine::Get().time().GameSeconds();
  }
};

struct SplashTest : AdsGameTest {
  FakeSplash* splash = nullptr;
  /// Opens the splash scene with the consent component, the splash ad and the fake splash.
  void OpenSplash() {
    engine::Engine::RegisterScene("SplashScene", [] {});
    engine.LoadSceneNow("SplashScene");
    Add<UMP_Admob>("UMP");
    Add<AdsOpenAdsSplashScreen>("SplashAd");
    engine::GameObject* go = engine::GameObject::Create("Splash");
    // Inactive while it is put together, so Awake() runs only after Host is set. The splash ad is
    // added earlier because FakeSplash::Start() looks it up.
    go->SetActive(false);
    splash = go->AddComponent<FakeSplash>();
    splash->Host = &host;
    go->SetActive(true);
    engine.Frame();
  }
};
}  // namespace

// With SplashSession at 1 the first launch may already show an ad, so the wait is
// TimeSessionFirst, 4 s. The ad arrives after the 0.5 s latency, well inside it.
TEST_F(SplashTest, FirstLaunchWaitsTheFirstSessionTimeAndEndsWhenTheAdCloses) {
  OpenSplash();
  EXPECT_EQ(splash->Duration, 4.0f);
  EXPECT_EQ(host.GetInt("open_session_splash"), 1);
  ASSERT_TRUE(engine.RunUntil([&] { return Overlay() != nullptr; }, 1.5));
  EXPECT_EQ(Showing(), "app_open");
  EXPECT_TRUE(Logged("Show On Splash Screen"));
  // Ten seconds is more than the 4 s wait, so a splash whose timer ran on under the ad would have
  // ended here.
  engine.RunSeconds(10);  // the ad covers the game: the splash waits
  EXPECT_FALSE(splash->Ended);
  const double gameAtClose = engine.time().GameSeconds();
  CloseNow();
  EXPECT_TRUE(splash->Ended);
  EXPECT_LT(splash->EndedAtGameSeconds, 4.0);
  // CloseNow() runs exactly one frame, and the splash must end within it: the game clock moves on
  // by a single delta from where the ad had stopped it.
  EXPECT_DOUBLE_EQ(splash->EndedAtGameSeconds, gameAtClose + engine.time().DeltaTime());
  EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{});  // "i_open_ads" waits for the analytics service
}

// The launch being started counts too. With 1 earlier launch and Session 2 this is launch 2, which
// reaches the limit and waits 3 s with an ad. With 4 earlier and Session 9 it is launch 5, so no
// ad is due and the wait is 1.5 s. The limit is checked ahead of the first-launch time: case {0,
// 2} gives 1.5 s, not 4 s.
TEST_F(SplashTest, WaitingTimeFollowsTheLaunchCount) {
  struct Case {
    int EarlierLaunches;
    int Session;
    float Expected;
    bool AdShows;
  };
  const Case cases[] = {
      {0, 1, 4.0f, true},   // first launch, ad allowed
      {0, 2, 1.5f, false},  // first launch, ad not yet allowed
      {1, 1, 3.0f, true},   // later launch
      {1, 2, 3.0f, true},   // the launch that reaches Session
      {4, 9, 1.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "earlier " << c.EarlierLaunches << " session " << c.Session);
    host.SetInt("open_session_splash", c.EarlierLaunches);
    engine::BuildSettings::Override("ads.SplashSession=" + std::to_string(c.Session));
    OpenSplash();
    EXPECT_EQ(splash->Duration, c.Expected);
    // Stops at whichever comes first, the ad or the end of the splash; 5 s is longer than the
    // longest wait in the table.
    engine.RunUntil([&] { return splash->Ended || Overlay(); }, 5);
    EXPECT_EQ(Overlay() != nullptr, c.AdShows);
    if (!c.AdShows) {
      EXPECT_TRUE(splash->Ended);
    }
    // Gives the next case fresh services and drops the settings override. The host is a plain
    // member and survives, which is why each case writes the launch count itself. Ending on
    // SetUp() leaves the framework's own TearDown() a complete fixture to take apart.
    TearDown();
    SetUp();
  }
}

// The splash ends at 4 s and the ad arrives at about 6 s. It must not pop up over the game at that
// point, but be held until the player comes back.
TEST_F(SplashTest, AdArrivingAfterTheSplashIsKeptForTheReturnFromTheBackground) {
  services->config().Latency = 6;  // longer than the splash
  OpenSplash();
  ASSERT_TRUE(engine.RunUntil([&] { return splash->Ended; }, 5));
  AdsOpenAdsSplashScreen* ad = AdsOpenAdsSplashScreen::Instance();
  ASSERT_TRUE(engine.RunUntil([&] { return ad->HeldAd() != nullptr; }, 3));
  EXPECT_EQ(Overlay(), nullptr);
  sdk::Services::GetLifecycle().OnApplicationFocus(false);
  sdk::Services::GetLifecycle().OnApplicationFocus(true);
  EXPECT_EQ(Overlay(), nullptr);  // the notification reaches the main thread at the next frame
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(Showing(), "app_open");
}

TEST_F(SplashTest, FailedOrMissingAdLetsTheSplashRunItsTime) {
  // No fill for app-open ads makes the load fail, so no close event comes and only the timer can
  // end the splash, at 4 s give or take a frame.
  services->config().Apply({{"fill", {{"app_open", 0.0}}}});
  OpenSplash();
  engine.RunUntil([&] { return splash->Ended; }, 6);
  EXPECT_TRUE(splash->Ended);
  EXPECT_NEAR(splash->EndedAtGameSeconds, 4.0, 0.05);
  EXPECT_TRUE(Logged("QMR (AdsOpenAdsSplashScreen) - (RequestAndShowStartGame) - Failed: Code 3: No fill."));
}

TEST_F(SplashTest, AdOlderThanFourHoursIsNotShown) {
  services->config().Latency = 6;
  OpenSplash();
  AdsOpenAdsSplashScreen* ad = AdsOpenAdsSplashScreen::Instance();
  ASSERT_TRUE(engine.RunUntil([&] { return ad->HeldAd() != nullptr; }, 8));
  EXPECT_TRUE(ad->IsAdAvailable());
  engine::DateTime later = engine.clock().Now();
  // Moves the wall clock rather than running the engine for hours. The ad was loaded no later than
  // the time read above, so it is now at least 14401 s old, just past the limit.
  engine.clock().Set(engine::DateTime::FromSeconds(later.ToSeconds() + 4 * 3600 + 1));
  EXPECT_FALSE(ad->IsAdAvailable());
  ad->ShowAdIfAvailable();
  EXPECT_EQ(Overlay(), nullptr);
  EXPECT_EQ(engine::Log::Errors().back(), "App open ad is not ready yet.");
}

namespace {
using ForegroundTest = AdsGameTest;
}

// Coming back from a rewarded video must not bring up an app-open ad on top of it. Returns up to
// 1.6 s after the close stay quiet, while one after 2 s shows an ad.
TEST_F(ForegroundTest, ReturningSoonAfterAMediationAdShowsNoAppOpenAd) {
  struct Case {
    double ReturnAfterClose;  // seconds
    bool AppOpenShows;
  };
  for (const Case c : {Case{0.0, false}, Case{1.0, false}, Case{1.6, false}, Case{2.0, true}}) {
    SCOPED_TRACE(testing::Message() << "return after " << c.ReturnAfterClose << " s");
    AdsManager* ads = StartAds(true);
    engine.RunSeconds(1);
    auto* appOpen = AdsAppOpenAds::Instance();
    // An ad is ready beforehand, so an empty screen later comes from the guard and not from a
    // failed load.
    ASSERT_TRUE(appOpen->IsAdAvailable());
    ads->ShowRewardVideo(AdsRewardID::X2Gold, nullptr);
    engine.Frame();
    EXPECT_TRUE(appOpen->IsMediationShow());
    WatchAndClose();
    engine.RunSeconds(c.ReturnAfterClose);
    sdk::Services::GetLifecycle().OnApplicationFocus(false);
    engine.Frame();
    sdk::Services::GetLifecycle().OnApplicationFocus(true);
    // Long enough to also catch an ad that was merely delayed: in the 0 s case the guard runs out
    // during this wait, and still nothing may show.
    engine.RunSeconds(2);
    EXPECT_EQ(Showing(), c.AppOpenShows ? "app_open" : "none");
    TearDown();
    SetUp();
  }
}

// The capping is 30 s from the build settings. The second return comes about 1 s after the close
// and is refused; 30 s more, on top of the 2 s spent in comeBack(), put the third one past the
// limit.
TEST_F(ForegroundTest, CappingKeepsASecondReturnFromShowingAnother) {
  StartAds(true);
  engine.RunSeconds(1);
  auto* appOpen = AdsAppOpenAds::Instance();
  std::vector<OpenAdsStatus> statuses;
  auto c = appOpen->OpenAdsShowCallback.Subscribe([&](OpenAdsStatus s) { statuses.push_back(s); });
  auto comeBack = [&] {
    sdk::Services::GetLifecycle().OnApplicationPause(true);
    // A frame between the two notifications lets the game handle the pause before the resume
    // arrives.
    engine.Frame();
    sdk::Services::GetLifecycle().OnApplicationPause(false);
    engine.RunSeconds(2);
  };
  comeBack();
  EXPECT_EQ(Showing(), "app_open");
  CloseNow();
  EXPECT_TRUE(appOpen->IsCapping());
  engine.RunSeconds(1);
  EXPECT_TRUE(appOpen->IsAdAvailable());  // loaded again on open and on close
  comeBack();
  EXPECT_EQ(Overlay(), nullptr);
  engine.RunSeconds(30);
  EXPECT_FALSE(appOpen->IsCapping());
  comeBack();
  EXPECT_EQ(Showing(), "app_open");
  // The refused return adds no status, so listeners see only ads that really opened or closed.
  EXPECT_EQ(statuses, (std::vector<OpenAdsStatus>{OpenAdsStatus::Show, OpenAdsStatus::Close, OpenAdsStatus::Show}));
  // Three returns leave this count at 1, so coming back from the background does not raise it.
  EXPECT_EQ(host.GetInt("open_session"), 1);
  EXPECT_FALSE(appOpen->IsCanOpen());
}

// With BackFillCappingStart set, the first period runs from the start of the component instead of
// from the first show. At 1 s the ad is loaded but refused; at 10.1 s the 10 s period is over and
// it shows.
TEST_F(ForegroundTest, BackFillCappingStartsAtStartWhenAsked) {
  engine::BuildSettings::Override("ads.BackFillCappingStart=true");
  engine::BuildSettings::Override("ads.BackFillCapping=10");
  Add<UMP_Admob>("UMP");
  auto* backFill = Add<AdsBackFillAdmob>("BackFill");
  engine.RunSeconds(1);
  ASSERT_TRUE(backFill->IsReady());
  backFill->ShowAdByCapping();
  EXPECT_EQ(Overlay(), nullptr);
  // A refusal by capping logs the same text as a missing ad, although IsReady() has just returned
  // true.
  EXPECT_EQ(engine::Log::Errors().back(), "Interstitial ad is not ready yet.");
  engine.RunSeconds(9.1);
  backFill->ShowAdByCapping();
  EXPECT_EQ(Showing(), "interstitial");
  CloseNow();
  engine.RunSeconds(1);
  backFill->ShowAdByCapping();  // a new capping period started with that show
  EXPECT_EQ(Overlay(), nullptr);
  backFill->ShowAd();  // the plain fall-back ignores it
  EXPECT_EQ(Showing(), "interstitial");
}

namespace {
using ConsentFlowTest = AdsGameTest;
}

TEST_F(ConsentFlowTest, FormFreezesGameTimeUntilAcceptedThenInitialisesInOrder) {
  services->config().ConsentRequired = true;
  auto* ump = Add<UMP_Admob>("UMP");
  // One list for all five callbacks, so the order between different callbacks is checked as well
  // as their number.
  std::vector<std::string> calls;
  std::vector<sdk::Connection> c;
  c.push_back(ump->UmpCallback.Subscribe([&](UMPStatus s) { calls.push_back("ump " + std::to_string(int(s))); }));
  c.push_back(ump->AoAInitCallback.Subscribe([&] { calls.push_back("aoa"); }));
  c.push_back(ump->AdmobInitCallback.Subscribe([&] { calls.push_back("admob"); }));
  c.push_back(ump->BackfillInitCallback.Subscribe([&] { calls.push_back("backfill"); }));
  c.push_back(ump->NativeInitCallback.Subscribe([&] { calls.push_back("native"); }));
  engine.Frame();
  EXPECT_TRUE(services->consent().FormVisible());
  EXPECT_EQ(engine.time().TimeScale(), 0.0f);
  const double game = engine.time().GameSeconds();
  // The engine keeps running with the time scale at 0; only game time must stand still while the
  // form is open.
  engine.RunSeconds(3);
  EXPECT_EQ(engine.time().GameSeconds(), game);
  EXPECT_EQ(calls, std::vector<std::string>{"ump 0"});
  ASSERT_TRUE(services->consent().Answer(true));
  // The time scale is back as soon as the answer is given, while the initialisation callbacks are
  // looked for only after the next frame.
  EXPECT_EQ(engine.time().TimeScale(), 1.0f);
  engine.Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"ump 0", "ump 1", "aoa", "admob", "backfill", "native"}));
  std::vector<std::string> qmr;
  for (auto& l : engine::Log::Lines())
    if (l.find("QMR") != std::string::npos) qmr.push_back(l);
  EXPECT_EQ(qmr, (std::vector<std::string>{"[info] QMR - START UMP (Debug) False", "[info] QMR SHOW UMP",
                                           "[info] QMR REQUEST ADS", "[info] QMR Admob Init Success"}));
}

// Declining must still unfreeze the game, and no initialisation may follow in the second after it.
TEST_F(ConsentFlowTest, DeclineRestoresTimeAndLeavesTheSecondNetworkOff) {
  services->config().ConsentRequired = true;
  auto* ump = Add<UMP_Admob>("UMP");
  int inits = 0;
  auto c = ump->AoAInitCallback.Subscribe([&] { ++inits; });
  engine.Frame();
  services->consent().Answer(false);
  engine.RunSeconds(1);
  EXPECT_EQ(engine.time().TimeScale(), 1.0f);
  EXPECT_EQ(inits, 0);
  EXPECT_FALSE(services->mobileAds().IsInitialized());
}

TEST_F(ConsentFlowTest, ConsentErrorStillInitialisesAds) {
  // Set before the component exists, so its very first consent request already fails.
  services->consent().UpdateError = "no network";
  // An unusual scale shows that the failure path sets time to normal speed, 1, and does not put
  // back the 0.5 it found.
  engine.time().SetTimeScale(0.5f);
  auto* ump = Add<UMP_Admob>("UMP");
  std::vector<UMPStatus> statuses;
  auto c = ump->UmpCallback.Subscribe([&](UMPStatus s) { statuses.push_back(s); });
  engine.RunSeconds(0.1);
  EXPECT_EQ(statuses, std::vector<UMPStatus>{UMPStatus::Failed});
  EXPECT_EQ(engine.time().TimeScale(), 1.0f);
  EXPECT_TRUE(Logged("QMR ERROR 1: no network"));
  EXPECT_TRUE(services->mobileAds().IsInitialized());
}

TEST_F(ConsentFlowTest, NativePanelShowsTheLoadedAdOrKeepsLoading) {
  for (const double fill : {1.0, 0.0}) {
    services->config().Apply({{"fill", {{"native", fill}}}});
    engine::GameObject* panel = engine::GameObject::Create("Native");
    // Kept inactive until the handles and SetText are wired, so the component does not start
    // without them.
    panel->SetActive(false);
    auto* native = panel->AddComponent<AdsNative>();
    engine::GameObject* content = engine::GameObject::Create("Content", panel);
    engine::GameObject* loading = engine::GameObject::Create("Loading", panel);
    // Hidden at first, so finding it active later proves that the loaded ad switched it on.
    content->SetActive(false);
    native->ContentPanel = content->GetHandle();
    native->LoadingPanel = loading->GetHandle();
    native->Icon = engine::GameObject::Create("Icon", content)->GetHandle();
    native->TxtHeadline = engine::GameObject::Create("Headline", content)->GetHandle();
    native->TxtDescription = engine::GameObject::Create("Body", content)->GetHandle();
    std::vector<std::string> texts;
    // Records the texts in the order they are set: headline first, then description.
    native->SetText = [&](engine::GameObject*, const std::string& t) { texts.push_back(t); };
    panel->SetActive(true);
    engine.RunSeconds(1);
    EXPECT_EQ(content->activeSelf(), fill > 0);
    EXPECT_EQ(loading->activeSelf(), fill == 0);
    if (fill > 0) {
      EXPECT_FALSE(native->HeadlineText.empty());
      EXPECT_EQ(texts, (std::vector<std::string>{native->HeadlineText, native->DescriptionText}));
      EXPECT_TRUE(Logged("Initialization loaded  : NativeAd#"));
    } else {
      EXPECT_TRUE(Logged("Initialization Failed"));
    }
    engine::GameObject::Destroy(panel);
    // Lets the destruction take effect before the next pass builds another panel in the same
    // scene.
    engine.Frame();
  }
}
