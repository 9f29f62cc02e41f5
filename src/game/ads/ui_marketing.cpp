/*
 * Polls two keys, toggling the scale of the listed objects or asking AdsHost for the pause popup.
 */
#include "game/ads/ui_marketing.hpp"

#include "engine/engine.hpp"
#include "game/ads/ads_host.hpp"

namespace {
constexpr float kHiddenScale = 0.01f;
}

void UI_Marketing::Update() {
  const engine::Input& input = engine::Engine::Get().input();
  if (input.GetKeyDown("H")) {
    _isHide = !_isHide;
    // Showing sets the scale to 1, whatever it was before hiding.
    for (auto& handle : HideList)
      if (engine::GameObject* object = handle.Get()) object->transform().localScale = engine::Vec3(_isHide ? kHiddenScale : 1.0f);
  } else if (input.GetKeyDown("Escape")) {
    AdsHost::Current().ShowPausePopup();
  }
}
