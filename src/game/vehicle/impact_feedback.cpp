/*
 * Answers a crash with three separate effects: a fading flash image, a camera shake through the
 * current run and a warning tooltip. Each target is looked up on its own, so a scene that lacks
 * one still plays the others.
 */
#include "game/vehicle/impact_feedback.hpp"

#include "engine/tween/tween.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "render/camera_controller.hpp"

void ImpactFeedback::Crash(const std::string& message) {
  if (ImpactFeedback* f = InstanceIfExists()) f->Play(message);
}

void ImpactFeedback::Play(const std::string& message) {
  if (engine::ui::Image* flash = Flash.Get()) {
    flash->gameObject().SetActive(true);
    // The tween runs on after this call, so its callbacks hold a handle and look the image up
    // again instead of keeping the raw pointer.
    engine::Handle<engine::ui::Image> h = Flash;
    engine::Tween::Virtual(FlashAlpha, 0.0f, FlashSeconds,
                           [h](float a) {
                             if (engine::ui::Image* f = h.Get()) f->color.w = a;
                           })
        .SetTarget(&flash->gameObject())
        .OnComplete([h] {
          if (engine::ui::Image* f = h.Get()) f->gameObject().SetActive(false);
        });
  }
  GameRun* run = GameRun::Current();
  if (render::CameraController* cam = run ? run->CameraController.Get() : nullptr) cam->Shake(ShakeSeconds, ShakeMetres);
  if (!message.empty())
    if (TooltipUI* tip = TooltipUI::InstanceIfExists()) tip->Show(message, CarEnum::TooltipIconType::Warning);
}
