#include "sdk/social_login.hpp"

#include <gtest/gtest.h>

namespace {

// Only an object with a text id and a text credential signs in; any other answer (a number where
// the id belongs included) is a failed sign-in with its reason, never an exception.
TEST(ReadLoginAnswer, SignsInOnlyWithATextIdAndCredential) {
  const struct {
    const char* body;
    bool loggedIn;
  } cases[] = {
      {R"({"id":"42","token":"t0k"})", true},
      {R"({"id":"42","token":"t0k","extra":[1]})", true},
      {R"({"id":42,"token":"t0k"})", false},
      {R"({"id":"42","token":null})", false},
      {R"({"id":"","token":"t0k"})", false},
      {R"({"id":"42"})", false},
      {R"(["42","t0k"])", false},
      {"not json", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    const sdk::LoginResult r = sdk::ReadLoginAnswer(c.body);
    EXPECT_EQ(r.LoggedIn, c.loggedIn);
    if (c.loggedIn) {
      EXPECT_EQ(r.UserId, "42");
      EXPECT_EQ(r.AccessToken, "t0k");
      EXPECT_EQ(r.Error, "");
    } else {
      EXPECT_EQ(r.UserId, "");
      EXPECT_NE(r.Error, "");
    }
  }
}

}  // namespace

namespace {

// The stand-in starts in the background: its start completes on the next Poll, once, and a Poll
// without a start leaves it unstarted.
TEST(LocalSocialLogin, StartsOnTheNextPollAndOnlyWhenAsked) {
  sdk::LocalSocialLogin service("", 1000);
  service.Poll();
  EXPECT_FALSE(service.IsInitialized());
  int started = 0;
  service.Init([&] { ++started; });
  EXPECT_EQ((std::pair{service.IsInitialized(), started}), (std::pair{false, 0}));
  service.Poll();
  service.Poll();
  EXPECT_EQ((std::pair{service.IsInitialized(), started}), (std::pair{true, 1}));
  service.ActivateApp();
  EXPECT_EQ(service.Activations(), 1);
}

}  // namespace
