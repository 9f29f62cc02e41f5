#pragma once
#include <cstdint>
#include <string>

namespace Toval {

/// Clock texts from seconds and grouped amounts.
class StringUtils {
public:
  /// The number format of gold amounts and prices: groups of three, no decimals.
  static constexpr const char* Currency = "#,##0";

  /// "mm:ss" from the minutes and seconds parts of a duration (hours dropped): 3725 gives "02:05".
  static std::string ConvertSecondTo_M_S(int second);
  /// "00:mm" from the minutes part of a duration: 125.5 gives "00:02".
  static std::string ConvertSecondTo_M(float second);
  /// "ss" from the seconds part of a duration: 125 gives "05".
  static std::string ConvertSecondTo_S(float second);
  /// An amount in the Currency format with "," between groups: 1335000 gives "1,335,000".
  static std::string FormatCurrency(std::int64_t amount);
};

}  // namespace Toval
