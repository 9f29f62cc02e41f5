/*
 * Turns log-ins and profile requests into HTTP calls and gives the results back as plain structs.
 * Send starts a call and Poll delivers its answer, so the owner has to keep polling. Init
 * completes in Poll too, where the start callbacks run ahead of the HTTP answers.
 */
#include "sdk/social_login.hpp"

#include "engine/log.hpp"

#include <utility>

#include <nlohmann/json.hpp>

namespace sdk {

LoginResult ReadLoginAnswer(const std::string& body) {
  // A malformed body gives a discarded value instead of an exception; it is not an object, so both
  // lookups below return empty text.
  const auto answer = nlohmann::json::parse(body, nullptr, false);
  // Members of another type count as missing: a number where the id belongs must not throw.
  const auto text = [&](const char* name) {
    const auto it = answer.is_object() ? answer.find(name) : answer.end();
    return it != answer.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  LoginResult result{true, text("id"), text("token"), ""};
  // Both members are needed: a body with id "7" and no token gives LoggedIn false and drops the id
  // too.
  if (result.UserId.empty() || result.AccessToken.empty()) result = {false, "", "", "the sign-in answer holds no id and credential"};
  return result;
}

void LocalSocialLogin::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  // Replaces whatever timeout the request carried with the one given at construction.
  request.TimeoutMs = _timeoutMs;
  _calls.Start(std::move(request), std::move(done));
}

void LocalSocialLogin::LogIn(const std::string& displayName, std::function<void(const LoginResult&)> done) {
  HttpRequest request{_url, "POST", nlohmann::json{{"name", displayName}}.dump(), {{"Content-Type", "application/json"}}};
  Send(std::move(request), [done = std::move(done)](const HttpResponse& response) {
    // Starts with LoggedIn false, so a failed response only has to fill in the error.
    LoginResult result;
    if (response.Ok())
      result = ReadLoginAnswer(response.Body);
    else
      result.Error = response.ErrorText();
    done(result);
  });
}

void LocalSocialLogin::GraphRequest(const std::string& query, const std::string& accessToken,
                                    std::function<void(const GraphResult&)> done) {
  if (query != "me?fields=name") {
    // Runs inside the call itself, unlike the other answers, which wait for Poll.
    done({"", "unknown profile request " + query});
    return;
  }
  HttpRequest request{_url + "/me", "GET", "", {{"Authorization", "Bearer " + accessToken}}};
  Send(std::move(request), [done = std::move(done)](const HttpResponse& response) {
    done(response.Ok() ? GraphResult{response.Body, ""} : GraphResult{"", response.ErrorText()});
  });
}

void LocalSocialLogin::Init(std::function<void()> done) {
  _starting = true;
  // Several Init calls before the next Poll add up, and that one Poll runs their callbacks in the
  // order given.
  if (done) _started.push_back(std::move(done));
}

void LocalSocialLogin::ActivateApp() {
  SocialLogin::ActivateApp();
  engine::Log::Info("sign-in service: app activated");
}

void LocalSocialLogin::Poll() {
  if (_starting) {
    _starting = false;
    // Set before the loop, so the callbacks find IsInitialized true.
    _initialized = true;
    // Taken out first: a callback may start the service again.
    for (auto& done : std::exchange(_started, {})) done();
  }
  _calls.Deliver();
}

}  // namespace sdk
