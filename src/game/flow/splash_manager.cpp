/*
 * Runs the splash: a bar fills for as long as the app-open ad may take, then the menu loads. Two
 * paths lead there, the bar reaching its end or the ad being closed, and both clear the splash
 * flag and start MenuLoadRoutine. The routines only set _ratio; Update applies it to the bar.
 */
#include "game/flow/splash_manager.hpp"

#include "engine/engine.hpp"
#include "game/flow/constants.hpp"
#include "game/flow/game_context.hpp"

void SplashManager::Awake() {
  ComponentBase::Awake();
  FlowHooks::RunSaveStartSequence();
  engine::Engine::Get().time().TargetFrameRate = 60;
  GameContext::IsSplashScreen = true;
}

void SplashManager::Start() {
  if (FlowHooks::SubscribeOpenAdsShow)
    _unsubscribe = FlowHooks::SubscribeOpenAdsShow([this](OpenAdsStatus s) { OnOpenAdsStatus(s); });
  StartCoroutine(SplashRoutine());
}

void SplashManager::Update() {
  if (Bar) Bar->transform().localScale = engine::Vec3(_ratio, 1, 1);
}

void SplashManager::OnDestroy() {
  // The handler captures `this`, so it must not outlive the component.
  if (_unsubscribe) _unsubscribe();
}

engine::Routine SplashManager::SplashRoutine() {
  co_await engine::WaitSeconds{0.1};
  const double seconds = FlowHooks::GetTimeAoa ? FlowHooks::GetTimeAoa() : FlowHooks::DefaultTimeAoa();
  StartCoroutine("fill", FillRoutine(seconds));
}

engine::Routine SplashManager::FillRoutine(double seconds) {
  auto& time = engine::Engine::Get().time();
  const engine::Ticks start = time.GameTicks();
  const engine::Ticks length = engine::SecondsToTicks(seconds);
  while (true) {
    const engine::Ticks elapsed = time.GameTicks() - start;
    // Tested before the division, so a length of zero completes at once instead of dividing by
    // zero.
    if (elapsed >= length) break;
    const float t = static_cast<float>(elapsed) / static_cast<float>(length);
    // Halfway through the time (t = 0.5) the bar already stands at 1 - 0.5 * 0.5 = 0.75.
    _ratio = 1.0f - (1.0f - t) * (1.0f - t);  // ease-out quadratic, the tween default
    co_await engine::NextFrame{};
    while (_tweenPaused) co_await engine::NextFrame{};
  }
  _ratio = 1;
  OnFillComplete();
}

void SplashManager::OnFillComplete() {
  GameContext::IsSplashScreen = false;
  StartCoroutine(MenuLoadRoutine());
}

void SplashManager::OnOpenAdsStatus(OpenAdsStatus status) {
  if (status != OpenAdsStatus::Close) return;
  // Holds a running FillRoutine in its inner wait, so it neither overwrites the full bar nor
  // reaches OnFillComplete.
  _tweenPaused = true;
  _ratio = 1;
  GameContext::IsSplashScreen = false;
  StartCoroutine(MenuLoadRoutine());
}

engine::Routine SplashManager::MenuLoadRoutine() {
  co_await engine::WaitSeconds{0.25};
  // If the ad closes after the bar has filled, two of these routines run; the flag lets only the
  // first load the menu.
  if (!_isLoadScene) {
    _isLoadScene = true;
    engine::Engine::Get().LoadScene(Constants::MenuScene);
  }
}
