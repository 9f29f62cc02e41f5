/*
 * Works out the player's country code and stores it with its name. HttpExecute's lookup decides
 * which codes count as countries, for locale names and picked codes alike.
 */
#include "game/online/player_country.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "game/data/player_models.hpp"
#include "game/online/http_execute.hpp"

std::string PlayerCountry::FromLocaleName(const std::string& locale) {
  const auto underscore = locale.find('_');
  // Two characters must follow the underscore: "de_DE" passes with 2 + 3 = 5, its length, while
  // "de_D" is refused.
  if (underscore == std::string::npos || underscore + 3 > locale.size()) return "";
  std::string code = locale.substr(underscore + 1, 2);
  std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
  return HttpExecute::GetCountryNameFromLocal(code).empty() ? "" : code;
}

std::string PlayerCountry::FromSystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable with a value decides, even when it names no country: LC_ALL "C" gives ""
    // whatever LANG says.
    if (value && *value) return FromLocaleName(value);
  }
  return "";
}

void PlayerCountry::FillFromLocale() {
  const std::optional<std::string>& stored = PlayerModels::GetPlayerData().CountryCode;
  // A country already stored is kept.
  if (stored && !stored->empty()) return;
  const std::string code = FromSystemLocale();
  if (!code.empty()) Set(code);
}

bool PlayerCountry::Set(const std::string& code) {
  const std::string name = HttpExecute::GetCountryNameFromLocal(code);
  if (name.empty()) return false;
  std::string upper = code;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  PlayerModels::SetCountryCode(upper);
  PlayerModels::SetCountryName(name);
  return true;
}
