// The level selection screen of the menu: mode tabs over the Parking, License and Vodid grids.
#include "engine/ui/button.hpp"
#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "engine/ui/vertical_layout_group.hpp"
#include "game/data/constants.hpp"
#include "game/ads/ad_view_space.hpp"
#include "game/ui/level_group.hpp"
#include "game/ui/license_mode_ui.hpp"
#include "game/ui/menu_scene_parts.hpp"
#include "game/ui/mode_ui.hpp"
#include "game/ui/new_tutorial.hpp"
#include "game/ui/new_panel_play.hpp"
#include "game/ui/parking_mode_ui.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/vodid_mode_ui.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::RectTransform;
using B = UiBuilder;

namespace menu_build {
namespace {
constexpr float kTile = 196;      // level tile size
constexpr float kGap = 40;        // between tiles
constexpr int kPageColumns = 6;   // Parking page: 6 x 2 tiles
constexpr int kPageRows = 2;
constexpr int kRowTiles = 5;      // License grid columns and Vodid rows
constexpr float kTabsY = -177;    // the tab row's centre below the screen's top edge
// The tabs are 96 tall around a centre 177 below the top edge, so they end at 225 and the grids
// begin 15 lower.
constexpr float kAreaTop = 240;   // the grids start this far below the top edge
// Its height also sets the height of the licence summary strip beside it and the top inset of the
// License grid, so all three change together.
constexpr Vec2 kLicenseButton{360, 90};  // the "MY LICENSE" button over the License grid

// Makes the scroll view shared by the three modes. It moves along exactly one axis: sideways for
// the Parking pages, up and down for License and Vodid.
engine::ui::ScrollRect& GridScroll(GameObject* parent, bool horizontal) {
  engine::ui::ScrollRect& s = engine::ui::CreateScrollView("Scroll", parent, horizontal, !horizontal);
  B::Fill(engine::ui::RequireRect(s.gameObject()));
  // Transparent, yet a drag target between the tiles.
  s.gameObject().GetComponent<engine::ui::Image>()->color = Vec4(0);
  s.decelerationRate = 0.08f;
  return s;
}

// Returns the tab's object and passes its highlight back through `active`. The two go to different
// owners: PlayPanel wires the click to New_PanelPlay, while ModeScreen stores the highlight in the
// mode's component.
GameObject* Tab(GameObject* row, const std::string& name, const std::string& caption, const std::string& icon,
                float x, GameObject*& active) {
  // The caption is left empty because the tab gets its own label below, next to the icon. Tabs 390
  // wide at x = -420, 0 and 420 leave gaps of 30 and span 840 + 390 = 1230, the width of the tab
  // row.
  engine::ui::Button& tab = B::Button(name, row, "", UiStyle::PanelLight, Vec2(390, 96));
  GameObject* t = &tab.gameObject();
  engine::ui::RequireRect(*t).anchoredPosition = Vec2(x, 0);
  // Created before the icon and the label so that it lies beneath them when it is switched on.
  engine::ui::Image& on = B::Image("Active", t, "button", UiStyle::Orange);
  on.raycastTarget = false;
  on.rectTransform().Stretch();
  on.gameObject().SetActive(false);
  active = &on.gameObject();
  engine::ui::Image& ic = B::Image("Icon", t, icon, Vec4(1));
  ic.raycastTarget = false;
  B::Place(ic.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(26, 4), Vec2(58));
  engine::ui::Text& label = B::Label("Text", t, caption, UiStyle::Label, UiStyle::TextLight);
  label.fontStyle = engine::ui::Text::FontStyle::Bold;
  // The left inset of 84 is where the icon ends: 26 + 58.
  B::Fill(label.rectTransform(), 84, 8, 14, 0);
  return t;
}

// A card telling what opens the mode, with an icon over a text.
engine::ui::Text& RequireCard(GameObject* parent, const std::string& icon, GameObject*& card) {
  engine::ui::Image& bg = B::Image("PanelRequire", parent, "panel", UiStyle::Panel);
  // The card lies over the mode's scroll view; not being a raycast target, it doesn't catch the
  // pointer itself.
  bg.raycastTarget = false;
  // This is the place VodidGrid keeps; LicenseGrid moves the card down to make room for the
  // summary strip.
  B::Place(bg.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -30), Vec2(1100, 300));
  engine::ui::Image& ic = B::Image("Icon", &bg.gameObject(), icon, Vec4(1));
  ic.raycastTarget = false;
  B::Place(ic.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -34), Vec2(110));
  engine::ui::Image& lock = B::Image("Lock", &ic.gameObject(), "icon_lock", UiStyle::Gold);
  lock.raycastTarget = false;
  // The anchor is the icon's bottom-right corner and the pivot the lock's own centre, so the lock
  // straddles that corner.
  B::Place(lock.rectTransform(), Vec2(1, 0), Vec2(0.5f), Vec2(0), Vec2(54));
  engine::ui::Text& text = B::Label("TxtRequire", &bg.gameObject(), "", UiStyle::Heading, UiStyle::TextLight);
  text.fontStyle = engine::ui::Text::FontStyle::Bold;
  // The icon ends 34 + 110 = 144 below the card's top, so the text box starts at 160. The text
  // stays empty here; the caller keeps its handle to fill it in.
  B::Fill(text.rectTransform(), 20, 30, 20, 160);
  card = &bg.gameObject();
  return text;
}

