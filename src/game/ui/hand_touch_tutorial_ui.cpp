/*
 * Hides its own object ShowSeconds after the latest enable by restarting one named coroutine.
 */
#include "game/ui/hand_touch_tutorial_ui.hpp"

#include "engine/game_object.hpp"

void HandTouchTutorialUI::OnEnable() { RestartCoroutine("Hide", HideLater()); }

engine::Routine HandTouchTutorialUI::HideLater() {
  co_await engine::WaitSeconds{ShowSeconds};
  gameObject().SetActive(false);
}
