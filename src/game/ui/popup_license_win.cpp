/*
 * Rewards a passed licence test and leads on to the next one. Show records the pass and the gold
 * at once, fills in the texts and starts Sequence, which reveals the stats later. OnClickX2 adds
 * to the reward once per showing, using the total that Show kept in _totalGold. NEXT and MENU both
 * switch off the rectangle that Show switched on and raise the current licence level before
 * loading a scene.
 */
#include "game/ui/popup_license_win.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/data/license_class_models.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/string_utils.hpp"
#include "game/online/rank_push.hpp"
#include "game/ui/license_popup_hooks.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/node_toggle.hpp"

using engine::Vec2;

void PopupLicenseWin::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  SoundUtils::Audience();
  const int level = GameContext::GetCurrentLicense();
  // The reward grows in step with the level: level 3 earns three times GoldPerLevel. It is kept in
  // a member because the video callback needs the same amount later.
  _totalGold = level * GoldPerLevel;
  _x2Paid = false;
  // Pass and gold are booked on opening, not on a button click, so they don't depend on how the
  // player leaves the popup.
  PlayerModels::PassLicenseLevel(level);
  PlayerModels::SetGold(_totalGold);
  RankPush::Put();
  SetText(TxtLevel, "LICENSE TEST " + std::to_string(level));
  SetText(TxtGold, Toval::StringUtils::FormatCurrency(_totalGold));
  // With no class found, the text keeps what it showed before.
  if (const LicenseClassConfig* rank = LicenseClassModels::GetLicenseRankByLevel())
    SetText(TxtClass, rank->LicenseName);
  SetText(TxtStats, LicensePopupHooks::Get().Stats());
  // Shown again on each opening, since a paid x2 hides it.
  SetShown(ButtonX2, true);
  SetShown(PanelPassed, true);
  SetShown(PanelStats, false);
  // A restart keeps a second Show from running two sequences side by side.
  RestartCoroutine("Sequence", Sequence());
  // Has to be matched by RectangleOff, which both exit buttons call.
  PopupAds::RectangleOn();
}

// Both delays count from the opening, so the second wait is only their difference: with delays of
// 1 s and 3 s it waits 1 s and then 2 s. StatsDelay should therefore not be the smaller one.
engine::Routine PopupLicenseWin::Sequence() {
  co_await engine::WaitSeconds{RankUpDelay};
  SoundUtils::LicenseRankUp();
  co_await engine::WaitSeconds{StatsDelay - RankUpDelay};
  SetShown(PanelStats, true);
}

void PopupLicenseWin::OnClickX2() {
  PopupAds::RewardVideo(ButtonCheckX2.Get(), AdsRewardID::X2WinLicenseGold, [h = GetHandle<PopupLicenseWin>()] {
    PopupLicenseWin* self = h.Get();
    // One reward per win, however often the video service reports it.
    if (!self || self->_x2Paid) return;
    // Set before anything is paid, so a further report stops at the check above.
    self->_x2Paid = true;
    // Comes on top of the amount Show already passed, which is why the label below shows three
    // times the total: for 500, this call passes 1000 and the label reads 1500.
    PlayerModels::SetGold(self->_totalGold * 2);
    SetText(self->TxtGold, std::to_string(static_cast<long long>(self->_totalGold) * 3));
    SetShown(self->ButtonX2, false);
    SoundUtils::GoldCollectX2();
  });
}

// The level is read before it is raised, and the test below uses the old value. With a maximum of
// 10, passing level 9 loads the game for level 10, while passing level 10 leads to the menu.
void PopupLicenseWin::OnClickNext() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  const int level = GameContext::GetCurrentLicense();
  GameContext::SetCurrentLicense(level + 1);
  if (level < Constants::MaxLicenseLevel) {
    LoadingManager::LoadGame();
  } else {
    // Set before the menu is loaded, and only on this path; the MENU button leaves the mode as it
    // is.
    GameContext::FullModeType = CarEnum::GameType::License;
    LoadingManager::LoadMenu();
  }
}

void PopupLicenseWin::OnClickMenu() {
  PopupAds::Inter();
  PopupAds::RectangleOff();
  // Moves on just as NEXT does, so the test just passed is no longer the current one after a visit
  // to the menu.
  GameContext::SetCurrentLicense(GameContext::GetCurrentLicense() + 1);
  LoadingManager::LoadMenu();
}

