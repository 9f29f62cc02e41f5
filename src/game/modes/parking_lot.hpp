#pragma once
#include <functional>
#include <string>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/per_engine.hpp"
#include "engine/routine.hpp"
#include "game/framework/component_base.hpp"
#include "game/framework/sound_utils.hpp"

class LevelShape;
class ParkingPointDirection;

/// The bay-passed sound; tests swap it to hear how often a bay is passed.
struct ParkingSounds : engine::PerEngine<ParkingSounds> {
  std::function<void()> DingDong = &SoundUtils::DingDong;
};

/// One parking bay of a level: counts the car's four corner probes inside it, checks the car's
/// heading and shows its state in its colour (white idle, orange waiting, green parked).
class ParkingLot : public Toval::ComponentBase {
public:
  /// Position of the bay in the level's sequence, 0 for the first.
  int Id = 0;
  /// The painted bay; its colour is the bay's state.
  engine::Handle<LevelShape> ParkingRenderer;
  /// A painted arrow coloured like the bay, or none.
  engine::Handle<LevelShape> ArrowRenderer;
  /// The bay's direction check.
  engine::Handle<ParkingPointDirection> PointParking;
  /// Idle, waiting and parked colours, RGBA 0..1.
  engine::Vec4 ColorWhite{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Vec4 ColorOrange{1.0f, 0.55f, 0.0f, 1.0f};
  engine::Vec4 ColorGreen{0.1f, 0.85f, 0.2f, 1.0f};
  /// A guiding arrow hidden once the bay turns green, or none.
  engine::Handle<engine::GameObject> Arrow;
  /// Seconds between two direction checks while all four probes are inside.
  static constexpr double DirectionCheckInterval = 0.15;

  /// The bay has been passed.
  bool IsPassed() const { return _isPassed; }
  void SetIsPassed(bool passed) { _isPassed = passed; }

  /// Set-up at level build: orange.
  void Init();
  /// Not the current bay: white.
  virtual void NoAction();
  /// Makes it the waiting bay: orange, and it reacts to the car from now on.
  virtual void Action();
  /// The car stands parked correctly: green; the guiding arrow hides.
  virtual void Success();
  /// Passed with gear P: white for good.
  virtual void Passed();
  /// All four probes inside and the bay green.
  bool IsSuccess() const;
  /// Corner probes inside now, 0..4.
  int NumberPass() const { return _numberPass; }
  /// The bay has been the waiting bay at least once.
  bool IsAction() const { return _isAction; }
  /// The bay's colour by name: "white", "orange", "green" (or "other" for a colour set elsewhere).
  std::string ColorState() const;

  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  void OnTriggerExit(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

protected:
  void Paint(const engine::Vec4& color);
  /// Tells the tutorial the bay is the waiting one again (the Parking list; licence bays the License one).
  virtual void TellTutorialOut();
  /// Tells the tutorial the bay turned green, with whether the brake pedal is held.
  virtual void TellTutorialSuccess(bool brakeHeld);

private:
  engine::Routine CheckDirection();
  bool Reacts() const { return _isAction && !_isPassed; }
  int _numberPass = 0;
  bool _isAction = false;
  bool _isPassed = false;
};
