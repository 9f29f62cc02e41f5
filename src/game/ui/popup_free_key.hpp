#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/reward_offer.hpp"

class AdsButtonCheck;
class PopupBase;

/// Two keys for a rewarded video, offered before the win popup of the levels the schedule names.
class PopupFreeKey : public Toval::SingletonGame<PopupFreeKey> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::GameObject> ButtonClose;
  engine::Handle<engine::GameObject> ButtonCollect;
  engine::Handle<AdsButtonCheck> ButtonCheck;
  /// Keys the video gives.
  static constexpr int Keys = 2;

  /// Opens; the close button comes 1 s later.
  void Show();
  /// Two keys after a rewarded video, then closes 1 s later.
  void OnClickCollect();
  /// Closes at once and shows the win popup.
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupFreeKey" under `canvas`.
  static PopupFreeKey& Create(engine::GameObject* canvas);

private:
  RewardOffer _offer{KestAnalytic::OfferBoxID::Free2Key};
  bool _paid = false;
};
