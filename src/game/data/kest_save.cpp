#include "game/data/kest_save.hpp"

#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/car_models.hpp"
#include "game/data/item_models.hpp"
#include "game/data/setting_pref.hpp"

using engine::PlayerPrefs;

namespace {

template <typename T>
void EnsureList(std::optional<std::vector<T>>& list) {
  if (!list) list.emplace();
}

// Keeps the stored text under a dated backup key, so the next save never destroys the only copy.
std::string KeepBackup(const std::string& key, const std::string& text) {
  std::string backup = key + "_unreadable_" + engine::NowStamp();
  for (int n = 2; PlayerPrefs::HasKey(backup); ++n) backup = key + "_unreadable_" + engine::NowStamp() + "_" + std::to_string(n);
  PlayerPrefs::SetString(backup, text);
  return backup;
}

std::string JoinLines(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

// Reads a record from its key. A text that does not fit is kept under a backup key first; then
// every member that reads correctly is kept and the bad ones take their zero values. Text that
// is not a record at all (not JSON, not an object) starts the record empty.
template <typename T>
T LoadRecord(const std::string& key) {
  const std::string text = PlayerPrefs::GetString(key);
  T record{};
  if (text.empty()) return record;
  std::string error;
  if (JsonUtils::TryParserDataFromJsonString(text, record, error)) return record;
  const std::string backup = KeepBackup(key, text);
  JsonUtils::Json json;
  if (JsonUtils::Parse(text, json, error)) {
    jsonio::SalvageScope salvage;
    if (JsonUtils::TryFromJson(json, record, error)) {
      engine::Log::Error("saved record \"" + key + "\" has members that cannot be read (" + JoinLines(salvage.Errors()) +
                         "); they take their defaults, the rest is kept, and the text as it was is under \"" + backup + "\"");
      return record;
    }
  }
  engine::Log::Error("saved record \"" + key + "\" is unreadable (" + error + "); its text is kept under \"" +
                     backup + "\" and the record starts empty");
  return T{};
}

// Balances never go below 0; an older or edited record may hold a negative one.
void ClampBalances(::KestConfig& c) {
  for (int* balance : {&c.PlayerData->Gold, &c.PlayerData->Key, &c.ItemData->ShieldAmount})
    if (*balance < 0) *balance = 0;
}

// Whether the record holds anything a player earned: such a record went through the first step.
bool HoldsProgress(const ::KestConfig& c) {
  const ::PlayerData& p = *c.PlayerData;
  return p.Gold > 0 || p.Key > 0 || p.ParkingMaxLevel > 0 || p.LicenseMaxLevel > 0 || p.VodidMaxLevel > 0 ||
         !c.CarData->Cars->empty() || c.ItemData->ShieldAmount > 0;
}

std::optional<MirrorCoordinate> DefaultCoordinate(float v) {
  MirrorCoordinate c;
  c.XL = c.XR = v;
  c.YL = c.YR = 180;
  c.ZL = c.ZR = 0;
  return c;
}

}  // namespace

void KestSave::Complete(::KestConfig& c) {
  if (!c.PlayerData) c.PlayerData.emplace();
  if (!c.CarData) c.CarData.emplace();
  EnsureList(c.CarData->Cars);
  if (!c.ItemData) c.ItemData.emplace();
  if (!c.DailyGiftData) c.DailyGiftData.emplace();
  EnsureList(c.DailyGiftData->SavedList);
  if (!c.LuckyBoxData) c.LuckyBoxData.emplace();
  EnsureList(c.LuckyBoxData->SavedList);
  if (!c.VideoRewardData) c.VideoRewardData.emplace();
  EnsureList(c.VideoRewardData->SurpriseSavedList);
  EnsureList(c.VideoRewardData->Free2KeySavedList);
  EnsureList(c.VideoRewardData->SurpriseLicenseSavedList);
  if (!c.BonusData) c.BonusData.emplace();
  EnsureList(c.BonusData->SavedList);
  if (!c.FavoriteData) c.FavoriteData.emplace();
  EnsureList(c.FavoriteData->Owners);
}

::KestConfig& KestSave::Root() {
  Complete(KestConfig);
  return KestConfig;
}

void KestSave::LoadKestConfig() {
  KestConfig = LoadRecord<::KestConfig>(KestConfigKey);
  Complete(KestConfig);
  ClampBalances(KestConfig);
  MirrorConfig = LoadRecord<::MirrorConfig>(MirrorConfigKey);
  EnsureList(MirrorConfig.MirrorDataList);
}

void KestSave::CompleteFlags() {
  std::vector<std::string> set;
  if (!KestConfig.IsFirst && HoldsProgress(Root())) {
    KestConfig.IsFirst = true;
    set.push_back("IsFirst");
  }
  if (!KestConfig.IsSecond && MirrorConfig.MirrorDataList && !MirrorConfig.MirrorDataList->empty()) {
    KestConfig.IsSecond = true;
    set.push_back("IsSecond");
  }
  if (!KestConfig.IsThird && Root().PlayerData->VodidMaxLevel > 0) {
    KestConfig.IsThird = true;
    set.push_back("IsThird");
  }
  std::string names;
  for (const std::string& n : set) names += (names.empty() ? "" : ", ") + n;
  if (!set.empty())
    engine::Log::Warning("saved record \"" + std::string(KestConfigKey) + "\" holds progress but lacks " + names +
                         "; set from what it holds, so its one-time steps do not run again");
}

void KestSave::StartSequence() {
  LoadKestConfig();
  CompleteFlags();
  const bool first = !KestConfig.IsFirst, third = !KestConfig.IsThird;
  // The default mirror list is made from the car catalogue: a start without one (its fault was
  // logged when it was read) leaves the step to the next start that has the cars.
  const bool second = !KestConfig.IsSecond && CarModels::MaxNumberCar() > 0;
  if (first) {
    Init();
    SetFirst();
  }
  if (second) {
    InitSecond();
    SetSecond();
  }
  if (third) {
    InitThird();
    SetThird();
  }
  // The mirror list goes first: a start cut short between the two saves then finds the second
  // step not done yet and runs it again, instead of a done flag and no mirror list.
  if (second) SaveMirrorConfig();
  if (first || second || third) SaveKestConfig();
}

void KestSave::Init() {
  PlayerPrefs::SetInt(MusicKey, 1);
  PlayerPrefs::SetInt(SoundKey, 1);
  ::PlayerData& player = *Root().PlayerData;
  player.ParkingMaxLevel = 1;
  player.LicenseMaxLevel = 1;
  player.Gold = 0;
  PlayerPrefs::SetInt(CurrentParkingKey, 1);
  PlayerPrefs::SetInt(CurrentLicenseKey, 1);
  CarModels::AddToGarage(0);
  CarModels::GetCarData().SensorActive = true;
  ItemModels::AddShield(2);
  SettingPref::Default();
}

void KestSave::SetFirst() { KestConfig.IsFirst = true; }

void KestSave::InitSecond() {
  SettingPref::SwReleaseOff();
  MirrorConfig.MirrorDataList = GetMirrorCarList();
}

void KestSave::SetSecond() { KestConfig.IsSecond = true; }

void KestSave::InitThird() {
  Root().PlayerData->VodidMaxLevel = 1;
  PlayerPrefs::SetInt(CurrentVodidKey, 1);
}

void KestSave::SetThird() { KestConfig.IsThird = true; }

void KestSave::SaveKestConfig() { PlayerPrefs::SetString(KestConfigKey, JsonUtils::ExportDataString(KestConfig)); }

void KestSave::SaveMirrorConfig() { PlayerPrefs::SetString(MirrorConfigKey, JsonUtils::ExportDataString(MirrorConfig)); }

std::vector<MirrorData> KestSave::GetMirrorCarList() {
  std::vector<MirrorData> list;
  for (const CarConfig& car : CarModels::CarConfigs()) {
    MirrorData d;
    d.CarId = car.Id;
    d.IsDefault = true;
    d.DefaultCoord = DefaultCoordinate(car.MirrorPitch);
    d.CustomCoord = DefaultCoordinate(car.MirrorPitch);
    list.push_back(d);
  }
  return list;
}

void KestSave::Test() {
  LoadKestConfig();
  Init();
  SaveKestConfig();
  if (const auto& music = SaveHooks::Get().MenuMusic) music();
}
