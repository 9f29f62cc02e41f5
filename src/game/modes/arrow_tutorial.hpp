#pragma once
#include <functional>
#include <vector>

#include "engine/handle.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/car_enum.hpp"
#include "game/framework/singleton_game.hpp"
#include "game/modes/point_tutorial.hpp"

/// The guidance arrow: it points at the on-screen control the player should use next. Phase 1
/// (with the engine button on) shows the engine button, then the gear the level starts in; phase 2
/// shows the brake and P when a bay turns green and the signal a course marker asks for, and
/// hides after each step. It listens to the controls' own action lists; they never call it.
class ArrowTutorial : public Toval::SingletonGame<ArrowTutorial> {
public:
  using Action = std::function<void()>;
  using Point = engine::Handle<PointTutorial>;

  /// The arrow's placement (moved onto the point, turned to its direction).
  engine::Handle<engine::ui::RectTransform> ArrowRect;
  /// The arrow's visible object; its images are what the arrow-suggestion setting switches.
  engine::Handle<engine::GameObject> ArrowUI;
  /// The arrow's pictures (the arrow and its glow) and the bobbing part that holds them.
  engine::Handle<engine::ui::Image> ArrowImage, ArrowGlow;
  engine::Handle<engine::ui::RectTransform> ArrowBob;
  /// The hint beside the arrow naming the control for the device in use (hidden on touch).
  engine::Handle<engine::GameObject> PromptPanel;
  engine::Handle<engine::ui::Text> TxtPrompt;

  /// The node holding the arrow and the dimming layer, kept above the rest of the driving interface.
  engine::Handle<engine::GameObject> Layer;

  /// Gear points of the left-handed and the right-handed layout.
  Point P_GearP, P_GearR, P_GearN, P_GearD;
  Point P_GearP_Right, P_GearR_Right, P_GearN_Right, P_GearD_Right;
  /// The other controls (they keep their place in the row or move with their control).
  Point P_SignalLeft, P_SignalRight, P_SignalHeadLight, P_SignalCamera, P_HazardLight, P_Brake, P_Gas;
  /// The engine button in either layout.
  Point P_ButtonEngine, P_ButtonEngine_Right;

  std::vector<Action> Cmd_GearP_Callback;
  std::vector<Action> Cmd_GearN_Callback;
  std::vector<Action> Cmd_GearR_Callback;
  std::vector<Action> Cmd_GearD_Callback;
  std::vector<Action> Cmd_Gas_Callback;
  std::vector<Action> Cmd_Brake_Callback;
  std::vector<Action> Cmd_SignalLeft_Callback;
  std::vector<Action> Cmd_SignalRight_Callback;
  std::vector<Action> Cmd_HeadLight_Callback;
  std::vector<Action> Cmd_Camera_Callback;
  /// Run by a course marker that asks for a signal.
  std::vector<std::function<void(CarEnum::SignalLightType)>> Cmd_SignalInteractive_Callback;
  /// Run with the engine state after an engine-button click (true: running).
  std::vector<std::function<void(bool)>> Cmd_ButtonEngine_Callback;

  /// Canvas units between the control's edge and the arrow's tip, and how far the arrow bobs.
  static constexpr float Gap = 12.0f, BobAmplitude = 14.0f;
  /// Bobs a second.
  static constexpr float BobRate = 1.6f;

  /// Starts phase 1 on the engine button when the player uses it, else phase 2.
  void Tutorial_1();
  /// Starts the guidance over (the engine-button setting changed before the run).
  void Restart();
  /// The arrow's images follow the arrow-suggestion setting; the guidance runs either way.
  void ApplySettingSystem();
  /// The control layout changed: the arrow moves to the same control of the new layout.
  void ApplySetting();
  /// Shows or hides the arrow (and the dimming layer on the guided levels).
  void ArrowVisible(bool status);
  /// Points the arrow at `point`.
  void SetPosition(const Point& point);
  /// The layout point of a control.
  Point Get_GearP() const;
  Point Get_GearR() const;
  Point Get_GearN() const;
  Point Get_GearD() const;
  Point Get_ButtonEngine() const;

  bool IsTutorial1() const { return _isTutorial_1; }
  bool IsTutorial2() const { return _isTutorial_2; }
  /// Whether the arrow is up (its images may still be off by the suggestion setting).
  bool IsArrowShown() const;
  /// The point the arrow shows now (empty before the first).
  const Point& CurrentPoint() const { return _pointTutorialTemp; }

  /// Subscribes to the controls, the bays and the settings, then starts phase 1 or 2.
  void Start() override;
  /// Keeps the arrow on its control (which the layout and the banner may move) and bobs it.
  void Update() override;

private:
  template <typename... Args>
  std::function<void(Args...)> Relay(std::vector<std::function<void(Args...)>> ArrowTutorial::*list);
  template <typename... Args>
  std::function<void(Args...)> Call(void (ArrowTutorial::*handler)(Args...));
  void Subscribe();
  void Place();
  void OnButtonEngine(bool engineOn);
  void OnGearP();
  void OnGearR();
  void OnGearN();
  void OnGearD();
  void OnSignalInteractive(CarEnum::SignalLightType type);
  void OnSignal();
  void OnBrake();
  void OnParkingSuccess(bool brakeHeld);
  void OnParkingOut();
  void OnLicenseSuccess(bool brakeHeld);
  void OnLicenseOut();
  /// Shifting into `gear` in phase 1: off → P first, on → the phase ends.
  void FirstGear();
  bool _isTutorial_1 = false;
  bool _isTutorial_2 = false;
  Point _pointTutorialTemp;
  double _bobSeconds = 0;
};
