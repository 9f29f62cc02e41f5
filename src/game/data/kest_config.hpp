#pragma once
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/json_utils.hpp"

// The root save record and its sub-records, stored as JSON under "kestConfig". Member names and
// order of the JSON form are the field names in the order below; absent values (std::nullopt)
// are written as null.

/// The player's driver-licence card.
struct DriverLicenseInformation {
  std::optional<std::string> Id;           ///< licence number
  std::optional<std::string> DateCreated;  ///< "MM/dd/yyyy"
  std::optional<std::string> Username;     ///< name typed by the player
  std::optional<std::string> Signature;    ///< signature text typed by the player
  int Gender = 0;                          ///< 0 male, 1 female, 2 other
  std::optional<std::string> ExpireDate;   ///< creation date plus 10 years, "MM/dd/yyyy"
  static constexpr auto JsonFields() {
    using R = DriverLicenseInformation;
    return std::make_tuple(JsonField("Id", &R::Id), JsonField("DateCreated", &R::DateCreated),
                           JsonField("Username", &R::Username), JsonField("Signature", &R::Signature),
                           JsonField("Gender", &R::Gender), JsonField("ExpireDate", &R::ExpireDate));
  }
};

/// Player profile, currencies and level progress.
struct PlayerData {
  std::optional<std::string> FbId;      ///< social-login user id
  std::optional<std::string> UserName;  ///< display name from the social login
  int Gold = 0;                         ///< gold balance, never below 0
  int Key = 0;                          ///< key balance, never below 0
  int ParkingMaxLevel = 0;              ///< highest unlocked Parking level
  int LicenseMaxLevel = 0;              ///< highest unlocked License level
  int VodidMaxLevel = 0;                ///< highest unlocked Vodid level
  std::optional<std::string> CountryCode;  ///< picks the licence's flag picture
  std::optional<std::string> CountryName;  ///< country shown on the licence
  std::optional<DriverLicenseInformation> DriverLicenseInfo;  ///< absent until the licence form is submitted
  static constexpr auto JsonFields() {
    using R = PlayerData;
    return std::make_tuple(JsonField("FbId", &R::FbId), JsonField("UserName", &R::UserName),
                           JsonField("Gold", &R::Gold), JsonField("Key", &R::Key),
                           JsonField("ParkingMaxLevel", &R::ParkingMaxLevel),
                           JsonField("LicenseMaxLevel", &R::LicenseMaxLevel),
                           JsonField("VodidMaxLevel", &R::VodidMaxLevel), JsonField("CountryCode", &R::CountryCode),
                           JsonField("CountryName", &R::CountryName),
                           JsonField("DriverLicenseInfo", &R::DriverLicenseInfo));
  }
};

/// Owned cars and the selected car.
struct CarData {
  std::optional<std::vector<int>> Cars;  ///< owned car ids in the order obtained, no duplicates
  int CarActive = 0;                     ///< id of the selected car
  bool SensorActive = false;             ///< set by the first start, never read
  static constexpr auto JsonFields() {
    using R = CarData;
    return std::make_tuple(JsonField("Cars", &R::Cars), JsonField("CarActive", &R::CarActive),
                           JsonField("SensorActive", &R::SensorActive));
  }
};

/// Consumable items.
struct ItemData {
  int ShieldAmount = 0;  ///< shields, never below 0
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("ShieldAmount", &ItemData::ShieldAmount)); }
};

/// One claimed day of the daily-gift calendar.
struct DailyGiftSaved {
  int Id = 0;               ///< calendar day 1-10
  bool IsReceived = false;  ///< true once claimed
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("Id", &DailyGiftSaved::Id), JsonField("IsReceived", &DailyGiftSaved::IsReceived));
  }
};

/// Daily-gift calendar state.
struct DailyGiftData {
  int Index = 0;  ///< current calendar day (0 before the first gift, then 1-10)
  std::optional<std::vector<DailyGiftSaved>> SavedList;  ///< claims of this cycle
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("Index", &DailyGiftData::Index), JsonField("SavedList", &DailyGiftData::SavedList));
  }
};

/// Parking levels whose lucky box was opened.
struct LuckyBoxData {
  std::optional<std::vector<int>> SavedList;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("SavedList", &LuckyBoxData::SavedList)); }
};

/// Levels whose surprise-box video reward was taken.
struct VideoRewardData {
  std::optional<std::vector<int>> SurpriseSavedList;         ///< Parking levels
  std::optional<std::vector<int>> SurpriseLicenseSavedList;  ///< License levels
  std::optional<std::vector<int>> Free2KeySavedList;         ///< always empty
  static constexpr auto JsonFields() {
    using R = VideoRewardData;
    return std::make_tuple(JsonField("SurpriseSavedList", &R::SurpriseSavedList),
                           JsonField("SurpriseLicenseSavedList", &R::SurpriseLicenseSavedList),
                           JsonField("Free2KeySavedList", &R::Free2KeySavedList));
  }
};

/// Parking levels whose bonus level has been finished.
struct BonusData {
  std::optional<std::vector<int>> SavedList;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("SavedList", &BonusData::SavedList)); }
};

/// One favourite Parking level and the name the player gave it.
struct FavoriteOwner {
  int Level = 0;
  std::optional<std::string> Name;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("Level", &FavoriteOwner::Level), JsonField("Name", &FavoriteOwner::Name));
  }
};

/// The favourite Parking levels.
struct FavoriteData {
  std::optional<std::vector<FavoriteOwner>> Owners;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("Owners", &FavoriteData::Owners)); }
};

/// The root save record: progress, economy and reward bookkeeping.
struct KestConfig {
  bool IsFirst = false;    ///< first one-time start step done
  bool IsSecond = false;   ///< second one-time start step done
  bool IsThird = false;    ///< third one-time start step done
  int LuckyBoxAmount = 0;  ///< stored and never changed
  std::optional<::PlayerData> PlayerData;
  std::optional<::CarData> CarData;
  std::optional<::ItemData> ItemData;
  std::optional<::DailyGiftData> DailyGiftData;
  std::optional<::LuckyBoxData> LuckyBoxData;
  std::optional<::VideoRewardData> VideoRewardData;
  std::optional<::BonusData> BonusData;
  std::optional<::FavoriteData> FavoriteData;
  static constexpr auto JsonFields() {
    using R = KestConfig;
    return std::make_tuple(JsonField("IsFirst", &R::IsFirst), JsonField("IsSecond", &R::IsSecond),
                           JsonField("IsThird", &R::IsThird), JsonField("LuckyBoxAmount", &R::LuckyBoxAmount),
                           JsonField("PlayerData", &R::PlayerData), JsonField("CarData", &R::CarData),
                           JsonField("ItemData", &R::ItemData), JsonField("DailyGiftData", &R::DailyGiftData),
                           JsonField("LuckyBoxData", &R::LuckyBoxData),
                           JsonField("VideoRewardData", &R::VideoRewardData), JsonField("BonusData", &R::BonusData),
                           JsonField("FavoriteData", &R::FavoriteData));
  }
};
