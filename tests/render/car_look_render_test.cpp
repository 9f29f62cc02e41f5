#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>


#include "engine/engine.hpp"
#include "engine/shape_renderer.hpp"
#include "game/vehicle/car_look.hpp"
#include "game/vehicle/car_spec.hpp"
#include "game/vehicle/car_templates.hpp"
#include "offscreen_scene.hpp"
#include "render/render_quality.hpp"
#include "render/screenshot.hpp"
#include "support/shipped_content.hpp"

using namespace engine;

// Renders the car models offscreen. With PARKORA_CAR_SHEETS set to a folder, it also writes
// contact sheets of the catalogue cars (front, rear and side three-quarter views) and of the
// driver's-eye view of each, for looking at the models.
namespace {

using Pixels = std::vector<unsigned char>;

// The catalogue's cars as the game draws them.
std::vector<CarLook> CatalogueLooks() {
  EXPECT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile()));
  std::vector<CarLook> looks;
  for (const CarSpec& car : CarSpecs::All()) looks.push_back(LookOf(car));
  return looks;
}

struct CarRenderTest : ::testing::Test, OffscreenScene {
  static constexpr int kMaxW = 640, kMaxH = 400;

  void SetUp() override { ASSERT_TRUE(Open(kMaxW, kMaxH)); }

  // A lit lot with a car (or none) and a camera; returns the camera to place.
  Camera* Stage(const CarLook* look) {
    engine.DestroyAll();
    RenderSettings::AmbientIntensity = 1;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->Intensity = 1.1f;
    auto* ground = GameObject::Create("Ground")->AddComponent<ShapeRenderer>();
    ground->Size = {200, 0.1f, 200};
    ground->Center = {0, -0.05f, 0};
    ground->Color = {0.4f, 0.42f, 0.4f, 1};
    if (look) BuildCarLook(*look, GameObject::Create("Car"));
    return GameObject::Create("View")->AddComponent<Camera>();
  }

  Pixels Render(int w, int h) {
    engine.Frame();
    renderer.RenderFrame(engine, w, h);
    return render::ReadFramebuffer(w, h);
  }

  // The car from a point around it (degrees from straight ahead, clockwise seen from above).
  Pixels Portrait(const CarLook& look, float azimuth, int w, int h) {
    Camera* cam = Stage(&look);
    cam->FieldOfView = 32;
    const float a = glm::radians(azimuth), dist = (w > 400 ? 1.45f : 2.1f) * look.Length;
    const Vec3 at(0, look.Height * 0.45f, 0), eye(dist * std::sin(a), look.Height + 1.4f, dist * std::cos(a));
    cam->transform().localPosition = eye;
    cam->transform().SetRotation(glm::quatLookAtLH(glm::normalize(at - eye), {0, 1, 0}));
    return Render(w, h);
  }

  // What the driver sees: the car's DriverEye with the in-car field of view (or the same view
  // with no car, as the reference of what the scene looks like from there).
  Pixels DriverView(const CarLook& look, bool withCar, int w, int h) {
    Stage(&look);
    const Transform& seat = engine.Find("Car")->Find("DriverEye")->transform();
    const Vec3 eye = seat.position();
    const Quat facing = seat.rotation();
    if (!withCar) Stage(nullptr);
    Camera* cam = engine.Find("View")->GetComponent<Camera>();
    cam->FieldOfView = 71;
    cam->transform().localPosition = eye;
    cam->transform().SetRotation(facing);
    return Render(w, h);
  }
};

const unsigned char* At(const Pixels& px, int w, int x, int y) { return &px[(static_cast<std::size_t>(y) * w + x) * 4]; }

int Diff(const unsigned char* a, const unsigned char* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Share of the pixels of a region (fractions of the frame) for which the test holds.
template <typename Test>
float Share(int w, int h, float x0, float x1, float y0, float y1, Test test) {
  int hit = 0, all = 0;
  for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
    for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x, ++all) hit += test(x, y) ? 1 : 0;
  return all ? static_cast<float>(hit) / all : 0;
}

// Lays tiles of w×h side by side, `columns` to a row.
Pixels Sheet(const std::vector<Pixels>& tiles, int w, int h, int columns) {
  const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  Pixels sheet(static_cast<std::size_t>(w) * columns * h * rows * 4, 255);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int ox = static_cast<int>(i) % columns * w, oy = static_cast<int>(i) / columns * h;
    for (int y = 0; y < h; ++y)
      std::copy_n(&tiles[i][static_cast<std::size_t>(y) * w * 4], w * 4,
                  &sheet[(static_cast<std::size_t>(oy + y) * w * columns + ox) * 4]);
  }
  return sheet;
}

CarLook StyleLook(int i) {
  CarLook look;
  look.Style = static_cast<BodyStyle>(i);
  const float heights[] = {1.5f, 1.45f, 1.5f, 1.75f, 1.85f, 2.0f, 1.22f};
  look.Height = heights[i];
  look.BodyColor = {0.85f, 0.75f, 0.2f, 1};  // far from the sky and the ground
  return look;
}
}  // namespace