// A mode screen filling the grid area with its scroll view; returns the scroll view's content.
template <typename Ui>
RectTransform& ModeScreen(const std::string& name, GameObject* area, Ui& ui, GameObject* active, bool horizontal) {
  // The function is a template because it needs nothing from a mode's component but the fields
  // Panel, Active and Scroll. LicenseGrid and VodidGrid read ui.Panel straight afterwards, so this
  // call has to come first in them.
  RectTransform& panel = B::Fill(B::Node(name, area));
  ui.Panel = panel.gameObject().GetHandle();
  ui.Active = active->GetHandle();
  engine::ui::ScrollRect& scroll = GridScroll(&panel.gameObject(), horizontal);
  ui.Scroll = scroll.GetHandle<engine::ui::ScrollRect>();
  return *scroll.content.Get();
}

// Lays the levels out as pages of 6 x 2 tiles side by side in one long row. A single counter,
// `level`, runs on across the pages, so the tiles are numbered from 1 without a break.
void ParkingGrid(GameObject* area, ParkingModeUI& ui, GameObject* active) {
  RectTransform& content = ModeScreen("ParkingPanel", area, ui, active, true);
  auto* row = content.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
  // Wider than the gap of 40 between tiles, which sets the pages apart.
  row->spacing = 110;
  row->padding = {60, 60, 0, 0};
  row->childAlignment = engine::ui::TextAnchor::MiddleLeft;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  content.gameObject().AddComponent<engine::ui::ContentSizeFitter>()->horizontalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  const int perPage = kPageColumns * kPageRows;
  // Rounds up, so leftover levels get a page of their own: 100 levels would give (100 + 11) / 12 =
  // 9 pages, the last with 4 tiles.
  const int pages = (Constants::MaxParkingLevel + perPage - 1) / perPage;
  int level = 1;
  for (int g = 1; g <= pages; ++g) {
    RectTransform& page = B::Node("Group_" + std::to_string(g), &content.gameObject());
    // The outer row doesn't stretch its children, so a page must state its full size: 6 x 196 + 5
    // x 40 = 1376 wide and 2 x 196 + 40 = 432 high. A short last page is just as large.
    page.sizeDelta = Vec2(kPageColumns * kTile + (kPageColumns - 1) * kGap, kPageRows * kTile + (kPageRows - 1) * kGap);
    auto* grid = page.gameObject().AddComponent<engine::ui::GridLayoutGroup>();
    grid->cellSize = Vec2(kTile);
    grid->spacing = Vec2(kGap);
    grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = kPageColumns;
    // Built before the tile loop because it reads `level` while that is still the page's first
    // number. The upper number is capped at the last level that exists.
    engine::ui::Text& caption = B::Label("Caption", &page.gameObject(),
                                         "LEVELS " + std::to_string(level) + " - " +
                                             std::to_string(std::min(level + perPage - 1, Constants::MaxParkingLevel)),
                                         UiStyle::Label, UiStyle::TextMuted, engine::ui::TextAnchor::LowerLeft);
    // Without this the grid would treat the caption as a cell and push the page's first tile into
    // the second place.
    caption.gameObject().AddComponent<engine::ui::LayoutElement>()->ignoreLayout = true;
    // A bottom-left pivot on the page's top-left corner puts the caption outside the page, 14
    // above the tiles.
    B::Place(caption.rectTransform(), Vec2(0, 1), Vec2(0, 0), Vec2(4, 14), Vec2(600, 40));
    // Both conditions matter: the first ends a full page, the second ends the last page early when
    // the levels run out.
    for (int i = 0; i < perPage && level <= Constants::MaxParkingLevel; ++i, ++level) {
      GameObject* tile = LevelTile("Slot_" + std::to_string(level), &page.gameObject(), kTile);
      WireTile(*tile->AddComponent<ParkingLevelSlot>(), tile);
      if (level == 1) {
        GameObject* hand = PointingHand("HandLevelSlot", tile, Vec2(20, -30), 25);
        // New_Tutorial must already be on the managers object when this screen is built, since the
        // lookup is used unchecked. Only level 1 gets a hand.
        Managers()->GetComponent<New_Tutorial>()->HandLevel1 = hand->GetHandle();
      }
    }
    // Groups are added in page order, so GroupList[0] holds levels 1 to 12. The component is
    // attached once the page's tiles exist.
    ui.GroupList.push_back(page.gameObject().AddComponent<ParkingGroupLevel>()->GetHandle<ParkingGroupLevel>());
  }
}

