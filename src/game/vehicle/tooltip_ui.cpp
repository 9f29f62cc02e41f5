/*
 * Moves one panel between its resting place and PositionDisplay. Each message swaps the icon and
 * text, brings the panel in and starts a timed coroutine that takes it back.
 */
#include "game/vehicle/tooltip_ui.hpp"

#include "engine/game_object.hpp"

void TooltipUI::Start() {
  // Read before the first Show moves the panel; read later, it would record the display position
  // as the resting one.
  if (auto* p = Panel.Get()) _beginPosition = p->anchoredPosition;
}

void TooltipUI::Explain(const std::string& message) {
  if (TooltipUI* tip = InstanceIfExists()) tip->Show(message, CarEnum::TooltipIconType::Info);
}

void TooltipUI::Show(const std::string& message, CarEnum::TooltipIconType type, float time) {
  for (auto* icon : {InfoIcon.Get(), WarningIcon.Get(), FinishIcon.Get()})
    if (icon) icon->SetActive(false);
  if (auto* p = Panel.Get()) p->anchoredPosition = PositionDisplay;
  if (auto* t = TxtMessage.Get()) t->text = message;
  engine::GameObject* icon = type == CarEnum::TooltipIconType::Warning ? WarningIcon.Get()
                             : type == CarEnum::TooltipIconType::Info  ? InfoIcon.Get()
                                                                       : FinishIcon.Get();
  if (icon) icon->SetActive(true);
  _shown = true;
  // Restarting drops the older timer, which would otherwise hide a message shown 1.5 s into a 2 s
  // one after just 0.5 s.
  RestartCoroutine("HideAfter", HideAfter(time));
}

engine::Routine TooltipUI::HideAfter(float time) {
  co_await engine::WaitSeconds{time};
  if (auto* p = Panel.Get()) p->anchoredPosition = _beginPosition;
  _shown = false;
}
