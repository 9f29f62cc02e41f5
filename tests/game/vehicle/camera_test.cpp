/*
 * Checks the six driving views, their zoom, orbit and look controls, and two small camera
 * components. In most tests the fixture opens a test drive, HUD buttons are pressed, and the
 * results are read from the follow camera and the HUD nodes. The controller camera picks the view
 * and sets up the follow camera; the index of the view is stored, so the next run can start from
 * it. The last two tests need no level and build a bare engine with only the objects they use.
 */
#include "drive_fixture.hpp"
#include "engine/prefs_store.hpp"
#include "engine/shape_renderer.hpp"
#include "game/data/game_pref.hpp"
#include "game/data/player_models.hpp"
#include "game/vehicle/adjust_mirror_ui.hpp"
#include "game/vehicle/camera_menu.hpp"
#include "game/vehicle/camera_rotate.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/driver_front_pivot.hpp"
#include "game/vehicle/touch_to_camera.hpp"
#include "game/vehicle/zoom_ui.hpp"
#include "physics/yaw_joint.hpp"
#include "render/camera_controller.hpp"

using CarEnum::CarCameraType;
using Mode = render::CameraController::Mode;

namespace {
// The base set-up must run first; opening the test drive then creates the level whose cameras the
// helpers below reach.
struct CameraTest : DriveTest_ {
  void SetUp() override {
    DriveTest_::SetUp();
    OpenDriveTest();
  }
  // Looked up on each call and not kept, because a test may open another level, which has its own
  // camera.
  ControllerCamera& Cam() { return *Gm().C_Camera.Get(); }
  render::CameraController& Follow() { return *Gm().CameraController.Get(); }
  float Fov() { return Follow().GetComponent<engine::Camera>()->FieldOfView; }
  // True only if the node and all its parents are active. A path that is not found counts as not
  // shown.
  bool Shown(const std::string& path) {
    engine::GameObject* o = engine.Find("Canvas/SafeArea/" + path, true);
    return o && o->activeInHierarchy();
  }
  void PressCamera() { Click("Canvas/SafeArea/ButtonCamera"); }
  // Steps forward until the view matches, so going from view 5 to view 4 takes five presses. The
  // view must be 0 to 5, or the loop never ends.
  void ShowView(int view) {
    while (Cam().CurrentView() != view) PressCamera();
  }
};
}  // namespace

TEST_F(CameraTest, TheChaseViewsSwingRoundInReverseAndBackInTheOtherGears) {
  PlayerModels::GetPlayerData().ParkingMaxLevel = 5;
  // Every other gear is entered from reverse, so each false shows the camera really swinging back.
  const struct {
    int position;
    bool reversing;
  } shifts[] = {{GearBox::PositionR, true}, {GearBox::PositionN, false}, {GearBox::PositionR, true},
                {GearBox::PositionD, false}, {GearBox::PositionR, true}, {GearBox::PositionP, false}};
  for (const auto& s : shifts) {
    Shift(s.position);
    EXPECT_EQ(Follow().Reversing, s.reversing) << "lever at " << s.position;
  }
}

