#include "game/ui/menu_manager.hpp"

#include "engine/engine.hpp"
#include "engine/ui/event_system.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/menu_hooks.hpp"
#include "game/ui/new_panel_car.hpp"
#include "game/ui/new_panel_play.hpp"
#include "game/ui/popup_ui.hpp"

void MenuManager::Start() { SoundUtils::MusicMenu(); }

void MenuManager::Update() {
  // Escape and the pad's back close the top screen through its back button; only where there is
  // none (the main view) they are the device back key.
  auto* events = engine::ui::EventSystem::Current();
  if (events && events->navigator().CancelUnclaimed()) OnBackKey();
}

void MenuManager::OnBackKey() {
  PopupUI::Instance()->Show("Exit Game", "Are you sure exit this game?", [] { MenuHooks::Get().QuitApplication(); });
}

void MenuManager::OnClickCar() { New_PanelCar::Instance()->Show(); }
void MenuManager::OnClickSetting() { MenuHooks::Open(MenuHooks::Get().OpenSetting, "settings"); }
void MenuManager::OnClickWheel() { MenuHooks::Open(MenuHooks::Get().OpenWheel, "lucky wheel"); }
void MenuManager::OnClickRank() { MenuHooks::Open(MenuHooks::Get().OpenRank, "ranking"); }
void MenuManager::OnClickGift() { MenuHooks::Open(MenuHooks::Get().OpenGift, "free gift"); }
void MenuManager::OnClickPlay() { New_PanelPlay::Instance()->Show(); }
void MenuManager::OnClickFavorite() { MenuHooks::Open(MenuHooks::Get().OpenFavorite, "favourites"); }
