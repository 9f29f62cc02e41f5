/*
 * Keeps the score of a bonus run. Init lists the boxes and clears the totals, StartBonus sets the
 * course moving, and each box then reports its pick-up here until the count matches the list and
 * the run is won.
 */
#include "game/modes/bonus_manager.hpp"

#include "engine/engine.hpp"
#include "game/modes/bonus_box.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/car_platform.hpp"
#include "game/modes/traffic_light.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/tooltip_ui.hpp"

void BonusManager::Init() {
  BonusBoxList.clear();
  for (BonusBox* box : engine::Engine::Get().FindObjectsOfType<BonusBox>()) BonusBoxList.push_back(box->GetHandle<BonusBox>());
  TotalGold = TotalKey = TotalShield = 0;
  _index = 0;
}

void BonusManager::StartBonus() {
  TrafficLight::StartAll();
  StartTraffic();
  CarEnemy::RunAll();
  CarPlatform::InitAll();
  if (!Message.empty())
    if (TooltipUI* tip = TooltipUI::InstanceIfExists()) tip->Show(Message, CarEnum::TooltipIconType::Info);
}

void BonusManager::CheckBonusGiftRemain(int val, CarEnum::ItemType type) {
  switch (type) {
    case CarEnum::ItemType::Key: TotalKey += val; break;
    case CarEnum::ItemType::Shield: TotalShield += val; break;
    case CarEnum::ItemType::Gold: TotalGold += val; break;
    default: break;
  }
  ++_index;
  // Called before the win check, so listeners see the last box's totals before the run ends.
  if (Collected) Collected();
  // The count has already grown, so it is at least 1 here and an empty list never wins.
  if (_index == BoxCount())
    if (GameRun* gm = GameRun::Current()) gm->Win();
}
