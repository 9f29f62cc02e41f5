#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/json_utils.hpp"
#include "game/data/kest_config.hpp"

/// One leaderboard entry; its JSON members are the field names below, in this order.
struct RankConfig {
  std::optional<std::string> id;           ///< social-login id
  std::optional<std::string> userName;     ///< name from the social login
  std::optional<std::string> countryCode;  ///< stored country code, null when none
  int levelParking = 0;                    ///< highest Parking level reached
  int levelLicense = 0;                    ///< highest License level reached
  std::optional<DriverLicenseInformation> licenseInfo;  ///< the licence card (or the "_" placeholder)
  static constexpr auto JsonFields() {
    using R = RankConfig;
    return std::make_tuple(JsonField("id", &R::id), JsonField("userName", &R::userName),
                           JsonField("countryCode", &R::countryCode), JsonField("levelParking", &R::levelParking),
                           JsonField("levelLicense", &R::levelLicense), JsonField("licenseInfo", &R::licenseInfo));
  }
};

/// The list of a leaderboard read.
struct RankResponse {
  std::vector<RankConfig> recs;  ///< entries, best first
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("recs", &RankResponse::recs)); }
};

/// A leaderboard read's answer: {"data": {"recs": [...]}}.
struct RankData {
  RankResponse data;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("data", &RankData::data)); }
};

/// One country of the packaged "countries" list.
struct CountryName {
  std::string name;  ///< display name
  std::string code;  ///< upper-case ISO 3166-1 alpha-2 code
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("name", &CountryName::name), JsonField("code", &CountryName::code));
  }
};
