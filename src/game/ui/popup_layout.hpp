#pragma once
#include <string>

#include "engine/math.hpp"
#include "game/framework/ui_style.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui
class PopupBase;

/// The node tree every popup of the game is built on, so they all look and behave alike:
///
///     <name>            stretched, always active, carries the PopupBase
///       Fade            full-screen dimmer (hidden until shown)
///       Panel           the dialog card of `size`, centred (hidden until shown)
///         Header/Title  a coloured band with the title
///         Body          the popup's own content, between header and buttons
///         Buttons       a centred row; hidden buttons leave no gap
///         ButtonClose   round close button on the top-right corner (when asked)
struct PopupLayout {
  engine::GameObject* Root = nullptr;
  engine::GameObject* Fade = nullptr;
  engine::GameObject* Panel = nullptr;
  engine::ui::Text* Title = nullptr;
  engine::GameObject* Body = nullptr;
  engine::GameObject* Buttons = nullptr;
  engine::ui::Button* Close = nullptr;
  PopupBase* Base = nullptr;

  /// Header band height, canvas units.
  static constexpr float HeaderHeight = 120.0f;
  /// Button row height, canvas units.
  static constexpr float ButtonRowHeight = 150.0f;

  /// Builds the tree under `parent` with a scale-in PopupBase (0.6 to 1 in 0.25 s, real time).
  static PopupLayout Build(const std::string& name, engine::GameObject* parent, engine::Vec2 size,
                           const std::string& title, engine::Vec4 accent = UiStyle::Blue, bool closeButton = true);
  /// Adds a button of the standard popup size to the row.
  engine::ui::Button& AddButton(const std::string& name, const std::string& caption, engine::Vec4 color) const;
};
