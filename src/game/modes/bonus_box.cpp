/*
 * Turns the player's first contact with a box into one random payout, reported to the bonus
 * manager, which counts the box and may end the run.
 */
#include "game/modes/bonus_box.hpp"

#include "engine/engine.hpp"
#include "game/data/constants.hpp"
#include "game/framework/pool_utils.hpp"
#include "game/modes/bonus_manager.hpp"
#include "game/modes/bonus_sounds.hpp"
#include "game/vehicle/game_run.hpp"

BonusBox::Pick BonusBox::Draw(engine::Random& random, int shield) {
  // The upper bound of Range is exclusive, hence MaxGold + 1. A draw of 70 still pays gold; 71 to
  // 99 pay the shields.
  if (random.Range(0, 100) <= GoldChanceMax) return {random.Range(MinGold, MaxGold + 1), CarEnum::ItemType::Gold};
  return {shield, CarEnum::ItemType::Shield};
}

void BonusBox::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (_taken || !contact.CompareTag(Tags::Player)) return;
  // A box touched after the run ended (the car rolling on) pays nothing and ends nothing again.
  const GameRun* gm = GameRun::Current();
  if (!gm || gm->GameState == CarEnum::GameState::EndGame) return;
  // Set before the payout, so a second contact with the same box cannot be counted twice towards
  // the win.
  _taken = true;
  if (const auto& collect = BonusSounds::Get().Collect) collect();
  const Pick pick = Draw(engine::Engine::Get().random(), Shield);
  const engine::Vec3 at = transform().position();
  gameObject().SetActive(false);
  Toval::PoolUtils::Spawn(Firework, at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (BonusManager* m = BonusManager::InstanceIfExists()) m->CheckBonusGiftRemain(pick.Value, pick.Type);
}
