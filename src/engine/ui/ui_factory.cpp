/*
 * Builds ready-made widgets as small node trees. CreateUiNode is the base of them all: the other
 * builders make their nodes through it, directly or by way of CreateImage, CreateText or the local
 * helpers. The builders from CreateToggle down make the child nodes first, then add the widget
 * component to the root and point it at its parts by handle. Calls that set a starting state come
 * last, since they work on those parts.
 */
#include "engine/ui/ui_factory.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"

namespace engine::ui {
namespace {
template <typename T>
T& AddTo(RectTransform& rt) {
  return *rt.gameObject().AddComponent<T>();
}

// Insets count inward from both corners. The max one is negated because a max offset counts
// outward from the parent's max corner, so an inset of 10 becomes an offset of -10.
RectTransform& StretchedChild(const std::string& name, GameObject* parent, Vec2 insetMin = Vec2(0.0f), Vec2 insetMax = Vec2(0.0f)) {
  RectTransform& rt = CreateUiNode(name, parent);
  rt.Stretch();
  rt.SetOffsetMin(insetMin);
  rt.SetOffsetMax(-insetMax);
  return rt;
}

Text& Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize, TextAnchor align) {
  Text& t = CreateText(name, parent, text, fontSize);
  t.alignment = align;
  t.rectTransform().Stretch();
  return t;
}
}  // namespace

RectTransform& CreateUiNode(const std::string& name, GameObject* parent) {
  return RequireRect(*GameObject::Create(name, parent));
}

Canvas& CreateCanvas(const std::string& name, int sortingOrder) {
  RectTransform& rt = CreateUiNode(name, nullptr);
  Canvas& c = AddTo<Canvas>(rt);
  c.sortingOrder = sortingOrder;
  return c;
}

Image& CreateImage(const std::string& name, GameObject* parent, const std::string& sprite, Vec4 color) {
  Image& img = AddTo<Image>(CreateUiNode(name, parent));
  img.sprite = sprite;
  img.color = color;
  return img;
}

Text& CreateText(const std::string& name, GameObject* parent, const std::string& text, float fontSize) {
  Text& t = AddTo<Text>(CreateUiNode(name, parent));
  t.text = text;
  t.fontSize = fontSize;
  t.color = Vec4(0.1f, 0.1f, 0.1f, 1.0f);
  t.raycastTarget = false;
  return t;
}

Button& CreateButton(const std::string& name, GameObject* parent, const std::string& label) {
  Image& bg = CreateImage(name, parent);
  bg.rectTransform().sizeDelta = Vec2(320.0f, 96.0f);
  Button& b = AddTo<Button>(bg.rectTransform());
  b.targetGraphic = bg.GetHandle<Graphic>();
  if (!label.empty()) Label("Text", &bg.gameObject(), label, 36.0f, TextAnchor::MiddleCenter);
  return b;
}

