// Frames drawn offscreen with the real renderer, checked for what a player would see in them.
#include <epoxy/gl.h>

#include <cstdlib>

#include "../game/modes/parking_fixture.hpp"
#include "engine/settings_file.hpp"
#include "engine/shape_renderer.hpp"
#include "game/data/game_context.hpp"
#include "game/data/game_modes.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/switch_head_line_ui.hpp"
#include "game/vehicle/vehicle_visual_effects.hpp"
#include "render/camera_controller.hpp"
#include "render/gl_window.hpp"
#include "render/render_system.hpp"
#include "render/screenshot.hpp"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {
constexpr int kW = 1280, kH = 720;

struct Rgb {
  int r = 0, g = 0, b = 0;
  int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

struct FrameTest : ParkingTest {
  render::GlWindow window;
  std::unique_ptr<render::RenderSystem> renderer;
  std::vector<unsigned char> px;

  void SetUp() override {
    ParkingTest::SetUp();
    render::WindowOptions o;
    o.Offscreen = true;
    o.Width = kW;
    o.Height = kH;
    o.VSync = false;
    if (!window.Open(o)) GTEST_SKIP() << "no offscreen GL context on this machine";
    renderer = std::make_unique<render::RenderSystem>(window);
    ASSERT_TRUE(renderer->Init());
    engine.input().ScreenSize = {kW, kH};
  }
  void TearDown() override {
    ParkingTest::TearDown();
    renderer.reset();
  }
  /// Draws the current scene and reads it back (the file too, when PARKORA_FRAME_DIR is set).
  void Draw(const std::string& name) {
    renderer->Draw(engine);
    glFinish();
    px = render::ReadFramebuffer(kW, kH);
    if (const char* dir = std::getenv("PARKORA_FRAME_DIR")) render::SavePng(std::string(dir) + "/" + name + ".png", kW, kH, px);
  }
  /// A pixel by screen position (origin bottom-left, as the UI's screen space).
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, kW - 1);
    y = std::clamp(kH - 1 - y, 0, kH - 1);
    const unsigned char* p = &px[(static_cast<std::size_t>(y) * kW + x) * 4];
    return {p[0], p[1], p[2]};
  }
  /// Where a world point lands on screen for the camera that draws the screen (origin bottom-left).
  engine::Vec2 Project(const engine::Camera& cam, const Vec3& world) const {
    const engine::Transform& t = cam.transform();
    const engine::Mat4 proj = glm::perspectiveLH_NO(glm::radians(cam.FieldOfView), float(kW) / kH, cam.Near, cam.Far);
    const engine::Mat4 view = glm::lookAtLH(t.position(), t.position() + t.forward(), t.up());
    const Vec4 c = proj * view * Vec4(world, 1);
    return {(c.x / c.w * 0.5f + 0.5f) * kW, (c.y / c.w * 0.5f + 0.5f) * kH};
  }
  engine::Camera& ScreenCamera() { return *Gm().CameraController->GetComponent<engine::Camera>(); }
  /// The screen rectangle of a UI node: min and max corners.
  std::pair<engine::Vec2, engine::Vec2> Rect(const std::string& path) {
    const auto c = Node(path).ScreenCorners();
    return {glm::min(c[0], c[2]), glm::max(c[0], c[2])};
  }
  /// Pixels of a screen rectangle that match a colour test, and how many differ from its first pixel.
  template <typename F>
  int Count(std::pair<engine::Vec2, engine::Vec2> r, F match) const {
    int n = 0;
    for (int y = int(r.first.y) + 2; y < int(r.second.y) - 2; y += 2)
      for (int x = int(r.first.x) + 2; x < int(r.second.x) - 2; x += 2)
        if (match(At(x, y))) ++n;
    return n;
  }
  GameObject* Block(const char* name, Vec3 pos, Vec3 size, Vec4 colour) {
    GameObject* o = GameObject::Create(name);
    o->transform().localPosition = pos;
    auto* s = o->AddComponent<engine::ShapeRenderer>();
    s->Size = size;
    s->Color = colour;
    s->Emissive = 1;
    return o;
  }
  void ShowView(int view) {
    ControllerCamera& cam = *Gm().C_Camera.Get();
    while (cam.CurrentView() != view) cam.ChangeView();
    engine.RunSeconds(0.5);
  }
};

bool Magenta(Rgb c) { return c.r > 150 && c.b > 150 && c.g < 90; }
bool Green(Rgb c) { return c.g > 150 && c.r < 90 && c.b < 90; }
}  // namespace

