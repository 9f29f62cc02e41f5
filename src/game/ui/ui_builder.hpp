#pragma once
#include <functional>
#include <string>

#include "engine/math.hpp"
#include "engine/ui/text.hpp"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}  // namespace engine::ui

/// Builders of the game's own widgets in the shared look (UiStyle), for screens made in code.
/// Every pressable widget gets a ButtonScaleUI, so presses feel the same everywhere.
class UiBuilder {
public:
  /// A plain node.
  static engine::ui::RectTransform& Node(const std::string& name, engine::GameObject* parent);
  /// Anchors min and max at `anchor` (fractions of the parent), with the pivot, position and size.
  static engine::ui::RectTransform& Place(engine::ui::RectTransform& rt, engine::Vec2 anchor, engine::Vec2 pivot,
                                          engine::Vec2 position, engine::Vec2 size);
  /// Stretches over the parent, kept `left`, `bottom`, `right`, `top` canvas units inside its edges.
  static engine::ui::RectTransform& Fill(engine::ui::RectTransform& rt, float left = 0, float bottom = 0,
                                         float right = 0, float top = 0);
  /// An image (a sprite, or a plain rectangle for "").
  static engine::ui::Image& Image(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                                  engine::Vec4 color);
  /// A text stretched over its parent.
  static engine::ui::Text& Label(const std::string& name, engine::GameObject* parent, const std::string& text,
                                 float size, engine::Vec4 color,
                                 engine::ui::TextAnchor align = engine::ui::TextAnchor::MiddleCenter);
  /// A raised button of `color` with a bold caption (and an icon left of it when given).
  static engine::ui::Button& Button(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                    engine::Vec4 color, engine::Vec2 size, const std::string& icon = "");
  /// A round button showing an icon sprite.
  static engine::ui::Button& RoundButton(const std::string& name, engine::GameObject* parent, const std::string& icon,
                                         engine::Vec4 color, float diameter);
  /// A column of `width` down the parent's whole height at `anchorX` (0 left, 1 right edge), its
  /// children stacked from the top `spacing` apart; `bottomRoom` is kept free under it.
  static engine::GameObject* Column(const std::string& name, engine::GameObject* parent, float anchorX, float width,
                                    float spacing, float bottomRoom = 0);
  /// Adds a click action to a button.
  static void OnClick(engine::ui::Button& button, std::function<void()> action);
  /// A vertical scroll view "Scroll" over `parent`, kept `left`, `bottom`, `right`, `top` inside its edges,
  /// whose content lays its rows out in a centred column `spacing` apart; returns the content node.
  static engine::ui::RectTransform& ScrollColumn(engine::GameObject* parent, float spacing, float left, float bottom,
                                                 float right, float top);
  /// The node of a component or widget, as a parent for further nodes.
  static engine::GameObject* Of(engine::ui::RectTransform& rt);
};