Toggle& CreateToggle(const std::string& name, GameObject* parent, const std::string& label) {
  // The root has no graphic of its own, so presses reach the toggle through its children.
  RectTransform& root = CreateUiNode(name, parent);
  root.sizeDelta = Vec2(320.0f, 64.0f);
  Image& box = CreateImage("Background", &root.gameObject());
  // Pinned to the middle of the root's left edge. The box covers x 4 to 60 and the label starts at
  // 76, which leaves a gap of 16.
  box.rectTransform().SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
  box.rectTransform().sizeDelta = Vec2(56.0f);
  box.rectTransform().anchoredPosition = Vec2(4.0f, 0.0f);
  Image& check = CreateImage("Checkmark", &box.gameObject(), "", Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  check.rectTransform().sizeDelta = Vec2(40.0f);
  check.raycastTarget = false;
  Text& text = Label("Label", &root.gameObject(), label, 32.0f, TextAnchor::MiddleLeft);
  text.rectTransform().SetOffsetMin(Vec2(76.0f, 0.0f));
  text.raycastTarget = true;  // the whole row flips the toggle
  Toggle& t = AddTo<Toggle>(root);
  t.targetGraphic = box.GetHandle<Graphic>();
  t.graphic = check.GetHandle<Graphic>();
  // The state is off already, but the call still hides the check mark, which is why graphic has to
  // be set before it.
  t.SetIsOnWithoutNotify(false);
  return t;
}

Slider& CreateSlider(const std::string& name, GameObject* parent) {
  RectTransform& root = CreateUiNode(name, parent);
  root.sizeDelta = Vec2(400.0f, 40.0f);
  StretchedChild("Background", &root.gameObject(), Vec2(0.0f, 10.0f), Vec2(0.0f, 10.0f)).gameObject().AddComponent<Image>();
  // In the 400 by 40 root this leaves an area of 380 by 20, as high as the background.
  RectTransform& fillArea = StretchedChild("Fill Area", &root.gameObject(), Vec2(10.0f, 10.0f), Vec2(10.0f, 10.0f));
  Image& fill = CreateImage("Fill", &fillArea.gameObject(), "", Vec4(0.3f, 0.6f, 1.0f, 1.0f));
  // Zero, so the fill is exactly as large as the span between its anchors.
  fill.rectTransform().sizeDelta = Vec2(0.0f);
  fill.raycastTarget = false;
  // The inset is half the handle's width of 40. The handle's centre then runs from x 20 to 380,
  // and at either end the handle stays inside the root.
  RectTransform& slideArea = StretchedChild("Handle Slide Area", &root.gameObject(), Vec2(20.0f, 0.0f), Vec2(20.0f, 0.0f));
  Image& handle = CreateImage("Handle", &slideArea.gameObject());
  handle.rectTransform().sizeDelta = Vec2(40.0f, 0.0f);
  Slider& s = AddTo<Slider>(root);
  s.fillRect = fill.rectTransform().GetHandle<RectTransform>();
  s.handleRect = handle.rectTransform().GetHandle<RectTransform>();
  s.targetGraphic = handle.GetHandle<Graphic>();
  s.UpdateVisuals();
  return s;
}

ScrollRect& CreateScrollView(const std::string& name, GameObject* parent, bool horizontal, bool vertical) {
  Image& bg = CreateImage(name, parent, "", Vec4(1.0f, 1.0f, 1.0f, 0.4f));
  bg.rectTransform().sizeDelta = Vec2(800.0f, 600.0f);
  RectTransform& viewport = StretchedChild("Viewport", &bg.gameObject());
  viewport.gameObject().AddComponent<RectMask>();
  RectTransform& content = CreateUiNode("Content", &viewport.gameObject());
  // Content starts at the viewport's top-left corner and spans the axes it does not scroll along.
  content.anchorMin = Vec2(0.0f, vertical ? 1.0f : 0.0f);
  // Vertical only gives anchors (0, 1) to (1, 1), as wide as the viewport; horizontal only gives
  // (0, 0) to (0, 1), as high as the viewport.
  content.anchorMax = Vec2(horizontal ? 0.0f : 1.0f, 1.0f);
  content.pivot = Vec2(0.0f, 1.0f);
  content.anchoredPosition = Vec2(0.0f);
  // Along a stretched axis the size is added to the viewport's, so 0 matches it; along a scrolling
  // axis it is the content's own length.
  content.sizeDelta = Vec2(horizontal ? 800.0f : 0.0f, vertical ? 600.0f : 0.0f);
  ScrollRect& s = AddTo<ScrollRect>(bg.rectTransform());
  s.horizontal = horizontal;
  s.vertical = vertical;
  s.viewport = viewport.GetHandle<RectTransform>();
  s.content = content.GetHandle<RectTransform>();
  return s;
}

InputField& CreateInputField(const std::string& name, GameObject* parent, const std::string& placeholder) {
  Image& bg = CreateImage(name, parent);
  bg.rectTransform().sizeDelta = Vec2(480.0f, 80.0f);
  Text& hint = Label("Placeholder", &bg.gameObject(), placeholder, 36.0f, TextAnchor::MiddleLeft);
  hint.color = Vec4(0.5f, 0.5f, 0.5f, 1.0f);
  // Same margins as the text below, so that typed text starts where the hint did.
  hint.rectTransform().SetOffsetMin(Vec2(16.0f, 0.0f));
  hint.rectTransform().SetOffsetMax(Vec2(-16.0f, 0.0f));
  Text& text = Label("Text", &bg.gameObject(), "", 36.0f, TextAnchor::MiddleLeft);
  text.rectTransform().SetOffsetMin(Vec2(16.0f, 0.0f));
  text.rectTransform().SetOffsetMax(Vec2(-16.0f, 0.0f));
  InputField& f = AddTo<InputField>(bg.rectTransform());
  f.targetGraphic = bg.GetHandle<Graphic>();
  f.textComponent = text.GetHandle<Text>();
  f.placeholder = hint.GetHandle<Graphic>();
  f.SetTextWithoutNotify("");
  return f;
}

Dropdown& CreateDropdown(const std::string& name, GameObject* parent, const std::vector<std::string>& options) {
  Image& bg = CreateImage(name, parent);
  bg.rectTransform().sizeDelta = Vec2(480.0f, 80.0f);
  Text& caption = Label("Label", &bg.gameObject(), "", 36.0f, TextAnchor::MiddleLeft);
  caption.rectTransform().SetOffsetMin(Vec2(16.0f, 0.0f));
  // The arrow takes 20 to 60 units from the right edge, so ending the caption at 80 keeps 20 clear
  // between them.
  caption.rectTransform().SetOffsetMax(Vec2(-80.0f, 0.0f));
  Image& arrow = CreateImage("Arrow", &bg.gameObject(), "", Vec4(0.1f, 0.1f, 0.1f, 1.0f));
  arrow.rectTransform().SetAnchors(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f));
  arrow.rectTransform().sizeDelta = Vec2(40.0f);
  arrow.rectTransform().anchoredPosition = Vec2(-20.0f, 0.0f);
  arrow.raycastTarget = false;
  Dropdown& d = AddTo<Dropdown>(bg.rectTransform());
  d.targetGraphic = bg.GetHandle<Graphic>();
  d.captionText = caption.GetHandle<Text>();
  // Options go in after captionText is set, so that the dropdown has its caption by then.
  d.AddOptions(options);
  return d;
}

}  // namespace engine::ui
