/*
 * Takes the button made by PopupAds and marks its Button component as the navigation default;
 * without that component the mark is skipped and the check is still returned.
 */
#include "game/ui/video_offer_button.hpp"

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "game/ads/ads_button_check.hpp"
#include "game/ui/popup_ads.hpp"

AdsButtonCheck& CreateOfferVideoButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                       engine::Vec4 color, std::function<void()> onClick) {
  AdsButtonCheck& check = PopupAds::CreateVideoButton(name, parent, caption, color, 0, std::move(onClick));
  if (auto* b = check.gameObject().GetComponent<engine::ui::Button>()) b->navigation.isDefault = true;
  return check;
}
