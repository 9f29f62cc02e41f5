#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class PopupBase;

/// After a level skipped by video: the cheapest car that level unlocks by video, offered for one
/// more video; either way the next level follows.
class PopupUnlockCarAds : public Toval::SingletonGame<PopupUnlockCarAds> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::GameObject> ButtonUnlock;
  engine::Handle<engine::GameObject> ButtonNext;
  engine::Handle<engine::ui::Text> TxtUnlock;
  /// The offered car's picture (the scene's car models in id order).
  engine::Handle<engine::ui::Image> CarList;

  /// Opens on the car the skipped level (the current one less one) unlocks.
  void Show();
  /// Buys the car after a rewarded video.
  void OnClickUnlockNow();
  /// Goes on to the next level (a due bonus level first).
  void OnClickNext();
  /// The same as OnClickNext.
  void Hide() { OnClickNext(); }
  /// The car offered; 0 for none.
  int OfferedId() const { return _carId; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupUnlockCarAds" under `canvas`.
  static PopupUnlockCarAds& Create(engine::GameObject* canvas);

private:
  int _carId = 0;
};
