#pragma once
// The rows of the settings popup, one class per stored setting.
#include <vector>

#include "engine/game_object.hpp"
#include "engine/handle.hpp"
#include "game/data/setting_data.hpp"
#include "game/ui/setting_base.hpp"

namespace engine::ui {
class Image;
}

/// Weather of the levels: "FINE", "RAIN", "SNOW" ("st_weather"); read when a level builds.
class SettingWeather : public SettingBase {
protected:
  int Count() const override;
  int ReadIndex() const override;
  void WriteIndex(int index) override;
  std::string Label(int index) const override;
};

/// Parking sensors ("st_sensor").
class SettingSensor : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  void Notify(SettingCallback& cb) override;
};

/// Mirrors shown ("st_mirror").
class SettingMirror : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  void Notify(SettingCallback& cb) override;
};

/// Engine sounds ("st_enginesound").
class SettingEngineSound : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  void Notify(SettingCallback& cb) override;
};

/// The driver's head turning with the steering ("st_rotatecamera").
class SettingRotateCamera : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  void Notify(SettingCallback& cb) override;
};

/// A released wheel always turns back, also when the car stands ("st_swrelease").
class SettingSteeringWheelAlwaysRelease : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  void Notify(SettingCallback& cb) override;
};

/// The on-screen wheel's artwork ("st_steeringwheel"), shown as the wheel itself.
class SettingSteeringWheel : public SettingBase {
public:
  /// The picture of the chosen wheel.
  engine::Handle<engine::ui::Image> SteeringWheel;

protected:
  int Count() const override;
  int ReadIndex() const override;
  void WriteIndex(int index) override;
  std::string Label(int index) const override;
  void Notify(SettingCallback& cb) override;
  void Display() override;
};

/// A row over one of the SettingVal lists, showing each entry's Description.
class SettingValRow : public SettingBase {
protected:
  /// The list the stored index points into.
  virtual const std::vector<SettingVal>& List() const = 0;
  int Count() const override;
  std::string Label(int index) const override;
  void Notify(SettingCallback& cb) override;
};

/// The wheel's rotation lock to lock ("st_steeringwheelangle").
class SettingSteeringWheelAngle : public SettingValRow {
protected:
  const std::vector<SettingVal>& List() const override;
  int ReadIndex() const override;
  void WriteIndex(int index) override;
};

/// The road wheels' angle at full lock ("st_maxsteerangle").
class SettingMaxSteerAngle : public SettingValRow {
protected:
  const std::vector<SettingVal>& List() const override;
  int ReadIndex() const override;
  void WriteIndex(int index) override;
};

/// How fast a released wheel turns back ("st_steeringreleasespeed").
class SettingSteeringWheelReleaseSpeed : public SettingValRow {
protected:
  const std::vector<SettingVal>& List() const override;
  int ReadIndex() const override;
  void WriteIndex(int index) override;
};

/// The HUD layout ("st_control"): one picture per layout, 0 wheel on the left, 1 on the right.
class SettingController : public SettingBase {
public:
  /// The layout pictures, index = layout.
  std::vector<engine::Handle<engine::GameObject>> Controls;

  /// Also re-applies the stored layout, so opening the popup in a level puts the HUD right.
  void Show() override;
  /// Also announces the layout to the tutorial arrow.
  void Check() override;

protected:
  int Count() const override;
  int ReadIndex() const override;
  void WriteIndex(int index) override;
  std::string Label(int index) const override;
  void Notify(SettingCallback& cb) override;
  void Display() override;
};

/// The engine started and stopped by its button ("st_enginestartstop"); locked during a level.
class SettingEngineStartStop : public SettingOnOff {
public:
  /// Covers the row in the game scene.
  engine::Handle<engine::GameObject> LockPanel;

  void Show() override;

protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  bool IsLocked() const override;
};

/// The tutorial's suggestion arrow ("st_arrowsuggestion").
class SettingArrowSuggestion : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  void Notify(SettingCallback& cb) override;
};

/// Music ("music"); switching plays the menu track, which stays silent with music off.
class SettingMusic : public SettingOnOff {
public:
  void Check() override;

protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
  void Notify(SettingCallback& cb) override;
};

/// Sound effects ("sound").
class SettingSound : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
};

/// The desktop window: "ON" fills the screen, "OFF" is a window ("display_fullscreen").
class SettingFullscreen : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
};

/// Waiting for the display's refresh ("display_vsync").
class SettingVSync : public SettingOnOff {
protected:
  bool IsOn() const override;
  void SetOn(bool on) override;
};

/// The graphics quality, "LOW" or "HIGH" ("display_quality"); the renderer draws at it from the next frame.
class SettingGraphics : public SettingBase {
protected:
  int Count() const override;
  int ReadIndex() const override;
  void WriteIndex(int index) override;
  std::string Label(int index) const override;
};
