#pragma once
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "server/rank_row.hpp"

namespace server {

/// A request the server refuses: the HTTP status and a message naming what is wrong.
struct BadRequest {
  int Status = 400;
  std::string Message;
};

/// The limits every pushed value is held to.
struct RowLimits {
  static constexpr int MaxIdLength = 64;
  static constexpr int MaxNameLength = 32;       ///< characters (UTF-8 code points)
  static constexpr int MaxCardFieldLength = 32;  ///< characters of each string of the licence card
  static constexpr int MaxLevelParking = 181;    ///< 180 levels; the next level to play after the last
  static constexpr int MaxLevelLicense = 21;
  static constexpr int MaxListSize = 50;
};

/// Checks pushed and read values against the limits and the ISO 3166-1 alpha-2 list.
class RequestChecks {
public:
  /// `countryCodes`: the upper-case codes accepted.
  explicit RequestChecks(std::set<std::string> countryCodes) : _countryCodes(std::move(countryCodes)) {}
  /// Reads the codes from iso-codes' JSON file (its "3166-1" array); throws std::runtime_error naming the file.
  static std::set<std::string> LoadCountryCodes(const std::string& isoCodesJson);

  /// The "data" member of a push turned into a row, or what is wrong with it.
  std::optional<BadRequest> ReadRow(const nlohmann::json& data, RankRow& row) const;
  /// A country code as sent ("" or a listed code in either case) turned upper-case, or what is wrong.
  std::optional<BadRequest> ReadCountry(const std::string& code, std::string& upper) const;
  /// A display name: 1 to MaxNameLength characters, no control characters.
  static std::optional<BadRequest> CheckName(const std::string& what, const std::string& name);

private:
  std::set<std::string> _countryCodes;
};

}  // namespace server
