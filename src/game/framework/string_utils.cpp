/*
 * Turns second counts into zero-padded clock texts by division and remainder, and groups the
 * digits of an amount with a comma every three places from the right.
 */
#include "game/framework/string_utils.hpp"

#include <cmath>
#include <cstdio>

namespace Toval {
namespace {
// Whole seconds of a duration, the fraction dropped.
std::int64_t WholeSeconds(double second) { return static_cast<std::int64_t>(std::floor(second)); }

std::string TwoDigits(std::int64_t a, std::int64_t b) {
  // Two 64-bit values take at most 20 characters each, so with the colon and the end mark 42 of
  // the 48 are used.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", static_cast<long long>(a), static_cast<long long>(b));
  return buf;
}
}  // namespace

std::string StringUtils::ConvertSecondTo_M_S(int second) {
  const std::int64_t s = second;
  return TwoDigits(s / 60 % 60, s % 60);
}

std::string StringUtils::ConvertSecondTo_M(float second) { return TwoDigits(0, WholeSeconds(second) / 60 % 60); }

std::string StringUtils::ConvertSecondTo_S(float second) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(WholeSeconds(second) % 60));
  return buf;
}

std::string StringUtils::FormatCurrency(std::int64_t amount) {
  const bool negative = amount < 0;
  // Through unsigned so the lowest value has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string digits = std::to_string(magnitude);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // n - i digits are still to come: 1335000 has n = 7 and gets commas before i = 1 and i = 4.
    // The test i > 0 keeps 100000 from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace Toval
