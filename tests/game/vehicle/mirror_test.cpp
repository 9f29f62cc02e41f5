/*
 * Checks which mirrors appear for a camera view, gear and setting, and how the player's aim is
 * changed, limited, saved and restored. A mirror has two sides, the image on the HUD and the
 * camera that draws it, and Images and Cameras read them in the same form so that they can be
 * compared. Aim lives in a record per car: the arrows write a custom set of angles, Reset goes
 * back to the default set, and the camera's rotation is checked against the record.
 */
#include "drive_fixture.hpp"
#include "engine/prefs_store.hpp"
#include "engine/shape_renderer.hpp"
#include "game/data/mirror_models.hpp"
#include "game/data/setting_callback.hpp"
#include "game/vehicle/adjust_mirror_ui.hpp"
#include "game/vehicle/car_camera.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/mirror.hpp"

namespace {
struct Shown {
  bool back, left, right;
  bool operator==(const Shown& o) const { return back == o.back && left == o.left && right == o.right; }
};
// Lets a failed comparison print the three flags as digits, such as 100 for the rear mirror alone.
std::ostream& operator<<(std::ostream& os, const Shown& s) { return os << s.back << s.left << s.right; }

struct MirrorTest : DriveTest_ {
  void SetUp() override {
    DriveTest_::SetUp();
    OpenDriveTest();
  }
  ControllerCamera& Cam() { return *Gm().C_Camera.Get(); }
  CarCamera& Cams() { return *Car()->CCamera.Get(); }
  // Steps through the views with the camera button until the wanted one is reached. The number has
  // to be one the button arrives at, as the loop has no other end.
  void ShowView(int view) {
    while (Cam().CurrentView() != view) Click("Canvas/SafeArea/ButtonCamera");
  }
  // False both for an object that does not exist and for one hidden by itself or by a parent, so a
  // wrong path looks like a hidden mirror.
  bool Active(const std::string& path) {
    engine::GameObject* o = engine.Find("Canvas/SafeArea/" + path, true);
    return o && o->activeInHierarchy();
  }
  Shown Images() { return {Active("Mirror/MirrorBack"), Active("Mirror/MirrorLeft"), Active("Mirror/MirrorRight")}; }
  Shown Cameras() { return {Cams().CameraBack->Enabled(), Cams().CameraLeft->Enabled(), Cams().CameraRight->Enabled()}; }
  // Dereferences the lookup, so it may be used only while the car has a record.
  MirrorData& Record() { return *MirrorModels::GetMirrorByCarId(Car()->Id); }
  // Whether a camera's local rotation is the given Euler angles.
  static bool Aimed(const engine::Camera& c, engine::Vec3 euler) {
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // allows about half a degree, so a mirror that is one step of 1 degree off is still told
    // apart.
    return std::fabs(glm::dot(c.transform().localRotation, engine::EulerDegrees(euler))) > 0.99999f;
  }
  // Storing the setting is followed by the callback that tells the car, then by a frame for the
  // change to show.
  void SetMirrorSetting(bool on) {
    on ? SettingPref::MirrorOn() : SettingPref::MirrorOff();
    SettingCallback::Instance()->Call_Car();
    engine.Frame();
  }
};
}  // namespace

TEST_F(MirrorTest, TheViewAndTheGearChooseTheMirrorsShown) {
  const struct {
    int view;
    int gear;
    Shown shown;
  } cases[] = {
      {0, GearBox::PositionP, {false, false, false}}, {0, GearBox::PositionR, {true, false, false}},
      {0, GearBox::PositionN, {false, false, false}}, {0, GearBox::PositionD, {false, false, false}},
      {3, GearBox::PositionR, {true, false, false}},  {4, GearBox::PositionR, {true, false, false}},
      {5, GearBox::PositionP, {true, true, true}},    {5, GearBox::PositionR, {true, true, true}},
      {5, GearBox::PositionD, {true, true, true}},    {5, GearBox::PositionN, {true, true, true}},
  };
  // The cases share one scene, so each also tests the change from the view and gear before it.
  for (const auto& c : cases) {
    SCOPED_TRACE("view " + std::to_string(c.view) + " lever " + std::to_string(c.gear));
    ShowView(c.view);
    Shift(c.gear);
    EXPECT_EQ(Images(), c.shown);
    EXPECT_EQ(Cameras(), c.shown) << "only the mirrors shown draw";
  }
  // Reversing in the driver's seat, then back to a chase view: the rear mirror stays, the sides go.
  ShowView(5);
  Shift(GearBox::PositionR);
  ShowView(0);
  EXPECT_EQ(Images(), (Shown{true, false, false}));
}

TEST_F(MirrorTest, TheSettingHidesEveryMirrorAndShowsThemAgainOnlyDuringPlay) {
  ShowView(5);
  SetMirrorSetting(false);
  EXPECT_EQ(Images(), (Shown{false, false, false}));
  EXPECT_EQ(Cameras(), (Shown{false, false, false}));
  Shift(GearBox::PositionR);
  EXPECT_EQ(Images(), (Shown{false, false, false})) << "reverse shows nothing with the setting off";
  SetMirrorSetting(true);
  EXPECT_EQ(Images(), (Shown{true, true, true}));
  ShowView(0);
  SetMirrorSetting(false);
  // The state is set directly, with the setting already off, so that only turning it on again is
  // tested.
  Gm().GameState = CarEnum::GameState::EndGame;
  SetMirrorSetting(true);
  EXPECT_EQ(Images(), (Shown{false, false, false})) << "after the run, turning the setting on shows nothing";
}

