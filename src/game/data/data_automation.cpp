/*
 * Makes the save data and the model functions reachable by name for the engine's automation. Paths
 * read values as JSON, steps change preferences, and calls run a model function with arguments
 * taken from a JSON array. The small Register helpers wrap plain function pointers in lambdas, and
 * Arg, IntArg and StringArg check the arguments and throw std::invalid_argument when they do not
 * fit. Registration only stores the lambdas, so the data they touch is looked up when they run.
 */
#include "game/data/data_automation.hpp"

#include <stdexcept>

#include "engine/automation.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/car_models.hpp"
#include "game/data/daily_gift_models.hpp"
#include "game/data/favorite_models.hpp"
#include "game/data/free_car_models.hpp"
#include "game/data/item_models.hpp"
#include "game/data/kest_save.hpp"
#include "game/data/license_class_models.hpp"
#include "game/data/lucky_box_models.hpp"
#include "game/data/player_models.hpp"
#include "game/data/setting_pref.hpp"
#include "game/data/video_reward_models.hpp"

using engine::Automation;
using engine::Json;
using engine::PlayerPrefs;

namespace {

// std::get_if gives a non-null pointer only for the type the variant holds, so at most one of
// these assignments takes effect.
Json PrefToJson(const engine::PrefValue& v) {
  Json out;
  if (const int* i = std::get_if<int>(&v)) out = *i;
  if (const float* f = std::get_if<float>(&v)) jsonio::Write(out, *f);
  if (const std::string* s = std::get_if<std::string>(&v)) out = *s;
  return out;
}

// An empty rest returns every preference as one object. Both branches return a value, so an
// unknown key reads as JSON null and not as an empty optional.
std::optional<Json> ReadPrefs(std::string_view rest) {
  if (rest.empty()) {
    Json all = Json::object();
    // The result is dereferenced without a test because the key has just come from the store's own
    // list.
    for (const std::string& key : PlayerPrefs::Keys()) all[key] = PrefToJson(*PlayerPrefs::GetValue(key));
    return all;
  }
  // The whole rest is the key: keys may hold dots ("prefs.a.b" reads key "a.b").
  auto value = PlayerPrefs::GetValue(std::string(rest));
  return value ? PrefToJson(*value) : Json(nullptr);
}

// Returns a reference into args, so it must not outlive them. Anything but an array counts as
// having no arguments, and messages count from one: index 0 is reported as "argument 1".
const Json& Arg(const Json& args, std::size_t i) {
  if (!args.is_array() || i >= args.size())
    throw std::invalid_argument("argument " + std::to_string(i + 1) + " is missing");
  return args[i];
}

int IntArg(const Json& args, std::size_t i) {
  const Json& a = Arg(args, i);
  // Tests the JSON type and not the value, so 3.0 is refused although it is a whole number.
  if (!a.is_number_integer()) throw std::invalid_argument("argument " + std::to_string(i + 1) + " must be an integer");
  // Read as 64 bits first so that the range test sees the real number: 2147483648 is refused
  // instead of turning into a negative int.
  const auto v = a.get<std::int64_t>();
  if (v < INT32_MIN || v > INT32_MAX) throw std::invalid_argument("argument " + std::to_string(i + 1) + " is out of range");
  return static_cast<int>(v);
}

std::string StringArg(const Json& args, std::size_t i) {
  const Json& a = Arg(args, i);
  if (!a.is_string()) throw std::invalid_argument("argument " + std::to_string(i + 1) + " must be a string");
  return a.get<std::string>();
}

template <typename T>
Json RecordOrNull(const T* record) {
  return record ? JsonUtils::ToJson(*record) : Json(nullptr);
}

// Calls that take no argument or one integer and return nothing.
void RegisterVoid(const std::string& name, void (*fn)()) {
  // The function pointer is captured by value, since the lambda is stored and runs after this
  // helper has returned. JSON null stands for a void result.
  Automation::RegisterCall(name, [fn](const Json&) {
    fn();
    return Json(nullptr);
  });
}
void RegisterIntVoid(const std::string& name, void (*fn)(int)) {
  Automation::RegisterCall(name, [fn](const Json& args) {
    // Only the first argument is read; further ones are ignored. If it is missing or of the wrong
    // type, IntArg throws before fn is called.
    fn(IntArg(args, 0));
    return Json(nullptr);
  });
}
void RegisterStringVoid(const std::string& name, void (*fn)(const std::string&)) {
  Automation::RegisterCall(name, [fn](const Json& args) {
    fn(StringArg(args, 0));
    return Json(nullptr);
  });
}
void RegisterQuery(const std::string& name, bool (*fn)()) {
  Automation::RegisterCall(name, [fn](const Json&) { return Json(fn()); });
}
void RegisterIntQuery(const std::string& name, bool (*fn)(int)) {
  Automation::RegisterCall(name, [fn](const Json& args) { return Json(fn(IntArg(args, 0))); });
}

// Returns an empty string for a valid argument and otherwise the message to show. It only inspects
// the value and writes nothing, so it can be run both ahead of the step and again inside it.
std::string ValidateSetPref(const Json& arg) {
  if (!arg.is_object()) return "set_pref takes an object {\"key\":..., \"int\"|\"float\"|\"string\":...}";
  auto key = arg.find("key");
  // The order of these tests matters: the iterator may be dereferenced only once it is known not
  // to be the end, and the text read only once it is known to be a string.
  if (key == arg.end() || !key->is_string() || key->get<std::string>().empty())
    return "set_pref needs a non-empty string \"key\"";
  // Counts the value fields present, so that both none and several are refused: {"key":"a"} ends
  // with 0, and {"key":"a","int":1,"float":2} ends with 2.
  int kinds = 0;
  if (auto it = arg.find("int"); it != arg.end()) {
    ++kinds;
    if (!it->is_number_integer() || it->get<std::int64_t>() < INT32_MIN || it->get<std::int64_t>() > INT32_MAX)
      return "set_pref \"int\" must be a 32-bit integer";
  }
  if (auto it = arg.find("float"); it != arg.end()) {
    ++kinds;
    // Integers pass as well, so {"float": 2} is accepted and stored as 2.0.
    if (!it->is_number()) return "set_pref \"float\" must be a number";
  }
  if (auto it = arg.find("string"); it != arg.end()) {
    ++kinds;
    if (!it->is_string()) return "set_pref \"string\" must be a string";
  }
  if (kinds != 1) return "set_pref needs exactly one of \"int\", \"float\" or \"string\"";
  return "";
}

void RegisterSteps() {
  Automation::RegisterStep("set_pref", ValidateSetPref, [](const Json& arg, engine::ScenarioContext&) {
    // Checked again at run time, so the reads below can rely on the key and the value type
    // whatever argument arrives. A bad one becomes a failed step with the same message.
    const std::string error = ValidateSetPref(arg);
    if (!error.empty()) return engine::StepOutcome::Failure(error);
    const std::string key = arg["key"].get<std::string>();
    // Validation has left exactly one of the three fields, so only one of these writes happens.
    // The narrowing to int cannot lose anything, because the range was checked there too.
    if (arg.contains("int")) PlayerPrefs::SetInt(key, static_cast<int>(arg["int"].get<std::int64_t>()));
    if (arg.contains("float")) PlayerPrefs::SetFloat(key, arg["float"].get<float>());
    if (arg.contains("string")) PlayerPrefs::SetString(key, arg["string"].get<std::string>());
    return engine::StepOutcome::Success();
  });
  Automation::RegisterStep(
      "delete_prefs",
      [](const Json& arg) -> std::string {
        // The conditional operator binds more loosely than ||, so the whole test picks the result:
        // null and {} are accepted, anything else gets the message.
        return arg.is_null() || (arg.is_object() && arg.empty()) ? "" : "delete_prefs takes {}";
      },
      [](const Json&, engine::ScenarioContext&) {
        PlayerPrefs::DeleteAll();
        return engine::StepOutcome::Success();
      });
}

// Each name is written out as a string next to its function, so renaming a function in C++ does
// not change the name that callers use. The plain helpers cover the common signatures; functions
// with two arguments, a record or a pointer result need their own lambda.
void RegisterCalls() {
  RegisterVoid("KestSave.StartSequence", KestSave::StartSequence);
  RegisterVoid("KestSave.LoadKestConfig", KestSave::LoadKestConfig);
  RegisterVoid("KestSave.Test", KestSave::Test);
  RegisterVoid("KestSave.SaveKestConfig", KestSave::SaveKestConfig);
  RegisterVoid("KestSave.SaveMirrorConfig", KestSave::SaveMirrorConfig);

  RegisterIntVoid("PlayerModels.SetGold", PlayerModels::SetGold);
  RegisterIntVoid("PlayerModels.SetKey", PlayerModels::SetKey);
  RegisterIntVoid("PlayerModels.PassParkingLevel", PlayerModels::PassParkingLevel);
  RegisterIntVoid("PlayerModels.PassLicenseLevel", PlayerModels::PassLicenseLevel);
  RegisterIntVoid("PlayerModels.PassVodidLevel", PlayerModels::PassVodidLevel);
  RegisterStringVoid("PlayerModels.SetCountryCode", PlayerModels::SetCountryCode);
  RegisterStringVoid("PlayerModels.SetCountryName", PlayerModels::SetCountryName);
  RegisterStringVoid("PlayerModels.SetFbId", PlayerModels::SetFbId);
  RegisterStringVoid("PlayerModels.SetUsername", PlayerModels::SetUsername);
  Automation::RegisterCall("PlayerModels.SetDriverLicense", [](const Json& args) {
    DriverLicenseInformation info;
    std::string error;
    // Parses into a local record first, so a malformed object throws with the parser's message and
    // the setter is never reached.
    if (!JsonUtils::TryFromJson(Arg(args, 0), info, error)) throw std::invalid_argument(error);
    PlayerModels::SetDriverLicense(info);
    return Json(nullptr);
  });
  Automation::RegisterCall("PlayerModels.GetMyRank", [](const Json&) { return JsonUtils::ToJson(PlayerModels::GetMyRank()); });
  Automation::RegisterCall("PlayerModels.GetGender", [](const Json&) { return Json(PlayerModels::GetGender()); });

  RegisterIntVoid("ItemModels.UpdateShield", ItemModels::UpdateShield);

  RegisterIntVoid("CarModels.Buy", CarModels::Buy);
  RegisterIntVoid("CarModels.Equip", CarModels::Equip);
  RegisterVoid("CarModels.ActiveSensor", CarModels::ActiveSensor);
  RegisterIntQuery("CarModels.IsBuy", CarModels::IsBuy);
  RegisterQuery("CarModels.IsFullCar", CarModels::IsFullCar);
  Automation::RegisterCall("CarModels.GetCarByRequireLevelAds", [](const Json& args) {
    const CarConfig* car = CarModels::GetCarByRequireLevelAds(IntArg(args, 0));
    // The lookup may find nothing, which is reported as null. A match is reduced to its Id, not
    // the whole config.
    return car ? Json(car->Id) : Json(nullptr);
  });
  Automation::RegisterCall("FreeCarModels.GetCar", [](const Json& args) {
    const FreeCarConfig* offer = FreeCarModels::GetCar(IntArg(args, 0));
    // The result names just these two fields, so a field added to FreeCarConfig does not appear
    // until it is listed here.
    return offer ? Json{{"CarId", offer->CarId}, {"LevelShow", offer->LevelShow}} : Json(nullptr);
  });

  RegisterIntVoid("LuckyBoxModels.Received", LuckyBoxModels::Received);
  RegisterIntQuery("LuckyBoxModels.IsReceived", LuckyBoxModels::IsReceived);

  RegisterVoid("DailyGiftModels.UpdateIndex", DailyGiftModels::UpdateIndex);
  RegisterIntVoid("DailyGiftModels.Received", DailyGiftModels::Received);
  RegisterIntQuery("DailyGiftModels.IsReceived", DailyGiftModels::IsReceived);
  RegisterIntQuery("DailyGiftModels.IsCurrent", DailyGiftModels::IsCurrent);

  RegisterQuery("VideoRewardModels.IsSurpriseBox", VideoRewardModels::IsSurpriseBox);
  RegisterVoid("VideoRewardModels.SaveSurpriseBox", VideoRewardModels::SaveSurpriseBox);
  RegisterQuery("VideoRewardModels.IsSurpriseBoxLicense", VideoRewardModels::IsSurpriseBoxLicense);
  RegisterVoid("VideoRewardModels.SaveSurpriseBoxLicense", VideoRewardModels::SaveSurpriseBoxLicense);

  RegisterQuery("BonusModels.IsBonus", BonusModels::IsBonus);
  RegisterVoid("BonusModels.SaveBonus", BonusModels::SaveBonus);
  RegisterQuery("BonusModels.IsPassBonus", BonusModels::IsPassBonus);
  Automation::RegisterCall("BonusModels.GetIndexBonus", [](const Json&) { return Json(BonusModels::GetIndexBonus()); });

  Automation::RegisterCall("FavoriteModels.Add", [](const Json& args) {
    // Expects the integer first and the text second, as in [3, "name"]. Both are checked before
    // Add runs, but C++ does not fix which is checked first, so with two bad arguments either
    // message may appear.
    FavoriteModels::Add(IntArg(args, 0), StringArg(args, 1));
    return Json(nullptr);
  });
  RegisterIntVoid("FavoriteModels.Delete", FavoriteModels::Delete);
  Automation::RegisterCall("FavoriteModels.Update", [](const Json& args) {
    FavoriteModels::Update(IntArg(args, 0), StringArg(args, 1));
    return Json(nullptr);
  });
  RegisterIntQuery("FavoriteModels.IsExist", FavoriteModels::IsExist);
  RegisterQuery("FavoriteModels.IsEndFavorite", FavoriteModels::IsEndFavorite);

  Automation::RegisterCall("LicenseClassModels.GetLicenseRankByLevel", [](const Json&) {
    const LicenseClassConfig* c = LicenseClassModels::GetLicenseRankByLevel();
    // Written out field by field, like the free-car offer above; null means that no class was
    // returned.
    return c ? Json{{"Level", c->Level}, {"LicenseName", c->LicenseName}, {"GoldPercent", c->GoldPercent}}
             : Json(nullptr);
  });
  RegisterVoid("SettingPref.Default", SettingPref::Default);
}

}  // namespace

void RegisterDataAutomation() {
  Automation::RegisterPath("prefs", ReadPrefs);
  Automation::RegisterPath("KestConfig", [](std::string_view rest) {
    // The whole root is converted to JSON on each read and the rest of the path is then resolved
    // in that copy. A read therefore shows the record as it is at that moment, and the result is
    // detached from the live data.
    return Automation::SubPath(JsonUtils::ToJson(KestSave::Root()), rest);
  });
  Automation::RegisterPath("MirrorConfig", [](std::string_view rest) {
    // Works like the path above, but on the separate MirrorConfig record, so the two can be read
    // side by side and compared.
    return Automation::SubPath(JsonUtils::ToJson(KestSave::MirrorConfig), rest);
  });
  RegisterSteps();
  RegisterCalls();
}