// The button cycles 0 → 5 → 0; each view sets its mode, placement and field of view, and shows
// only its own controls.
TEST_F(CameraTest, TheButtonCyclesTheSixViewsWithTheirSettingsAndControls) {
  // One entry per view, in button order. The first three differ only in field of view; the last
  // three share one lower, closer placement.
  const struct {
    Mode mode;
    CarCameraType type;
    float distance, height, ratio, fov;
    bool velocity, zoom, interior, adjust;
  } views[] = {
      {Mode::Smooth, CarCameraType::Smooth, 9.1f, 10, 0.18f, 51, false, true, false, false},
      {Mode::Smooth, CarCameraType::Smooth, 9.1f, 10, 0.18f, 61, false, true, false, false},
      {Mode::Smooth, CarCameraType::Smooth, 9.1f, 10, 0.18f, 71, false, true, false, false},
      {Mode::Smooth, CarCameraType::Smooth, 6.5f, 4.3f, 0.28f, 51, true, true, false, false},
      {Mode::Orbit, CarCameraType::Orbit, 6.5f, 4.3f, 0.28f, 51, true, false, false, false},
      {Mode::Attached, CarCameraType::AttackTo, 6.5f, 4.3f, 0.28f, 71, true, false, true, true},
  };
  // First launch: the run starts on view 0 and the next press shows view 1.
  EXPECT_EQ(Cam().CurrentView(), 0);
  // Index is the view the next press will show, one ahead of the current view.
  EXPECT_EQ(Cam().Index(), 1);
  for (int round = 0; round < 2; ++round) {
    for (int v = 0; v < 6; ++v) {
      // The level already starts on view 0, so the first round skips that press. In the second
      // round the same press checks the wrap from 5 to 0.
      if (round > 0 || v > 0) PressCamera();
      const auto& e = views[v];
      SCOPED_TRACE("view " + std::to_string(v));
      ASSERT_EQ(Cam().CurrentView(), v);
      EXPECT_EQ(Follow().CameraMode, e.mode);
      EXPECT_EQ(Cam().CameraType, e.type);
      EXPECT_FLOAT_EQ(Follow().Distance, e.distance);
      EXPECT_FLOAT_EQ(Follow().Height, e.height);
      EXPECT_FLOAT_EQ(Follow().ViewHeightRatio, e.ratio);
      EXPECT_FLOAT_EQ(Fov(), e.fov);
      EXPECT_EQ(Follow().FollowVelocity, e.velocity);
      EXPECT_EQ(Shown("Zoom"), e.zoom);
      EXPECT_EQ(Shown("InteriorView"), e.interior);
      EXPECT_EQ(Shown("ButtonAdjustMirror"), e.adjust);
      EXPECT_EQ(engine::PlayerPrefs::GetInt("camera_index"), v) << "the view shown is stored";
    }
  }
}

TEST_F(CameraTest, TheButtonShowsItsPressedPictureWhileHeld) {
  auto* img = engine.Find("Canvas/SafeArea/ButtonCamera")->GetComponent<engine::ui::Image>();
  Press("Canvas/SafeArea/ButtonCamera", 20);
  EXPECT_EQ(img->sprite, Cam().SpriteActive);
  // Read before the release, so the switch cannot have waited for it.
  EXPECT_EQ(Cam().CurrentView(), 1) << "the view changes on the press";
  Release("Canvas/SafeArea/ButtonCamera", 20);
  EXPECT_EQ(img->sprite, Cam().SpriteCurrent);
}

TEST_F(CameraTest, TheNextRunStartsOnTheLastViewAndVodidAlwaysOnViewThree) {
  ShowView(2);
  // Starting again reads the stored index, which ShowView left at 2; a field of view of 71
  // confirms that view's settings.
  Cam().StartCamera();  // the next level
  EXPECT_EQ(Cam().CurrentView(), 2);
  EXPECT_FLOAT_EQ(Fov(), 71);
  GameContext::GameType = CarEnum::GameType::Vodid;
  Cam().StartCamera();
  EXPECT_EQ(Cam().CurrentView(), 3);
  // The forced view is stored too and replaces the 2 from before.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("camera_index"), 3);
  EXPECT_TRUE(Follow().FollowVelocity);
}

TEST_F(CameraTest, AStoredIndexOfNoViewStartsOnTheFirstView) {
  // 6 is the first number past the last view, 42 lies far beyond it, and -1 lies below the first.
  for (int stored : {6, 42, -1}) {
    engine::PlayerPrefs::SetInt("camera_index", stored);
    Cam().StartCamera();
    EXPECT_EQ(Cam().CurrentView(), 0) << stored;
    EXPECT_EQ(Cam().Index(), 1) << "one press shows view 1";
  }
}

