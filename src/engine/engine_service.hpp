#pragma once
#include <memory>

#include "engine/engine.hpp"

namespace engine {

/// One instance of a system T per engine, ticked by a frame hook at T::kTickPhase.
/// The hook owns the instance, so it dies with its engine and a later engine gets a fresh one;
/// T provides a constructor taking the Engine, `Engine& OwnerEngine()` and `void Tick()`.
template <typename T>
class EngineService {
public:
  /// The running engine's instance, installed on first use.
  static T& Get() { return Install(Engine::Get()); }
  /// The running engine's instance if one was installed, else nullptr (never installs).
  static T* IfInstalled() {
    if (!Engine::Exists()) return nullptr;
    auto s = Slot().lock();
    return s && &s->OwnerEngine() == &Engine::Get() ? s.get() : nullptr;
  }
  /// Installs the instance for `engine` (once; later calls return the same one).
  static T& Install(Engine& engine) {
    if (auto s = Slot().lock(); s && &s->OwnerEngine() == &engine) return *s;
    auto s = std::make_shared<T>(engine);
    engine.AddHook(T::kTickPhase, [s] { s->Tick(); });
    Slot() = s;
    return *s;
  }

private:
  static std::weak_ptr<T>& Slot() {
    static std::weak_ptr<T> slot;
    return slot;
  }
};

}  // namespace engine
