/*
 * Shows the leaderboard on two tabs and keeps the fetched lists outside the popup. Open builds the
 * popup on first use and calls Show; from there, tab clicks and a change of country all go through
 * LoadRank. That draws a kept list at once or asks the server, whose answer fills the store first
 * and reaches the screen only if its tab is still in front. Rows and the status line take turns:
 * SetSpinner clears the rows whenever it has something of its own to show. The player's own row is
 * handled apart, by LoadMyRank.
 */
#include "game/ui/popup_rank.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/rotate_item.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/http_execute.hpp"
#include "game/online/player_country.hpp"
#include "game/online/rank_answer.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_country.hpp"
#include "game/ui/popup_driver_license_rank.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_sign_in.hpp"
#include "game/ui/rank_slot.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

namespace {
// Returns a reference into the shared store, so the fetch callback can fill the list through it.
// Any tab other than 0 means the country list.
std::vector<RankConfig>& Cached(int tab) {
  return tab == 0 ? RankLists::Get().GlobalRankList : RankLists::Get().CountryRankList;
}
// Old rows go at the end of the frame; hidden now, they leave the list's layout at once.
void ClearRows(engine::GameObject* content) {
  // The nodes remain children until the frame ends, so this loop does not change the collection it
  // walks.
  for (auto& row : content->Children()) {
    row->SetActive(false);
    engine::GameObject::Destroy(row.get());
  }
}
// A missing id and an empty one count the same: the player is not signed in.
bool HasId() {
  const std::optional<std::string>& id = PlayerModels::GetPlayerData().FbId;
  return id && !id->empty();
}
}  // namespace

void PopupRank::Show() {
  // Comes before ShowCountryName and the loading calls, which read the player data.
  PlayerCountry::FillFromLocale();
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::PopupShow();
  ShowCountryName();
  LoadRank(0);
  LoadMyRank();
}

void PopupRank::Hide() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

void PopupRank::ShowCountryName() {
  const std::string country = PlayerModels::GetPlayerData().CountryName.value_or("");
  TxtCountryTab->text = country.empty() ? "COUNTRY" : country;
}

void PopupRank::OnClickChangeCountry() {
  auto h = GetHandle<PopupRank>();
  // The pick may come after this popup is gone, hence the handle. The kept country list is dropped
  // in either case; LoadRank would otherwise find it filled and draw the old country again without
  // asking the server.
  PopupCountry::Instance()->Show([h] {
    // Another country's list: the one kept is of the old country.
    RankLists::Get().CountryRankList.clear();
    if (PopupRank* p = h.Get()) {
      p->ShowCountryName();
      p->LoadMyRank();
      p->LoadRank(1);
    }
  });
}

void PopupRank::OnClickGlobal() { LoadRank(0); }
void PopupRank::OnClickCountry() { LoadRank(1); }

// Switches the tab and fills it by the shortest route: a kept list, else a status line when the
// country is unknown, else a request. An empty list does not count as kept, so a tab whose last
// answer had no rows asks again on its next visit.
void PopupRank::LoadRank(int tab) {
  // Set before the request starts, because the callbacks compare their own tab with it.
  _tab = tab;
  TabGlobalActive->SetActive(tab == 0);
  TabCountryActive->SetActive(tab == 1);
  // Also removes the rows of the previous tab, so they do not stand under the new heading during
  // the request.
  SetSpinner(true, "");
  if (!Cached(tab).empty()) return Load(Cached(tab));
  const std::string country = PlayerModels::GetPlayerData().CountryCode.value_or("");
  if (tab == 1 && country.empty()) return SetSpinner(false, TextNoCountry);
  auto h = GetHandle<PopupRank>();
  HttpExecute::Instance()->FetchData(
      {{"command", "park.readLdb"}, {"size", "50"}, {"id", ""}, {"countryCode", tab == 0 ? "" : country}},
      [h, tab](const std::string& text) {
        if (text.empty()) return;
        std::string error;
        // The answer is read into the store even if the popup has gone or moved to the other tab;
        // the handle and tab checks guard the display alone.
        if (!ReadRankAnswer(text, Cached(tab), error)) {
          engine::Log::Warning("leaderboard answer: " + error);
          if (PopupRank* p = h.Get(); p && p->_tab == tab) p->SetSpinner(false, TextOffline);
          return;
        }
        // Example: the global request (tab 0) is running and the player clicks the country tab.
        // _tab is now 1, so the global list is stored but not drawn over the country view, and the
        // next click on the global tab finds it ready.
        if (PopupRank* p = h.Get(); p && p->_tab == tab) p->Load(Cached(tab));
      },
      [h, tab](const std::string&) {
        if (PopupRank* p = h.Get(); p && p->_tab == tab) p->SetSpinner(false, TextOffline);
      });
}

