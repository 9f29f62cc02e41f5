#pragma once
#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/reward_offer.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;

/// The surprise box of the levels the schedule names: opened for a rewarded video, the very first
/// one gives 5 keys, later ones keys or a pile of gold.
class PopupSurpriseBox : public Toval::SingletonGame<PopupSurpriseBox> {
public:
  engine::Handle<::PopupBase> PopupBase;
  engine::Handle<engine::GameObject> ButtonClose;
  engine::Handle<engine::GameObject> ButtonCollect;
  engine::Handle<AdsButtonCheck> ButtonCheck;
  engine::Handle<engine::GameObject> GiftBox;
  engine::Handle<engine::GameObject> TxtUpTo;
  engine::Handle<engine::GameObject> KeyReward;
  engine::Handle<engine::GameObject> GoldReward;
  engine::Handle<engine::ui::Text> TxtReward;
  /// Preference key: 1 once the first surprise box was opened.
  static constexpr const char* FirstBoxKey = "first_s_b";
  /// Keys in the very first box.
  static constexpr int FirstBoxKeys = 5;

  /// Opens; the close button comes 1 s later.
  void Show();
  /// Records and opens the box after a rewarded video.
  void OnClickCollect();
  /// Opens the box with the draw `r` (0-99) and pays it; 2 s later the popup closes.
  void OpenWith(int r);
  /// Closes at once and shows the win popup of the level's type.
  void Hide();
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupSurpriseBox" under `canvas`.
  static PopupSurpriseBox& Create(engine::GameObject* canvas);

private:
  RewardOffer _offer{KestAnalytic::OfferBoxID::SurpriseBox};
  bool _opened = false;
};
