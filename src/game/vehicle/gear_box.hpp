#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/singleton_game.hpp"

/// The automatic gear lever (P, R, N, D) and the car's current gear. In D the throttle input is
/// held at +1 and in R at −1 (creep); the gas pedal only changes the drive profile.
class GearBox : public Toval::SingletonGame<GearBox> {
public:
  /// The lever: whole-number positions 0 = D, 1 = N, 2 = R, 3 = P.
  engine::Handle<engine::ui::Slider> GearSlide;
  /// Per letter: element 0 unlit sprite, element 1 lit sprite.
  std::array<std::string, 2> GearDList{"gear_D", "gear_D_lit"};
  std::array<std::string, 2> GearRList{"gear_R", "gear_R_lit"};
  std::array<std::string, 2> GearNList{"gear_N", "gear_N_lit"};
  std::array<std::string, 2> GearPList{"gear_P", "gear_P_lit"};
  engine::Handle<engine::ui::Image> DText, RText, NText, PText;
  CarEnum::CurrentGear CurrentGear = CarEnum::CurrentGear::D;
  /// Run after the matching gear engaged (the mirror, the level managers and the tutorial subscribe).
  std::vector<std::function<void()>> GearPCallback;
  std::vector<std::function<void()>> GearNCallback;
  std::vector<std::function<void()>> GearRCallback;
  std::vector<std::function<void()>> GearDCallback;

  /// Lever positions.
  static constexpr int PositionD = 0, PositionN = 1, PositionR = 2, PositionP = 3;
  /// Seconds the lever must rest before its position engages.
  static constexpr double ChangeDelay = 0.12;

  /// Level start: P with the engine off when the start/stop setting is on, else the engine
  /// starts and the gear `gearTutorial` prescribes (when given) follows 0.5 s later.
  void StartGearBox(std::function<CarEnum::CurrentGear()> gearTutorial = {});
  void GearP();
  void GearN();
  void GearR();
  void GearD();
  /// The lever moved: only its last position within ChangeDelay counts.
  void OnGearChange();
  bool IsGearD() const { return CurrentGear == CarEnum::CurrentGear::D; }
  bool IsGearR() const { return CurrentGear == CarEnum::CurrentGear::R; }
  bool IsGearN() const { return CurrentGear == CarEnum::CurrentGear::N; }
  bool IsGearP() const { return CurrentGear == CarEnum::CurrentGear::P; }
  /// All four letters unlit.
  void ResetGearText();
  /// Moves the lever as a player would (the change engages after ChangeDelay).
  void MoveLever(int position);
  /// Lever position of a gear.
  static int PositionOf(CarEnum::CurrentGear gear);

  void Start() override;
  void Update() override;

private:
  engine::Routine GearChangeRoutine();
  engine::Routine StartEngineRoutine();
  void Engage(CarEnum::CurrentGear gear, int position, const std::array<std::string, 2>& sprites,
              engine::Handle<engine::ui::Image>& letter);
  void SetLever(int position);
  /// After a lever move to D or R that did not take, or took with the engine off, says why.
  void ExplainRefusal(int position) const;
  bool _listening = false;
  std::function<CarEnum::CurrentGear()> _gearTutorial;
};