// Covers three states: on with no text shows the spinner, off with a text shows the line, off with
// no text hides both and leaves the rows alone. The spinner and the text are children of
// LoadingRotate, so the parent has to be active for either of them.
void PopupRank::SetSpinner(bool on, const std::string& status) {
  LoadingRotate->SetActive(on || !status.empty());
  LoadingRotate->Find("Spinner")->SetActive(on);
  TxtStatus->text = status;
  if (on || !status.empty()) ClearRows(Content.Get());
}

void PopupRank::Load(const std::vector<RankConfig>& list) {
  SetSpinner(false, list.empty() ? "No driver is on this list yet." : "");
  // With a filled list SetSpinner gets no text and clears nothing. LoadRank has emptied the rows
  // by then, but Load can also be called directly, and the new rows would then follow the old
  // ones.
  ClearRows(Content.Get());
  for (std::size_t i = 0; i < list.size(); ++i)
    RankSlot::Create("Row_" + std::to_string(i + 1), Content.Get(), RowWidth).Config(static_cast<int>(i) + 1, list[i]);
}

void PopupRank::LoadMyRank() {
  ButtonFacebook->SetActive(!HasId());
  MyRankSlot->gameObject().SetActive(HasId());
  // The pinned row passes -1 where the rows of the list pass their position, counted from 1.
  if (HasId()) MyRankSlot->Config(-1, PlayerModels::GetMyRank());
}

void PopupRank::OnClickLoginFacebook() {
  auto h = GetHandle<PopupRank>();
  // The row is pushed to the server even if the popup has gone meanwhile; the handle guards just
  // the display. LoadMyRank then sets button and row from the stored id, so it has the last word
  // on both.
  PopupSignIn::Instance()->Show([h] {
    HttpExecute::Instance()->PutRank();
    if (PopupRank* p = h.Get()) {
      p->ButtonFacebook->SetActive(false);
      p->LoadMyRank();
    }
  });
}

