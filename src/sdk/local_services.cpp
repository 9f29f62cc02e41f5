/*
 * Builds the local services around one shared configuration, task queue and screen, and drives
 * them from a hook on the engine's frame. An attached set installs itself for the game; the
 * offline set gets no hook, so its queued callbacks wait undelivered. The destructor undoes only
 * what still belongs to this object.
 */
#include "sdk/local_services.hpp"

#include "sdk/services.hpp"

namespace sdk {
namespace {
LocalServices* g_current = nullptr;
}

LocalServices::LocalServices() : LocalServices(true) {}

LocalServices::LocalServices(bool attached)
    : _attached(attached),
      _config(attached ? AdNetworkConfig::FromBuildSettings() : AdNetworkConfig{}),
      _mediation(_tasks, _screen, _config),
      _mobileAds(_tasks, _screen, _config),
      _consent(_tasks, _config, attached),
      _analytics(_tasks, attached ? "analytics.jsonl" : ""),
      _attribution(_tasks, attached ? "attribution.jsonl" : "") {
  if (!attached) return;
  if (engine::Engine::Exists()) {
    _engine = &engine::Engine::Get();
    _hook = _engine->AddHook(engine::FramePhase::Input,
                             [this] { Tick(engine::Engine::Get().time().UnscaledDeltaTime()); });
  }
  Services::Install(&_mediation, &_mobileAds, &_consent, &_analytics, &_attribution, &_lifecycle);
  g_current = this;
}

LocalServices::~LocalServices() {
  if (!_attached) return;
  // The hook id means something only to the engine that issued it, so another engine running by
  // now is left alone.
  if (_engine && engine::Engine::Exists() && &engine::Engine::Get() == _engine) _engine->RemoveHook(_hook);
  // If a newer set has been installed since, it stays in place.
  if (g_current == this) {
    g_current = nullptr;
    Services::Uninstall();
  }
}

LocalServices* LocalServices::Current() { return g_current; }

LocalServices& LocalServices::Offline() {
  static LocalServices* offline = new LocalServices(false);  // outlives every static that may still call it
  return *offline;
}

void LocalServices::Tick(double realSeconds) {
  // Runs first, so an ad that a callback puts on screen already gets this frame's screen tick.
  _tasks.Tick(realSeconds);
  _screen.Tick(realSeconds);
  _mediation.Tick(realSeconds);
}

}  // namespace sdk