// The licence's one-line summary left of the "MY LICENSE" button, and the card under the requirement.
void LicenseSummary(GameObject* p, LicenseModeUI& ui) {
  engine::ui::Image& strip = B::Image("DriverLicenseShort", p, "pill", UiStyle::Panel);
  B::Place(strip.rectTransform(), Vec2(0, 1), Vec2(0, 1), Vec2(0), Vec2(900, kLicenseButton.y));
  // The strip is both display and button: pressing anywhere on its background opens the card
  // through the summary component on the same object.
  auto* summary = strip.gameObject().AddComponent<DriverLicenseShortUI>();
  auto* press = strip.gameObject().AddComponent<engine::ui::Button>();
  press->targetGraphic = strip.GetHandle<engine::ui::Graphic>();
  B::OnClick(*press, [summary] { summary->OnClickViewCard(); });
  // Makes one left-aligned column starting at `x`. The columns follow on from one another: the
  // caption ends at 30 + 110 = 140, where the rank begins, and the rank ends at 400, where the
  // percentage begins.
  auto text = [&](const char* name, float x, float w, const engine::Vec4& color) {
    engine::ui::Text& t = B::Label(name, &strip.gameObject(), "", UiStyle::Label, color, engine::ui::TextAnchor::MiddleLeft);
    t.fontStyle = engine::ui::Text::FontStyle::Bold;
    B::Place(t.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(x, 0), Vec2(w, kLicenseButton.y));
    return t.GetHandle<engine::ui::Text>();
  };
  // The only fixed text of the strip, so its handle isn't kept; the other three are left empty for
  // the summary component.
  text("Caption", 30, 110, UiStyle::TextMuted)->text = "CLASS";
  summary->TxtLicenseRank = text("TxtLicenseRank", 140, 260, UiStyle::TextLight);
  summary->TxtGoldPercent = text("TxtGoldPercent", 400, 220, UiStyle::Gold);
  summary->TxtId = text("TxtId", 630, 330, UiStyle::TextLight);
  ui.ShortCard = summary->GetHandle<DriverLicenseShortUI>();
  strip.gameObject().SetActive(false);
  // Under the requirement card, which ends 410 below the panel's top.
  const Vec2 size(688, 368);
  // An outer node carries the component and the position, with the drawn card inside it. The card
  // itself is switched on and the node off, so activating the node alone is enough to show it.
  RectTransform& slot = B::Node("DriverLicenseLevel", p);
  // Starts 20 below the requirement card. The create button covers 450 to 570 below the top,
  // inside this card's 430 to 798, so the two share a place and can't be shown together without
  // overlapping.
  B::Place(slot, Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -430), size);
  auto* card = slot.gameObject().AddComponent<DriverLicenseLevel>();
  DriverLicenseCard::Build("Card", &slot.gameObject(), Vec2(0), size, *card)->SetActive(true);
  ui.Card = card->GetHandle<DriverLicenseLevel>();
  slot.gameObject().SetActive(false);
}

