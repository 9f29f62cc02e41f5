#pragma once
#include <string>
#include <vector>

/// One option of an index setting: the number the game uses and the label the settings screen shows.
struct SettingVal {
  int Value = 0;
  std::string Description;
};

/// The fixed option lists that the index settings point into.
class SettingData {
public:
  /// "ON", "OFF": index 0 stands for on.
  static const std::vector<std::string>& OnOffList();
  /// "FINE", "RAIN", "SNOW".
  static const std::vector<std::string>& WeatherList();
  /// Sprite names of the four steering-wheel styles.
  static const std::vector<std::string>& SteeringWheelList();
  /// Wheel rotation from centre to one lock, in degrees (label: full lock-to-lock rotation).
  static const std::vector<SettingVal>& SteeringWheelAngleList();
  /// Road-wheel angle at full lock, in degrees.
  static const std::vector<SettingVal>& MaxSteerAngleList();
  /// Speed at which a released wheel turns back to centre, in degrees per second.
  static const std::vector<SettingVal>& SteerReleaseSpeedList();
};