PopupRank& PopupRank::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupRank", canvas, Vec2(1560, 980), "RANKING", UiStyle::Orange);
  p.Buttons->SetActive(false);
  // Without a button row the body's content reaches down into its place.
  const float low = -PopupLayout::ButtonRowHeight + 40;
  auto* popup = p.Root->AddComponent<PopupRank>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  UiBuilder::OnClick(*p.Close, [popup] { popup->Hide(); });
  p.Close->navigation.isCancel = true;

  engine::ui::RectTransform& tabs = UiBuilder::Node("Tabs", p.Body);
  UiBuilder::Place(tabs, Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -10), Vec2(820, 90));
  // Builds one tab and hands its highlight out through `active`, which LoadRank switches. The
  // highlight ignores raycasts so that clicks reach the button, and the label is added after it so
  // that the caption is drawn on top. Tabs 400 wide at -205 and 205 leave a gap of 10.
  auto tab = [&](const char* name, const char* caption, float x, engine::Handle<engine::GameObject>& active) {
    engine::ui::Button& b = UiBuilder::Button(name, UiBuilder::Of(tabs), "", UiStyle::PanelLight, Vec2(400, 90));
    UiBuilder::Place(engine::ui::RequireRect(b.gameObject()), Vec2(0.5f), Vec2(0.5f), Vec2(x, 0), Vec2(400, 90));
    engine::ui::Image& on = UiBuilder::Image("Active", &b.gameObject(), "button", UiStyle::Orange);
    on.raycastTarget = false;
    on.rectTransform().Stretch();
    active = on.gameObject().GetHandle();
    engine::ui::Text& t = UiBuilder::Label("Text", &b.gameObject(), caption, UiStyle::Label, UiStyle::TextLight);
    t.fontStyle = engine::ui::Text::FontStyle::Bold;
    return &b;
  };
  engine::ui::Button* global = tab("TabGlobal", "GLOBAL", -205, popup->TabGlobalActive);
  engine::ui::Button* country = tab("TabCountry", "COUNTRY", 205, popup->TabCountryActive);
  // Found by the name "Text" that the lambda above gives its label; the two must stay the same.
  // ShowCountryName uses this handle without a check.
  popup->TxtCountryTab = country->gameObject().Find("Text")->GetComponent<engine::ui::Text>()->GetHandle<engine::ui::Text>();
  global->navigation.isDefault = true;
  UiBuilder::OnClick(*global, [popup] { popup->OnClickGlobal(); });
  UiBuilder::OnClick(*country, [popup] { popup->OnClickCountry(); });
  engine::ui::Button& change = UiBuilder::RoundButton("ButtonCountry", UiBuilder::Of(tabs), "icon_settings", UiStyle::Blue, 80);
  UiBuilder::Place(engine::ui::RequireRect(change.gameObject()), Vec2(0.5f), Vec2(0.5f), Vec2(460, 0), Vec2(80));
  UiBuilder::OnClick(change, [popup] { popup->OnClickChangeCountry(); });

  engine::ui::RectTransform& content = UiBuilder::ScrollColumn(p.Body, 10, 40, low + 130, 40, 116);
  popup->Content = content.gameObject().GetHandle();

  engine::ui::RectTransform& loading = UiBuilder::Node("LoadingRotate", p.Body);
  // In a height of 260 the spinner takes the top 120 and the status line the bottom 120, which
  // leaves 20 between them.
  UiBuilder::Place(loading, Vec2(0.5f), Vec2(0.5f), Vec2(0, 20), Vec2(1300, 260));
  engine::ui::Image& spinner = UiBuilder::Image("Spinner", UiBuilder::Of(loading), "spinner", UiStyle::Orange);
  UiBuilder::Place(spinner.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(120));
  auto* spin = spinner.gameObject().AddComponent<Toval::RotateItem>();
  spin->axis = Toval::RotateAxis::Z;
  spin->speed = 4;
  engine::ui::Text& status = UiBuilder::Label("TxtStatus", UiBuilder::Of(loading), "", UiStyle::Body, UiStyle::TextLight);
  status.wrap = true;
  UiBuilder::Place(status.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 0), Vec2(1300, 120));
  popup->LoadingRotate = loading.gameObject().GetHandle();
  popup->TxtStatus = status.GetHandle<engine::ui::Text>();

  RankSlot& mine = RankSlot::Create("MyRankSlot", p.Body, popup->RowWidth);
  UiBuilder::Place(mine.RankImage->rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, low + 14),
                   Vec2(popup->RowWidth, RankSlot::Height));
  popup->MyRankSlot = mine.GetHandle<RankSlot>();
  engine::ui::Button& signIn = UiBuilder::Button("ButtonFacebook", p.Body, "SIGN IN TO JOIN", UiStyle::Blue,
                                                 Vec2(620, RankSlot::Height), "icon_rank");
  // Takes the same spot as the player's row. That works because LoadMyRank shows exactly one of
  // the two, depending on HasId.
  UiBuilder::Place(engine::ui::RequireRect(signIn.gameObject()), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, low + 14),
                   Vec2(620, RankSlot::Height));
  UiBuilder::OnClick(signIn, [popup] { popup->OnClickLoginFacebook(); });
  popup->ButtonFacebook = signIn.gameObject().GetHandle();
  return *popup;
}

// Without a canvas it logs a warning and opens nothing. The sign-in and country dialogs are built
// along with the popup because its buttons reach them through Instance().
void PopupRank::Open() {
  PopupRank* popup = InstanceIfExists();
  if (!popup) {
    engine::GameObject* canvas = engine::Engine::Get().Find("Canvas", true);
    if (!canvas) return engine::Log::Warning("rank popup: the scene has no canvas");
    popup = &Create(canvas);
    PopupSignIn::Create(canvas);
    PopupCountry::Create(canvas);
    PopupDriverLicenseRank::Create(canvas);
  }
  popup->Show();
}