TEST_F(MirrorTest, ArrowsAimASideMirrorWithinEightDegreesAndTheAimIsSavedPerCar) {
  ShowView(5);
  ASSERT_TRUE(Active("HandAdjustMirror")) << "the hint shows until the button is used";
  Click("Canvas/SafeArea/ButtonAdjustMirror");
  ASSERT_TRUE(Active("AdjustMirror"));
  EXPECT_FALSE(Active("HandAdjustMirror"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("m_hand_tut"), 1);
  // A copy, so the expected angles stay put whatever the clicks do to the record.
  const MirrorCoordinate def = *Record().DefaultCoord;
  for (int i = 0; i < 9; ++i) Click("Canvas/SafeArea/AdjustMirror/ML_Left");
  Click("Canvas/SafeArea/AdjustMirror/MR_Down");
  EXPECT_FLOAT_EQ(Record().CustomCoord->YL, def.YL + 8) << "nine steps, clamped at +8";
  // Down adds a degree to X, while up, used on the left mirror further below, takes one away.
  EXPECT_FLOAT_EQ(Record().CustomCoord->XR, def.XR + 1);
  EXPECT_FALSE(Record().IsDefault);
  // The record holds the aim without the mount's toe, which the camera adds on the left and
  // subtracts on the right.
  EXPECT_TRUE(Aimed(*Cams().CameraLeft, {def.XL, def.YL + 8 + CarCamera::MountToe, def.ZL}));
  EXPECT_TRUE(Aimed(*Cams().CameraRight, {def.XR + 1, def.YR - CarCamera::MountToe, def.ZR}));
  // On disk at once.
  const std::string saved = engine::PlayerPrefs::GetString("mirrorConfig");
  EXPECT_NE(saved.find("\"IsDefault\":false"), std::string::npos);
  for (int i = 0; i < 20; ++i) Click("Canvas/SafeArea/AdjustMirror/ML_Up");
  // Twenty steps of a degree stop at -8, so the limit holds in this direction and on this axis
  // too.
  EXPECT_FLOAT_EQ(Record().CustomCoord->XL, def.XL - 8);

  // The next level starts with the player's aim.
  OpenDriveTest();
  engine.Frame();
  // Both limits reached before the scene was loaded again have to be in place without opening the
  // panel.
  EXPECT_TRUE(Aimed(*Cams().CameraLeft, {def.XL - 8, def.YL + 8 + CarCamera::MountToe, def.ZL}));
  ShowView(5);
  EXPECT_FALSE(Active("HandAdjustMirror")) << "the hint was used";
  Click("Canvas/SafeArea/ButtonAdjustMirror");
  Click("Canvas/SafeArea/AdjustMirror/Reset");
  EXPECT_TRUE(Record().IsDefault);
  EXPECT_TRUE(Aimed(*Cams().CameraLeft, {def.XL, def.YL + CarCamera::MountToe, def.ZL}));
  EXPECT_TRUE(Aimed(*Cams().CameraRight, {def.XR, def.YR - CarCamera::MountToe, def.ZR}));
  Click("Canvas/SafeArea/AdjustMirror/MR_Left");
  // Left adds a degree to Y on the right mirror as it did on the left one.
  EXPECT_FLOAT_EQ(Record().CustomCoord->YR, def.YR + 1) << "after a reset, steps start from the default";
  // Leaving the driver's seat closes the panel.
  Click("Canvas/SafeArea/ButtonCamera");
  EXPECT_FALSE(Active("AdjustMirror"));
  EXPECT_FALSE(Active("ButtonAdjustMirror"));
}

TEST_F(MirrorTest, ACarWithoutARecordKeepsItsAuthoredAim) {
  auto& list = *KestSave::MirrorConfig.MirrorDataList;
  // The fixture replaces the mirror configuration in its SetUp, so the removed record does not
  // carry over to other tests.
  std::erase_if(list, [](const MirrorData& d) { return d.CarId == 3; });
  // The scene is opened again so that the car is set up with its record already gone.
  OpenDriveTest();
  engine.Frame();
  const engine::Quat authored = Cams().CameraLeft->transform().localRotation;
  ShowView(5);
  Click("Canvas/SafeArea/ButtonAdjustMirror");
  Click("Canvas/SafeArea/AdjustMirror/ML_Left");
  Click("Canvas/SafeArea/AdjustMirror/Reset");
  // Neither the arrow nor Reset may move the camera, as there is no record to take angles from.
  EXPECT_GT(std::fabs(glm::dot(Cams().CameraLeft->transform().localRotation, authored)), 0.99999f);
  // Using the panel must not create a record either.
  EXPECT_EQ(MirrorModels::GetMirrorByCarId(3), nullptr);
}

TEST_F(MirrorTest, TheLicensePanelFollowsTheHudLayout) {
  GameContext::GameType = CarEnum::GameType::License;
  auto& panel = *engine.Find("Canvas/SafeArea/Mirror", true)->GetComponent<engine::ui::RectTransform>();
  // Going to 1 and then back to 0 makes the panel change sides at least once, whichever layout was
  // set before.
  for (int layout : {1, 0}) {
    SettingPref::SetControlIndex(layout);
    SettingCallback::Instance()->Call_Control();
    // Only x changes sign with the layout; the height stays at 297.
    EXPECT_EQ(panel.anchoredPosition, engine::Vec2(layout == 1 ? 77.0f : -77.0f, 297.0f));
  }
}
