#include <gtest/gtest.h>

#include <string>

#include "sdk/http_client.hpp"

namespace {

TEST(HttpFormEncode, KeepsUnreservedCharactersAndPercentEncodesTheRest) {
  const struct {
    sdk::HttpFields Fields;
    std::string Form;
  } cases[] = {
      {{}, ""},
      {{{"command", "park.readLdb"}, {"id", ""}}, "command=park.readLdb&id="},
      {{{"a-b_c.d~e", "AZaz09"}}, "a-b_c.d~e=AZaz09"},
      {{{"name", "Ann & Bo=1+2 50%/?"}}, "name=Ann%20%26%20Bo%3D1%2B2%2050%25%2F%3F"},
      {{{"city", "K\xc3\xb6ln"}}, "city=K%C3%B6ln"},  // UTF-8 bytes, upper-case hex
  };
  for (const auto& c : cases) EXPECT_EQ(sdk::HttpClient::FormEncode(c.Fields), c.Form) << c.Form;
}

// The transport library is opened on the first request: a request to a port nobody listens on
// comes back with a transport error, not a crash or a hang.
TEST(HttpClient, ARequestOpensTheTransportAndReportsARefusedConnection) {
  sdk::HttpRequest request;
  request.Url = "http://127.0.0.1:9/";
  request.TimeoutMs = 5000;
  sdk::HttpClient client;
  auto call = client.Start(request);
  client.WaitAll();
  ASSERT_TRUE(call->Done());
  EXPECT_FALSE(call->Response().TransportError.empty());
  EXPECT_EQ(call->Response().Status, 0);
}

}  // namespace
