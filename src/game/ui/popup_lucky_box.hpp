#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/data/lucky_box_models.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/reward_offer.hpp"

class AdsButtonCheck;
class LuckyBoxSlot;
class PopupBase;

/// The lucky box: ten cards dealt face down, one pick for free and, from Parking level 2 on, three
/// more picks on a fresh deal for a rewarded video.
class PopupLuckyBox : public Toval::SingletonGame<PopupLuckyBox> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// The three-more-picks video button.
  engine::Handle<engine::GameObject> ButtonFreeCard;
  engine::Handle<engine::GameObject> ButtonExit;
  engine::Handle<AdsButtonCheck> ButtonCheck;
  /// The ten cards in order.
  std::vector<engine::Handle<LuckyBoxSlot>> Slots;
  /// Picks a video gives on a fresh deal.
  static constexpr int VideoPicks = 3;

  /// The ten cards of a deal, in the order made: four gold (300-1199), four single keys, two single
  /// shields.
  static std::vector<LuckyConfig> MakeCards();
  /// Opens with one pick on a fresh deal.
  void Show();
  /// A card tapped: turns and pays it while a pick is left.
  void OnClickFlip(LuckyBoxSlot& slot);
  /// Three more picks on a fresh deal after a rewarded video.
  void OnClickFree2Box();
  /// Closes at once; over a won level the win popup follows.
  void Hide();
  /// Picks left.
  int PicksLeft() const { return _picks; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupLuckyBox" under `canvas`.
  static PopupLuckyBox& Create(engine::GameObject* canvas);

private:
  void Deal();
  int _picks = 0;
  bool _firstPickDone = false;
  RewardOffer _offer{KestAnalytic::OfferBoxID::LuckyBox};
};
