#include "autopilot/parking_view.hpp"

#include "engine/engine.hpp"
#include "game/modes/level_shape.hpp"

namespace autopilot {

namespace {

bool SameColour(const engine::Vec4& a, const engine::Vec4& b) {
  const engine::Vec4 d = a - b;
  return glm::dot(d, d) < 1e-6f;
}

LevelBayInfo* BayInfo(int bayId) {
  for (LevelBayInfo* b : engine::Engine::Get().FindObjectsOfType<LevelBayInfo>())
    if (b->Data.Id == bayId) return b;
  return nullptr;
}

}  // namespace

const LevelDefinition* ParkingView::Level() {
  LevelInfo* info = engine::Engine::Get().FindObjectOfType<LevelInfo>();
  return info ? &info->Data : nullptr;
}

ParkingView::BayLight ParkingView::Light(int bayId) {
  LevelBayInfo* bay = BayInfo(bayId);
  engine::GameObject* paint = bay ? bay->gameObject().Find("ParkingRenderer") : nullptr;
  LevelShape* shape = paint ? paint->GetComponent<LevelShape>() : nullptr;
  if (!shape) return BayLight::Idle;
  if (SameColour(shape->Color, bay->Data.ColorGreen)) return BayLight::Parked;
  if (SameColour(shape->Color, bay->Data.ColorOrange)) return BayLight::Waiting;
  return BayLight::Idle;
}

int ParkingView::CurrentBay() {
  int best = -1;
  for (LevelBayInfo* b : engine::Engine::Get().FindObjectsOfType<LevelBayInfo>())
    if (Light(b->Data.Id) != BayLight::Idle && (best < 0 || b->Data.Id < best)) best = b->Data.Id;
  return best;
}

engine::GameObject* ParkingView::PlayButton() { return nullptr; }

}  // namespace autopilot
