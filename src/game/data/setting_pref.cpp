/*
 * Maps each driving setting to one integer preference. Switches go through IsOn and SetOn, which
 * keep the 1/0 encoding in one place, while index settings are stored and returned exactly as
 * given. Setters write the preference and do nothing more: no SettingCallback list is fired here,
 * so a live component sees the change when it next reads the setting.
 */
#include "game/data/setting_pref.hpp"

#include "engine/prefs_store.hpp"

using engine::PlayerPrefs;

namespace {
bool IsOn(const char* key) { return PlayerPrefs::GetInt(key) == 1; }
void SetOn(const char* key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }
}  // namespace

// The index is not clamped, so it must lie within 0 to 2 before it is used on WeatherList.
int SettingPref::WeatherKeyIndex() { return PlayerPrefs::GetInt(WeatherKey); }
void SettingPref::SetWeatherIndex(int index) { PlayerPrefs::SetInt(WeatherKey, index); }

bool SettingPref::IsSensorOn() { return IsOn(SensorKey); }
void SettingPref::SensorOn() { SetOn(SensorKey, true); }
void SettingPref::SensorOff() { SetOn(SensorKey, false); }

bool SettingPref::IsMirrorOn() { return IsOn(MirrorKey); }
void SettingPref::MirrorOn() { SetOn(MirrorKey, true); }
void SettingPref::MirrorOff() { SetOn(MirrorKey, false); }

bool SettingPref::IsEngineSoundOn() { return IsOn(EngineSoundKey); }
void SettingPref::EngineSoundOn() { SetOn(EngineSoundKey, true); }
void SettingPref::EngineSoundOff() { SetOn(EngineSoundKey, false); }

bool SettingPref::IsRotateCameraOn() { return IsOn(RotateCameraKey); }
void SettingPref::RotateCameraOn() { SetOn(RotateCameraKey, true); }
void SettingPref::RotateCameraOff() { SetOn(RotateCameraKey, false); }

int SettingPref::SteeringWheelIndex() { return PlayerPrefs::GetInt(SteeringWheelKey); }
void SettingPref::SetSteeringWheelIndex(int index) { PlayerPrefs::SetInt(SteeringWheelKey, index); }

int SettingPref::SteeringWheelAngleIndex() { return PlayerPrefs::GetInt(SteeringWheelAngleKey); }
void SettingPref::SetSteeringWheelAngleIndex(int index) { PlayerPrefs::SetInt(SteeringWheelAngleKey, index); }

// This is a position, not degrees: 0 selects 42 and 7 selects 35.
int SettingPref::MaxSteerAngleIndex() { return PlayerPrefs::GetInt(MaxSteerAngleKey); }
void SettingPref::SetMaxSteerAngleIndex(int index) { PlayerPrefs::SetInt(MaxSteerAngleKey, index); }

int SettingPref::SteerReleaseSpeedIndex() { return PlayerPrefs::GetInt(SteeringReleaseSpeedKey); }
void SettingPref::SetSteerReleaseSpeedIndex(int index) { PlayerPrefs::SetInt(SteeringReleaseSpeedKey, index); }

int SettingPref::ControlIndex() { return PlayerPrefs::GetInt(ControlKey); }
void SettingPref::SetControlIndex(int index) { PlayerPrefs::SetInt(ControlKey, index); }

bool SettingPref::IsEngineStartStopOn() { return IsOn(EngineStartStopKey); }
void SettingPref::EngineStartStopOn() { SetOn(EngineStartStopKey, true); }
void SettingPref::EngineStartStopOff() { SetOn(EngineStartStopKey, false); }

bool SettingPref::IsSwReleaseOn() { return IsOn(SwReleaseKey); }
void SettingPref::SwReleaseOn() { SetOn(SwReleaseKey, true); }
void SettingPref::SwReleaseOff() { SetOn(SwReleaseKey, false); }

bool SettingPref::IsArrowSuggestionOn() { return IsOn(ArrowSuggestion); }
void SettingPref::ArrowSuggestionOn() { SetOn(ArrowSuggestion, true); }
void SettingPref::ArrowSuggestionOff() { SetOn(ArrowSuggestion, false); }

// Overwrites all thirteen settings, including choices the player has already made.
void SettingPref::Default() {
  SetWeatherIndex(0);
  SensorOn();
  MirrorOn();
  EngineSoundOn();
  RotateCameraOn();
  SetSteeringWheelIndex(0);
  // Entry 0 is 540 degrees to one lock, shown as 1080°.
  SetSteeringWheelAngleIndex(0);
  // Entry 3 is 39 degrees; the list runs downward from 42, so a higher index gives a smaller steer
  // angle.
  SetMaxSteerAngleIndex(3);
  // Entry 1 is 150 degrees per second, shown as "2".
  SetSteerReleaseSpeedIndex(1);
  SetControlIndex(0);
  EngineStartStopOn();
  // The one switch that starts off.
  SwReleaseOff();
  ArrowSuggestionOn();
}
