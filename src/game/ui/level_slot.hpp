#pragma once
#include <array>
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/component_base.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

/// One tile of a level grid: its number, lock, picture by progress, and a pulse on the current level.
/// Tapping a playable tile plays its level; a locked one ignores taps. While the tile's game type has
/// no level manager the tile looks locked and a tap tells the player the mode is coming soon.
class LevelSlot : public Toval::ComponentBase {
public:
  engine::Handle<engine::ui::Text> TxtLevel;
  engine::Handle<engine::GameObject> PanelLock;
  engine::Handle<engine::ui::Image> LevelImage;
  /// The row of three stars (shown on a passed level that earned some) and its images.
  engine::Handle<engine::GameObject> Stars;
  std::array<engine::Handle<engine::ui::Image>, 3> StarImages;
  std::string CurrentSprite = "level_current";
  std::string LockSprite = "level_lock";
  std::string PassSprite = "level_pass";
  /// Scale the current level's tile pulses to and back, every 0.5 s.
  float PulseScale = 1.05f;

  /// Shows `level` as the grid of a game type sees it, with that type's highest unlocked and current level.
  void Config(int level, int maxLevel, int currentLevel);
  /// A tap: plays the level when the tile is playable.
  void OnClick();
  /// The level this tile stands for (0 before Config).
  int Level() const { return _level; }
  bool IsPlayable() const { return _playable; }
  /// Whether the tile shows the current level and pulses.
  bool IsCurrent() const { return _current; }
  /// Whether the tile's game type can be played at all (its level manager is registered).
  bool IsModeAvailable() const { return _modeAvailable; }
  bool WantsUpdate() const override { return false; }

protected:
  /// The game type this tile's levels belong to.
  virtual CarEnum::GameType Mode() const = 0;
  /// The mode's name in the "coming soon" message, e.g. "CITY TAXI".
  virtual const char* ModeName() const = 0;
  /// Writes the game context for this tile's level and loads the game.
  virtual void Play() = 0;
  /// The best stars won on this tile's level (0: none, or a mode without stars).
  virtual int EarnedStars() const { return 0; }

private:
  void StopPulse();
  int _level = 0;
  bool _playable = false;
  bool _current = false;
  bool _modeAvailable = true;
};

/// A Parking level tile: plays the bonus level instead when one is due.
class ParkingLevelSlot : public LevelSlot {
protected:
  CarEnum::GameType Mode() const override { return CarEnum::GameType::Parking; }
  const char* ModeName() const override { return "PARKING"; }
  void Play() override;
  int EarnedStars() const override;
};

/// A License test tile.
class LicenseLevelSlot : public LevelSlot {
public:
  LicenseLevelSlot() { PulseScale = 1.12f; }

protected:
  CarEnum::GameType Mode() const override { return CarEnum::GameType::License; }
  const char* ModeName() const override { return "LICENSE TEST"; }
  void Play() override;
};

/// A Vodid taxi tile.
class VodidLevelSlot : public LevelSlot {
protected:
  CarEnum::GameType Mode() const override { return CarEnum::GameType::Vodid; }
  const char* ModeName() const override { return "CITY TAXI"; }
  void Play() override;
};
