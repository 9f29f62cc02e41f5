#include "game/ui/level_slot.hpp"

#include <string>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/data/game_modes.hpp"
#include "game/ui/parking_level_type.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/menu_toast.hpp"
#include "game/ui/mode_ui.hpp"

void LevelSlot::StopPulse() {
  engine::TweenManager::Get().Kill(&gameObject());
  transform().localScale = engine::Vec3(1);
}

void LevelSlot::Config(int level, int maxLevel, int currentLevel) {
  _level = level;
  _current = level == currentLevel;
  // A mode that has no level manager yet, or a level that does not ship yet, would open an empty
  // scene: its tiles read as locked.
  const ModeHooks* mode = GameModes::Find(Mode());
  _modeAvailable = mode && (!mode->LevelCount || level <= mode->LevelCount());
  if (PanelLock) PanelLock->SetActive(false);
  if (TxtLevel) {
    TxtLevel->gameObject().SetActive(false);
    TxtLevel->text = std::to_string(level);
  }
  auto picture = [this](const std::string& s) {
    if (LevelImage) LevelImage->sprite = s;
  };
  if (level > maxLevel || !_modeAvailable) {
    if (PanelLock) PanelLock->SetActive(true);
    picture(LockSprite);
    _playable = false;
  } else {
    picture(level == maxLevel && _current ? CurrentSprite : PassSprite);
    if (TxtLevel) TxtLevel->gameObject().SetActive(true);
    _playable = true;
  }
  // The tile of the current level is where gamepad focus lands when the grid comes up.
  if (auto* button = GetComponent<engine::ui::Selectable>()) button->navigation.isDefault = _current;
  // A tile shown again for another current level must not keep the old pulse.
  StopPulse();
  if (!_current || !_modeAvailable) return;
  picture(CurrentSprite);
  engine::Tween::Scale(&gameObject(), PulseScale, 0.5f)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void LevelSlot::OnClick() {
  if (!_modeAvailable) {
    MenuToast::Tell(std::string(ModeName()) + ": COMING SOON");
    return;
  }
  if (!_playable) return;
  SoundUtils::Click();
  Play();
}

void ParkingLevelSlot::Play() {
  GameContext::SetCurrentParking(Level());
  // The schedule reads the current level, so it is asked after the level is stored.
  GameContext::GameType = ParkingLevelType::Current();
  if (ModeUI* mode = ModeUI::InstanceIfExists()) mode->SavedHandLevelSlot();
  LoadingManager::LoadGame();
}

void LicenseLevelSlot::Play() {
  GameContext::GameType = CarEnum::GameType::License;
  GameContext::SetCurrentLicense(Level());
  LoadingManager::LoadGame();
}

void VodidLevelSlot::Play() {
  GameContext::GameType = CarEnum::GameType::Vodid;
  GameContext::SetCurrentVodid(Level());
  LoadingManager::LoadGame();
}
