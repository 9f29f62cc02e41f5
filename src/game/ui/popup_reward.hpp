#pragma once
#include <string>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/tween/tween.hpp"
#include "game/data/reward_config.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/reward_offer.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;
class RewardBurst;

/// The common payer of the reward screens: shows what was won, pays it at once and may offer to
/// double it for a rewarded video.
class PopupReward : public Toval::SingletonGame<PopupReward> {
public:
  engine::Handle<::PopupBase> PopupBase;
  /// Coins and confetti played on every payment.
  engine::Handle<RewardBurst> Effect;
  engine::Handle<engine::GameObject> PanelGold;
  engine::Handle<engine::ui::Text> TxtGoldAmount;
  engine::Handle<engine::GameObject> ButtonX2;
  engine::Handle<engine::GameObject> PanelCarProtected;
  engine::Handle<engine::ui::Text> TxtCarProtectedAmount;
  engine::Handle<engine::GameObject> PanelKey;
  engine::Handle<engine::ui::Text> TxtKeyAmount;
  engine::Handle<AdsButtonCheck> ButtonCheck;
  /// Seconds the amount text takes to count up.
  float CountUpTime = 0.6f;

  /// Shows and pays `c`; `x2` offers doubling it for a video.
  void Show(const RewardConfig& c, bool x2);
  /// Shows a video; when it pays, the amount is paid once more.
  void OnClickX2();
  /// Closes at once.
  void Hide();
  /// The reward shown.
  const RewardConfig& Shown() const { return _config; }
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupReward" under `canvas`.
  static PopupReward& Create(engine::GameObject* canvas);

private:
  engine::ui::Text* AmountText() const;
  /// Counts the amount text up from `from` to `to`.
  void CountUp(int from, int to);
  RewardConfig _config;
  int _doublingId = 0;
  RewardOffer _offer{KestAnalytic::OfferBoxID::X2Reward};
  bool _doubled = false;
  engine::Tween _countUp;
};
