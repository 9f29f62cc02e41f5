/*
 * Maps each driving action to the keyboard key that works it, from a fixed table of defaults plus
 * an override per action in the preference store. The held and pressed queries look the key up
 * again on each call, so a new binding works at the next query with nothing to refresh. Rebinding
 * checks the wanted key against the whole table before it writes anything.
 */
#include "game/data/key_bindings.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"

namespace {
// Keys the menus, the pause and the help need whatever is bound.
const char* const kReserved[] = {"Escape", "Return", "Space", "Tab", "F1", "F11", "Backspace"};

bool IsGamepad(const std::string& key) { return key.rfind("Pad", 0) == 0; }
}  // namespace

const std::vector<KeyBinding>& KeyBindings::All() {
  static const std::vector<KeyBinding> all{
      {DriveAction::Gas, "gas", "GAS", "S", "Up"},
      {DriveAction::Brake, "brake", "BRAKE", "A", "Down"},
      {DriveAction::SteerLeft, "steer_left", "STEER LEFT", "Left", ""},
      {DriveAction::SteerRight, "steer_right", "STEER RIGHT", "Right", ""},
      {DriveAction::GearP, "gear_p", "GEAR P", "P", ""},
      {DriveAction::GearR, "gear_r", "GEAR R", "R", ""},
      {DriveAction::GearN, "gear_n", "GEAR N", "N", ""},
      {DriveAction::GearD, "gear_d", "GEAR D", "D", ""},
      {DriveAction::Engine, "engine", "ENGINE", "E", ""},
      {DriveAction::SignalLeft, "signal_left", "LEFT SIGNAL", "Z", ""},
      {DriveAction::SignalRight, "signal_right", "RIGHT SIGNAL", "C", ""},
      {DriveAction::Hazard, "hazard", "HAZARD", "H", ""},
      {DriveAction::HeadLight, "head_light", "HEAD LIGHTS", "L", ""},
      {DriveAction::Camera, "camera", "CAMERA", "V", ""},
      {DriveAction::Zoom, "zoom", "ZOOM", "F", ""},
      {DriveAction::LookLeft, "look_left", "LOOK LEFT", "Q", ""},
      {DriveAction::LookRight, "look_right", "LOOK RIGHT", "W", ""},
      {DriveAction::Mirror, "mirror", "MIRROR PANEL", "M", ""},
  };
  return all;
}

// Every DriveAction needs a row in All(), because the search result is dereferenced without a
// check for a missing one.
const KeyBinding& KeyBindings::Of(DriveAction action) {
  const auto& all = All();
  return *std::find_if(all.begin(), all.end(), [action](const KeyBinding& b) { return b.Action == action; });
}

std::string KeyBindings::PrefKey(DriveAction action) { return std::string("key_") + Of(action).Name; }

std::string KeyBindings::Key(DriveAction action) {
  const std::string stored = engine::PlayerPrefs::GetString(PrefKey(action));
  // An empty stored text counts as unbound.
  return stored.empty() ? Of(action).DefaultKey : stored;
}

bool KeyBindings::IsHeld(DriveAction action) {
  const auto& input = engine::Engine::Get().input();
  const char* fixed = Of(action).FixedKey;
  // An empty FixedKey starts with the terminating zero, so the input is not asked about a key with
  // no name.
  return input.GetKey(Key(action)) || (*fixed && input.GetKey(fixed));
}

bool KeyBindings::IsDown(DriveAction action) {
  const auto& input = engine::Engine::Get().input();
  const char* fixed = Of(action).FixedKey;
  return input.GetKeyDown(Key(action)) || (*fixed && input.GetKeyDown(fixed));
}

std::string KeyBindings::Rebind(DriveAction action, const std::string& key) {
  if (key.empty() || IsGamepad(key)) return "ONLY KEYBOARD KEYS CAN BE BOUND";
  for (const char* reserved : kReserved)
    if (key == reserved) return key + " IS KEPT FOR THE MENUS";
  for (const KeyBinding& other : All()) {
    // Compares with the key in force, not the default, so a default given up by one action is free
    // for another. Swapping takes a spare key: with Gas on S and Brake on A, move Gas to X, Brake
    // to S, then Gas to A.
    const bool taken = (other.Action != action && Key(other.Action) == key) || key == other.FixedKey;
    // An action may take its own fixed key: Up is accepted for Gas but refused for Brake.
    if (taken && !(other.Action == action && key == other.FixedKey))
      return key + " IS ALREADY USED FOR " + other.Title;
  }
  engine::PlayerPrefs::SetString(PrefKey(action), key);
  return "";
}

void KeyBindings::ResetAll() {
  for (const KeyBinding& b : All()) engine::PlayerPrefs::DeleteKey(PrefKey(b.Action));
}