TEST_F(CameraTest, ZoomGivesTheTopDownViewAndResetRestoresTheChaseView) {
  // View 1 is used because its field of view, 61, differs from both view 0 and the zoom, so the
  // reset is seen to restore this view's own value.
  ShowView(1);
  Click("Canvas/SafeArea/Zoom/ButtonZoom");
  EXPECT_FLOAT_EQ(Follow().Distance, 6.3f);
  EXPECT_FLOAT_EQ(Follow().Height, 34);
  EXPECT_FLOAT_EQ(Follow().ViewHeightRatio, 0.2f);
  EXPECT_FLOAT_EQ(Fov(), 71);
  EXPECT_TRUE(ZoomUI::Instance()->IsZoomed());
  EXPECT_FALSE(Shown("Zoom/ButtonZoom"));
  Click("Canvas/SafeArea/Zoom/ButtonReset");
  EXPECT_FLOAT_EQ(Follow().Distance, 9.1f);
  EXPECT_FLOAT_EQ(Follow().Height, 10);
  EXPECT_FLOAT_EQ(Follow().ViewHeightRatio, 0.18f);
  EXPECT_FLOAT_EQ(Fov(), 61);
  // Zoomed, a new view starts unzoomed with its own values.
  Click("Canvas/SafeArea/Zoom/ButtonZoom");
  // The press leads to view 2, whose height of 10 must replace the 34 of the zoom.
  PressCamera();
  EXPECT_FLOAT_EQ(Follow().Height, 10);
  EXPECT_FALSE(ZoomUI::Instance()->IsZoomed());
  // The orbit and the driver's seat have no zoom: a stray call changes nothing.
  ShowView(5);
  // The zoom controls are hidden in this view, so the method is called directly. The field of view
  // is 71 with or without zoom here; the height, 4.3 and not 34, is the telling check.
  Cam().Zoom();
  EXPECT_FLOAT_EQ(Fov(), 71);
  EXPECT_FLOAT_EQ(Follow().Height, 4.3f);
}

TEST_F(CameraTest, TheOrbitHintStaysAwayOnceDismissed) {
  ShowView(4);
  ASSERT_TRUE(Shown("HandCamera"));
  PressCamera();
  EXPECT_FALSE(Shown("HandCamera")) << "every view change hides it";
  ShowView(4);
  Click("Canvas/SafeArea/HandCamera/NeverShow");
  EXPECT_FALSE(Shown("HandCamera"));
  // The dismissal is kept as a preference, so it still holds for the level opened next.
  EXPECT_TRUE(GamePref::IsIgnoreHandCameraTut());
  // A later level.
  OpenDriveTest();
  ShowView(4);
  EXPECT_FALSE(Shown("HandCamera"));
}

TEST_F(CameraTest, DraggingTheSurfaceTurnsTheOrbitAndReleasingStopsIt) {
  ShowView(4);
  engine.RunSeconds(0.1);
  const float yaw = Follow().OrbitYaw;
  // The drag starts 150 pixels off the centre of the surface.
  const engine::Vec2 at = Node("Canvas/SafeArea/TouchCamera").ScreenCenter() + engine::Vec2(0, -150);
  Pointer(engine::PointerEvent::Action::Down, 5, at);
  EXPECT_EQ(TouchToCamera::Status, 1);
  EXPECT_EQ(Follow().PointerStatus, 1);
  // Ten moves of 10 pixels make 100 in all. The status is 1 after the press, 2 once the pointer
  // moves and 0 after the release.
  for (int i = 1; i <= 10; ++i) Pointer(engine::PointerEvent::Action::Move, 5, at + engine::Vec2(10.0f * i, 0));
  EXPECT_EQ(TouchToCamera::Status, 2);
  const float turned = Follow().OrbitYaw - yaw;
  EXPECT_NEAR(turned, 100 * Follow().OrbitSpeedX, 1.0f) << "100 px of drag at the orbit's own speed";
  Pointer(engine::PointerEvent::Action::Up, 5, at + engine::Vec2(100, 0));
  EXPECT_EQ(TouchToCamera::Status, 0);
  engine.RunSeconds(0.2);
  // The yaw must stay where the drag left it: a released orbit does not drift on.
  EXPECT_FLOAT_EQ(Follow().OrbitYaw - yaw, turned);
  // A press on a control above the surface is the control's, not the orbit's.
  Click("Canvas/SafeArea/LightButtons/SignalLeft");
  EXPECT_EQ(TouchToCamera::Status, 0);
}

