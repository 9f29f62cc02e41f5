#pragma once
#include <string>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "game/framework/singleton_game.hpp"

/// What a crash looks like to the player: a red flash over the screen, a short shake of the
/// follow camera and one line saying what was hit, shown before the revive offer opens.
class ImpactFeedback : public Toval::SingletonGame<ImpactFeedback> {
public:
  /// The full-screen flash (inactive while not flashing).
  engine::Handle<engine::ui::Image> Flash;
  /// Seconds the flash fades over, and its starting opacity (0..1).
  static constexpr float FlashSeconds = 0.35f, FlashAlpha = 0.45f;
  /// Seconds the camera shakes, and how far at most (metres).
  static constexpr float ShakeSeconds = 0.45f, ShakeMetres = 0.15f;

  /// Flash, shake and the warning `message` (none when empty).
  void Play(const std::string& message);
  /// Plays the scene's feedback, when the scene has one.
  static void Crash(const std::string& message);

  bool WantsUpdate() const override { return false; }
};
