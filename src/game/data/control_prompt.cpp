/*
 * Builds hint sentences for driving controls from a table with one row per action: a verb, the
 * control's name on the device and the purpose. The public methods look the row up through WordsOf
 * and give an empty string when there is none. Key names are asked from KeyBindings on each call
 * and not kept here, while pad and mouse names are fixed in the table.
 */
#include "game/data/control_prompt.hpp"

#include "engine/engine.hpp"

using engine::InputDevice;

namespace {
// What each control does, the mouse's words for it, and whether it is held rather than pressed.
struct PromptWords {
  DriveAction Action;
  const char* Purpose;
  const char* MouseTarget;
  bool Hold;
  const char* PadButton;
};

// WordsOf finds a row by its Action, so the order of rows is free; an action without a row gets no
// hint at all.
const PromptWords kWords[] = {
    {DriveAction::Engine, "to start the engine", "the engine button", false, "Start"},
    {DriveAction::GearP, "to shift to P", "P on the gear lever", false, "D-pad up"},
    {DriveAction::GearR, "to shift to R", "R on the gear lever", false, "D-pad down"},
    {DriveAction::GearN, "to shift to N", "N on the gear lever", false, "D-pad down"},
    {DriveAction::GearD, "to shift to D", "D on the gear lever", false, "D-pad down"},
    {DriveAction::Brake, "to brake", "the brake pedal", true, "LT"},
    {DriveAction::Gas, "to speed up", "the gas pedal", true, "RT"},
    {DriveAction::SignalLeft, "to turn on signal left", "the left signal button", false, "LB"},
    {DriveAction::SignalRight, "to turn on signal right", "the right signal button", false, "RB"},
    {DriveAction::Hazard, "to turn on hazard light", "the hazard button", false, "B"},
    {DriveAction::HeadLight, "to switch the head lights", "the head-light button", false, "X"},
    {DriveAction::Camera, "to change the view", "the camera button", false, "Y"},
};

const PromptWords* WordsOf(DriveAction action) {
  for (const PromptWords& w : kWords)
    if (w.Action == action) return &w;
  return nullptr;
}
}  // namespace

std::string ControlPrompt::For(DriveAction action, InputDevice device) {
  const PromptWords* w = WordsOf(action);
  // Returning here for touch leaves the Touch case below only to complete the switch.
  if (!w || device == InputDevice::Touch) return "";
  const std::string verb = w->Hold ? "Hold " : "Press ";
  switch (device) {
    case InputDevice::Keyboard: return verb + KeyBindings::Key(action) + " " + w->Purpose;
    case InputDevice::Pad: return verb + w->PadButton + " " + w->Purpose;
    // A pressed control is clicked with the mouse, so the shared verb does not fit: Camera gives
    // "Click the camera button to change the view", Gas gives "Hold the gas pedal to speed up".
    case InputDevice::Mouse: return (w->Hold ? "Hold " : "Click ") + std::string(w->MouseTarget) + " " + w->Purpose;
    case InputDevice::Touch: break;
  }
  return "";
}

std::string ControlPrompt::ForLastDevice(DriveAction action) {
  return For(action, engine::Engine::Get().input().LastDevice());
}

std::string ControlPrompt::PadButton(DriveAction action) {
  const PromptWords* w = WordsOf(action);
  return w ? w->PadButton : "";
}

std::string ControlPrompt::OnScreenControl(DriveAction action) {
  const PromptWords* w = WordsOf(action);
  if (!w) return "";
  // "the engine button" -> "Engine button"; "P on the gear lever" stays as it is.
  std::string name = w->MouseTarget;
  // Searching backwards from position 0 can match only at the very start, so the "the " inside "P
  // on the gear lever" is kept.
  if (name.rfind("the ", 0) == 0) name.erase(0, 4);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}
