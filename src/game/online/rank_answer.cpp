/*
 * Parses into a local first, so a failed parse cannot touch the caller's rows.
 */
#include "game/online/rank_answer.hpp"

bool ReadRankAnswer(const std::string& text, std::vector<RankConfig>& rows, std::string& error) {
  RankData data;
  if (!JsonUtils::TryParserDataFromJsonString(text, data, error)) return false;
  rows = std::move(data.data.recs);
  return true;
}
