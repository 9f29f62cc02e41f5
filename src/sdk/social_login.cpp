#include "sdk/social_login.hpp"

#include <nlohmann/json.hpp>

namespace sdk {

void LocalSocialLogin::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
  request.TimeoutMs = _timeoutMs;
  _calls.Start(std::move(request), std::move(done));
}

void LocalSocialLogin::LogIn(const std::string& displayName, std::function<void(const LoginResult&)> done) {
  HttpRequest request{_url, "POST", nlohmann::json{{"name", displayName}}.dump(), {{"Content-Type", "application/json"}}};
  Send(std::move(request), [done = std::move(done)](const HttpResponse& response) {
    LoginResult result;
    if (!response.Ok()) {
      result.Error = response.ErrorText();
    } else {
      const auto answer = nlohmann::json::parse(response.Body, nullptr, false);
      if (answer.is_object() && answer.value("id", "") != "" && answer.value("token", "") != "") {
        result = {true, answer["id"], answer["token"], ""};
      } else {
        result.Error = "the sign-in answer holds no id and credential";
      }
    }
    done(result);
  });
}

void LocalSocialLogin::GraphRequest(const std::string& query, const std::string& accessToken,
                                    std::function<void(const GraphResult&)> done) {
  if (query != "me?fields=name") {
    done({"", "unknown profile request " + query});
    return;
  }
  HttpRequest request{_url + "/me", "GET", "", {{"Authorization", "Bearer " + accessToken}}};
  Send(std::move(request), [done = std::move(done)](const HttpResponse& response) {
    done(response.Ok() ? GraphResult{response.Body, ""} : GraphResult{"", response.ErrorText()});
  });
}

void LocalSocialLogin::Poll() { _calls.Deliver(); }

}  // namespace sdk
