#pragma once
#include <string>

#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Dropdown;
class InputField;
}  // namespace engine::ui

/// The form that creates the player's driver licence: name, signature and gender; an empty name
/// or signature shows its error marker and creates nothing.
class PersonalInformationUI : public Toval::ComponentBase {
public:
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<engine::ui::InputField> InputUsername;
  engine::Handle<engine::ui::InputField> InputSignature;
  /// 0 male, 1 female, 2 other.
  engine::Handle<engine::ui::Dropdown> DropdownGender;
  engine::Handle<engine::GameObject> ErrorUsername;
  engine::Handle<engine::GameObject> ErrorSignature;
  /// Longest name and signature the inputs take, characters.
  static constexpr int MaxLength = 16;
  /// Years a licence is valid.
  static constexpr int ValidYears = 10;

  void Show();
  void Hide();
  /// Copy the inputs' text and the dropdown's choice.
  void OnUsername();
  void OnSignature();
  void OnGender();
  /// Creates the licence when name and signature are given (blank counts as empty).
  void OnClickSubmit();
  void OnClickExit();
  /// A licence number: ten digits 0 to 8 from the engine's random source.
  static std::string GetId();

  bool WantsUpdate() const override { return false; }

private:
  std::string _userName;
  std::string _signature;
  int _gender = 0;
};
