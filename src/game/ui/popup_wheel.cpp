/*
 * Runs a prize wheel with a daily stock of free and video spins. A click checks the stock,
 * SpinWith draws the face and starts a tween, and EndSpin hands out the prize once the disc has
 * stopped. The result is thus fixed before the disc moves, and the turn only shows it. _spinning
 * blocks further clicks and closing from the draw until EndSpin. The spin counts live in GamePref,
 * while the faces are built from the wheel configs on the first Show and again after every prize.
 */
#include "game/ui/popup_wheel.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_reward_id.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_pref.hpp"
#include "game/data/wheel_models.hpp"
#include "game/framework/kest_time_utils.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/online/kest_analytic.hpp"
#include "game/ui/node_toggle.hpp"
#include "game/ui/popup_ads.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/popup_reward.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/wheel_arrow_ui.hpp"
#include "game/ui/wheel_gold_slot.hpp"

using engine::Vec2;
using engine::Vec4;
using Analytic = KestAnalytic;

namespace {
constexpr int kFreeSpinsADay = 1;
constexpr int kVideoSpinsADay = 4;
}  // namespace

// The eight angles are the multiples of 45, each used once, so neighbours on the disc are not
// neighbours by index. An index outside 0-7 gives 0, which is also the angle of face 2.
float PopupWheel::FaceAngle(int index) {
  static const float angles[] = {90, 270, 0, 225, 45, 135, 315, 180};
  return index >= 0 && index < 8 ? angles[index] : 0.0f;
}

// The bounds are inclusive and tested upwards: 130 is still common, 131 to 180 elite, and 181
// upwards super.
PopupWheel::Tier PopupWheel::TierOf(int r) {
  if (r <= 130) return Tier::Common;
  if (r <= 180) return Tier::Elite;
  return Tier::Super;
}

// The lists are indexed by the enum's value, so their order must follow Tier. Faces within a tier
// share its chance: a common face comes up in about 21.8% of spins (131/200/3), an elite one in
// 12.5% and a super one in about 3.2%.
const std::vector<int>& PopupWheel::TierFaces(Tier tier) {
  static const std::vector<int> tiers[] = {{0, 2, 3}, {1, 4}, {5, 6, 7}};
  return tiers[static_cast<int>(tier)];
}

void PopupWheel::Start() {
  // The counts are set, not added to, so spins left from an earlier day do not pile up.
  Toval::KestTimeUtils::DailyGift(Constants::WheelKey, [](const std::string&) {
    GamePref::SetNumberFreeWheel(kFreeSpinsADay);
    GamePref::SetNumberVideoWheel(kVideoSpinsADay);
  });
}

void PopupWheel::Show() {
  SoundUtils::PopupShow();
  if (auto* base = PopupBase.Get()) base->Show();
  if (!_loaded) {
    _loaded = true;
    BuildFaces();
    _offer.Open();
    // A delta of 0 changes no count; it only fills in the labels and sets which buttons and panels
    // show.
    UpdateNumberFree(0);
    UpdateNumberVideo(0);
  } else {
    const auto& configs = WheelModels::WheelConfigs();
    // Later openings refresh the faces already there. Both sizes bound the loop, as _faces stays
    // empty when the wheel node was missing.
    for (std::size_t i = 0; i < _faces.size() && i < configs.size(); ++i)
      if (WheelGoldSlot* f = _faces[i].Get()) f->Configure(configs[i], FaceAngle(static_cast<int>(i)));
  }
}

// Adds one face per config and expects the old face nodes to be removed by the caller, as EndSpin
// does. The list is cleared before the wheel is looked up, so without a wheel no stale handles
// remain. FaceAngle knows eight places; a ninth config would land on face 2's.
void PopupWheel::BuildFaces() {
  _faces.clear();
  engine::GameObject* wheel = Wheel.Get();
  if (!wheel) return;
  const auto& configs = WheelModels::WheelConfigs();
  for (std::size_t i = 0; i < configs.size(); ++i) {
    WheelGoldSlot& face = WheelGoldSlot::Create(wheel, static_cast<int>(i), Diameter);
    face.Configure(configs[i], FaceAngle(static_cast<int>(i)));
    _faces.push_back(face.GetHandle<WheelGoldSlot>());
  }
  // The rim and hub stay on top of the faces.
  if (engine::GameObject* border = wheel->Find("Border"))
    border->SetSiblingIndex(static_cast<int>(wheel->ChildCount()) - 1);
}

std::vector<WheelGoldSlot*> PopupWheel::Faces() const {
  std::vector<WheelGoldSlot*> out;
  for (const auto& f : _faces)
    if (WheelGoldSlot* s = f.Get()) out.push_back(s);
  return out;
}

