#pragma once
#include <string>
#include <vector>

#include "game/modes/hud_license_manager.hpp"
#include "game/modes/license_hooks.hpp"
#include "game/modes/license_lot.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/license_mode.hpp"
#include "game/modes/license_objects.hpp"
#include "game/modes/license_sounds.hpp"
#include "game/vehicle/tooltip_ui.hpp"
#include "parking_fixture.hpp"

/// The Parking test's game scene on a License level built from a definition in memory; the rule
/// objects have their builders and the test's sounds are counted.
struct LicenseTest : ParkingTest {
  int wrongs = 0, passes = 0;

  void SetUp() override {
    ParkingTest::SetUp();
    RegisterLicenseModeHooks();
    RegisterRuleObjectBuilders();
    LicenseSounds::Get().WrongLicense = [this] { ++wrongs; };
    LicenseSounds::Get().PassLicense = [this] { ++passes; };
    LicenseSounds::Get().DingDong = [] {};
    LicenseSounds::Get().Collide = [] {};
    GameContext::GameType = CarEnum::GameType::License;
  }

  /// A test on a 60 m square with the given bays and a finish zone at (0, 0, 25); the car starts at
  /// the origin facing +z with `time` seconds on the clock.
  static LevelDefinition Course(int number, std::vector<LevelBay> bays, int time = 120) {
    LevelDefinition d = Level(number, std::move(bays));
    d.Mode = CarEnum::GameType::License;
    d.License.Time = time;
    d.Objects.push_back(Object("LicenseFinish", {0, 0, 25}, {{"Size", {6, 2, 3}}}));
    return d;
  }
  static LevelObject Object(const std::string& type, const engine::Vec3& at, engine::Json fields) {
    LevelObject o;
    o.Type = type;
    o.Position = at;
    o.Fields = std::move(fields);
    o.Fields["Type"] = type;
    o.Fields["Position"] = {at.x, at.y, at.z};
    return o;
  }
  /// A signal check of 6 × 2 m across the way at (x, 0, z).
  static LevelObject Signal(const char* side, float x, float z) {
    return Object("SignalCheck", {x, 0, z}, {{"LightType", side}, {"Size", {6, 2, 2}}});
  }
  /// A light at (x + 4, 0, z + 2) whose stop line lies across the way at (x, 0, z).
  static LevelObject Light(float x, float z, int seconds = 5) {
    return Object("TrafficLight", {x + 4, 0, z + 2},
                  {{"TimeTraffic", seconds}, {"StopLine", {{"Position", {x, 0, z}}, {"Size", {6, 1, 1}}}}});
  }

  /// Registers the course as its template for this test.
  void RegisterCourse(const LevelDefinition& level) {
    const std::string path = LevelObjectName(CarEnum::GameType::License, level.Level);
    engine::TemplateStore::Register(path, [level](engine::GameObject* parent) { return BuildPlayableLevel(level, parent); });
    registered.push_back(path);
  }
  /// Builds the course, opens it and presses the intro's play button.
  void Start(const LevelDefinition& level) {
    RegisterCourse(level);
    GameContext::SetCurrentLicense(level.Level);
    engine.LoadSceneNow("ParkingTestScene");
    engine.RunSeconds(0.3);
    ASSERT_NE(Car(), nullptr);
    Click("Canvas/PanelIntro/ButtonPlay");
    engine.RunSeconds(0.2);
  }

  LicenseLotManager& Test() { return *LicenseLotManager::InstanceIfExists(); }
  HUDLicenseManager& Hud() { return *HUDLicenseManager::InstanceIfExists(); }
  LicenseLot& TestBay(int i) { return *Test().LicenseLotList.at(i).Get(); }
  std::string Text(const engine::Handle<engine::ui::Text>& t) { return t.Get() ? t->text : "<none>"; }
  std::string Tip() { return TooltipUI::InstanceIfExists()->TxtMessage->text; }
  /// Parks in the current bay at (x, z) and engages P.
  void ParkIn(float x, float z) {
    PlaceCar(x, z, 0, 0.5);
    Shift(GearBox::PositionN);
    Shift(GearBox::PositionP);
  }
  /// Puts the car's front probe ("CarHead") at (x, z), the car facing +z.
  void HeadAt(float x, float z) {
    const engine::GameObject* head = Car()->gameObject().Find("CarHead");
    PlaceCar(x, z - (head ? head->transform().localPosition.z : 0.0f), 0, 0.2);
  }
  /// Drives the car's front through a spot: its front probe stands on it, then the car goes aside.
  void TouchAt(float x, float z) {
    HeadAt(x, z);
    PlaceCar(-25, -25, 0, 0.2);
  }
};
