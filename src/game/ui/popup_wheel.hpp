#pragma once
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "engine/tween/animation_curve.hpp"
#include "engine/tween/tween.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/ui/reward_offer.hpp"

namespace engine::ui {
class Text;
}
class AdsButtonCheck;
class PopupBase;
class WheelArrowUI;
class WheelGoldSlot;

/// The lucky wheel: one free and four video spins a day; a spin turns the disc seven times and
/// more and lands on a prize drawn by tier, which the reward popup pays.
class PopupWheel : public Toval::SingletonGame<PopupWheel> {
public:
  /// The prize tiers and their chances in 200: common 131, elite 50, super 19.
  enum class Tier { Common = 0, Elite = 1, Super = 2 };

  engine::Handle<::PopupBase> PopupBase;
  /// The turning disc; the faces are its children, next to its "Border".
  engine::Handle<engine::GameObject> Wheel;
  engine::Handle<WheelArrowUI> Arrow;
  /// Easing of the spin over its 5 s.
  engine::AnimationCurve Curve;
  engine::Handle<engine::ui::Text> TxtNumberFree;
  engine::Handle<engine::ui::Text> TxtNumberVideo;
  engine::Handle<engine::GameObject> ButtonFree;
  engine::Handle<engine::GameObject> ButtonVideo;
  engine::Handle<engine::GameObject> PanelWait;
  engine::Handle<AdsButtonCheck> ButtonCheck;
  /// Canvas units across the disc.
  float Diameter = 620.0f;
  /// Seconds of one spin.
  static constexpr float SpinTime = 5.0f;
  /// Degrees of the seven full turns every spin makes before its face.
  static constexpr float FullTurns = 2520.0f;

  /// The face's angle on the disc, degrees.
  static float FaceAngle(int index);
  /// The tier a draw r of 0-199 picks.
  static Tier TierOf(int r);
  /// The face indices of a tier.
  static const std::vector<int>& TierFaces(Tier tier);

  /// Refills the day's spins on the first menu visit of a day.
  void Start() override;
  /// Opens the wheel; the faces are built the first time.
  void Show();
  /// Spins for free while free spins are left.
  void OnClickFree();
  /// Spins after a rewarded video while video spins are left.
  void OnClickVideo();
  /// Closes, unless the wheel is turning.
  void Hide();
  /// Adds `delta` to the free spins left and shows the count.
  void UpdateNumberFree(int delta);
  /// Adds `delta` to the video spins left and shows the count.
  void UpdateNumberVideo(int delta);
  /// Spins with the draw `r` (0-199); returns the face index it lands on.
  int SpinWith(int r);
  /// Whether the wheel is turning.
  bool IsSpinning() const { return _spinning; }
  /// The faces in index order.
  std::vector<WheelGoldSlot*> Faces() const;
  bool WantsUpdate() const override { return false; }

  /// Builds the popup's node tree "PopupWheel" under `canvas`.
  static PopupWheel& Create(engine::GameObject* canvas);

private:
  void BuildFaces();
  void Spin();
  void EndSpin(int face);
  void SetWheelAngle(float angle);
  bool _spinning = false;
  bool _loaded = false;
  RewardOffer _offer{KestAnalytic::OfferBoxID::Spin};
  float _angle = 0;
  std::vector<engine::Handle<WheelGoldSlot>> _faces;
  engine::Tween _spin;
};