// Stores the new count before showing it. With one free spin and a delta of -1 the label reads 0/1
// and the button goes, but PanelWait appears only if the video spins are used up too. The count is
// not clamped, so callers check that a spin is left.
void PopupWheel::UpdateNumberFree(int delta) {
  const int n = GamePref::GetSpinFree() + delta;
  GamePref::SetNumberFreeWheel(n);
  if (auto* t = TxtNumberFree.Get()) t->text = std::to_string(n) + "/" + std::to_string(kFreeSpinsADay);
  if (n <= 0) SetShown(ButtonFree, false);
  SetShown(PanelWait, n <= 0 && GamePref::GetSpinVideo() <= 0);
}

// Mirrors UpdateNumberFree; each of the two looks at the other's stored count, so whichever runs
// out last brings up PanelWait.
void PopupWheel::UpdateNumberVideo(int delta) {
  const int n = GamePref::GetSpinVideo() + delta;
  GamePref::SetNumberVideoWheel(n);
  if (auto* t = TxtNumberVideo.Get()) t->text = std::to_string(n) + "/" + std::to_string(kVideoSpinsADay);
  if (n <= 0) SetShown(ButtonVideo, false);
  SetShown(PanelWait, n <= 0 && GamePref::GetSpinFree() <= 0);
}

void PopupWheel::OnClickFree() {
  if (_spinning || GamePref::GetSpinFree() <= 0) return;
  Analytic::GameCashFlow(Constants::GoldSpin, Analytic::GamePurchaseSource::Spin, Analytic::GamePurchaseCurrency::Gold,
                         Analytic::GamePurchaseType::Spend);
  // Sets _spinning at once, so a second click during the turn is refused by the test above.
  Spin();
  UpdateNumberFree(-1);
}

// Unlike the free spin, nothing is used up at the click: the count drops only in the reward
// callback, so a video without a reward costs no spin.
void PopupWheel::OnClickVideo() {
  if ((ButtonCheck && ButtonCheck->IsDeActive()) || _spinning || GamePref::GetSpinVideo() <= 0) return;
  _offer.Accept();
  PopupAds::RewardVideo(ButtonCheck.Get(), AdsRewardID::LuckyWheel, [h = GetHandle<PopupWheel>()] {
    PopupWheel* self = h.Get();
    // Tested again because time has passed since the click. A reward reported twice is also
    // dropped here while the first spin is turning.
    if (!self || self->_spinning || GamePref::GetSpinVideo() <= 0) return;
    Analytic::VideoAds(Analytic::VideoAdsID::Spin, Analytic::VideoAdsResult::Completed);
    self->Spin();
    self->UpdateNumberVideo(-1);
  });
}

void PopupWheel::Spin() { SpinWith(engine::Engine::Get().random().Range(0, 200)); }

// Picks the tier from r, a face within it at random, and turns the disc there. It tests neither
// _spinning nor the spins left; the click handlers do that before calling.
int PopupWheel::SpinWith(int r) {
  const std::vector<int>& tier = TierFaces(TierOf(r));
  // The tier's faces ordered by fresh random keys; the first wins.
  int face = tier.front();
  // Starts at 2 so that a key between 0 and 1 beats it; equal keys leave the earlier face in
  // place.
  float best = 2.0f;
  for (int index : tier) {
    const float key = engine::Engine::Get().random().Value();
    if (key < best) best = key, face = index;
  }
  _spinning = true;
  // Read back within one turn, as the disc's rotation reads; the spin then runs beyond 360.
  const float from = std::fmod(std::fmod(_angle, 360.0f) + 360.0f, 360.0f);
  // Turning the disc by minus the face's angle brings that face to the top, under the arrow; whole
  // turns do not change this. Face 3 at 225 degrees ends at 2520 - 225 = 2295, and the next spin
  // starts from 2295 reduced to 135. The end does not depend on the start, so the distance turned
  // varies with from.
  const float to = FullTurns - FaceAngle(face);
  SetWheelAngle(from);
  // SetWheelAngle has just sent the arrow the drop back to within one turn, which is no real
  // movement, so the arrow is set to the starting angle.
  if (WheelArrowUI* arrow = Arrow.Get()) arrow->Reset(from);
  _spin.Kill();
  auto h = GetHandle<PopupWheel>();
  // The tween drives a number, not the node, so each step goes through SetWheelAngle and moves
  // disc and arrow together. Both callbacks go through the handle, as the popup may be gone before
  // the spin ends.
  _spin = engine::Tween::Virtual(from, to, SpinTime, [h](float a) {
            if (PopupWheel* self = h.Get()) self->SetWheelAngle(a);
          })
              .SetEase(Curve)
              .SetTarget(&gameObject())
              .OnComplete([h, face] {
                if (PopupWheel* self = h.Get()) self->EndSpin(face);
              });
  return face;
}

