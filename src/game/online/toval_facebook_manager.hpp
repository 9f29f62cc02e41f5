#pragma once
#include <functional>
#include <memory>
#include <string>

#include "game/data/json_utils.hpp"
#include "game/framework/singleton_game.hpp"
#include "sdk/social_login.hpp"

/// The profile request's answer.
struct FbName {
  std::string name;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("name", &FbName::name)); }
};

/// Sign-in: logs in through the social-login service, stores the id (PlayerData.FbId), the credential
/// the leaderboard push sends, and the name from the profile request (PlayerData.UserName).
class TovalFacebookManager : public Toval::SingletonGame<TovalFacebookManager> {
public:
  /// Run once the id and the name are stored (the latest login's).
  std::function<void()> loginSuccessCallback;
  /// Run with the reason when the login or the profile request fails (the latest login's).
  std::function<void(const std::string&)> loginFailedCallback;
  /// The service; the run's (SocialSdk) unless a test sets another.
  std::shared_ptr<sdk::SocialLogin> Service;

  void Awake() override;
  void Update() override;

  /// Logs in under `displayName`; `callback` runs once the id and name are stored, `failed` on an error.
  void LoginFacebook(const std::string& displayName, std::function<void()> callback,
                     std::function<void(const std::string&)> failed = {});
  /// The login's answer: stores the id and credential, then asks for the profile.
  void HandleResult(const sdk::LoginResult& result);
  /// The profile's answer: stores the name, then runs the success callback.
  void UserCallBack(const sdk::GraphResult& result);

private:
  void Failed(const std::string& why);
};
