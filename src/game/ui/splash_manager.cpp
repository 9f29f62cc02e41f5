/*
 * Fills the progress bar over the waiting time and then opens the menu. A tween raises the shared
 * fill ratio to 1 while Update copies it to the bar's width. The finished fill and a closed ad
 * both clear the splash flag and start the menu load, and _isLoadScene lets only one of them load
 * the scene.
 */
#include "game/ui/splash_manager.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"

void SplashManager::Awake() {
  ComponentBase::Awake();
  BootHooks::Get().RunSaveStartSequence();
  engine::Engine::Get().time().TargetFrameRate = 60;
  GameContext::IsSplashScreen = true;
}

void SplashManager::Start() {
  if (BootHooks::Get().SubscribeOpenAdsShow)
    _unsubscribe = BootHooks::Get().SubscribeOpenAdsShow([this](OpenAdsStatus s) { OnOpenAdsStatus(s); });
  StartCoroutine(SplashRoutine());
}

void SplashManager::Update() {
  if (Bar) Bar->transform().localScale = engine::Vec3(_ratio, 1, 1);
}

void SplashManager::OnDestroy() {
  // The subscribed lambda captures this object, so the subscription has to end with it.
  if (_unsubscribe) _unsubscribe();
}

engine::Routine SplashManager::SplashRoutine() {
  co_await engine::WaitSeconds{0.1};
  const double seconds = BootHooks::Get().GetTimeAoa ? BootHooks::Get().GetTimeAoa() : BootHooks::DefaultTimeAoa();
  // The fill runs with the tween library's default easing.
  _tween = engine::Tween::Float([this] { return _ratio; }, [this](float v) { _ratio = v; }, 1.0f,
                                static_cast<float>(seconds))
               .SetTarget(this)
               .OnComplete([this] { OnFillComplete(); });
}

void SplashManager::OnFillComplete() {
  GameContext::IsSplashScreen = false;
  StartCoroutine(MenuLoadRoutine());
}

void SplashManager::OnOpenAdsStatus(OpenAdsStatus status) {
  if (status != OpenAdsStatus::Close) return;
  _tween.Pause();  // it never completes
  _ratio = 1;
  GameContext::IsSplashScreen = false;
  StartCoroutine(MenuLoadRoutine());
}

engine::Routine SplashManager::MenuLoadRoutine() {
  co_await engine::WaitSeconds{0.25};
  // Tested after the wait, because the full bar and a closed ad can each have started this
  // routine.
  if (!_isLoadScene) {
    _isLoadScene = true;
    engine::Engine::Get().LoadScene(Constants::MenuScene);
  }
}
