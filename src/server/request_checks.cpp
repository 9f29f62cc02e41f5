/*
 * Validates what clients send and copies accepted values into the server's own types. A check
 * returns nothing on success and otherwise a BadRequest naming the field; the first failure ends
 * the work. ReadRow combines the text, level, country and card checks and fills the row as it
 * goes, so after a failure the row may be half filled and must not be used.
 */
#include "server/request_checks.hpp"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace server {
namespace {

BadRequest Bad(const std::string& message) { return BadRequest{400, message}; }

// Code points of valid UTF-8 (the JSON parser has checked the encoding already).
int CodePoints(const std::string& s) {
  int n = 0;
  // Bytes of the form 10xxxxxx continue a character, so only the others count: "é" is the two
  // bytes C3 A9 and adds 1.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

bool HasControl(const std::string& s) {
  // The bytes must be unsigned: as negative chars, those of non-ASCII letters would fall below
  // 0x20 and be refused.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::optional<BadRequest> CheckText(const std::string& what, const nlohmann::json& v, int maxLength, bool allowEmpty) {
  if (!v.is_string()) return Bad(what + " must be a string");
  // get_ref throws on any other type, so the string test has to come first.
  const std::string& s = v.get_ref<const std::string&>();
  if (!allowEmpty && s.empty()) return Bad(what + " is empty");
  if (CodePoints(s) > maxLength) return Bad(what + " is longer than " + std::to_string(maxLength) + " characters");
  if (HasControl(s)) return Bad(what + " holds a control character");
  return std::nullopt;
}

std::optional<BadRequest> CheckLevel(const std::string& what, const nlohmann::json& v, int max, int& out) {
  if (!v.is_number_integer()) return Bad(what + " must be a whole number");
  const auto level = v.get<long long>();
  // Compared before narrowing to int: 4294967297 is refused here, whereas the cast could turn it
  // into 1.
  if (level < 0 || level > max) return Bad(what + " must be between 0 and " + std::to_string(max));
  out = static_cast<int>(level);
  return std::nullopt;
}

std::optional<BadRequest> CheckCard(const nlohmann::json& card, nlohmann::ordered_json& out) {
  if (card.is_null()) {
    out = nullptr;
    return std::nullopt;
  }
  if (!card.is_object()) return Bad("data.licenseInfo must be an object or null");
  // Built afresh from the known fields, so extra ones the client sent are dropped and the order is
  // fixed.
  out = nlohmann::ordered_json::object();
  for (const char* field : {"Id", "DateCreated", "Username", "Signature"}) {
    const std::string what = std::string("data.licenseInfo.") + field;
    if (!card.contains(field)) return Bad(what + " is missing");
    if (auto bad = CheckText(what, card[field], RowLimits::MaxCardFieldLength, false)) return bad;
    out[field] = card[field];
  }
  // The order matters: get would throw on a string, so presence and type are tested before the
  // value. 1.0 is refused as not being an integer.
  if (!card.contains("Gender") || !card["Gender"].is_number_integer() || card["Gender"].get<long long>() < 0 ||
      card["Gender"].get<long long>() > 2)
    return Bad("data.licenseInfo.Gender must be 0, 1 or 2");
  out["Gender"] = card["Gender"];
  // Handled after the loop so that ExpireDate follows Gender in the stored card.
  if (!card.contains("ExpireDate")) return Bad("data.licenseInfo.ExpireDate is missing");
  if (auto bad = CheckText("data.licenseInfo.ExpireDate", card["ExpireDate"], RowLimits::MaxCardFieldLength, false))
    return bad;
  out["ExpireDate"] = card["ExpireDate"];
  return std::nullopt;
}

}  // namespace

std::set<std::string> RequestChecks::LoadCountryCodes(const std::string& isoCodesJson) {
  std::ifstream in(isoCodesJson);
  if (!in) throw std::runtime_error("cannot read the country list " + isoCodesJson);
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  // contains is false for anything but an object, so a top-level array is refused here too.
  if (doc.is_discarded() || !doc.contains("3166-1") || !doc["3166-1"].is_array())
    throw std::runtime_error(isoCodesJson + " is not an iso-codes 3166-1 list");
  std::set<std::string> codes;
  // Entries without a text code are skipped. Codes are kept as written, and ReadCountry looks up
  // upper-case ones.
  for (const auto& entry : doc["3166-1"])
    if (entry.contains("alpha_2") && entry["alpha_2"].is_string()) codes.insert(entry["alpha_2"].get<std::string>());
  return codes;
}

std::optional<BadRequest> RequestChecks::ReadCountry(const std::string& code, std::string& upper) const {
  upper.clear();
  // std::toupper is defined only for unsigned char values and EOF, hence the inner cast.
  for (char c : code) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An empty code is accepted and means no country.
  if (upper.empty() || _countryCodes.count(upper)) return std::nullopt;
  return Bad("countryCode \"" + code.substr(0, 8) + "\" is not an ISO 3166-1 alpha-2 code");
}

std::optional<BadRequest> RequestChecks::CheckName(const std::string& what, const std::string& name) {
  // The same rule as for data.userName in ReadRow, so a name accepted at sign-up also passes
  // there.
  return CheckText(what, name, RowLimits::MaxNameLength, false);
}

std::optional<BadRequest> RequestChecks::ReadRow(const nlohmann::json& data, RankRow& row) const {
  if (!data.is_object()) return Bad("data must be an object");
  // Tested up front because reading a missing key from const JSON is not allowed.
  for (const char* field : {"id", "userName", "levelParking", "levelLicense"})
    if (!data.contains(field)) return Bad(std::string("data.") + field + " is missing");
  if (auto bad = CheckText("data.id", data["id"], RowLimits::MaxIdLength, false)) return bad;
  row.Id = data["id"].get<std::string>();
  if (auto bad = CheckText("data.userName", data["userName"], RowLimits::MaxNameLength, false)) return bad;
  row.UserName = data["userName"].get<std::string>();
  // A missing countryCode and an explicit null are treated alike: both reach ReadCountry as an
  // empty string.
  const nlohmann::json country = data.value("countryCode", nlohmann::json());
  if (!country.is_null() && !country.is_string()) return Bad("data.countryCode must be a string or null");
  if (auto bad = ReadCountry(country.is_null() ? "" : country.get<std::string>(), row.CountryCode)) {
    // ReadCountry also serves the form field, so its message starts with plain "countryCode"; the
    // prefix gives the path in the JSON body.
    bad->Message = "data." + bad->Message;
    return bad;
  }
  if (auto bad = CheckLevel("data.levelParking", data["levelParking"], RowLimits::MaxLevelParking, row.LevelParking))
    return bad;
  if (auto bad = CheckLevel("data.levelLicense", data["levelLicense"], RowLimits::MaxLevelLicense, row.LevelLicense))
    return bad;
  // A missing card becomes null, which CheckCard accepts.
  return CheckCard(data.value("licenseInfo", nlohmann::json()), row.LicenseInfo);
}

}  // namespace server
