/*
 * Holds the ad service settings that come from the build and can change at run time. Both entry
 * points pass one key at a time to ApplyOne, which checks and stores the value and returns an
 * empty string, or else the error text. FromBuildSettings logs an error and goes on with the next
 * key, while Apply stops at the first one and leaves the object as it was. FillFor then gives the
 * chance for a kind named by FillKey.
 */
#include "sdk/ad_network_config.hpp"

#include "engine/log.hpp"
#include "engine/settings_file.hpp"

namespace sdk {
namespace {
// An empty result means the value is good. The type is tested first so that get<double> is not
// reached for text or null; both 0 and 1 pass.
std::string CheckChance(const engine::Json& v, const std::string& name) {
  if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 1) return "\"" + name + "\" must be a number from 0 to 1";
  return {};
}
std::string CheckSeconds(const engine::Json& v, const std::string& name) {
  if (!v.is_number() || v.get<double>() < 0) return "\"" + name + "\" must be a number of seconds, 0 or more";
  return {};
}

// The behaviour keys of the "ads" section; the other keys there (ids, keys, times of the game) are not ours.
constexpr const char* kSecondsKeys[] = {"latency", "rewarded_seconds", "interstitial_seconds",
                                        "interstitial_close_after", "app_open_seconds", "banner_refresh_seconds"};

// Returns a pointer into c, or nullptr when the key is not a duration. The names must match
// kSecondsKeys: one missing there would be accepted by Apply but not read from the build settings.
double* SecondsField(AdNetworkConfig& c, const std::string& key) {
  if (key == "latency") return &c.Latency;
  if (key == "rewarded_seconds") return &c.RewardedSeconds;
  if (key == "interstitial_seconds") return &c.InterstitialSeconds;
  if (key == "interstitial_close_after") return &c.InterstitialCloseAfter;
  if (key == "app_open_seconds") return &c.AppOpenSeconds;
  if (key == "banner_refresh_seconds") return &c.BannerRefreshSeconds;
  return nullptr;
}

std::string ApplyOne(AdNetworkConfig& c, const std::string& key, const engine::Json& v) {
  if (key == "fill") {
    if (v.is_object()) {
      for (auto& [kind, chance] : v.items()) {
        AdFormat format;
        // "backfill" is let through separately because it is not a key of the format table behind
        // ParseFormatKey.
        if (kind != "backfill" && !ParseFormatKey(kind, format))
          return "\"fill\" names an unknown kind of ad \"" + kind + "\"";
        if (auto e = CheckChance(chance, "fill." + kind); !e.empty()) return e;
        c.FillByKind[kind] = chance.get<double>();
      }
      return {};
    }
    if (auto e = CheckChance(v, key); !e.empty()) return e;
    c.Fill = v.get<double>();
    // A plain number drops the per-kind chances: after {"rewarded":0.2}, a fill of 1 makes
    // FillFor("rewarded") return 1 again. An object instead keeps the kinds it does not name.
    c.FillByKind.clear();
    return {};
  }
  if (key == "display_fail") {
    if (auto e = CheckChance(v, key); !e.empty()) return e;
    c.DisplayFail = v.get<double>();
    return {};
  }
  if (key == "consent_required") {
    if (!v.is_boolean()) return "\"consent_required\" must be true or false";
    c.ConsentRequired = v.get<bool>();
    return {};
  }
  if (double* field = SecondsField(c, key)) {
    if (auto e = CheckSeconds(v, key); !e.empty()) return e;
    *field = v.get<double>();
    return {};
  }
  return "unknown ad service setting \"" + key + "\"";
}
}  // namespace

double AdNetworkConfig::FillFor(const std::string& kind) const {
  auto it = FillByKind.find(kind);
  return it != FillByKind.end() ? it->second : Fill;
}

std::string AdNetworkConfig::FillKey(AdFormat format, bool secondService) {
  return secondService && format == AdFormat::Interstitial ? "backfill" : FormatKey(format);
}

AdNetworkConfig AdNetworkConfig::FromBuildSettings() {
  AdNetworkConfig c;
  auto section = engine::Automation::SubPath(engine::BuildSettings::All(), "ads");
  if (!section || !section->is_object()) return c;
  std::vector<std::string> keys{"fill", "display_fail", "consent_required"};
  keys.insert(keys.end(), std::begin(kSecondsKeys), std::end(kSecondsKeys));
  for (auto& key : keys) {
    if (!section->contains(key)) continue;
    if (auto error = ApplyOne(c, key, (*section)[key]); !error.empty())
      engine::Log::Error("build settings ads." + key + ": " + error + "; the default is kept");
  }
  return c;
}

std::string AdNetworkConfig::Apply(const engine::Json& changes) {
  if (!changes.is_object()) return "the ad service settings must be an object";
  // Changes go into a copy, so an error in the third key also discards the first two.
  AdNetworkConfig copy = *this;
  for (auto& [key, value] : changes.items())
    if (auto error = ApplyOne(copy, key, value); !error.empty()) return error;
  *this = std::move(copy);
  return {};
}

}  // namespace sdk
