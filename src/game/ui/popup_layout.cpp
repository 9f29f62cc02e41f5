/*
 * Builds the node tree shared by the popups and returns pointers to its parts. Callers put their
 * content into Body and their buttons into Buttons, and add their own component to Root. Root
 * stays active and carries the PopupBase, while Fade and Panel start hidden and are handed to that
 * PopupBase as handles.
 */
#include "game/ui/popup_layout.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ad_view_space.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::ui::RectTransform;

PopupLayout PopupLayout::Build(const std::string& name, engine::GameObject* parent, Vec2 size,
                               const std::string& title, engine::Vec4 accent, bool closeButton) {
  PopupLayout p;
  RectTransform& root = UiBuilder::Fill(UiBuilder::Node(name, parent));
  p.Root = &root.gameObject();

  engine::ui::Image& fade = UiBuilder::Image("Fade", p.Root, "", UiStyle::Dimmer);
  // Bleeds past the canvas so no edge of the game shows on any aspect ratio during the pop.
  UiBuilder::Fill(fade.rectTransform(), -40, -40, -40, -40);
  p.Fade = &fade.gameObject();

  engine::ui::Image& panel = UiBuilder::Image("Panel", p.Root, "panel", UiStyle::Panel);
  panel.rectTransform().sizeDelta = size;
  p.Panel = &panel.gameObject();
  // Result popups show the medium rectangle at the screen's left: the card moves right of it.
  p.Panel->AddComponent<AdViewSpace>()->AvoidMRec = true;

  engine::ui::Image& header = UiBuilder::Image("Header", p.Panel, "panel_header", accent);
  RectTransform& hr = header.rectTransform();
  // Anchored to both top corners, so a width of 0 in sizeDelta means the full panel width and only
  // the height is fixed.
  hr.SetAnchors(Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1));
  hr.sizeDelta = Vec2(0, HeaderHeight);
  hr.anchoredPosition = Vec2(0);
  header.raycastTarget = false;
  p.Title = &UiBuilder::Label("Title", &header.gameObject(), title, UiStyle::Title, UiStyle::TextLight);
  p.Title->fontStyle = engine::ui::Text::FontStyle::Bold;

  // Leaves 48 at each side, 150 below and 120 + 24 = 144 above. A panel of 1000 x 700 thus gives a
  // body of 904 x 406.
  p.Body = UiBuilder::Of(UiBuilder::Fill(UiBuilder::Node("Body", p.Panel), 48, ButtonRowHeight, 48, HeaderHeight + 24));

  RectTransform& row = UiBuilder::Node("Buttons", p.Panel);
  row.SetAnchors(Vec2(0, 0), Vec2(1, 0), Vec2(0.5f, 0));
  // The anchors span the panel, so -96 is taken off its width: 48 at each side.
  row.sizeDelta = Vec2(-96, ButtonRowHeight);
  row.anchoredPosition = Vec2(0, 10);
  auto* layout = row.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->spacing = 48;
  layout->childAlignment = engine::ui::TextAnchor::MiddleCenter;
  // Without expansion the buttons keep their own size and stay together in the centre.
  layout->childForceExpandWidth = false;
  layout->childForceExpandHeight = false;
  p.Buttons = &row.gameObject();

  // Close stays null when no button is asked for, so callers that can't be sure must test it.
  if (closeButton) {
    p.Close = &UiBuilder::RoundButton("ButtonClose", p.Panel, "icon_close", UiStyle::Red, 88);
    UiBuilder::Place(engine::ui::RequireRect(p.Close->gameObject()), Vec2(1, 1), Vec2(0.5f), Vec2(-18, -18), Vec2(88));
    p.Close->navigation.isCancel = true;
  }

  p.Base = p.Root->AddComponent<PopupBase>();
  p.Base->Fade = p.Fade->GetHandle();
  p.Base->PanelMain = p.Panel->GetHandle();
  p.Base->TweenType = CarEnum::PopupTweenType::Scale;
  p.Base->Time = 0.25f;
  p.Base->Stats = {engine::Vec3(0.6f, 0.6f, 1), engine::Vec3(1)};
  // Only the two children are hidden; the component on Root stays on an active node.
  p.Fade->SetActive(false);
  p.Panel->SetActive(false);
  return p;
}

// Each button is 320 wide with 48 between neighbours. Two take 688 and fit a panel of 1000, whose
// row is 904 wide; three take 1056 and need a panel of at least 1152.
engine::ui::Button& PopupLayout::AddButton(const std::string& name, const std::string& caption,
                                           engine::Vec4 color) const {
  return UiBuilder::Button(name, Buttons, caption, color, Vec2(320, UiStyle::ButtonHeight));
}
