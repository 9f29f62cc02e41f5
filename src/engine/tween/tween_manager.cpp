#include "engine/tween/tween_manager.hpp"

#include "engine/engine_service.hpp"

#include <algorithm>

namespace engine {

TweenManager::TweenManager(Engine& engine) : _engine(engine) {}

// Dropping the tweens calls nothing: the engine is going away.
TweenManager::~TweenManager() = default;

TweenManager& TweenManager::Install(Engine& engine) { return EngineService<TweenManager>::Install(engine); }
TweenManager& TweenManager::Get() { return EngineService<TweenManager>::Get(); }

void TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
  (_ticking ? _added : _tweens).push_back(std::move(core));
}

void TweenManager::Tick() {
  const Time& time = _engine.time();
  const Ticks gameDt = SecondsToTicks(time.DeltaTime());
  // Real time is read as a running total, so frames of odd lengths add up without rounding drift;
  // the first step (the manager may be installed mid-frame) takes the frame's own length.
  const Ticks realNow = SecondsToTicks(time.RealSeconds());
  const Ticks realDt = _lastRealTicks < 0 ? SecondsToTicks(time.UnscaledDeltaTime()) : realNow - _lastRealTicks;
  _lastRealTicks = realNow;

  _ticking = true;
  for (std::size_t i = 0; i < _tweens.size(); ++i) {
    detail::TweenCore& t = *_tweens[i];
    if (t.Killed || t.Nested) continue;
    if (t.TargetGone()) {
      t.KillNow(false);
      continue;
    }
    if (!t.Playing || t.Completed) continue;
    // The vector may not grow while stepping (new tweens wait in _added), so `t` stays valid.
    t.Advance(t.Unscaled ? realDt : gameDt);
  }
  _ticking = false;
  Sweep();
}

void TweenManager::Sweep() {
  std::erase_if(_tweens, [](const auto& t) { return t->Killed || t->Nested; });
  if (!_added.empty()) {
    auto added = std::move(_added);
    _added.clear();
    for (auto& t : added) _tweens.push_back(std::move(t));
  }
}

int TweenManager::ForTarget(const void* target, const std::function<void(detail::TweenCore&)>& fn) {
  if (!target) return 0;
  int n = 0;
  // Copies, because the calls may create or kill tweens.
  auto all = _tweens;
  all.insert(all.end(), _added.begin(), _added.end());
  for (auto& t : all)
    if (!t->Killed && !t->Nested && t->TargetKey == target) {
      fn(*t);
      ++n;
    }
  return n;
}

int TweenManager::Kill(const GameObject* target, bool complete) { return KillTarget(target, complete); }
int TweenManager::Kill(const Component* target, bool complete) { return KillTarget(target, complete); }

int TweenManager::KillTarget(const void* target, bool complete) {
  return ForTarget(target, [complete](detail::TweenCore& t) {
    if (complete) t.CompleteNow();
    t.KillNow(true);
  });
}

void TweenManager::KillAll(bool complete) {
  auto all = _tweens;
  all.insert(all.end(), _added.begin(), _added.end());
  for (auto& t : all) {
    if (t->Killed || t->Nested) continue;
    if (complete) t->CompleteNow();
    t->KillNow(true);
  }
}

int TweenManager::Pause(const void* target) {
  return ForTarget(target, [](detail::TweenCore& t) { t.Playing = false; });
}

int TweenManager::Play(const void* target) {
  return ForTarget(target, [](detail::TweenCore& t) { t.Playing = true; });
}

std::size_t TweenManager::ActiveCount() const {
  auto alive = [](const auto& t) { return !t->Killed && !t->Nested; };
  return std::count_if(_tweens.begin(), _tweens.end(), alive) + std::count_if(_added.begin(), _added.end(), alive);
}

std::size_t TweenManager::PlayingCount() const {
  auto playing = [](const auto& t) { return !t->Killed && !t->Nested && t->Playing && !t->Completed; };
  return std::count_if(_tweens.begin(), _tweens.end(), playing) +
         std::count_if(_added.begin(), _added.end(), playing);
}

}  // namespace engine
