/*
 * Stops game time while a level is paused and starts it again on the way out. Create builds the
 * node tree and wires each button to its handler; Show then sets the time scale to 0. The resume,
 * replay and menu handlers set it back to 1, while the settings handler leaves the level frozen.
 * The scale belongs to the engine and not to the popup, so a new way out of the popup must restore
 * it too.
 */
#include "game/ui/popup_pause.hpp"

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/music_player_ui.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;

namespace {
void SetTimeScale(float scale) { engine::Engine::Get().time().SetTimeScale(scale); }
}  // namespace

void PopupPause::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  if (auto* music = MusicUi.Get()) music->Show();
  // The button's visibility is settled at each opening: a hook installed while the popup is
  // already open shows its button from the next Show on.
  if (auto* setting = ButtonSetting.Get()) setting->SetActive(static_cast<bool>(ResultPopupHooks::Get().ShowSetting));
  SetTimeScale(0);
}

void PopupPause::OnClickResume() {
  PopupAds::Inter();
  SetTimeScale(1);
  if (auto* base = PopupBase.Get()) base->Hide();
}

void PopupPause::OnClickReplay() {
  // The scale outlives this popup, and nothing here runs after LoadGame to reset it, so it goes
  // back to 1 before the level is loaded again.
  SetTimeScale(1);
  PopupAds::Inter();
  LoadingManager::LoadGame();
}

void PopupPause::OnClickSetting() {
  // The hook is tested again at the click because Show's check was made earlier, when the popup
  // opened.
  if (ResultPopupHooks::Get().ShowSetting) ResultPopupHooks::Get().ShowSetting();
}

void PopupPause::OnClickMenu() {
  PopupAds::Inter();
  SetTimeScale(1);
  LoadingManager::LoadMenu();
}

PopupPause& PopupPause::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupPause", canvas, Vec2(980, 640), "PAUSED", UiStyle::Blue, false);
  auto* popup = p.Root->AddComponent<PopupPause>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupPause>();
  // Turns a handler into a click callback. It keeps a handle instead of the raw pointer, so a
  // click that finds the popup gone does nothing.
  auto on = [h](void (PopupPause::*fn)()) {
    return [h, fn] {
      if (PopupPause* pp = h.Get()) (pp->*fn)();
    };
  };

  // The music player: previous, play/pause, next.
  engine::ui::RectTransform& music = UiBuilder::Node("MusicPlayer", p.Body);
  UiBuilder::Place(music, Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(420, 120));
  auto* player = music.gameObject().AddComponent<MusicPlayerUI>();
  // One row per key, with x measured from the middle of the widget. Keys 100 wide at -140, 0 and
  // 140 leave gaps of 40 and reach 190 to each side, inside the 420 wide node.
  const struct {
    const char* name;
    const char* icon;
    float x;
    void (MusicPlayerUI::*fn)();
  } keys[] = {{"ButtonPrev", "music_prev", -140, &MusicPlayerUI::OnClickPrev},
              {"ButtonPlay", "music_pause", 0, &MusicPlayerUI::OnClickPlay},
              {"ButtonNext", "music_next", 140, &MusicPlayerUI::OnClickNext}};
  for (const auto& k : keys) {
    engine::ui::Button& b = UiBuilder::RoundButton(k.name, &music.gameObject(), k.icon, UiStyle::PanelLight, 100);
    UiBuilder::Place(engine::ui::RequireRect(b.gameObject()), Vec2(0.5f), Vec2(0.5f), Vec2(k.x, 0), Vec2(100));
    UiBuilder::OnClick(b, [ph = player->GetHandle<MusicPlayerUI>(), fn = k.fn] {
      if (MusicPlayerUI* m = ph.Get()) (m->*fn)();
    });
    // The player keeps the image of the play key alone. The lookup goes by the child name "Icon",
    // and a node of that name must carry an Image, since the component is used without a check.
    if (k.fn == &MusicPlayerUI::OnClickPlay)
      if (auto* icon = b.gameObject().Find("Icon"))
        player->ButtonPlay = icon->GetComponent<engine::ui::Image>()->GetHandle<engine::ui::Image>();
  }
  engine::ui::Button& setting = UiBuilder::RoundButton("ButtonSetting", p.Body, "icon_settings", UiStyle::PanelLight, 100);
  UiBuilder::Place(engine::ui::RequireRect(setting.gameObject()), Vec2(1, 1), Vec2(1, 1), Vec2(0, -10), Vec2(100));
  UiBuilder::OnClick(setting, on(&PopupPause::OnClickSetting));

  UiBuilder::OnClick(p.AddButton("ButtonMenu", "MENU", UiStyle::Blue), on(&PopupPause::OnClickMenu));
  UiBuilder::OnClick(p.AddButton("ButtonReplay", "REPLAY", UiStyle::Orange), on(&PopupPause::OnClickReplay));
  engine::ui::Button& resume = p.AddButton("ButtonResume", "RESUME", UiStyle::Green);
  UiBuilder::OnClick(resume, on(&PopupPause::OnClickResume));
  resume.navigation.isDefault = resume.navigation.isCancel = true;
  popup->MusicUi = player->GetHandle<MusicPlayerUI>();
  popup->ButtonSetting = setting.gameObject().GetHandle();
  return *popup;
}
