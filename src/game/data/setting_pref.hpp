#pragma once

/// The player's driving settings, each under its own preference key. Booleans are stored as
/// 1 and 0 and read on only for exactly 1; index settings point into the SettingData lists.
class SettingPref {
public:
  static constexpr const char* WeatherKey = "st_weather";
  static constexpr const char* SensorKey = "st_sensor";
  static constexpr const char* MirrorKey = "st_mirror";
  static constexpr const char* EngineSoundKey = "st_enginesound";
  static constexpr const char* RotateCameraKey = "st_rotatecamera";
  static constexpr const char* SteeringWheelKey = "st_steeringwheel";
  static constexpr const char* SteeringWheelAngleKey = "st_steeringwheelangle";
  static constexpr const char* MaxSteerAngleKey = "st_maxsteerangle";
  static constexpr const char* SteeringReleaseSpeedKey = "st_steeringreleasespeed";
  static constexpr const char* ControlKey = "st_control";
  static constexpr const char* EngineStartStopKey = "st_enginestartstop";
  static constexpr const char* SwReleaseKey = "st_swrelease";
  static constexpr const char* ArrowSuggestion = "st_arrowsuggestion";

  /// Index into WeatherList.
  static int WeatherKeyIndex();
  static void SetWeatherIndex(int index);
  /// Parking sensors on.
  static bool IsSensorOn();
  static void SensorOn();
  static void SensorOff();
  /// Mirrors shown.
  static bool IsMirrorOn();
  static void MirrorOn();
  static void MirrorOff();
  /// Engine sounds on.
  static bool IsEngineSoundOn();
  static void EngineSoundOn();
  static void EngineSoundOff();
  /// The driver's head turns with the steering.
  static bool IsRotateCameraOn();
  static void RotateCameraOn();
  static void RotateCameraOff();
  /// Index into SteeringWheelList.
  static int SteeringWheelIndex();
  static void SetSteeringWheelIndex(int index);
  /// Index into SteeringWheelAngleList.
  static int SteeringWheelAngleIndex();
  static void SetSteeringWheelAngleIndex(int index);
  /// Index into MaxSteerAngleList.
  static int MaxSteerAngleIndex();
  static void SetMaxSteerAngleIndex(int index);
  /// Index into SteerReleaseSpeedList.
  static int SteerReleaseSpeedIndex();
  static void SetSteerReleaseSpeedIndex(int index);
  /// HUD layout: 0 left, 1 right.
  static int ControlIndex();
  static void SetControlIndex(int index);
  /// The engine is started and stopped by its button.
  static bool IsEngineStartStopOn();
  static void EngineStartStopOn();
  static void EngineStartStopOff();
  /// A released wheel always turns back, also when the car stands.
  static bool IsSwReleaseOn();
  static void SwReleaseOn();
  static void SwReleaseOff();
  /// The tutorial's suggestion arrow is shown.
  static bool IsArrowSuggestionOn();
  static void ArrowSuggestionOn();
  static void ArrowSuggestionOff();

  /// Writes every default, in the settings screen's order.
  static void Default();
};
