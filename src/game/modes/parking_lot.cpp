/*
 * Takes one bay from idle through waiting and green to passed. Trigger events count the car's
 * probes; the fourth turns the bay green at once or starts a routine that polls the heading until
 * it is right. A probe leaving returns the bay to waiting. Events count only between Action and
 * Passed, and IsSuccess reads the painted colour as state.
 */
#include "game/modes/parking_lot.hpp"

#include "game/data/constants.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/framework/action_list.hpp"
#include "game/modes/level_shape.hpp"
#include "game/modes/parking_point_direction.hpp"
#include "game/modes/parking_tutorial_hooks.hpp"
#include "game/vehicle/controller_gas_brake.hpp"

namespace {
constexpr const char* kDirectionRoutine = "CheckDirection";

/// Colours count as equal when the sum of the squared differences of their channels is this small.
bool SameColor(const engine::Vec4& a, const engine::Vec4& b) {
  const engine::Vec4 d = a - b;
  return glm::dot(d, d) < 1e-10f;
}
}  // namespace

void ParkingLot::Paint(const engine::Vec4& color) {
  if (auto* r = ParkingRenderer.Get()) r->Color = color;
  if (auto* a = ArrowRenderer.Get()) a->Color = color;
}

void ParkingLot::Init() { Paint(ColorOrange); }

void ParkingLot::NoAction() { Paint(ColorWhite); }

void ParkingLot::Action() {
  Paint(ColorOrange);
  _isAction = true;
  TellTutorialOut();
}

void ParkingLot::TellTutorialOut() { Toval::Invoke(ParkingTutorialHooks::Get().Cmd_ParkingOut_Callback); }

void ParkingLot::TellTutorialSuccess(bool brakeHeld) {
  Toval::Invoke(ParkingTutorialHooks::Get().Cmd_ParkingSuccess_Callback, brakeHeld);
}

void ParkingLot::Success() {
  Paint(ColorGreen);
  GameRun* gm = GameRun::Current();
  ControllerGasBrake* pedals = gm ? gm->C_GasBrake.Get() : nullptr;
  TellTutorialSuccess(pedals && pedals->IsHeldBrake());
  if (auto* arrow = Arrow.Get()) arrow->SetActive(false);
}

void ParkingLot::Passed() {
  // White makes IsSuccess false, and _isPassed then keeps later probe events from changing the
  // count or colour.
  Paint(ColorWhite);
  _isPassed = true;
  if (const auto& ding = ParkingSounds::Get().DingDong) ding();
}

bool ParkingLot::IsSuccess() const {
  const LevelShape* r = ParkingRenderer.Get();
  return _numberPass >= 4 && r && SameColor(r->Color, ColorGreen);
}

std::string ParkingLot::ColorState() const {
  const LevelShape* r = ParkingRenderer.Get();
  if (!r) return "other";
  if (SameColor(r->Color, ColorGreen)) return "green";
  if (SameColor(r->Color, ColorOrange)) return "orange";
  if (SameColor(r->Color, ColorWhite)) return "white";
  return "other";
}

engine::Routine ParkingLot::CheckDirection() {
  for (;;) {
    // Waits before the first check, so even a well-aligned car turns green no sooner than 0.15 s
    // after the fourth probe.
    co_await engine::WaitSeconds{DirectionCheckInterval};
    const ParkingPointDirection* point = PointParking.Get();
    if (point && point->IsCorrect()) {
      Success();
      co_return;
    }
  }
}

void ParkingLot::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::ParkingPoint) || !Reacts()) return;
  // The first three probes only count. A fifth enter would give 5, so the count is held at 4 and
  // one exit still drops it below the threshold.
  if (++_numberPass <= 3) return;
  _numberPass = 4;
  const ParkingPointDirection* point = PointParking.Get();
  if (!point || point->InActive)
    Success();
  else
    RestartCoroutine(kDirectionRoutine, CheckDirection());
}

void ParkingLot::OnTriggerExit(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::ParkingPoint) || !Reacts()) return;
  if (_numberPass > 0) --_numberPass;
  Action();
  // Without this, the pending poll could still call Success with only three probes inside.
  StopCoroutine(kDirectionRoutine);
}
