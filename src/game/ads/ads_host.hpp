#pragma once
#include <map>
#include <string>

/// What the ad components need of the rest of the game: integer preferences ("open_session",
/// "open_session_splash"), the splash-running flag (GameContext.IsSplashScreen) and the pause popup
/// (PopupPause.Show). The game installs its own; until then an in-memory one answers.
class AdsHost {
public:
  virtual ~AdsHost() = default;
  /// An integer preference; 0 when absent.
  virtual int GetInt(const std::string& key) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  /// The splash is still running (GameContext.IsSplashScreen).
  virtual bool IsSplashScreen() = 0;
  /// Opens the pause popup (PopupPause.Show).
  virtual void ShowPausePopup() = 0;

  /// The installed host, or the in-memory default.
  static AdsHost& Current();
  /// Installs a host that outlives its use; nullptr goes back to the default.
  static void Install(AdsHost* host);
};

/// The in-memory default: a map of preferences, a plain splash flag and a count of pause requests.
class InMemoryAdsHost : public AdsHost {
public:
  std::map<std::string, int> Prefs;
  bool SplashRunning = false;
  int PauseRequests = 0;

  int GetInt(const std::string& key) override {
    auto it = Prefs.find(key);
    return it == Prefs.end() ? 0 : it->second;
  }
  void SetInt(const std::string& key, int value) override { Prefs[key] = value; }
  bool IsSplashScreen() override { return SplashRunning; }
  void ShowPausePopup() override { ++PauseRequests; }

  /// The default instance AdsHost::Current() returns while nothing is installed.
  static InMemoryAdsHost& Default();
};