void PopupWheel::SetWheelAngle(float angle) {
  // Kept unreduced, so it passes 360 during a spin and the arrow sees a steadily rising angle.
  _angle = angle;
  if (engine::GameObject* wheel = Wheel.Get()) wheel->transform().SetLocalEulerAngles({0, 0, angle});
  if (WheelArrowUI* arrow = Arrow.Get()) arrow->Follow(angle);
}

void PopupWheel::EndSpin(int face) {
  _spinning = false;
  // The face index is also the config index; at() throws if the configs are fewer than the faces
  // in TierFaces.
  const WheelGoldConfig& prize = WheelModels::WheelConfigs().at(static_cast<std::size_t>(face));
  // Only gold and keys have a currency to report; other prizes go straight to the reward popup.
  if (prize.Type == CarEnum::ItemType::Gold || prize.Type == CarEnum::ItemType::Key)
    Analytic::GameCashFlow(prize.Amount, Analytic::GamePurchaseSource::Spin,
                           prize.Type == CarEnum::ItemType::Gold ? Analytic::GamePurchaseCurrency::Gold
                                                                 : Analytic::GamePurchaseCurrency::Key,
                           Analytic::GamePurchaseType::Earn);
  PopupReward::Instance()->Show(RewardConfig{prize.Type, prize.Amount, 0}, false);
  if (engine::GameObject* wheel = Wheel.Get()) {
    std::vector<engine::GameObject*> old;
    // The two fixed nodes are told from the faces by name alone, so these names must match the
    // ones given in Create. The faces are gathered first so that the child list is not changed
    // while it is walked.
    for (const auto& child : wheel->Children())
      if (child->name != "Border" && child->name != "Disc") old.push_back(child.get());
    for (engine::GameObject* o : old) engine::GameObject::Destroy(o);
  }
  BuildFaces();
  StopAllCoroutines();
}

void PopupWheel::Hide() {
  // Closing waits for EndSpin, so a spin already counted still gives its prize.
  if (_spinning) return;
  _offer.Close();
  if (auto* base = PopupBase.Get()) base->Exit();
}

namespace {
// A spin that starts fast and slows into its face: out-quartic-like, flat at the end.
engine::AnimationCurve SpinCurve() {
  // The middle key has the disc 90% of the way after 55% of the time: from 0 to 2520 it passes
  // 2268 at 2.75 s and takes the other 2.25 s for the last 252 degrees.
  return engine::AnimationCurve({{0, 0, 0, 3.2f}, {0.55f, 0.9f, 0.55f, 0.55f}, {1, 1, 0, 0}});
}

engine::ui::Text& Counter(engine::GameObject* button, const std::string& name) {
  engine::ui::Text& t = UiBuilder::Label(name, button, "0/0", UiStyle::Small, UiStyle::TextLight,
                                         engine::ui::TextAnchor::LowerRight);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Fill(t.rectTransform(), 0, 6, 22, 0);
  return t;
}
}  // namespace

