/*
 * Ties a delayed despawn to enabling and disabling, so each reuse from the pool starts a full,
 * fresh wait.
 */
#include "game/modes/explosion.hpp"

#include "game/framework/pool_utils.hpp"

void Explosion::OnEnable() { RestartCoroutine("DestroyLater", DestroyLater()); }

void Explosion::OnDisable() { StopCoroutine("DestroyLater"); }

engine::Routine Explosion::DestroyLater() {
  co_await engine::WaitSeconds{TimeDestroy};
  Toval::PoolUtils::Despawn(&gameObject());
}
