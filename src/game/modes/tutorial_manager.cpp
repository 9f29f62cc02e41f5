/*
 * Dims the screen around one control and stops the car for the tutorial, both only on guided
 * levels: those up to LastGuidedLevel outside the License and Vodid game types.
 */
#include "game/modes/tutorial_manager.hpp"

#include "game/data/game_context.hpp"
#include "game/vehicle/controller_gas_brake.hpp"
#include "game/vehicle/game_run.hpp"

bool TutorialManager::IsGuidedLevel() {
  const CarEnum::GameType type = GameContext::GameType;
  if (type == CarEnum::GameType::License || type == CarEnum::GameType::Vodid) return false;
  return GameContext::GetCurrentParking() <= LastGuidedLevel;
}

void TutorialManager::ShowTutorialFade(bool status) {
  if (!IsGuidedLevel()) return;
  if (engine::GameObject* fade = TutorialFade.Get()) fade->SetActive(status);
}

void TutorialManager::TutorialStopCar() {
  if (!IsGuidedLevel()) return;
  GameRun* run = GameRun::Current();
  if (ControllerGasBrake* pedals = run ? run->C_GasBrake.Get() : nullptr) pedals->StopCar();
}

void TutorialManager::FrameHole(const engine::ui::Rect& control, engine::Vec2 origin) {
  engine::GameObject* fade = TutorialFade.Get();
  auto* layer = fade ? fade->GetComponent<engine::ui::RectTransform>() : nullptr;
  // Bands are laid out only while the layer is active, so the fade has to be shown before the hole
  // is framed.
  if (!layer || !fade->activeSelf()) return;
  const engine::Vec2 size = layer->Size();
  const engine::Vec2 lo = glm::clamp(control.min() - origin - engine::Vec2(HoleMargin), engine::Vec2(0), size);
  // Using lo as the lower limit keeps each band's size from going negative, even for a control
  // outside the layer. In a 1000 by 600 layer, a hole from (90, 40) to (210, 130) gives a bottom
  // band 40 high, a top band 470 high, and side bands 90 and 790 wide.
  const engine::Vec2 hi = glm::clamp(control.max() - origin + engine::Vec2(HoleMargin), lo, size);
  const struct {
    engine::ui::RectTransform* band;
    engine::Vec2 at, extent;
  } bands[] = {{FadeBottom.Get(), {0, 0}, {size.x, lo.y}},
               {FadeTop.Get(), {0, hi.y}, {size.x, size.y - hi.y}},
               {FadeLeft.Get(), {0, lo.y}, {lo.x, hi.y - lo.y}},
               {FadeRight.Get(), {hi.x, lo.y}, {size.x - hi.x, hi.y - lo.y}}};
  for (const auto& b : bands) {
    if (!b.band) continue;
    // With anchors and pivot at the lower left corner, sizeDelta is the band's real size and
    // anchoredPosition its corner.
    b.band->anchorMin = b.band->anchorMax = b.band->pivot = engine::Vec2(0);
    b.band->anchoredPosition = b.at;
    b.band->sizeDelta = b.extent;
  }
}
