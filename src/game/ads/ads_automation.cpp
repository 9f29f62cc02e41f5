/*
 * Lets automation scenarios drive and inspect the local ad services. The registration function at
 * the end adds steps that change the ad configuration, finish a full-screen ad or answer the
 * consent form, and paths that read the state back as JSON. Each step pairs a check of its
 * argument with an action. The actions look up the current local services when they run and fail
 * with a message if there are none, while the readers still return a value.
 */
#include "game/ads/ads_automation.hpp"

#include "engine/automation.hpp"
#include "game/ads/ads_capping.hpp"
#include "sdk/local_services.hpp"

namespace {
using engine::Json;
using engine::StepOutcome;

constexpr const char* kNoServices = "the local ad services are not running";

// Returns an empty string for an accepted argument, else the error text. For the step "ad" with
// the argument "skip" the text is: "ad" takes "watch" or "close".
std::string ExpectOneOf(const Json& arg, const char* step, const char* a, const char* b) {
  if (!arg.is_string() || (arg != a && arg != b))
    return std::string("\"") + step + "\" takes \"" + a + "\" or \"" + b + "\"";
  return {};
}

StepOutcome RunAd(const Json& arg, engine::ScenarioContext& ctx) {
  sdk::LocalServices* services = sdk::LocalServices::Current();
  if (!services) return StepOutcome::Failure(kNoServices);
  sdk::AdScreen& screen = services->screen();
  const sdk::FullScreenOverlay* ad = screen.FullScreen();
  if (!ad) return StepOutcome::Failure("no full-screen ad is on screen");
  if (arg == "watch") {
    // The extra second lets the countdown reach zero within the limit: an ad with 5 seconds left
    // is given up to 6.
    const double timeout = ad->SecondsLeft() + 1.0;
    // The overlay is fetched again on each test, since the ad can leave the screen while frames
    // run, and the pointer taken above is not used after the wait. Reaching the timeout is no
    // failure; an ad still up is closed below.
    ctx.RunUntil([&screen] { return !screen.FullScreen() || screen.FullScreen()->SecondsLeft() <= 0; }, timeout);
    if (!screen.FullScreen()) return StepOutcome::Failure("the ad left the screen before its end");
  }
  screen.Close(true);
  ctx.Frame();  // the game hears the reward and the close
  return StepOutcome::Success();
}

// Without services the state keeps the same keys with null or false values, except "config", which
// is left out. The capping value does not depend on the services and is filled in either way.
std::optional<Json> ReadAds(std::string_view rest) {
  sdk::LocalServices* services = sdk::LocalServices::Current();
  Json state = services ? services->screen().ToJson() : Json{{"showing", nullptr}, {"banner", false}, {"rectangle", false}};
  state["overlay"] = services ? services->screen().ToJson() : Json(nullptr);
  state["capping"] = !AdsCapping::IsCanShowInter;
  state["consent"] = services && services->consent().FormVisible();
  if (services) state["config"] = {{"fill", services->config().Fill},
                                   {"latency", services->config().Latency},
                                   {"display_fail", services->config().DisplayFail},
                                   {"consent_required", services->config().ConsentRequired}};
  return engine::Automation::SubPath(state, rest);
}

std::optional<Json> ReadEvents(std::string_view rest, bool analytics) {
  sdk::LocalServices* services = sdk::LocalServices::Current();
  // The path is tested before the services, so an unknown one gives no value even when nothing is
  // running, while "events" then gives an empty array.
  if (rest != "events") return std::nullopt;
  if (!services) return Json::array();
  return analytics ? services->analytics().Records().Take() : services->attribution().Records().Take();
}
}  // namespace

void RegisterAdsAutomation() {
  engine::Automation::RegisterStep(
      "ads",
      [](const Json& arg) {
        // The check applies the argument to a throwaway configuration, so a bad one is reported
        // without touching the live settings.
        sdk::AdNetworkConfig probe;
        return probe.Apply(arg);
      },
      [](const Json& arg, engine::ScenarioContext&) {
        sdk::LocalServices* services = sdk::LocalServices::Current();
        if (!services) return StepOutcome::Failure(kNoServices);
        if (auto error = services->config().Apply(arg); !error.empty()) return StepOutcome::Failure(error);
        return StepOutcome::Success();
      });
  engine::Automation::RegisterStep(
      "ad", [](const Json& arg) { return ExpectOneOf(arg, "ad", "watch", "close"); }, RunAd);
  engine::Automation::RegisterStep(
      "consent", [](const Json& arg) { return ExpectOneOf(arg, "consent", "accept", "decline"); },
      [](const Json& arg, engine::ScenarioContext&) {
        sdk::LocalServices* services = sdk::LocalServices::Current();
        if (!services) return StepOutcome::Failure(kNoServices);
        // The check above admits only two words, so whatever is not "accept" counts as a refusal.
        if (!services->consent().Answer(arg == "accept")) return StepOutcome::Failure("no consent form is on screen");
        return StepOutcome::Success();
      });
  engine::Automation::RegisterPath("ads", ReadAds);
  engine::Automation::RegisterPath("analytics", [](std::string_view rest) { return ReadEvents(rest, true); });
  engine::Automation::RegisterPath("attribution", [](std::string_view rest) { return ReadEvents(rest, false); });
}