PopupLicenseWin& PopupLicenseWin::Create(engine::GameObject* canvas) {
  // Has no close button, which leaves MENU and NEXT as the exits; both do the clean-up that a
  // plain close would skip.
  PopupLayout p = PopupLayout::Build("PopupLicenseWin", canvas, Vec2(1000, 800), "TEST PASSED!", UiStyle::Green, false);
  auto* popup = p.Root->AddComponent<PopupLicenseWin>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupLicenseWin>();
  // Turns a member function into a click handler. The handler carries a handle by value and does
  // nothing once the popup is gone.
  auto on = [h](void (PopupLicenseWin::*fn)()) {
    return [h, fn] {
      if (PopupLicenseWin* w = h.Get()) (w->*fn)();
    };
  };
  engine::ui::Text& level = UiBuilder::Label("TxtLevel", p.Body, "LICENSE TEST", UiStyle::Heading, UiStyle::TextMuted);
  UiBuilder::Place(level.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(900, 70));

  engine::ui::Image& passed = UiBuilder::Image("PanelPassed", p.Body, "pill", UiStyle::Bar);
  passed.raycastTarget = false;
  UiBuilder::Place(passed.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -120), Vec2(760, 90));
  engine::ui::Image& badge = UiBuilder::Image("Icon", &passed.gameObject(), "icon_license", UiStyle::Blue);
  badge.raycastTarget = false;
  UiBuilder::Place(badge.rectTransform(), Vec2(0, 0.5f), Vec2(0.5f), Vec2(60, 0), Vec2(70));
  engine::ui::Text& caption =
      UiBuilder::Label("Caption", &passed.gameObject(), "LICENSE CLASS", UiStyle::Heading, UiStyle::TextLight);
  UiBuilder::Place(caption.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(110, 0), Vec2(420, 80));
  engine::ui::Text& cls = UiBuilder::Label("TxtClass", &passed.gameObject(), "", UiStyle::Heading, UiStyle::Gold);
  cls.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(cls.rectTransform(), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-30, 0), Vec2(200, 80));

  engine::ui::Image& goldIcon = UiBuilder::Image("IconGold", p.Body, "icon_gold", UiStyle::Gold);
  goldIcon.raycastTarget = false;
  UiBuilder::Place(goldIcon.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(-230, -250), Vec2(90));
  engine::ui::Text& gold = UiBuilder::Label("TxtGold", p.Body, "0", UiStyle::Display, UiStyle::Gold);
  gold.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(gold.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(60, -250), Vec2(520, 120));

  // A bare node around the text, so that Sequence can reveal the line by switching one node.
  engine::ui::RectTransform& stats = UiBuilder::Node("PanelStats", p.Body);
  UiBuilder::Place(stats, Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -345), Vec2(900, 60));
  engine::ui::Text& line = UiBuilder::Label("TxtStats", &stats.gameObject(), "", UiStyle::Body, UiStyle::TextLight);
  UiBuilder::Fill(line.rectTransform());

  AdsButtonCheck& check =
      PopupAds::CreateVideoButton("ButtonX2", p.Body, "x2 GOLD", UiStyle::Purple, 10, on(&PopupLicenseWin::OnClickX2));

  engine::ui::Button& menu = p.AddButton("ButtonMenu", "MENU", UiStyle::Blue);
  UiBuilder::OnClick(menu, on(&PopupLicenseWin::OnClickMenu));
  engine::ui::Button& next = p.AddButton("ButtonNext", "NEXT", UiStyle::Green);
  UiBuilder::OnClick(next, on(&PopupLicenseWin::OnClickNext));
  next.navigation.isDefault = true;

  popup->TxtGold = gold.GetHandle<engine::ui::Text>();
  popup->TxtLevel = level.GetHandle<engine::ui::Text>();
  // This handle and the next come from the same button: one to show or hide its node, the other to
  // pass to RewardVideo.
  popup->ButtonX2 = check.gameObject().GetHandle();
  popup->ButtonCheckX2 = check.GetHandle<AdsButtonCheck>();
  popup->PanelPassed = passed.gameObject().GetHandle();
  popup->TxtClass = cls.GetHandle<engine::ui::Text>();
  popup->PanelStats = stats.gameObject().GetHandle();
  popup->TxtStats = line.GetHandle<engine::ui::Text>();
  return *popup;
}
