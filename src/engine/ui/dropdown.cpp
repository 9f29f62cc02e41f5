/*
 * Keeps a chosen index in step with a caption and builds the option list from scratch on each
 * opening. Show creates two nodes: a transparent blocker under the root canvas, and the list under
 * the dropdown, sorted one step above it. A click on the blocker or on a row comes back through a
 * handle to the dropdown and ends in Hide, which removes both nodes. The _list handle doubles as
 * the open or closed state.
 */
#include "engine/ui/dropdown.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_factory.hpp"

namespace engine::ui {
namespace {
// Above anything a scene sorts itself; the blocker sits right under the list.
constexpr int kListSortingOrder = 30000;

void Remove(Handle<GameObject>& h) {
  if (GameObject* o = h.Get()) {
    // An inactive node is skipped by drawing and hit-testing, so it disappears from both at once.
    o->SetActive(false);
    GameObject::Destroy(o);
  }
  h.Reset();
}
}  // namespace

void Dropdown::Set(int index, bool notify) {
  // With no options this is 0, which keeps the clamp range valid and the index at 0.
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  const bool changed = index != _value;
  _value = index;
  RefreshShownValue();
  // Runs last, so listeners already see the new value and caption. Choosing the current index
  // again refreshes the caption but notifies nobody.
  if (changed && notify) onValueChanged.Invoke(_value);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.push_back({t, ""});
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  _value = 0;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  const bool has = _value >= 0 && _value < static_cast<int>(options.size());
  if (Text* t = captionText.Get()) t->text = has ? options[_value].text : std::string();
  if (Image* img = captionImage.Get()) {
    img->sprite = has ? options[_value].sprite : std::string();
    // Without a sprite the image is switched off, so no blank rectangle is drawn.
    img->SetEnabled(!img->sprite.empty());
  }
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  Selectable::OnDisable();
  Hide();
}

// Can be called when already closed, as OnDisable and OnDestroy may both do, because Remove does
// nothing on an empty handle.
void Dropdown::Hide() {
  Remove(_list);
  Remove(_blocker);
}

void Dropdown::Show() {
  if (IsExpanded() || !IsInteractable() || options.empty()) return;
  RectTransform& self = RequireRect(gameObject());
  Canvas* root = self.RootCanvas();
  if (!root) return;
  // The listeners below hold this handle instead of a raw pointer, so a callback that runs after
  // the dropdown is gone finds null.
  Handle<Dropdown> me = GetHandle<Dropdown>();

  RectTransform& blocker = CreateUiNode("Blocker", &root->gameObject());
  blocker.Stretch();
  auto* blockerCanvas = blocker.gameObject().AddComponent<Canvas>();
  blockerCanvas->overrideSorting = true;
  blockerCanvas->sortingOrder = kListSortingOrder - 1;
  // Zero alpha hides it, yet it still catches clicks, because hit-testing looks at the rectangle
  // and not at the colour.
  blocker.gameObject().AddComponent<Image>()->color = Vec4(0.0f);
  blocker.gameObject().AddComponent<Button>()->onClick.AddListener([me] {
    if (Dropdown* d = me.Get()) d->Hide();
  });
  _blocker = blocker.gameObject().GetHandle();

  const int count = static_cast<int>(options.size());
  // The range needs at least one option, which the early return on empty options ensures. With 10
  // options, 6 visible and rows of 72, the list is 432 high and its content 720.
  const int visible = std::clamp(maxVisibleItems, 1, count);
  RectTransform& list = CreateUiNode("Dropdown List", &gameObject());
  list.anchorMin = Vec2(0.0f, 0.0f);
  list.anchorMax = Vec2(1.0f, 0.0f);
  // The top edge of the list is pinned to the bottom edge of the dropdown, so it hangs below at
  // the same width.
  list.pivot = Vec2(0.5f, 1.0f);
  list.sizeDelta = Vec2(0.0f, itemHeight * static_cast<float>(visible));
  auto* listCanvas = list.gameObject().AddComponent<Canvas>();
  listCanvas->overrideSorting = true;
  listCanvas->sortingOrder = kListSortingOrder;
  list.gameObject().AddComponent<Image>()->sprite = listSprite;
  auto* scroll = list.gameObject().AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->inertia = false;
  RectTransform& viewport = CreateUiNode("Viewport", &list.gameObject());
  viewport.Stretch();
  viewport.gameObject().AddComponent<RectMask>();
  RectTransform& content = CreateUiNode("Content", &viewport.gameObject());
  content.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f));
  content.sizeDelta = Vec2(0.0f, itemHeight * static_cast<float>(count));
  scroll->viewport = viewport.GetHandle<RectTransform>();
  scroll->content = content.GetHandle<RectTransform>();
  _list = list.gameObject().GetHandle();

  RectTransform* chosen = nullptr;
  for (int i = 0; i < count; ++i) {
    RectTransform& row = CreateUiNode("Item " + std::to_string(i), &content.gameObject());
    row.SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f), Vec2(0.5f, 1.0f));
    row.sizeDelta = Vec2(0.0f, itemHeight);
    // Rows are placed by hand from the top down: with a height of 72, row 2 sits at -144.
    row.anchoredPosition = Vec2(0.0f, -itemHeight * static_cast<float>(i));
    auto* background = row.gameObject().AddComponent<Image>();
    background->sprite = itemSprite;
    Image& check = CreateImage("Item Checkmark", &row.gameObject(), checkmarkSprite);
    RectTransform& checkRect = check.rectTransform();
    checkRect.SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(0.5f));
    checkRect.sizeDelta = Vec2(itemHeight * 0.5f);
    checkRect.anchoredPosition = Vec2(itemHeight * 0.5f, 0.0f);
    check.raycastTarget = false;
    Text& label = CreateText("Item Label", &row.gameObject(), options[i].text, itemFontSize);
    label.alignment = TextAnchor::MiddleLeft;
    label.rectTransform().Stretch();
    label.rectTransform().SetOffsetMin(Vec2(itemHeight, 0.0f));
    auto* toggle = row.gameObject().AddComponent<Toggle>();
    toggle->targetGraphic = background->GetHandle<Graphic>();
    toggle->graphic = check.GetHandle<Graphic>();
    // Set silently, so marking the current row does not count as a choice.
    toggle->SetIsOnWithoutNotify(i == _value);
    // The toggle's new state is ignored: a change in either direction chooses the row and closes
    // the list.
    toggle->onValueChanged.AddListener([me, i](bool) {
      if (Dropdown* d = me.Get()) {
        d->SetValue(i);
        d->Hide();
      }
    });
    if (i == _value) chosen = &row;
  }

  // Open upwards when the list would leave the bottom of the canvas.
  LayoutRebuilder::LayoutSubtree(list.gameObject());
  // Canvas coordinates start at the bottom, so a negative y means the list sticks out below.
  // Layout has to run first for this rectangle to be current.
  if (list.CanvasRect().y < 0.0f) {
    list.anchorMin = Vec2(0.0f, 1.0f);
    list.anchorMax = Vec2(1.0f, 1.0f);
    list.pivot = Vec2(0.5f, 0.0f);
    LayoutRebuilder::LayoutSubtree(list.gameObject());
  }
  // Done after the list has its final placement, so the scroll offset is worked out from
  // up-to-date rectangles.
  if (chosen) scroll->CenterOn(*chosen);
}

}  // namespace engine::ui