// The driver's seat: three mirrors, each showing the scene behind the car, the rear one as a mirror
// shows it (what is behind on the left appears on the left).
TEST_F(FrameTest, DriversSeatShowsThreeMirrorsWithTheSceneBehind) {
  OpenDriveTest();
  Block("BehindWall", {0, 2, -12}, {14, 4, 0.5f}, {0.9f, 0.1f, 0.9f, 1});
  Block("BehindLeft", {-2.5f, 1.2f, -8}, {1.5f, 2.4f, 1.5f}, {0.1f, 0.9f, 0.1f, 1});
  ShowView(5);
  // The view is the driver's own eye, not somewhere inside the body.
  const engine::GameObject* eye = Car()->gameObject().Find("DriverPivot/DriverEye");
  ASSERT_NE(eye, nullptr);
  EXPECT_LT(glm::length(ScreenCamera().transform().position() - eye->transform().position()), 1e-3f);
  Draw("drivers_seat");
  for (const char* m : {"MirrorBack", "MirrorLeft", "MirrorRight"}) {
    const auto r = Rect("Canvas/SafeArea/Mirror/" + std::string(m));
    const Rgb first = At(int(r.first.x) + 4, int(r.first.y) + 4);
    const int varied = Count(r, [&](Rgb c) { return std::abs(c.r - first.r) + std::abs(c.g - first.g) + std::abs(c.b - first.b) > 40; });
    EXPECT_GT(varied, 50) << m << " is empty or one flat colour";
    EXPECT_GT(Count(r, Magenta), 30) << m << " does not show the wall behind the car";
  }
  const auto rear = Rect("Canvas/SafeArea/Mirror/MirrorBack");
  const float mid = (rear.first.x + rear.second.x) / 2;
  const int left = Count({rear.first, {mid, rear.second.y}}, Green);
  const int right = Count({{mid, rear.first.y}, rear.second}, Green);
  EXPECT_GT(left, 10) << "the block behind on the left is in the rear mirror's left half";
  EXPECT_GT(left, 4 * right);
}

// Night: the head lamps light the ground in front of the car, not beside it.
TEST_F(FrameTest, NightHeadLampsLightTheGroundAhead) {
  OpenDriveTest();
  engine::RenderSettings::AmbientIntensity = 0.05f;
  for (engine::Light* l : engine.FindObjectsOfType<engine::Light>())
    if (l->Type == engine::Light::Kind::Directional) l->Intensity = 0;
  Click("Canvas/SafeArea/LightButtons/HeadLight");
  ASSERT_TRUE(Car()->CVisualEffects->IsHeadLightOn());
  engine.RunSeconds(0.5);
  Draw("night_lamps");
  engine::Camera& cam = ScreenCamera();
  const engine::Vec3 car = Car()->transform().position();
  const auto front = Project(cam, car + Vec3(0, 0, 8));
  const auto leftSide = Project(cam, car + Vec3(-7, 0, 1));
  const auto rightSide = Project(cam, car + Vec3(7, 0, 1));
  const int ahead = At(int(front.x), int(front.y)).Luma();
  const int sides = std::max(At(int(leftSide.x), int(leftSide.y)).Luma(), At(int(rightSide.x), int(rightSide.y)).Luma());
  EXPECT_GT(ahead, sides + 25) << "ahead " << ahead << ", beside " << sides;
  // Switched off, the ground ahead is as dark as beside.
  Click("Canvas/SafeArea/LightButtons/HeadLight");
  engine.RunSeconds(0.2);
  Draw("night_dark");
  EXPECT_LT(At(int(front.x), int(front.y)).Luma(), ahead - 20);
}

// The shipped Parking level 1 from the default view: the current bay is painted orange where it
// lies on screen.
TEST_F(FrameTest, ParkingLevelFromTheDefaultViewShowsTheCurrentBayOrange) {
  const auto content = std::filesystem::path(__FILE__).parent_path() / "../../content";
  engine::Paths::SetContentDir(content.lexically_normal().string());
  LevelDefinition level;
  std::string error;
  ASSERT_TRUE(LoadLevelFile(LevelFilePath(CarEnum::GameType::Parking, 1), level, error)) << error;
  Register(level);
  Open(1);
  Click("Canvas/PanelIntro/ButtonPlay");
  ShowView(0);
  Draw("parking_level");
  const auto at = Project(ScreenCamera(), Lot(0).transform().position());
  ASSERT_TRUE(at.x > 0 && at.x < kW && at.y > 0 && at.y < kH) << "the bay is off screen";
  int orange = 0;
  for (int dy = -30; dy <= 30; dy += 3)
    for (int dx = -60; dx <= 60; dx += 3) {
      const Rgb c = At(int(at.x) + dx, int(at.y) + dy);
      if (c.r > 150 && c.g > 60 && c.g < 190 && c.b < 90 && c.r > c.g + 40) ++orange;
    }
  EXPECT_GT(orange, 40) << "no orange paint around the bay's place on screen";
}
