#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/per_engine.hpp"
#include "game/data/rank_config.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/online/rank_push.hpp"
#include "sdk/http_client.hpp"

/// What one run of the game remembers of the leaderboard: whether its row went up already.
struct OnlineRun : engine::PerEngine<OnlineRun> {
  /// The row was pushed in this run (set before the push starts, never cleared).
  bool HasPush = false;
};

/// The leaderboard client: pushes the player's row once a run and reads the global and country top lists,
/// both as POSTs to ServeUrl. Transfers run on workers; their answers are taken in Update, so the frame
/// never waits and a request whose component is gone calls nothing back. Every request has a time-out.
class HttpExecute : public Toval::SingletonGame<HttpExecute>, public RankPush {
public:
  /// Leaderboard address (build setting "online.ServeUrl"); white space around it is trimmed at each use.
  std::string ServeUrl;
  /// Address of a country look-up service (build setting "online.GeoUrl"); nothing uses it.
  std::string GeoUrl;
  /// Seconds a request may take before it counts as failed (build setting "online.TimeoutSeconds").
  double TimeoutSeconds = 8;
  /// Preference key of the sign-in credential sent with a push.
  static constexpr const char* CredentialKey = "online_credential";

  /// Whether the player's row went up in this run.
  static bool HasPush() { return OnlineRun::Get().HasPush; }

  void Awake() override;
  void Update() override;

  /// Pushes the player's row, once a run and only with a sign-in id.
  void PutRank() override;
  /// Starts the push of `data` ("park.pushLdb" as JSON, with the sign-in credential).
  void SaveData(const RankConfig& data);
  /// Posts the fields as a form; `callback` gets the answer's text on a 2xx answer. On an error the
  /// error is logged and `failed` (when set) gets it; `callback` is not called.
  void FetchData(const sdk::HttpFields& paramDict, std::function<void(const std::string&)> callback,
                 std::function<void(const std::string&)> failed = {});
  /// The country name of a code (either case) from the packaged "countries" list, or "".
  static std::string GetCountryNameFromLocal(const std::string& code);
  /// The "countries" list, read on first use.
  static const std::vector<CountryName>& Countries();
  /// Requests still waiting for their answer.
  std::size_t Pending() const { return _calls.Pending(); }

private:
  void Send(sdk::HttpRequest request, std::function<void(const sdk::HttpResponse&)> done);
  std::string Url() const;
  sdk::HttpCalls _calls;
};
