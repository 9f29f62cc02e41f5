/*
 * Binds the settings rows to their stored preferences. SettingBase does the stepping and calls
 * back into these overrides for the number of choices, the stored index, the label and the
 * listeners to notify. Rows that must do more than store and announce extend Show, Check or
 * Display and call the base version first, so the index is settled before their own step runs.
 */
#include "game/ui/setting_rows.hpp"

#include "engine/ui/image.hpp"
#include "game/data/display_pref.hpp"
#include "game/data/game_context.hpp"
#include "game/data/setting_callback.hpp"
#include "game/data/setting_pref.hpp"
#include "game/framework/sound_manager.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/ui/display_hooks.hpp"

namespace {
int Size(const std::vector<std::string>& list) { return static_cast<int>(list.size()); }
// The index is not checked here. SettingBase keeps it between 0 and Count() - 1, which is why
// Count must come from the same list as the label.
const std::string& At(const std::vector<std::string>& list, int index) { return list[static_cast<std::size_t>(index)]; }
}  // namespace

// The stored number is a position in WeatherList, so the order of that list decides what a saved
// choice means.
int SettingWeather::Count() const { return Size(SettingData::WeatherList()); }
int SettingWeather::ReadIndex() const { return SettingPref::WeatherKeyIndex(); }
void SettingWeather::WriteIndex(int index) { SettingPref::SetWeatherIndex(index); }
std::string SettingWeather::Label(int index) const { return At(SettingData::WeatherList(), index); }

bool SettingSensor::IsOn() const { return SettingPref::IsSensorOn(); }
// Stepping from "ON" to "OFF" moves the index from 0 to 1; WriteIndex(1) then calls SetOn(false),
// which ends in SensorOff. The other on/off rows follow the same path.
void SettingSensor::SetOn(bool on) { on ? SettingPref::SensorOn() : SettingPref::SensorOff(); }
// Call_Car carries no argument and is shared with the mirror, engine sound, camera and wheel
// release rows, so a listener has to read the preferences to learn what changed.
void SettingSensor::Notify(SettingCallback& cb) { cb.Call_Car(); }

bool SettingMirror::IsOn() const { return SettingPref::IsMirrorOn(); }
void SettingMirror::SetOn(bool on) { on ? SettingPref::MirrorOn() : SettingPref::MirrorOff(); }
void SettingMirror::Notify(SettingCallback& cb) { cb.Call_Car(); }

bool SettingEngineSound::IsOn() const { return SettingPref::IsEngineSoundOn(); }
void SettingEngineSound::SetOn(bool on) { on ? SettingPref::EngineSoundOn() : SettingPref::EngineSoundOff(); }
void SettingEngineSound::Notify(SettingCallback& cb) { cb.Call_Car(); }

bool SettingRotateCamera::IsOn() const { return SettingPref::IsRotateCameraOn(); }
void SettingRotateCamera::SetOn(bool on) { on ? SettingPref::RotateCameraOn() : SettingPref::RotateCameraOff(); }
void SettingRotateCamera::Notify(SettingCallback& cb) { cb.Call_Car(); }

bool SettingSteeringWheelAlwaysRelease::IsOn() const { return SettingPref::IsSwReleaseOn(); }
void SettingSteeringWheelAlwaysRelease::SetOn(bool on) { on ? SettingPref::SwReleaseOn() : SettingPref::SwReleaseOff(); }
void SettingSteeringWheelAlwaysRelease::Notify(SettingCallback& cb) { cb.Call_Car(); }

int SettingSteeringWheel::Count() const { return Size(SettingData::SteeringWheelList()); }
int SettingSteeringWheel::ReadIndex() const { return SettingPref::SteeringWheelIndex(); }
void SettingSteeringWheel::WriteIndex(int index) { SettingPref::SetSteeringWheelIndex(index); }
// The row shows the wheel itself.
std::string SettingSteeringWheel::Label(int) const { return ""; }
void SettingSteeringWheel::Notify(SettingCallback& cb) { cb.Call_SteeringWheel(); }
// The base call puts the empty label into the text, if the row has one; the choice itself appears
// as the sprite named at that position in the list.
void SettingSteeringWheel::Display() {
  SettingBase::Display();
  if (SteeringWheel) SteeringWheel->sprite = At(SettingData::SteeringWheelList(), _index);
}

// Common part of the rows whose choices are SettingVal entries. A concrete row names its list and
// its preference, and the count and labels follow from the list.
int SettingValRow::Count() const { return static_cast<int>(List().size()); }
std::string SettingValRow::Label(int index) const { return List()[static_cast<std::size_t>(index)].Description; }
// The steering angle, wheel angle and release speed rows announce on the same list as the choice
// of wheel picture.
void SettingValRow::Notify(SettingCallback& cb) { cb.Call_SteeringWheel(); }

const std::vector<SettingVal>& SettingSteeringWheelAngle::List() const { return SettingData::SteeringWheelAngleList(); }
int SettingSteeringWheelAngle::ReadIndex() const { return SettingPref::SteeringWheelAngleIndex(); }
void SettingSteeringWheelAngle::WriteIndex(int index) { SettingPref::SetSteeringWheelAngleIndex(index); }

