#include "game/ui/level_slot.hpp"

#include <string>

#include "engine/tween/tween.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/game_context.hpp"
#include "game/data/parking_stars.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/data/game_modes.hpp"
#include "game/ui/parking_level_type.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/menu_toast.hpp"
#include "game/ui/new_tutorial.hpp"

void LevelSlot::StopPulse() {
  engine::TweenManager::Get().Kill(&gameObject());
  transform().localScale = engine::Vec3(1);
}

void LevelSlot::Config(int level, int maxLevel, int currentLevel) {
  _level = level;
  _current = level == currentLevel;
  // A mode that has no level manager yet, or a level it does not ship yet, would open an empty
  // scene: its tiles read as locked.
  const ModeHooks* hooks = GameModes::Find(Mode());
  _modeAvailable = hooks && hooks->Ships(level);
  if (PanelLock) PanelLock->SetActive(false);
  // Every tile shows its number; a locked one in a muted colour under its lock.
  if (TxtLevel) {
    TxtLevel->gameObject().SetActive(true);
    TxtLevel->text = std::to_string(level);
    TxtLevel->color = UiStyle::TextLight;
  }
  auto picture = [this](const std::string& s) {
    if (LevelImage) LevelImage->sprite = s;
  };
  if (level > maxLevel || !_modeAvailable) {
    if (PanelLock) PanelLock->SetActive(true);
    if (TxtLevel) TxtLevel->color = UiStyle::TextMuted;
    picture(LockSprite);
    _playable = false;
  } else {
    picture(level == maxLevel && _current ? CurrentSprite : PassSprite);
    _playable = true;
  }
  const int stars = _playable ? EarnedStars() : 0;
  if (engine::GameObject* row = Stars.Get()) row->SetActive(stars > 0);
  for (int i = 0; i < 3; ++i)
    if (engine::ui::Image* star = StarImages[i].Get()) star->color = i < stars ? UiStyle::Gold : UiStyle::StarOff;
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

int ParkingLevelSlot::EarnedStars() const { return ParkingStars::Best(Level()); }

void ParkingLevelSlot::Play() {
  GameContext::SetCurrentParking(Level());
  // The schedule reads the current level, so it is asked after the level is stored.
  GameContext::GameType = ParkingLevelType::Current();
  if (New_Tutorial* hints = New_Tutorial::InstanceIfExists()) hints->DismissHandLevel1();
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
