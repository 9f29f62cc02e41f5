/*
 * Edits one line of text held as a list of code points, from which the joined string and the label
 * are derived. Programmatic text goes through Assign and typed text through Insert; both filter
 * each code point with Accepts, and Changed then rebuilds the string, refreshes the label and
 * notifies listeners. Keys and typed text act only while the field is focused, a state that
 * OnSelect opens and OnDeselect closes.
 */
#include "engine/ui/input_field.hpp"

#include <algorithm>
#include <cctype>

#include "engine/input.hpp"
#include "engine/ui/event_system.hpp"

namespace engine::ui {

std::vector<std::string> SplitUtf8(const std::string& text) {
  std::vector<std::string> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or an
    // invalid lead.
    std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // The length check comes first, so the continuation loop never reads past the end of the text.
    bool ok = len > 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) ok = (s[i + k] & 0xC0) == 0x80;
    if (ok && len > 1) {
      // Reject overlong forms, surrogates and values past U+10FFFF.
      unsigned cp = b & (0x7F >> len);
      // Each continuation byte adds six bits: E2 82 AC becomes 0x20AC. C0 80 decodes to 0, below
      // the two-byte minimum of 0x80, and is rejected.
      for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
      static const unsigned kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      ok = cp >= kMin[len] && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
    }
    if (!ok) {
      // Only one byte is skipped, so a valid character right after a broken lead byte is still
      // found.
      ++i;
      continue;
    }
    out.emplace_back(text.substr(i, len));
    i += len;
  }
  return out;
}

namespace {
bool IsDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }
bool IsControl(const std::string& c) {
  const auto b = static_cast<unsigned char>(c[0]);
  return c.size() == 1 && (b < 0x20 || b == 0x7F);
}
std::string Join(const std::vector<std::string>& chars) {
  std::string s;
  for (auto& c : chars) s += c;
  return s;
}
}  // namespace

// Judges one code point against the text already there and the index it would take. In the number
// types a minus fits only at index 0, and nothing may go in front of an existing one.
bool InputField::Accepts(const std::vector<std::string>& current, std::size_t at, const std::string& c) const {
  if (IsControl(c)) return false;
  if (characterLimit > 0 && current.size() >= static_cast<std::size_t>(characterLimit)) return false;
  const bool hasMinus = !current.empty() && current[0] == "-";
  switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password:
      return true;
    case ContentType::Alphanumeric:
      return c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0]));
    case ContentType::IntegerNumber:
      if (c == "-") return at == 0 && !hasMinus;
      return IsDigit(c) && !(at == 0 && hasMinus);
    case ContentType::DecimalNumber:
      if (c == "-") return at == 0 && !hasMinus;
      if (c == ".") return std::find(current.begin(), current.end(), ".") == current.end() && !(at == 0 && hasMinus);
      return IsDigit(c) && !(at == 0 && hasMinus);
  }
  return false;
}

void InputField::Assign(const std::string& text, bool notify) {
  std::vector<std::string> kept;
  // Filtering against what has been kept so far makes the result the same as typing the text from
  // the start: "12-3" as an integer becomes "123".
  for (auto& c : SplitUtf8(text))
    if (Accepts(kept, kept.size(), c)) kept.push_back(c);
  // Text that filters down to the current content raises no change event.
  if (kept == _chars) return;
  _chars = std::move(kept);
  _caret = std::min(_caret, static_cast<int>(_chars.size()));
  Changed(notify);
}

void InputField::SetText(const std::string& text) { Assign(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

void InputField::SetCaretPosition(int position) { _caret = std::clamp(position, 0, static_cast<int>(_chars.size())); }

void InputField::Changed(bool notify) {
  _text = Join(_chars);
  UpdateLabel();
  if (notify) onValueChanged.Invoke(_text);
}

void InputField::UpdateLabel() {
  // The mask has one asterisk per code point, not per byte.
  if (Text* t = textComponent.Get())
    t->text = contentType == ContentType::Password ? std::string(_chars.size(), '*') : _text;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(_chars.empty());
}

// Rejected code points are skipped and the rest still go in. The caller must run Changed
// afterwards, since only the code point list and the caret are updated here.
bool InputField::Insert(const std::string& typed) {
  bool any = false;
  for (auto& c : SplitUtf8(typed)) {
    if (!Accepts(_chars, static_cast<std::size_t>(_caret), c)) continue;
    _chars.insert(_chars.begin() + _caret, c);
    ++_caret;
    any = true;
  }
  return any;
}

void InputField::ActivateInputField() {
  if (EventSystem* es = EventSystem::Current())
    es->SetSelectedGameObject(&gameObject());
  else
    OnSelect();
}

void InputField::DeactivateInputField() {
  EventSystem* es = EventSystem::Current();
  if (es && es->currentSelectedGameObject() == &gameObject()) es->SetSelectedGameObject(nullptr);
  // The event system skips an object that is being hidden, so end the edit here in any case.
  OnDeselect();
}

void InputField::OnSelect() {
  if (_focused || !IsInteractable()) return;
  _focused = true;
  // Kept for Escape; the caret starts behind the last character.
  _original = _text;
  _caret = static_cast<int>(_chars.size());
}

void InputField::OnDeselect() {
  if (!_focused) return;
  // Cleared before the callback, so a second OnDeselect, as DeactivateInputField may cause, does
  // not run onEndEdit again.
  _focused = false;
  onEndEdit.Invoke(_text);
}

void InputField::OnUpdateSelected(Input& input, const std::string& typedText) {
  if (!_focused) return;
  if (input.GetKeyDown("Escape")) {
    // Restoring first means onEndEdit receives the original text.
    SetText(_original);
    DeactivateInputField();
    return;
  }
  bool changed = false;
  if (!readOnly) {
    if (input.GetKeyDown("Backspace") && _caret > 0) {
      _chars.erase(_chars.begin() + --_caret);
      changed = true;
    }
    if (input.GetKeyDown("Delete") && _caret < static_cast<int>(_chars.size())) {
      _chars.erase(_chars.begin() + _caret);
      changed = true;
    }
    changed = Insert(typedText) || changed;
  }
  if (input.GetKeyDown("Left")) SetCaretPosition(_caret - 1);
  if (input.GetKeyDown("Right")) SetCaretPosition(_caret + 1);
  if (input.GetKeyDown("Home")) SetCaretPosition(0);
  if (input.GetKeyDown("End")) SetCaretPosition(static_cast<int>(_chars.size()));
  // All of a frame's edits are reported together, and before Return is handled, so onSubmit sees
  // the text typed in the same frame.
  if (changed) Changed(true);
  if (input.GetKeyDown("Return")) {
    onSubmit.Invoke(_text);
    DeactivateInputField();
  }
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  UpdateLabel();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

}  // namespace engine::ui
