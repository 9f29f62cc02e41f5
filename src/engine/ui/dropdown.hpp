#pragma once
#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_event.hpp"

namespace engine::ui {

/// A choice among options: a click opens a list of option rows under it (above it when there is
/// no room below); clicking a row chooses it, clicking anywhere else closes the list.
/// The open list is UI nodes: "<dropdown>/Dropdown List/Viewport/Content/Item <i>" with a Toggle,
/// an "Item Checkmark" image and an "Item Label" text, plus a full-screen "Blocker" on the root canvas.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
  struct OptionData {
    std::string text;
    /// Sprite shown in the caption image for this option; may be empty.
    std::string sprite;
  };

  /// Shows the chosen option's text.
  Handle<Text> captionText;
  /// Shows the chosen option's sprite, when set.
  Handle<Image> captionImage;
  std::vector<OptionData> options;
  /// Height of one row of the open list, canvas units.
  float itemHeight = 72.0f;
  /// Rows visible at once; a longer list scrolls.
  int maxVisibleItems = 6;
  /// Sprites and font size of the open list.
  std::string listSprite, itemSprite, checkmarkSprite;
  float itemFontSize = 36.0f;
  /// Run with the new index whenever the choice changes.
  UiEvent<int> onValueChanged;

  /// Index of the chosen option (0 with no options).
  int value() const { return _value; }
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void AddOptions(const std::vector<std::string>& texts);
  void ClearOptions();
  /// Writes the chosen option into the caption (after editing options).
  void RefreshShownValue();
  /// Opens the list.
  void Show();
  /// Closes the list.
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(_list); }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnDisable() override;
  void OnDestroy() override { Hide(); }

private:
  void Set(int index, bool notify);
  Handle<GameObject> _list, _blocker;
  int _value = 0;
};

}  // namespace engine::ui