const std::vector<SettingVal>& SettingMaxSteerAngle::List() const { return SettingData::MaxSteerAngleList(); }
int SettingMaxSteerAngle::ReadIndex() const { return SettingPref::MaxSteerAngleIndex(); }
void SettingMaxSteerAngle::WriteIndex(int index) { SettingPref::SetMaxSteerAngleIndex(index); }

const std::vector<SettingVal>& SettingSteeringWheelReleaseSpeed::List() const {
  return SettingData::SteerReleaseSpeedList();
}
int SettingSteeringWheelReleaseSpeed::ReadIndex() const { return SettingPref::SteerReleaseSpeedIndex(); }
void SettingSteeringWheelReleaseSpeed::WriteIndex(int index) { SettingPref::SetSteerReleaseSpeedIndex(index); }

// Opening this row also runs Check, so the index is written back and, in the game scene, announced
// without a click. A stored value out of range is thereby replaced by 0 in the store, where the
// base Show corrects just the displayed index.
void SettingController::Show() {
  SettingBase::Show();
  Check();
}
// The arrow tutorial is called after the base has stored the choice and run Call_Control, so its
// listeners come after those of the control change.
void SettingController::Check() {
  SettingBase::Check();
  if (!GameContext::IsGameScene()) return;
  if (SettingCallback* cb = SettingCallback::Instance()) cb->Call_ArrowTutorial();
}
// Must agree with Label, which knows index 0 as left and takes any other index as right.
int SettingController::Count() const { return 2; }
int SettingController::ReadIndex() const { return SettingPref::ControlIndex(); }
void SettingController::WriteIndex(int index) { SettingPref::SetControlIndex(index); }
std::string SettingController::Label(int index) const { return index == 0 ? "LEFT  " : "RIGHT  "; }
void SettingController::Notify(SettingCallback& cb) { cb.Call_Control(); }
void SettingController::Display() {
  SettingBase::Display();
  // Shows the control at the current index and hides the others: index 1 turns entry 0 off and
  // entry 1 on. Empty handles are skipped but still count as positions.
  for (std::size_t i = 0; i < Controls.size(); ++i)
    if (Controls[i]) Controls[i]->SetActive(static_cast<int>(i) == _index);
}

// The panel is set on each Show because the lock depends on the current scene. The lock itself
// sits in IsLocked, which makes the Next and Prev handlers return before anything changes.
void SettingEngineStartStop::Show() {
  SettingOnOff::Show();
  if (LockPanel) LockPanel->SetActive(IsLocked());
}
bool SettingEngineStartStop::IsOn() const { return SettingPref::IsEngineStartStopOn(); }
void SettingEngineStartStop::SetOn(bool on) { on ? SettingPref::EngineStartStopOn() : SettingPref::EngineStartStopOff(); }
// The gear box and the HUD read the engine mode once, as the level starts.
bool SettingEngineStartStop::IsLocked() const { return GameContext::IsGameScene(); }

bool SettingArrowSuggestion::IsOn() const { return SettingPref::IsArrowSuggestionOn(); }
void SettingArrowSuggestion::SetOn(bool on) { on ? SettingPref::ArrowSuggestionOn() : SettingPref::ArrowSuggestionOff(); }
void SettingArrowSuggestion::Notify(SettingCallback& cb) { cb.Call_System(); }

// MusicMenu has to follow the base call, which stores the new flag. It runs in every scene, while
// the Call_System notice is limited to the game scene.
void SettingMusic::Check() {
  SettingOnOff::Check();
  SoundUtils::MusicMenu();
}
bool SettingMusic::IsOn() const { return Toval::SoundManager::IsMusicOn(); }
void SettingMusic::SetOn(bool on) { on ? Toval::SoundManager::MusicOn() : Toval::SoundManager::MusicOff(); }
void SettingMusic::Notify(SettingCallback& cb) { cb.Call_System(); }

bool SettingSound::IsOn() const { return Toval::SoundManager::IsSoundOn(); }
void SettingSound::SetOn(bool on) { on ? Toval::SoundManager::SoundOn() : Toval::SoundManager::SoundOff(); }

bool SettingFullscreen::IsOn() const { return DisplayPref::IsFullscreen(); }
// The preference is stored first and stays stored when no hook is installed; the hook passes the
// change on at once. The vertical sync row works the same way.
void SettingFullscreen::SetOn(bool on) {
  DisplayPref::SetFullscreen(on);
  if (DisplayHooks::Get().SetFullscreen) DisplayHooks::Get().SetFullscreen(on);
}

bool SettingVSync::IsOn() const { return DisplayPref::IsVSyncOn(); }
void SettingVSync::SetOn(bool on) {
  DisplayPref::SetVSync(on);
  if (DisplayHooks::Get().SetVSync) DisplayHooks::Get().SetVSync(on);
}

int SettingGraphics::Count() const { return 2; }
// Any quality other than High shows as index 0, "LOW". One step from there gives index 1 and
// stores High; the next step wraps to 0 and stores Low.
int SettingGraphics::ReadIndex() const { return DisplayPref::Quality() == render::Quality::High ? 1 : 0; }
void SettingGraphics::WriteIndex(int index) { DisplayPref::SetQuality(index == 1 ? render::Quality::High : render::Quality::Low); }
std::string SettingGraphics::Label(int index) const { return index == 1 ? "HIGH" : "LOW"; }
