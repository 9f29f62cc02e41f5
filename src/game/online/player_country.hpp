#pragma once
#include <string>

/// The player's country: taken from the system locale until the player picks one.
class PlayerCountry {
public:
  /// The upper-case country code of a locale name ("de_DE.UTF-8" gives "DE"), or "" when it names
  /// no listed country ("C", "POSIX", "en").
  static std::string FromLocaleName(const std::string& locale);
  /// The code of the process's locale (LC_ALL, then LC_MESSAGES, then LANG), or "".
  static std::string FromSystemLocale();
  /// Stores the system locale's country as the player's (code and name) while none is stored.
  static void FillFromLocale();
  /// Stores `code` (either case, a listed one) and its name as the player's country; false for an unlisted code.
  static bool Set(const std::string& code);
};
