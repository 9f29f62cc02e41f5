#pragma once
#include <functional>
#include <string>

#include "engine/math.hpp"

namespace engine {
class GameObject;
}
class AdsButtonCheck;

/// The main button of a reward offer: a rewarded-video button (PopupAds::CreateVideoButton) that the
/// keys and the pad start on.
AdsButtonCheck& CreateOfferVideoButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                       engine::Vec4 color, std::function<void()> onClick);
