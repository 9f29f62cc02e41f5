/*
 * Reports the tutorial's visible state as JSON for automation queries under "tutorial". A snapshot
 * is built afresh for each query from the arrow and the tutorial manager; an empty rest of the
 * path returns all of it, otherwise SubPath picks out the part asked for.
 */
#include "game/modes/tutorial_automation.hpp"

#include "engine/automation.hpp"
#include "engine/engine.hpp"
#include "game/modes/arrow_tutorial.hpp"
#include "game/modes/tutorial_manager.hpp"

using engine::Json;

namespace {
std::optional<Json> TutorialState() {
  const ArrowTutorial* arrow = ArrowTutorial::InstanceIfExists();
  // Without an arrow there is no tutorial state at all, so the query gets no value; a missing
  // manager only makes "fade" false.
  if (!arrow) return std::nullopt;
  Json state = Json::object();
  const PointTutorial* point = arrow->CurrentPoint().Get();
  const bool shown = arrow->IsArrowShown();
  const engine::ui::Image* image = arrow->ArrowImage.Get();
  const engine::GameObject* control = point ? point->Control.Get() : nullptr;
  const engine::GameObject* prompt = arrow->PromptPanel.Get();
  const engine::ui::Text* promptText = arrow->TxtPrompt.Get();
  // The point and control are null while the arrow is hidden, even if a current point is still
  // set. The prompt likewise reads as an empty string while its panel is inactive, so old text is
  // not reported.
  state["arrow"] = Json{{"shown", shown},
                        {"image", image != nullptr && image->Enabled()},
                        {"point", shown && point ? Json(point->gameObject().name) : Json()},
                        {"control", shown && control ? Json(control->Path()) : Json()},
                        {"prompt", prompt && prompt->activeSelf() && promptText ? Json(promptText->text) : Json("")}};
  state["phase"] = arrow->IsTutorial1() ? 1 : arrow->IsTutorial2() ? 2 : 0;
  const TutorialManager* manager = TutorialManager::InstanceIfExists();
  const engine::GameObject* fade = manager ? manager->TutorialFade.Get() : nullptr;
  state["fade"] = fade != nullptr && fade->activeSelf();
  return state;
}
}  // namespace

void RegisterTutorialAutomation() {
  engine::Automation::RegisterPath("tutorial", [](std::string_view rest) -> std::optional<Json> {
    auto state = TutorialState();
    if (!state) return std::nullopt;
    return rest.empty() ? state : engine::Automation::SubPath(*state, rest);
  });
}
