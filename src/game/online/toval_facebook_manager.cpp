/*
 * Runs sign-in as a chain of answers: the login's answer stores the id and credential and requests
 * the profile, and the profile's answer stores the name and reports success. An error at either
 * step ends the chain in Failed. Update polls the service that both requests go through.
 */
#include "game/online/toval_facebook_manager.hpp"

#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/player_models.hpp"
#include "game/online/http_execute.hpp"
#include "game/online/social_sdk.hpp"

void TovalFacebookManager::Awake() {
  Toval::SingletonGame<TovalFacebookManager>::Awake();
  if (!Service) Service = SocialSdk::Get().Shared();
}

void TovalFacebookManager::Update() {
  if (Service) Service->Poll();
}

void TovalFacebookManager::LoginFacebook(const std::string& displayName, std::function<void()> callback,
                                         std::function<void(const std::string&)> failed) {
  // Both callbacks are in place before the request starts, so an answer given during the call
  // finds them.
  loginSuccessCallback = std::move(callback);
  loginFailedCallback = std::move(failed);
  // The answer may come after this object is gone, so the lambda holds a handle and checks it, not
  // a raw this.
  Service->LogIn(displayName, [h = GetHandle<TovalFacebookManager>()](const sdk::LoginResult& r) {
    if (TovalFacebookManager* m = h.Get()) m->HandleResult(r);
  });
}

void TovalFacebookManager::HandleResult(const sdk::LoginResult& result) {
  if (!result.LoggedIn) return Failed(result.Error);
  // Stored before the profile request, so the id and credential remain even if that request fails.
  PlayerModels::SetFbId(result.UserId);
  engine::PlayerPrefs::SetString(HttpExecute::CredentialKey, result.AccessToken);
  Service->GraphRequest("me?fields=name", result.AccessToken, [h = GetHandle<TovalFacebookManager>()](const sdk::GraphResult& r) {
    if (TovalFacebookManager* m = h.Get()) m->UserCallBack(r);
  });
}

void TovalFacebookManager::UserCallBack(const sdk::GraphResult& result) {
  if (!result.Error.empty()) return Failed(result.Error);
  FbName profile;
  std::string error;
  if (!JsonUtils::TryParserDataFromJsonString(result.RawResult, profile, error)) {
    engine::Log::Error("ERROR : - LeaderSceneManager : " + error);
    return Failed(error);
  }
  PlayerModels::SetUsername(profile.name);
  const std::optional<std::string>& id = PlayerModels::GetPlayerData().FbId;
  if (id && !id->empty() && loginSuccessCallback) loginSuccessCallback();
}

void TovalFacebookManager::Failed(const std::string& why) {
  engine::Log::Warning("sign-in failed: " + why);
  if (loginFailedCallback) loginFailedCallback(why);
}