// From the driver's seat the view ahead is clear: the upper middle of the frame shows the scene
// (through the tinted windscreen), not the car's roof, pillars or paint; the lower middle shows
// the car's own dashboard or bonnet, so the eye does sit in the car.
TEST_F(CarRenderTest, DriverSeesTheRoadAheadOverTheDashboard) {
  const int w = 320, h = 180;
  std::vector<CarLook> looks;
  for (int i = 0; i < 7; ++i) looks.push_back(StyleLook(i));
  CarLook tallVan = StyleLook(static_cast<int>(BodyStyle::Van));
  tallVan.Height = 2.5f;
  tallVan.Length = 5.9f;
  looks.push_back(tallVan);
  for (const CarLook& look : looks) {
    const Pixels car = DriverView(look, true, w, h), open = DriverView(look, false, w, h);
    const unsigned char paint[3] = {static_cast<unsigned char>(look.BodyColor.r * 255),
                                    static_cast<unsigned char>(look.BodyColor.g * 255),
                                    static_cast<unsigned char>(look.BodyColor.b * 255)};
    const float clear = Share(w, h, 0.3f, 0.7f, 0.15f, 0.42f, [&](int x, int y) {
      return Diff(At(car, w, x, y), At(open, w, x, y)) < 150 && Diff(At(car, w, x, y), paint) > 120;
    });
    EXPECT_GT(clear, 0.97f) << "style " << static_cast<int>(look.Style) << " height " << look.Height;
    const float inCar = Share(w, h, 0.3f, 0.7f, 0.85f, 1.0f, [&](int x, int y) {
      return Diff(At(car, w, x, y), At(open, w, x, y)) > 60;
    });
    EXPECT_GT(inCar, 0.5f) << "style " << static_cast<int>(look.Style);
  }
}

// A car darkens the ground just past its outline (where no sun shadow falls: the sun is straight
// overhead) and not a metre further out, at both qualities.
TEST_F(CarRenderTest, ACarDarkensTheGroundJustAroundIt) {
  const int w = 320, h = 320;
  const CarLook look = StyleLook(static_cast<int>(BodyStyle::Saloon));
  for (render::Quality q : {render::Quality::Low, render::Quality::High}) {
    SCOPED_TRACE(q == render::Quality::High ? "High" : "Low");
    engine.Local<render::RenderQuality>().Level = q;
    Camera* cam = Stage(&look);
    engine.Find("Sun")->transform().SetLocalEulerAngles({90, 0, 0});
    // Straight down from 30 m over the car: 8 m across, 40 pixels a metre.
    cam->FieldOfView = 2 * glm::degrees(std::atan(4.0f / 30.0f));
    cam->transform().localPosition = {0, 30, 0};
    cam->transform().SetLocalEulerAngles({90, 0, 0});
    const Pixels px = Render(w, h);
    // The ground's brightness `x` metres out from the car's middle, beside it (the view's x is world x).
    auto ground = [&](float x) {
      const unsigned char* p = At(px, w, static_cast<int>(w / 2 + x * 40), h / 2);
      return p[0] + p[1] + p[2];
    };
    const float edge = look.Width / 2 + 0.05f;
    EXPECT_LT(ground(edge), ground(edge + 1.2f) - 25) << "no darker ground beside the car";
    EXPECT_LT(ground(-edge), ground(-edge - 1.2f) - 25);
    EXPECT_NEAR(ground(edge + 1.2f), ground(3.8f), 6) << "the ground a metre out is darkened too";
  }
}

// Every catalogue car draws as a solid car in the middle of its portrait, and the sheets for
// looking at them are written when asked.
TEST_F(CarRenderTest, CatalogueCarsDraw) {
  const std::vector<CarLook> looks = CatalogueLooks();
  ASSERT_EQ(looks.size(), ShippedCarEntries().size());
  const char* dir = std::getenv("PARKORA_CAR_SHEETS");
  const int w = 360, h = 220;
  std::vector<Pixels> front, rear, side, driver;
  for (const CarLook& look : looks) {
    const Pixels empty = [&] {
      Camera* cam = Stage(nullptr);
      cam->FieldOfView = 32;
      const Vec3 eye(2.1f * look.Length * std::sin(glm::radians(35.0f)), look.Height + 1.4f,
                     2.1f * look.Length * std::cos(glm::radians(35.0f)));
      cam->transform().localPosition = eye;
      cam->transform().SetRotation(glm::quatLookAtLH(glm::normalize(Vec3(0, look.Height * 0.45f, 0) - eye), {0, 1, 0}));
      return Render(w, h);
    }();
    front.push_back(Portrait(look, 35, w, h));
    const float covered = Share(w, h, 0.45f, 0.55f, 0.45f, 0.55f,
                                [&](int x, int y) { return Diff(At(front.back(), w, x, y), At(empty, w, x, y)) > 30; });
    EXPECT_GT(covered, 0.9f) << "car " << front.size() - 1;
    if (!dir) continue;
    rear.push_back(Portrait(look, 145, w, h));
    side.push_back(Portrait(look, 90, w, h));
    driver.push_back(DriverView(look, true, w, h));
  }
  if (!dir) return;
  const std::string out(dir);
  // Closer looks at one car of each style, the front from the left and the back from the right.
  std::vector<Pixels> close;
  for (int id : {0, 2, 3, 4, 7, 8, 14, 17})
    for (float azimuth : {-40.0f, 140.0f}) close.push_back(Portrait(looks[static_cast<std::size_t>(id)], azimuth, 600, 380));
  EXPECT_TRUE(render::SavePng(out + "/cars_close_a.png", 1200, 380 * 4, Sheet({close.begin(), close.begin() + 8}, 600, 380, 2)));
  EXPECT_TRUE(render::SavePng(out + "/cars_close_b.png", 1200, 380 * 4, Sheet({close.begin() + 8, close.end()}, 600, 380, 2)));
  for (const auto& [name, tiles] : {std::pair{"cars_front.png", &front}, std::pair{"cars_rear.png", &rear},
                                    std::pair{"cars_side.png", &side}, std::pair{"cars_driver.png", &driver}})
    EXPECT_TRUE(render::SavePng(out + "/" + name, w * 5, h * 4, Sheet(*tiles, w, h, 5)));
}
