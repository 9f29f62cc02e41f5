#pragma once
#include <string>

#include "engine/handle.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Text;
}
class SettingCallback;

/// One row of the settings popup: a stored choice stepped through with two buttons. A change is
/// written at once and, in the game scene, announced on the row's SettingCallback list.
class SettingBase : public Toval::ComponentBase {
public:
  /// The text showing the current choice (rows showing a picture may leave it empty).
  engine::Handle<engine::ui::Text> TxtControl;

  /// Brings the row up to date from the stored value.
  virtual void Show();
  /// The next choice, back to the first past the last.
  void OnClickNext();
  /// The previous choice, to the last below the first.
  void OnClickPrev();
  /// Shows the current choice, stores it and, in the game scene, announces it.
  virtual void Check();
  /// The current choice.
  int Index() const { return _index; }
  bool WantsUpdate() const override { return false; }

protected:
  /// How many choices the row has.
  virtual int Count() const = 0;
  /// The stored choice.
  virtual int ReadIndex() const = 0;
  /// Stores choice `index`.
  virtual void WriteIndex(int index) = 0;
  /// The text of choice `index`.
  virtual std::string Label(int index) const = 0;
  /// Announces the change to the scene's live components (game scene only).
  virtual void Notify(SettingCallback&) {}
  /// Shows the current choice.
  virtual void Display();
  /// A locked row ignores its buttons.
  virtual bool IsLocked() const { return false; }

  int _index = 0;
};

/// A row of two choices, "ON" (index 0) and "OFF" (index 1), over a stored flag.
class SettingOnOff : public SettingBase {
protected:
  /// The stored flag.
  virtual bool IsOn() const = 0;
  /// Stores the flag.
  virtual void SetOn(bool on) = 0;
  int Count() const override;
  int ReadIndex() const override { return IsOn() ? 0 : 1; }
  void WriteIndex(int index) override { SetOn(index == 0); }
  std::string Label(int index) const override;
};
