/*
 * Exchanges leaderboard data with the server and looks up country names. PutRank leads to
 * SaveData, which posts JSON, while FetchData posts a form; both go through Send into one call
 * queue, whose answers are handed out from Update. Awake must run first for the build settings to
 * take effect.
 */
#include "game/online/http_execute.hpp"

#include <algorithm>
#include <cctype>

#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "engine/settings_file.hpp"
#include "game/data/player_models.hpp"

namespace {
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  // A blank string must leave here, since substr from npos would throw. For " a b " the first and
  // last kept positions are 1 and 3, giving three characters.
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}
}  // namespace

void HttpExecute::Awake() {
  Toval::SingletonGame<HttpExecute>::Awake();
  // The present value is passed as the fallback, so a missing setting keeps the member's default.
  ServeUrl = engine::BuildSettings::String("online.ServeUrl", ServeUrl);
  GeoUrl = engine::BuildSettings::String("online.GeoUrl", GeoUrl);
  TimeoutSeconds = engine::BuildSettings::Number("online.TimeoutSeconds", TimeoutSeconds);
}

void HttpExecute::Update() { _calls.Deliver(); }

std::string HttpExecute::Url() const { return Trimmed(ServeUrl); }

void HttpExecute::Send(sdk::HttpRequest request, std::function<void(const sdk::HttpResponse&)> done) {
  request.TimeoutMs = static_cast<long>(TimeoutSeconds * 1000);
  _calls.Start(std::move(request), std::move(done));
}

void HttpExecute::PutRank() {
  // One push per online run. A player without an FbId returns before the flag is raised, so a call
  // after signing in can still push; the flag goes up before the send, so a second call meanwhile
  // does nothing.
  if (OnlineRun::Get().HasPush) return;
  const std::optional<std::string>& id = PlayerModels::GetPlayerData().FbId;
  if (!id || id->empty()) return;
  OnlineRun::Get().HasPush = true;
  SaveData(PlayerModels::GetMyRank());
}

void HttpExecute::SaveData(const RankConfig& data) {
  JsonUtils::Json body;
  body["command"] = "park.pushLdb";
  body["data"] = JsonUtils::ToJson(data);
  sdk::HttpRequest request;
  request.Url = Url();
  // Compact output; the replace handler swaps invalid UTF-8, for instance in a player's name, for
  // a replacement character where the default would throw.
  request.Body = body.dump(-1, ' ', false, JsonUtils::Json::error_handler_t::replace);
  request.Headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  const std::string credential = engine::PlayerPrefs::GetString(CredentialKey);
  // Without a stored credential the header is left out instead of being sent empty.
  if (!credential.empty()) request.Headers.emplace_back("Authorization", "Bearer " + credential);
  Send(std::move(request), [](const sdk::HttpResponse& response) {
    if (response.Ok()) {
      engine::Log::Info("Upload data! : " + response.Body);
    } else {
      engine::Log::Warning("leaderboard push failed: " + response.ErrorText());
    }
  });
}

// One of the two callbacks runs per answer, and either may be empty.
void HttpExecute::FetchData(const sdk::HttpFields& paramDict, std::function<void(const std::string&)> callback,
                            std::function<void(const std::string&)> failed) {
  sdk::HttpRequest request;
  request.Url = Url();
  request.Body = sdk::HttpClient::FormEncode(paramDict);
  request.Headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  Send(std::move(request), [callback = std::move(callback), failed = std::move(failed)](const sdk::HttpResponse& response) {
    if (response.Ok()) {
      if (callback) callback(response.Body);
      return;
    }
    engine::Log::Warning("leaderboard read failed: " + response.ErrorText());
    if (failed) failed(response.ErrorText());
  });
}

const std::vector<CountryName>& HttpExecute::Countries() {
  // Read again while empty: a run that starts before the content directory is known still finds it later.
  static std::vector<CountryName> list;
  if (list.empty()) list = JsonUtils::ParserDataFromTxtFile<std::vector<CountryName>>("countries");
  return list;
}

std::string HttpExecute::GetCountryNameFromLocal(const std::string& code) {
  std::string upper = code;
  // The unsigned char parameter matters because toupper is undefined for negative values. "vn" is
  // looked up as "VN", so the table's codes must be upper case to match, and an unknown code gives
  // "".
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  for (const CountryName& c : Countries())
    if (c.code == upper) return c.name;
  return "";
}
