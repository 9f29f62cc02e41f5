/*
 * Turns the current game type and its level into analytics calls. CurrentLevel reads both from the
 * shared AnalyticsContext and picks the names; the two level methods send what it filled in, and
 * the video methods send fixed event names.
 */
#include "game/online/kest_analytic.hpp"

#include <string>

#include "game/online/analytics_context.hpp"
#include "game/online/analytics_send.hpp"

namespace {
constexpr int kParking = 0;
constexpr int kLicense = 1;
constexpr int kVodid = 2;

/// The property name, event prefix and level of the current game type; false for the other types.
bool CurrentLevel(std::string& property, std::string& eventPrefix, int& level) {
  const AnalyticsContext& context = AnalyticsContext::Current();
  // The outputs are written only when the result is true, so callers test it before using them.
  switch (context.GameType()) {
    case kParking: property = "parking", eventPrefix = "PlayParking_", level = context.CurrentParking(); return true;
    case kLicense: property = "license", eventPrefix = "PlayLicense_", level = context.CurrentLicense(); return true;
    case kVodid: property = "vodid", eventPrefix = "PlayVodid_", level = context.CurrentVodid(); return true;
    default: return false;
  }
}
}  // namespace

void KestAnalytic::SetPropertiesUser() {
  std::string property, prefix;
  int level = 0;
  if (CurrentLevel(property, prefix, level)) AnalyticsSend::UserProperty(property, std::to_string(level));
}

void KestAnalytic::PlayLevel() {
  std::string property, prefix;
  int level = 0;
  // Game type 1 at license level 12 sends "PlayLicense_12"; a type without a case sends nothing.
  if (CurrentLevel(property, prefix, level)) AnalyticsSend::Event(prefix + std::to_string(level));
}

void KestAnalytic::UnlockCarAds() { AnalyticsSend::Event("i_video_car"); }
void KestAnalytic::X3GoldAds() { AnalyticsSend::Event("i_video_x3gold"); }
