/*
 * Builds widgets in code by creating a node, setting its rectangle and adding the components it
 * needs. Node, Image and Label wrap the engine's factory calls; Button and RoundButton are
 * composed from them, and Place and Fill set the rectangles. The builders return references or
 * pointers to what they made, so callers can adjust the defaults afterwards. No state is kept
 * between calls.
 */
#include "game/ui/ui_builder.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "game/ui/button_scale_ui.hpp"
#include "game/framework/ui_style.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;

RectTransform& UiBuilder::Node(const std::string& name, GameObject* parent) {
  return engine::ui::CreateUiNode(name, parent);
}

RectTransform& UiBuilder::Place(RectTransform& rt, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
  // Equal anchors tie the node to one point of the parent, so sizeDelta below is its real size and
  // does not change with the parent.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = pivot;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return rt;
}

RectTransform& UiBuilder::Fill(RectTransform& rt, float left, float bottom, float right, float top) {
  rt.Stretch();
  rt.SetOffsetMin(Vec2(left, bottom));
  // The upper offset is measured from the parent's top right corner, where inward is negative: a
  // right margin of 12 becomes -12.
  rt.SetOffsetMax(Vec2(-right, -top));
  return rt;
}

engine::ui::Image& UiBuilder::Image(const std::string& name, GameObject* parent, const std::string& sprite, Vec4 color) {
  return engine::ui::CreateImage(name, parent, sprite, color);
}

engine::ui::Text& UiBuilder::Label(const std::string& name, GameObject* parent, const std::string& text, float size,
                                   Vec4 color, engine::ui::TextAnchor align) {
  engine::ui::Text& t = engine::ui::CreateText(name, parent, text, size);
  t.color = color;
  t.alignment = align;
  t.wrap = false;
  // Only a default rectangle: Button narrows it with Fill, and other callers move it with Place.
  t.rectTransform().Stretch();
  return t;
}

engine::ui::Button& UiBuilder::Button(const std::string& name, GameObject* parent, const std::string& caption,
                                      Vec4 color, Vec2 size, const std::string& icon) {
  engine::ui::Image& bg = Image(name, parent, "button", color);
  bg.rectTransform().sizeDelta = size;
  auto* b = bg.gameObject().AddComponent<engine::ui::Button>();
  // The background is the graphic the button acts on, so the icon and caption above it stay plain
  // decoration.
  b->targetGraphic = bg.GetHandle<engine::ui::Graphic>();
  bg.gameObject().AddComponent<ButtonScaleUI>();
  const float iconSize = size.y * 0.5f;
  float textLeft = 12;
  if (!icon.empty()) {
    engine::ui::Image& ic = Image("Icon", &bg.gameObject(), icon, UiStyle::TextLight);
    // The icon takes no pointer hits, so a press on it reaches the button's background.
    ic.raycastTarget = false;
    Place(ic.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(size.y * 0.3f, 0), Vec2(iconSize));
    // The caption's area starts where the icon ends. At a height of 100 the icon is 50 wide and
    // begins at 30, so the text starts at 80 instead of 12.
    textLeft = size.y * 0.3f + iconSize;
  }
  // The font size follows the button's height up to the Heading size: a height of 50 allows at
  // most 21.
  if (!caption.empty()) {
    engine::ui::Text& t = Label("Text", &bg.gameObject(), caption, std::min(UiStyle::Heading, size.y * 0.42f),
                                UiStyle::TextLight);
    t.fontStyle = engine::ui::Text::FontStyle::Bold;
    // The bottom margin of 8 with none at the top lifts the centred caption by 4 units.
    Fill(t.rectTransform(), textLeft, 8, 12, 0);
  }
  return *b;
}

engine::ui::Button& UiBuilder::RoundButton(const std::string& name, GameObject* parent, const std::string& icon,
                                           Vec4 color, float diameter) {
  engine::ui::Image& bg = Image(name, parent, "round_button", color);
  bg.rectTransform().sizeDelta = Vec2(diameter);
  auto* b = bg.gameObject().AddComponent<engine::ui::Button>();
  b->targetGraphic = bg.GetHandle<engine::ui::Graphic>();
  bg.gameObject().AddComponent<ButtonScaleUI>();
  engine::ui::Image& ic = Image("Icon", &bg.gameObject(), icon, UiStyle::TextLight);
  ic.raycastTarget = false;
  // The icon keeps the factory's anchors and covers 56% of the diameter, so a button of 100 shows
  // a picture of 56.
  ic.rectTransform().sizeDelta = Vec2(diameter * 0.56f);
  return *b;
}

void UiBuilder::OnClick(engine::ui::Button& button, std::function<void()> action) {
  button.onClick.AddListener(std::move(action));
}

GameObject* UiBuilder::Of(RectTransform& rt) { return &rt.gameObject(); }

GameObject* UiBuilder::Column(const std::string& name, GameObject* parent, float anchorX, float width, float spacing,
                              float bottomRoom) {
  RectTransform& col = Node(name, parent);
  // The pivot shares the anchor's x, so a column at 0 grows rightwards and one at 1 leftwards,
  // both staying inside the parent.
  col.SetAnchors(Vec2(anchorX, 0), Vec2(anchorX, 1), Vec2(anchorX, 1));
  // The anchors span the parent's height, so a negative y shortens the column, and the top pivot
  // puts the gap below: 100 of room in a parent of 1000 leaves the upper 900.
  col.sizeDelta = Vec2(width, -bottomRoom);
  col.anchoredPosition = Vec2(0);
  auto* layout = col.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
  layout->spacing = spacing;
  layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  return &col.gameObject();
}

RectTransform& UiBuilder::ScrollColumn(GameObject* parent, float spacing, float left, float bottom, float right,
                                       float top) {
  engine::ui::ScrollRect& scroll = engine::ui::CreateScrollView("Scroll", parent, false, true);
  Fill(engine::ui::RequireRect(scroll.gameObject()), left, bottom, right, top);
  scroll.gameObject().GetComponent<engine::ui::Image>()->color = engine::Vec4(0, 0, 0, 0.25f);
  RectTransform& content = *scroll.content.Get();
  auto* column = content.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = spacing;
  column->padding = {0, 0, spacing, spacing};
  column->childAlignment = engine::ui::TextAnchor::UpperCenter;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  // The content's height follows its rows, which gives the scroll view its range as rows are
  // added.
  content.gameObject().AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  return content;
}
