#pragma once
#include <string>

/// A short message for the player that the menu shows when it next opens (a level that could not
/// start, for instance); it survives the scene loads in between.
class MenuNotice {
public:
  /// Leaves `message` for the next menu (a later one replaces it).
  static void Post(const std::string& message);
  /// The waiting message, now taken ("" when none).
  static std::string Take();
  /// Drops a waiting message (a fresh process).
  static void Reset();

private:
  static inline std::string _pending;
};
