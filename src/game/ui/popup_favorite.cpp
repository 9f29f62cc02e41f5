/*
 * Builds a fixed pool of slots, one for each possible favourite, and maps the stored list onto it
 * by position. Init can be called at any time to redraw: it hides every slot, then shows and
 * configures as many as there are favourites. It runs on opening and again after a rename, so it
 * depends on no state from the previous run. Each slot's buttons call its own FavoriteSlot, while
 * this popup handles just the list and closing.
 */
#include "game/ui/popup_favorite.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "game/data/favorite_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/favorite_slot.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using B = UiBuilder;

namespace {
// Used for both the slot's background and the grid's cell, so the two can't drift apart. Two
// columns take 2 * 740 + 28 = 1508 units of the popup's 1640.
constexpr Vec2 kSlot{740, 112};

FavoriteSlot& Slot(GameObject* grid, int index) {
  // Node names count from one while the index counts from zero: index 0 becomes "Slot_1".
  engine::ui::Image& bg = B::Image("Slot_" + std::to_string(index + 1), grid, "pill", UiStyle::PanelLight);
  bg.raycastTarget = false;
  bg.rectTransform().sizeDelta = kSlot;
  GameObject* g = &bg.gameObject();
  auto* slot = g->AddComponent<FavoriteSlot>();
  engine::ui::Text& level = B::Label("TxtLevel", g, "", UiStyle::Label, UiStyle::Gold, engine::ui::TextAnchor::MiddleLeft);
  level.fontStyle = engine::ui::Text::FontStyle::Bold;
  B::Place(level.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(32, 20), Vec2(300, 50));
  engine::ui::Text& name = B::Label("TxtName", g, "", UiStyle::Label, UiStyle::TextLight, engine::ui::TextAnchor::MiddleLeft);
  B::Place(name.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(32, -22), Vec2(380, 50));
  slot->TxtLevel = level.GetHandle<engine::ui::Text>();
  slot->TxtName = name.GetHandle<engine::ui::Text>();
  // Makes click callbacks for methods without arguments; a click after the slot is destroyed does
  // nothing.
  auto on = [h = slot->GetHandle<FavoriteSlot>()](void (FavoriteSlot::*fn)()) {
    return [h, fn] {
      if (FavoriteSlot* s = h.Get()) (s->*fn)();
    };
  };
  // From the right edge: play, delete, rename.
  engine::ui::Button& play = B::RoundButton("ButtonPlay", g, "icon_play", UiStyle::Green, 84);
  // Offsets run leftwards from the right edge with gaps of 16: play starts at 16, delete at 16 +
  // 84 + 16 = 116 and rename at 116 + 84 + 16 = 216. Resizing one button means moving those to its
  // left.
  B::Place(engine::ui::RequireRect(play.gameObject()), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-16, 0), Vec2(84));
  B::OnClick(play, on(&FavoriteSlot::OnClickPlay));
  engine::ui::Button& remove = B::RoundButton("ButtonDelete", g, "icon_close", UiStyle::Red, 84);
  B::Place(engine::ui::RequireRect(remove.gameObject()), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-116, 0), Vec2(84));
  B::OnClick(remove, on(&FavoriteSlot::OnClickDelete));
  engine::ui::Button& rename = B::Button("ButtonInfo", g, "RENAME", UiStyle::Blue, Vec2(180, 84));
  B::Place(engine::ui::RequireRect(rename.gameObject()), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-216, 0), Vec2(180, 84));
  B::OnClick(rename, on(&FavoriteSlot::OnClickInfo));
  return *slot;
}
}  // namespace

void PopupFavorite::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::PopupShow();
  Init();
}

void PopupFavorite::Init() {
  // Hiding the whole pool first is what removes a deleted favourite: going from three to two
  // leaves the third slot hidden.
  for (auto& s : Slots)
    if (FavoriteSlot* slot = s.Get()) slot->gameObject().SetActive(false);
  // Stands in when the stored data has no list at all. It is static so that the reference below
  // always refers to a living vector, and the stored list isn't copied.
  static const std::vector<FavoriteOwner> none;
  const auto& owners = FavoriteModels::GetFavoriteData().Owners;
  const std::vector<FavoriteOwner>& list = owners ? *owners : none;
  // Just the first slot filled gets the pad default. With three favourites the play buttons
  // receive true, false, false; writing false matters, since slots are reused and could keep an
  // older flag.
  bool focusSet = false;
  for (std::size_t i = 0; i < list.size() && i < Slots.size(); ++i) {
    FavoriteSlot* slot = Slots[i].Get();
    if (!slot) continue;
    slot->gameObject().SetActive(true);
    slot->Config(list[i]);
    // The pad starts on the first favourite's play button.
    if (GameObject* play = slot->gameObject().Find("ButtonPlay"))
      if (auto* button = play->GetComponent<engine::ui::Selectable>()) button->navigation.isDefault = !focusSet;
    focusSet = true;
  }
  // Follows the stored list and not the slots shown, so the hint appears exactly when nothing is
  // stored.
  if (PanelEmpty) PanelEmpty->SetActive(list.empty());
}

void PopupFavorite::Hide() {
  // The close button and OK both come through here, so either way of closing makes this request
  // before the popup hides.
  PopupAds::BackFill();
  if (auto* base = PopupBase.Get()) base->Hide();
}

PopupFavorite& PopupFavorite::Create(GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupFavorite", canvas, Vec2(1640, 960), "FAVORITES", UiStyle::Gold, true);
  auto* popup = p.Root->AddComponent<PopupFavorite>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupFavorite>();

  engine::ui::RectTransform& grid = B::Fill(B::Node("Grid", p.Body));
  auto* layout = grid.gameObject().AddComponent<engine::ui::GridLayoutGroup>();
  layout->cellSize = kSlot;
  layout->spacing = Vec2(28, 14);
  // Fills the left column downwards before starting the right one. With a maximum of 10 there
  // would be 5 rows, and the sixth favourite would head the second column. The row count is an
  // integer division, so an odd maximum would spill into a third column.
  layout->startAxis = engine::ui::GridLayoutGroup::StartAxis::Vertical;
  layout->constraint = engine::ui::GridLayoutGroup::Constraint::FixedRowCount;
  layout->constraintCount = FavoriteModels::MaxFavorite / 2;
  layout->childAlignment = engine::ui::TextAnchor::UpperCenter;
  // All slots are made up front, so Init never creates or destroys nodes and a slot's index
  // matches its favourite's position.
  for (int i = 0; i < FavoriteModels::MaxFavorite; ++i) popup->Slots.push_back(Slot(&grid.gameObject(), i).GetHandle<FavoriteSlot>());

  engine::ui::Text& empty = B::Label("PanelEmpty", p.Body, "NO FAVORITE LEVELS YET.\nWIN A PARKING LEVEL AND TAP THE STAR TO ADD IT.",
                                     UiStyle::Body, UiStyle::TextMuted);
  B::Fill(empty.rectTransform());
  popup->PanelEmpty = empty.gameObject().GetHandle();

  auto hide = [h] {
    if (PopupFavorite* f = h.Get()) f->Hide();
  };
  B::OnClick(*p.Close, hide);
  engine::ui::Button& ok = p.AddButton("ButtonOk", "OK", UiStyle::Green);
  B::OnClick(ok, hide);
  return *popup;
}
