/*
 * Shows one favourite level and lets the player start it, delete it after a confirmation or see
 * its details. All three actions use the entry stored by Config.
 */
#include "game/ui/favorite_slot.hpp"

#include "engine/ui/text.hpp"
#include "game/data/favorite_models.hpp"
#include "game/data/game_context.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/popup_favorite.hpp"
#include "game/ui/popup_favorite_info.hpp"
#include "game/ui/popup_ui.hpp"

void FavoriteSlot::Config(const FavoriteOwner& owner) {
  Owner = owner;
  if (TxtLevel) TxtLevel->text = "LEVEL " + std::to_string(owner.Level);
  if (TxtName) TxtName->text = owner.Name.value_or("");
}

void FavoriteSlot::OnClickPlay() {
  SoundUtils::Click();
  // Level and mode are both set before loading starts.
  GameContext::SetCurrentParking(Owner.Level);
  // A favourite is always played as a Parking level, also on a bonus level's number.
  GameContext::GameType = CarEnum::GameType::Parking;
  LoadingManager::LoadGame();
}

void FavoriteSlot::OnClickDelete() {
  const int level = Owner.Level;
  // The callback captures the level number, not this slot, so it works even if the slot is gone by
  // the time the player confirms.
  PopupUI::Instance()->Show("Notice", "Are you sure delete favorite level?", [level] {
    FavoriteModels::Delete(level);
    if (PopupFavorite* list = PopupFavorite::InstanceIfExists()) list->Init();
  });
}

void FavoriteSlot::OnClickInfo() {
  if (PopupFavoriteInfo* info = PopupFavoriteInfo::InstanceIfExists()) info->Show(Owner);
}
