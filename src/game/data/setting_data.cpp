/*
 * Holds the option tables behind the index settings, each built on the first call and handed out
 * by const reference from then on. A saved setting is a position in one of these tables, so
 * reordering or inserting entries changes what an already stored index selects.
 */
#include "game/data/setting_data.hpp"

const std::vector<std::string>& SettingData::OnOffList() {
  static const std::vector<std::string> list{"ON", "OFF"};
  return list;
}

const std::vector<std::string>& SettingData::WeatherList() {
  static const std::vector<std::string> list{"FINE", "RAIN", "SNOW"};
  return list;
}

const std::vector<std::string>& SettingData::SteeringWheelList() {
  static const std::vector<std::string> list{"steering_wheel_1", "steering_wheel_2", "steering_wheel_3",
                                             "steering_wheel_4"};
  return list;
}

const std::vector<SettingVal>& SettingData::SteeringWheelAngleList() {
  // The label is twice the value: 540 degrees to one lock is 1080 from lock to lock.
  static const std::vector<SettingVal> list{{540, "1080°"}, {450, "900°"}};
  return list;
}

const std::vector<SettingVal>& SettingData::MaxSteerAngleList() {
  static const std::vector<SettingVal> list{{42, "42°"}, {41, "41°"}, {40, "40°"}, {39, "39°"},
                                            {38, "38°"}, {37, "37°"}, {36, "36°"}, {35, "35°"}};
  return list;
}

const std::vector<SettingVal>& SettingData::SteerReleaseSpeedList() {
  static const std::vector<SettingVal> list{{80, "1"}, {150, "2"}, {200, "3"}, {350, "4"}};
  return list;
}