// Puts all licence levels in one grid five tiles wide that scrolls up and down. There are no pages
// or groups: each slot is listed on its own.
void LicenseGrid(GameObject* area, LicenseModeUI& ui, GameObject* active) {
  RectTransform& content = ModeScreen("LicensePanel", area, ui, active, false);
  GameObject* p = ui.Panel.Get();
  // The grid scrolls below the licence button in the panel's top-right corner.
  B::Fill(*ui.Scroll->gameObject().GetComponent<RectTransform>(), 0, 0, 0, kLicenseButton.y + 20);
  auto* grid = content.gameObject().AddComponent<engine::ui::GridLayoutGroup>();
  grid->cellSize = Vec2(kTile);
  grid->spacing = Vec2(kGap);
  grid->padding = {0, 0, 20, 20};
  grid->constraint = engine::ui::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = kRowTiles;
  grid->childAlignment = engine::ui::TextAnchor::UpperCenter;
  // The content's height follows its rows, which sets how far it scrolls. Twelve levels would make
  // 3 rows: 3 x 196 + 2 x 40 + 40 of padding = 708.
  content.gameObject().AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  for (int level = 1; level <= Constants::MaxLicenseLevel; ++level) {
    GameObject* tile = LevelTile("Slot_" + std::to_string(level), &content.gameObject(), kTile);
    auto* slot = tile->AddComponent<LicenseLevelSlot>();
    WireTile(*slot, tile);
    // Filled in level order from 1, so level n is at index n - 1.
    ui.Slots.push_back(slot->GetHandle<LicenseLevelSlot>());
  }
  GameObject* card = nullptr;
  // The call yields two things: the text as its result and the card through the argument. `card`
  // is null before it, so the lines using it must stay below.
  ui.TxtRequire = RequireCard(p, "icon_license", card).GetHandle<engine::ui::Text>();
  ui.PanelRequire = card->GetHandle();
  // Below the licence's summary strip.
  B::Place(*card->GetComponent<RectTransform>(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -110), Vec2(1100, 300));
  // The callbacks copy this pointer. It refers to the component on the managers object, which
  // doesn't depend on the panel being active.
  LicenseModeUI* license = &ui;
  engine::ui::Button& create = B::Button("ButtonCreate", p, "CREATE DRIVER LICENSE", UiStyle::Blue, Vec2(780, 120),
                                         "icon_license");
  // Relies on the builder naming the caption's child "Text".
  create.gameObject().Find("Text")->GetComponent<engine::ui::Text>()->fontSize = UiStyle::Body;
  B::Place(engine::ui::RequireRect(create.gameObject()), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -450), Vec2(780, 120));
  B::OnClick(create, [license] { license->OnClickCreate(); });
  ui.ButtonCreate = create.gameObject().GetHandle();
  engine::ui::Button& view = B::Button("ButtonView", p, "MY LICENSE", UiStyle::PanelLight, kLicenseButton);
  // Fills the top-right corner down to 90; the scroll view was inset by 110, so the tiles pass 20
  // below the button and never under it.
  B::Place(engine::ui::RequireRect(view.gameObject()), Vec2(1, 1), Vec2(1, 1), Vec2(0, 0), kLicenseButton);
  B::OnClick(view, [license] { license->OnClickView(); });
  ui.ButtonView = view.gameObject().GetHandle();
  LicenseSummary(p, ui);
}

// Stacks rows of five instead of using one grid, so that each row is an object that can carry its
// own VodidGroupLevel.
void VodidGrid(GameObject* area, VodidModeUI& ui, GameObject* active) {
  RectTransform& content = ModeScreen("VodidPanel", area, ui, active, false);
  GameObject* p = ui.Panel.Get();
  auto* column = content.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
  column->spacing = kGap;
  column->padding = {0, 0, 20, 20};
  column->childAlignment = engine::ui::TextAnchor::UpperCenter;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  content.gameObject().AddComponent<engine::ui::ContentSizeFitter>()->verticalFit =
      engine::ui::ContentSizeFitter::FitMode::PreferredSize;
  // Rounds up as the Parking pages do: 12 levels would give (12 + 4) / 5 = 3 rows, the last with 2
  // tiles.
  const int rows = (Constants::MaxVodidLevel + kRowTiles - 1) / kRowTiles;
  int level = 1;
  for (int r = 1; r <= rows; ++r) {
    RectTransform& rowNode = B::Node("Row_" + std::to_string(r), &content.gameObject());
    // Even a short last row gets the full 5 x 196 + 4 x 40 = 1140. The column centres its rows, so
    // a narrower one would be out of line with those above.
    rowNode.sizeDelta = Vec2(kRowTiles * kTile + (kRowTiles - 1) * kGap, kTile);
    auto* row = rowNode.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row->spacing = kGap;
    row->childForceExpandWidth = row->childForceExpandHeight = false;
    for (int i = 0; i < kRowTiles && level <= Constants::MaxVodidLevel; ++i, ++level) {
      GameObject* tile = LevelTile("Slot_" + std::to_string(level), &rowNode.gameObject(), kTile);
      WireTile(*tile->AddComponent<VodidLevelSlot>(), tile);
    }
    ui.GroupList.push_back(rowNode.gameObject().AddComponent<VodidGroupLevel>()->GetHandle<VodidGroupLevel>());
  }
  GameObject* card = nullptr;
  ui.TxtVodidRequire = RequireCard(p, "icon_taxi", card).GetHandle<engine::ui::Text>();
  ui.PanelRequire = card->GetHandle();
}
}  // namespace