PopupWheel& PopupWheel::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupWheel", canvas, Vec2(1320, 900), "LUCKY WHEEL", UiStyle::Purple);
  auto* popup = p.Root->AddComponent<PopupWheel>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  popup->Curve = SpinCurve();
  auto h = popup->GetHandle<PopupWheel>();
  // Read once for the nodes below, while BuildFaces reads Diameter anew; a later change would
  // leave the disc and its faces at different sizes.
  const float d = popup->Diameter;

  // The disc on the left, the arrow fixed over its top.
  engine::GameObject* holder = UiBuilder::Of(
      UiBuilder::Place(UiBuilder::Node("WheelHolder", p.Body), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(20, 10), Vec2(d)));
  engine::ui::Image& rim = UiBuilder::Image("Rim", holder, "circle", Vec4(0.98f, 0.82f, 0.3f, 1));
  rim.raycastTarget = false;
  UiBuilder::Place(rim.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(d + 36));
  engine::GameObject* wheel =
      UiBuilder::Of(UiBuilder::Place(UiBuilder::Node("Wheel", holder), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(d)));
  popup->Wheel = wheel->GetHandle();
  engine::ui::Image& disc = UiBuilder::Image("Disc", wheel, "circle", UiStyle::Panel);
  disc.raycastTarget = false;
  UiBuilder::Place(disc.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(d));
  // Holds the pins and hub as one node inside the wheel, so they turn with it and BuildFaces can
  // lift them over new faces in one step.
  engine::GameObject* border = UiBuilder::Of(UiBuilder::Place(UiBuilder::Node("Border", wheel), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(d)));
  for (int i = 0; i < 8; ++i) {
    // Pins on the rim between the faces: what the arrow catches on.
    engine::GameObject* arm = UiBuilder::Of(UiBuilder::Place(UiBuilder::Node("Pin_" + std::to_string(i), border),
                                                             Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(d)));
    // The faces sit at multiples of 45, so an offset of 22.5 puts each pin halfway between two:
    // 22.5, 67.5 and on to 337.5. The arm is as large as the disc and turns about its centre,
    // which carries the dot at its top edge around the rim.
    arm->transform().SetLocalEulerAngles({0, 0, 22.5f + 45.0f * i});
    engine::ui::Image& pin = UiBuilder::Image("Dot", arm, "circle", UiStyle::TextLight);
    pin.raycastTarget = false;
    UiBuilder::Place(pin.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -10), Vec2(22));
  }
  engine::ui::Image& hub = UiBuilder::Image("Hub", border, "circle", Vec4(0.98f, 0.82f, 0.3f, 1));
  hub.raycastTarget = false;
  UiBuilder::Place(hub.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(96));
  engine::ui::Image& star = UiBuilder::Image("Star", &hub.gameObject(), "icon_star", UiStyle::Red);
  star.raycastTarget = false;
  UiBuilder::Place(star.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(60));

  // A child of the holder, not of the wheel, so it stays still while the disc turns.
  engine::GameObject* arrowHolder = UiBuilder::Of(
      UiBuilder::Place(UiBuilder::Node("Arrow", holder), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 44), Vec2(90, 110)));
  engine::ui::Image& arrow = UiBuilder::Image("Pointer", arrowHolder, "hazard_arrow", UiStyle::Red);
  arrow.raycastTarget = false;
  UiBuilder::Fill(arrow.rectTransform());
  // The arrow picture points right; turned to point down at the disc.
  arrow.rectTransform().transform().SetLocalEulerAngles({0, 0, -90});
  popup->Arrow = arrowHolder->AddComponent<WheelArrowUI>()->GetHandle<WheelArrowUI>();

  // The spin buttons on the right.
  engine::GameObject* side = UiBuilder::Of(
      UiBuilder::Place(UiBuilder::Node("Side", p.Body), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-10, 0), Vec2(480, 560)));
  engine::ui::Text& hint = UiBuilder::Label("TxtHint", side, "SPIN TO WIN!", UiStyle::Heading, UiStyle::Gold);
  hint.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(hint.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, 0), Vec2(480, 80));
  engine::ui::Button& free = UiBuilder::Button("ButtonFree", side, "FREE SPIN", UiStyle::Green, Vec2(460, 130));
  UiBuilder::Place(engine::ui::RequireRect(free.gameObject()), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -120), Vec2(460, 130));
  free.navigation.isDefault = true;
  UiBuilder::OnClick(free, [h] {
    if (PopupWheel* w = h.Get()) w->OnClickFree();
  });
  popup->ButtonFree = free.gameObject().GetHandle();
  // The counter starts as 0/0 and gets its real numbers on the first Show.
  popup->TxtNumberFree = Counter(&free.gameObject(), "TxtNumberFree").GetHandle<engine::ui::Text>();
  AdsButtonCheck& video = PopupAds::CreateVideoButton("ButtonVideo", side, "SPIN", UiStyle::Orange, 170, [h] {
    if (PopupWheel* w = h.Get()) w->OnClickVideo();
  });
  popup->ButtonVideo = video.gameObject().GetHandle();
  popup->ButtonCheck = video.GetHandle<AdsButtonCheck>();
  popup->TxtNumberVideo = Counter(&video.gameObject(), "TxtNumberVideo").GetHandle<engine::ui::Text>();
  engine::ui::Text& wait = UiBuilder::Label("PanelWait", side, "COME BACK TOMORROW\nFOR MORE SPINS", UiStyle::Body,
                                            UiStyle::TextMuted);
  UiBuilder::Place(wait.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 40), Vec2(480, 120));
  popup->PanelWait = wait.gameObject().GetHandle();
  // Hidden until one of the count updates finds both kinds of spin used up.
  wait.gameObject().SetActive(false);

  if (p.Close)
    UiBuilder::OnClick(*p.Close, [h] {
      if (PopupWheel* w = h.Get()) w->Hide();
    });
  return *popup;
}