TEST_F(CameraTest, LookButtonsHoldTheHeadAndReleasingGivesItBackToTheWheel) {
  ShowView(5);
  auto* joint = Car()->DriverFrontPivot->GetComponent<physics::YawJoint>();
  Press("Canvas/SafeArea/InteriorView/LookLeft", 6);
  EXPECT_FLOAT_EQ(joint->TargetYaw, -60);
  // Steering would normally turn the head, so this shows that a held button takes precedence over
  // the wheel.
  Wheel().KeySteer(1, 1.0f);  // the wheel turns while the button is held: the head stays
  engine.Frame();
  EXPECT_FLOAT_EQ(joint->TargetYaw, -60);
  Release("Canvas/SafeArea/InteriorView/LookLeft", 6);
  EXPECT_NE(joint->TargetYaw, -60.0f);
  // After the release the target is worked out from the wheel's current axis again, not set back
  // to straight ahead.
  EXPECT_FLOAT_EQ(joint->TargetYaw, Car()->DriverFrontPivot->YawForAxis(CarSteeringWheel::axis));
  // The key holds the other button the same way; leaving the view lets go of it.
  engine.input().PushKey("W", true);
  engine.Frame();
  EXPECT_FLOAT_EQ(joint->TargetYaw, 60);
  // The key is still down when the view changes from 5 to 0, so leaving the view must itself bring
  // the target back to 0.
  PressCamera();
  EXPECT_FLOAT_EQ(joint->TargetYaw, 0);
  engine.input().PushKey("W", false);
}

TEST(CameraRotateTest, ADragSpinsTheCameraAroundTheCarAndTheSpinDiesAway) {
  engine::Engine engine;
  engine::GameObject* camObj = engine::GameObject::Create("cam");
  // The camera starts 6 units behind the origin and 2 above it. The height is left out of the
  // distance check below, which therefore expects 6.
  camObj->transform().SetPosition({0, 2, -6});
  auto* rotate = engine::GameObject::Create("surface")->AddComponent<CameraRotate>();
  rotate->cam = camObj->GetHandle();
  engine::ui::PointerEventData e;
  e.delta = {4, 0};
  rotate->OnBeginDrag(e);
  rotate->OnDrag(e);
  engine.Frame();
  const engine::Vec3 p = camObj->transform().position();
  EXPECT_NEAR(glm::length(engine::Vec2(p.x, p.z)), 6.0f, 1e-3) << "it circles the origin";
  EXPECT_LT(p.x, -0.01f) << "a drag to the right swings the camera from behind to the left";
  // It looks at the pivot.
  const engine::Vec3 toPivot = glm::normalize(rotate->pivot - p);
  // A dot product above 0.99 means the camera points within about 8 degrees of the pivot.
  EXPECT_GT(glm::dot(camObj->transform().forward(), toPivot), 0.99f);
  rotate->OnPointerUp(e);
  // One second without a drag is enough for the spin to fade to almost nothing.
  engine.RunSeconds(1);
  EXPECT_NEAR(rotate->rotationVelocity.x, 0.0f, 1e-3);
  EXPECT_FALSE(rotate->IsRotating());
}

TEST(CameraMenuTest, AWideFieldOfViewSettlesTowardsSixty) {
  engine::Engine engine;
  engine::GameObject* camObj = engine::GameObject::Create("cam");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->FieldOfView = 80;
  camObj->AddComponent<CameraMenu>()->Cam = camObj->GetHandle();
  engine.RunSeconds(2);
  // After two seconds the view lies between 60.3 and 80: it eases towards 60 and does not jump
  // there.
  EXPECT_LT(cam->FieldOfView, 80.0f);
  EXPECT_GT(cam->FieldOfView, 60.3f);
  // 50 lies below 60, so a rule that pulled from both sides would already move it in this one
  // frame.
  cam->FieldOfView = 50;
  engine.Frame();
  EXPECT_FLOAT_EQ(cam->FieldOfView, 50) << "a narrower one is left alone";
}