// The mode components live on the managers object, which must already carry ModeUI and
// New_Tutorial. Tabs are built before the grids because each grid stores its tab's highlight, and
// the panels are hidden only when everything is wired.
void PlayPanel(GameObject* canvas) {
  GameObject* managers = Managers();
  auto* play = managers->AddComponent<New_PanelPlay>();
  auto* parking = managers->AddComponent<ParkingModeUI>();
  auto* license = managers->AddComponent<LicenseModeUI>();
  auto* vodid = managers->AddComponent<VodidModeUI>();

  engine::ui::Image& bg = B::Image("MenuPlay", canvas, "gradient_v", UiStyle::Background);
  GameObject* panel = &bg.gameObject();
  // The background reaches 40 past the canvas on each side. Children are placed from this larger
  // rectangle, so the 40s in the header, the area and the back button bring them back to the
  // screen's edges.
  B::Fill(bg.rectTransform(), -40, -40, -40, -40);
  play->Panel = panel->GetHandle();

  RectTransform& header = B::Node("Header", panel);
  header.SetAnchors(Vec2(0, 1), Vec2(1, 1), Vec2(0.5f, 1));
  // With stretched anchors this makes the header 80 narrower than the panel, which is the canvas
  // width again. Its height is zero: it serves only as a line along the top edge to hang things
  // from.
  header.sizeDelta = Vec2(-80, 0);
  header.anchoredPosition = Vec2(0, -40);

  RectTransform& area = B::Fill(B::Node("Area", panel), 40 + UiStyle::EdgeMargin, 40 + UiStyle::EdgeMargin,
                                40 + UiStyle::EdgeMargin, 40 + kAreaTop);
  // Clips the tiles to the area, so that rows and pages scrolled out of it don't run over the tabs
  // or the screen's margins.
  area.gameObject().AddComponent<engine::ui::RectMask>();
  // The grids end above the banner while one is shown.
  area.gameObject().AddComponent<AdViewSpace>()->BannerRoom = AdViewSpace::Room::RaiseBottom;
  GameObject* a = &area.gameObject();

  // The tab row lives in the header, whose pivot is the screen's top edge: its local y is its depth.
  RectTransform& tabs = B::Place(B::Node("GridMode", &header.gameObject()), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, kTabsY),
                                 Vec2(1230, 96));
  play->GridMode = tabs.gameObject().GetHandle();
  // These stay null until Tab fills them in, and ModeScreen dereferences them, so the Tab calls
  // must come before the grids.
  GameObject* activeParking = nullptr;
  GameObject* activeLicense = nullptr;
  GameObject* activeVodid = nullptr;
  GameObject* tp = Tab(&tabs.gameObject(), "TabParking", "PARKING", "icon_parking", -420, activeParking);
  GameObject* tl = Tab(&tabs.gameObject(), "TabLicense", "LICENSE", "icon_license", 0, activeLicense);
  GameObject* tv = Tab(&tabs.gameObject(), "TabVodid", "CITY TAXI", "icon_taxi", 420, activeVodid);
  B::OnClick(*tp->GetComponent<engine::ui::Button>(), [play] { play->OnClickParkingMode(); });
  B::OnClick(*tl->GetComponent<engine::ui::Button>(), [play] { play->OnClickLicenseMode(); });
  B::OnClick(*tv->GetComponent<engine::ui::Button>(), [play] { play->OnClickVodidMode(); });

  engine::ui::Button& back = B::RoundButton("ButtonBack", panel, "icon_back", UiStyle::PanelLight, 96);
  B::Place(engine::ui::RequireRect(back.gameObject()), Vec2(0, 1), Vec2(0, 0.5f),
           Vec2(40 + UiStyle::EdgeMargin, -40 + kTabsY), Vec2(96));
  B::OnClick(back, [play] { play->Hide(); });
  back.navigation.isCancel = true;

  ParkingGrid(a, *parking, activeParking);
  LicenseGrid(a, *license, activeLicense);
  VodidGrid(a, *vodid, activeVodid);
  // ModeScreen sets the Panel handles while the grids are built; copied any earlier, they would
  // not yet refer to the panels.
  Managers()->GetComponent<ModeUI>()->ParkingPanel = parking->Panel;
  Managers()->GetComponent<ModeUI>()->LicensePanel = license->Panel;
  // All three modes start hidden, so opening MenuPlay alone shows the tabs with no grid until a
  // mode is chosen.
  parking->Panel->SetActive(false);
  license->Panel->SetActive(false);
  vodid->Panel->SetActive(false);
  panel->SetActive(false);
}

}  // namespace menu_build
