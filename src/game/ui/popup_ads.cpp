/*
 * Gives the popups one place to ask for ads and to build the buttons that offer them.
 * Interstitials and the rectangle go to the ad manager, the back-fill to its own scene component,
 * and a missing receiver turns the call into nothing. A rewarded video takes a callback that pays,
 * so the caller's reward code waits until the video reports an id.
 */
#include "game/ui/popup_ads.hpp"

#include "game/ads/ads_back_fill_admob.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ads/ads_manager.hpp"
#include "game/ads/ads_reward_content.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ui/ui_builder.hpp"

void PopupAds::Inter() {
  if (AdsManager* ads = AdsManager::InstanceIfExists()) ads->ShowInter();
}

void PopupAds::BackFill() {
  if (auto* ads = engine::Engine::Get().FindObjectOfType<AdsBackFillAdmob>()) ads->ShowAdByCapping();
}

void PopupAds::RectangleOn() {
  if (AdsManager* ads = AdsManager::InstanceIfExists()) ads->ShowMRect();
}

void PopupAds::RectangleOff() {
  if (AdsManager* ads = AdsManager::InstanceIfExists()) ads->HideMRect();
}

void PopupAds::RewardVideo(const AdsButtonCheck* check, int id, std::function<void()> paid) {
  if (check && check->IsDeActive()) return;
  AdsRewardContent* content = AdsRewardContent::InstanceIfExists();
  if (!content || !AdsManager::InstanceIfExists()) return;
  // The callback owns its copies of the id and the payer, because it can run after RewardVideo has
  // returned.
  content->ShowRewardVideo(id, [id, paid = std::move(paid)](int earned) {
    if (earned == id && paid) paid();
  });
}

AdsButtonCheck& PopupAds::CreateVideoButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                            engine::Vec4 color, float y, std::function<void()> onClick) {
  const engine::Vec2 size(460, 120);
  engine::ui::Button& button = UiBuilder::Button(name, parent, caption, color, size, "icon_video");
  UiBuilder::Place(engine::ui::RequireRect(button.gameObject()), engine::Vec2(0.5f, 0), engine::Vec2(0.5f, 0),
                   engine::Vec2(0, y), size);
  UiBuilder::OnClick(button, std::move(onClick));
  auto* check = button.gameObject().AddComponent<AdsButtonCheck>();
  engine::ui::Image& mask = UiBuilder::Image("Mask", &button.gameObject(), "button", engine::Vec4(0.2f, 0.2f, 0.24f, 0.7f));
  UiBuilder::Fill(mask.rectTransform());
  // The cover lies over the whole button and would otherwise take the presses meant for it.
  mask.raycastTarget = false;
  check->Mask = mask.gameObject().GetHandle();
  return *check;
}
