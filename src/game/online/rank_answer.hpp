#pragma once
#include <string>
#include <vector>

#include "game/data/rank_config.hpp"

/// Reads the text of a leaderboard read's answer ({"data": {"recs": [...]}}) into its rows, best first;
/// false with `error` set when the text is not such an answer (the rows are then left as they were).
bool ReadRankAnswer(const std::string& text, std::vector<RankConfig>& rows, std::string& error);
