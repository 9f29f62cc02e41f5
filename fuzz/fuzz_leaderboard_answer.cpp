// Any bytes as an answer of the leaderboard server: the top-list read, the sign-in and the profile
// request. Reading never crashes, and a top list it accepts writes out as text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/json_utils.hpp"
#include "game/online/rank_answer.hpp"
#include "game/online/toval_facebook_manager.hpp"
#include "sdk/social_login.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<RankConfig> rows;
  std::string error;
  if (ReadRankAnswer(text, rows, error)) {
    RankData answer;
    answer.data.recs = rows;
    const std::string written = JsonUtils::ExportDataString(answer);
    std::vector<RankConfig> back;
    if (!ReadRankAnswer(written, back, error)) __builtin_trap();
    answer.data.recs = back;
    if (JsonUtils::ExportDataString(answer) != written) __builtin_trap();
  } else if (error.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  const sdk::LoginResult login = sdk::ReadLoginAnswer(text);
  if (login.LoggedIn == (login.UserId.empty() || login.AccessToken.empty())) __builtin_trap();
  FbName profile;
  JsonUtils::TryParserDataFromJsonString(text, profile, error);
  return 0;
}
