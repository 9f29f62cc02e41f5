#pragma once
#include <string>

namespace sdk {

/// The kinds of advertisement the two ad services deliver.
enum class AdFormat { Rewarded, Interstitial, Banner, MRec, AppOpen, Native };

/// Lower-case key of a format, as the configuration and the automation name it ("rewarded", "app_open").
const char* FormatKey(AdFormat format);
/// Parses a format key; false when the text names none.
bool ParseFormatKey(const std::string& key, AdFormat& out);
/// The format label the mediation service reports in its ad information ("REWARDED", "INTER", "BANNER", "MREC").
const char* MediationFormatLabel(AdFormat format);

/// What the mediation service tells about one ad: who filled it, where and for how much.
struct AdInfo {
  std::string NetworkName;       ///< the network that filled the ad
  std::string AdUnitIdentifier;  ///< the ad unit it was loaded for
  std::string AdFormat;          ///< MediationFormatLabel of its format
  std::string Placement;         ///< the placement name given to the show call ("" when none)
  double Revenue = 0;            ///< revenue of the impression in US dollars (0 before it is shown)
};

/// Why a load or a display of the mediation service failed.
struct ErrorInfo {
  int Code = 0;
  std::string Message;
};

/// What a rewarded ad pays, as the ad network defines it (the game keeps its own rewards).
struct AdReward {
  std::string Label = "coins";
  int Amount = 1;
};

/// An RGBA colour, each channel 0..1.
struct Color {
  float R = 0, G = 0, B = 0, A = 0;
};

/// Where an on-screen ad view is anchored.
enum class AdViewPosition { BottomCenter, TopCenter, CenterLeft, Center, CenterRight };

/// The rectangle an on-screen ad view covers, window pixels with the origin at the top-left corner
/// (as the platform reports layouts); zero size while the view is not on screen.
struct ViewFrame {
  float X = 0, Y = 0, Width = 0, Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
};

/// Mediation networks the attribution service knows for ad revenue (MediationService: the one behind AdMediation).
enum class MediationNetwork { Custom, MediationService };

}  // namespace sdk
