#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/automation.hpp"
#include "sdk/ad_types.hpp"

namespace sdk {

/// A full-screen advertisement on screen: the card, its count-down and its close button.
struct FullScreenOverlay {
  AdFormat Format = AdFormat::Interstitial;  ///< Rewarded, Interstitial or AppOpen
  std::string Placement;                     ///< placement name of the show call ("" when none)
  std::string Headline;                      ///< the card's title
  std::string Body;                          ///< the card's text
  double Duration = 5;                       ///< real seconds until it has been watched to its end
  double Elapsed = 0;                        ///< real seconds it has been on screen
  double CloseAfter = 0;                     ///< real seconds before the close button appears
  bool RewardEarned = false;                 ///< a rewarded video has been watched to its end

  /// Real seconds of the count-down still to run (0 once watched).
  double SecondsLeft() const;
  /// Whether the close button shows (a rewarded video may be closed at any time, forfeiting its reward).
  bool CanClose() const;
};

/// An on-screen ad view: the banner (bottom strip) or the medium rectangle (card at the centre-left).
struct AdViewOverlay {
  bool Created = false;
  bool Loaded = false;
  bool Visible = false;  ///< the game asked to show it
  AdViewPosition Position = AdViewPosition::BottomCenter;
  Color Background{0, 0, 0, 1};
  std::string Headline;  ///< the advertisement it shows
  /// What the renderer draws: created, loaded and asked to show.
  bool OnScreen() const { return Created && Loaded && Visible; }
};

/// Where the local services draw an on-screen view of `format` (Banner or MRec) anchored at `position` in a
/// window of `width` × `height` pixels: a 728 × 100 banner or a 600 × 500 rectangle at 1920 × 1080, scaled
/// with the window's smaller ratio to that size, as a phone sizes a view in density-independent units; a
/// side-anchored view keeps 40 of those units from its edge.
ViewFrame AdViewFrameIn(AdFormat format, AdViewPosition position, float width, float height);

/// The screen area the local ad services draw on, read by the renderer and the automation. One full-screen
/// ad at a time. While it is up the game is covered, as a phone game is paused by a full-screen ad: game time
/// stands still (time scale 0) and returns to its previous scale when the ad closes. Frames, real time and
/// the ad services themselves go on.
class AdScreen {
public:
  struct Listener {
    std::function<void()> OnWatched;  ///< the count-down reached its end
    std::function<void()> OnClosed;   ///< the ad left the screen
  };

  /// Puts a full-screen ad up; false (and nothing changes) when one is already up.
  bool Show(FullScreenOverlay overlay, Listener listener);
  /// The full-screen ad on screen, or nullptr.
  const FullScreenOverlay* FullScreen() const { return _fullScreen ? &*_fullScreen : nullptr; }
  /// The player's close button: closes the ad when CanClose, or always when `force` (the automation);
  /// false when nothing was closed.
  bool Close(bool force = false);
  /// Advances the count-down by real seconds (once a frame).
  void Tick(double realSeconds);

  AdViewOverlay Banner;
  AdViewOverlay MRec;

  /// The overlay state as JSON for the automation: {"showing":..,"placement":..,"seconds_left":..,...}.
  engine::Json ToJson() const;

private:
  std::optional<FullScreenOverlay> _fullScreen;
  Listener _listener;
  float _savedTimeScale = 1;
};

}  // namespace sdk
