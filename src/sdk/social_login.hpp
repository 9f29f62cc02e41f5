#pragma once
#include <functional>
#include <string>
#include <vector>

#include "sdk/http_client.hpp"

namespace sdk {

/// The answer of a log-in: the user's id and access token, or why there is none.
struct LoginResult {
  bool LoggedIn = false;
  std::string UserId;
  std::string AccessToken;
  /// Why the log-in failed (empty when it worked).
  std::string Error;
};

/// The raw answer of a profile request, or why there is none.
struct GraphResult {
  std::string RawResult;
  std::string Error;
};

/// Reads the body of a log-in answer ({"id": "...", "token": "..."}); anything else gives the error.
LoginResult ReadLoginAnswer(const std::string& body);

/// The social-login service: a log-in under a display name and profile requests of the logged-in user.
/// Answers come from Poll, on the thread that calls it. The service is started once (Init) and told
/// each time the app is opened (ActivateApp); a service with nothing to start takes the defaults.
class SocialLogin {
public:
  virtual ~SocialLogin() = default;
  /// Whether the start has completed.
  virtual bool IsInitialized() const { return _initialized; }
  /// Starts the service; `done` runs once it has started.
  virtual void Init(std::function<void()> done) {
    _initialized = true;
    if (done) done();
  }
  /// Reports that the app was opened.
  virtual void ActivateApp() { ++_activations; }
  /// How many openings were reported.
  int Activations() const { return _activations; }
  virtual void LogIn(const std::string& displayName, std::function<void(const LoginResult&)> done) = 0;
  /// `query`: "me?fields=name".
  virtual void GraphRequest(const std::string& query, const std::string& accessToken,
                            std::function<void(const GraphResult&)> done) = 0;
  /// Delivers the answers that have arrived.
  virtual void Poll() = 0;

protected:
  bool _initialized = false;
  int _activations = 0;
};

/// The local stand-in: the identity endpoints of the leaderboard server. A log-in creates a player
/// (POST <IdentityUrl> {"name"} gives {"id", "token"}); "me?fields=name" is GET <IdentityUrl>/me.
class LocalSocialLogin : public SocialLogin {
public:
  LocalSocialLogin(std::string identityUrl, long timeoutMs) : _url(std::move(identityUrl)), _timeoutMs(timeoutMs) {}
  void LogIn(const std::string& displayName, std::function<void(const LoginResult&)> done) override;
  void GraphRequest(const std::string& query, const std::string& accessToken,
                    std::function<void(const GraphResult&)> done) override;
  /// Completes on the next Poll, as a service that starts in the background would.
  void Init(std::function<void()> done) override;
  void ActivateApp() override;
  void Poll() override;

private:
  void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
  std::string _url;
  long _timeoutMs;
  HttpCalls _calls;
  bool _starting = false;
  std::vector<std::function<void()>> _started;
};

}  // namespace sdk
