#pragma once
#include <string>
#include <vector>

#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A one-line text entry. Pressing it gives it keyboard focus; typed text (Input::PushText) goes in
/// at the caret; Backspace, Delete, Left, Right, Home and End edit; Return submits and ends editing,
/// Escape restores the text it had when editing began and ends editing; pressing elsewhere ends it.
/// Text is UTF-8; the caret and the character limit count code points; malformed bytes are dropped.
class InputField : public Selectable, public ISelectHandler, public IDeselectHandler, public IUpdateSelectedHandler {
public:
  enum class ContentType { Standard, Alphanumeric, IntegerNumber, DecimalNumber, Password };

  /// Shows the text (masked for Password).
  Handle<Text> textComponent;
  /// Shown while the text is empty.
  Handle<Graphic> placeholder;
  /// Most code points the text may hold; 0 for no limit.
  int characterLimit = 0;
  ContentType contentType = ContentType::Standard;
  /// Focusable but not editable.
  bool readOnly = false;
  /// Run with the text after every change.
  UiEvent<const std::string&> onValueChanged;
  /// Run with the text when editing ends (Return, Escape, focus moving away).
  UiEvent<const std::string&> onEndEdit;
  /// Run with the text when Return ends editing.
  UiEvent<const std::string&> onSubmit;

  const std::string& text() const { return _text; }
  /// Replaces the text, keeping only what the content type and the limit allow.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool isFocused() const { return _focused; }
  /// Caret position in code points from the start.
  int caretPosition() const { return _caret; }
  void SetCaretPosition(int position);
  /// Gives the field keyboard focus through the event system.
  void ActivateInputField();
  /// Ends editing (onEndEdit runs) if the field has focus.
  void DeactivateInputField();

  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected(Input& input, const std::string& typedText) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Assign(const std::string& text, bool notify);
  /// Inserts typed text at the caret; true when anything went in.
  bool Insert(const std::string& typed);
  bool Accepts(const std::vector<std::string>& current, std::size_t at, const std::string& codePoint) const;
  void Changed(bool notify);
  void UpdateLabel();

  std::vector<std::string> _chars;  // the text split into code points
  std::string _text;
  std::string _original;  // the text when editing began, for Escape
  int _caret = 0;
  bool _focused = false;
};

/// Splits UTF-8 into code points; bytes that do not form a valid sequence are dropped.
std::vector<std::string> SplitUtf8(const std::string& text);

}  // namespace engine::ui
