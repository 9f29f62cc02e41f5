#pragma once
#include <functional>
#include <string>
#include <vector>

/// The registry of the popups and screens of the running scene, so tools can tell which are shown.
/// Components add themselves when they wake and leave when destroyed.
class UiScreens {
public:
  /// Adds a popup or screen named `name` whose `isShown` tells whether it is on screen now.
  static void Add(const void* owner, std::string name, std::function<bool()> isShown);
  /// Removes every entry of `owner`.
  static void Remove(const void* owner);
  /// Names of the shown ones, in the order they were added (scene order).
  static std::vector<std::string> Visible();
  /// Names of every registered one.
  static std::vector<std::string> All();
};
