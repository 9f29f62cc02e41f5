/*
 * Translates between ad formats and their text names by scanning one table that the three
 * functions share.
 */
#include "sdk/ad_types.hpp"

namespace sdk {
namespace {
struct FormatNames {
  AdFormat Format;
  const char* Key;
  const char* Label;
};
// Rows are matched by value, so their order is free. A format without a row reads as "unknown" in
// FormatKey and cannot be parsed.
constexpr FormatNames kFormats[] = {
    {AdFormat::Rewarded, "rewarded", "REWARDED"}, {AdFormat::Interstitial, "interstitial", "INTER"},
    {AdFormat::Banner, "banner", "BANNER"},       {AdFormat::MRec, "mrec", "MREC"},
    {AdFormat::AppOpen, "app_open", "APP_OPEN"},  {AdFormat::Native, "native", "NATIVE"},
};
}  // namespace

const char* FormatKey(AdFormat format) {
  for (auto& f : kFormats)
    if (f.Format == format) return f.Key;
  return "unknown";
}

bool ParseFormatKey(const std::string& key, AdFormat& out) {
  for (auto& f : kFormats)
    if (key == f.Key) {
      out = f.Format;
      return true;
    }
  return false;
}

const char* MediationFormatLabel(AdFormat format) {
  for (auto& f : kFormats)
    if (f.Format == format) return f.Label;
  return "UNKNOWN";
}

}  // namespace sdk
