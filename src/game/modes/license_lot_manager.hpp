#pragma once
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/singleton_game.hpp"

class LicenseLot;

/// Runs a driving test: the numbered bays in order, each passed with P, then the finish zone; the
/// engine stopped after the first D costs points. Lives on the level object; its values come from
/// the level file.
class LicenseLotManager : public Toval::SingletonGame<LicenseLotManager> {
public:
  /// World position of the car at the start, metres.
  engine::Vec3 CarPosition{0.0f};
  /// Euler angles of the car at the start, degrees (z, then x, then y).
  engine::Vec3 CarRotation{0.0f};
  /// Gear the gear box engages 0.5 s after the engine starts (D or R).
  CarEnum::CurrentGear GearTutorial = CarEnum::CurrentGear::D;
  /// Seconds on the clock at the start.
  int Time = 120;
  /// Seconds the extra-time offer grants.
  int TimeAdded = 30;
  /// Hint shown when the test starts; none when empty.
  std::string Message;
  /// The test is driven at night.
  bool IsNight = false;
  /// Every test bay in Id order, filled by Init.
  std::vector<engine::Handle<LicenseLot>> LicenseLotList;

  /// Set-up at level build: collects the bays (each orange), night lighting.
  void Init();
  /// Start of the run: bays white and the first one waiting, lights started, gears and engine
  /// listened to, the clock running, the hint shown.
  void StartLicense();
  /// Makes the bay whose Id is the number passed so far the current one (none after the last).
  void NextLicenseLot();
  /// Gear P engaged: passes the current bay when the car stands green in it.
  void CheckPassedLicenseLot();
  /// Gear D engaged: from now on stopping the engine costs points.
  void CheckIfGearD() { _isStartLicense = true; }
  /// Gears R and N have no rule.
  void CheckIfGearR() {}
  void CheckIfGearN() {}
  /// Gear P has no rule of its own besides passing a bay.
  void CheckIfGearP() {}
  /// The player stopped the engine: after the first D it costs points.
  void CheckEngineStop();
  /// Bays not yet passed.
  int GetRemainTest() const;
  /// There is a current bay and the car stands parked correctly in it.
  bool IsCurrentLotSuccess() const;
  /// The current bay's object (the arrow navigator and the tutorial point at it), or nullptr.
  engine::GameObject* GetCurrentLot() const;
  /// Number of bays passed so far (the Id of the bay to park in next).
  int Index() const { return _index; }
  /// Gear D has been engaged in this run.
  bool IsStartLicense() const { return _isStartLicense; }
  /// The car reached the finish with every bay passed: the test is won.
  bool IsFinished() const { return _isFinished; }
  /// Called by the finish zone when it wins the test.
  void SetFinished() { _isFinished = true; }

  bool WantsUpdate() const override { return false; }

private:
  void Listen();
  int _index = 0;
  engine::Handle<LicenseLot> _lot;
  bool _isStartLicense = false;
  bool _listening = false;
  bool _isFinished = false;
};
