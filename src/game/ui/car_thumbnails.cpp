#include "game/ui/car_thumbnails.hpp"

#include "engine/game_object.hpp"
#include "engine/shape_renderer.hpp"
#include "game/data/car_models.hpp"
#include "game/vehicle/car_catalogue_look.hpp"
#include "game/vehicle/car_look.hpp"
#include "render/render_system.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {
// The studio's own layer, seen only by its cameras; and its place, far beyond the menu camera's
// reach, each car on a spot of its own so no neighbour strays into a picture.
constexpr int kLayer = 30;
constexpr float kStudioX = 2000, kSpacing = 30;
constexpr int kWidth = 384, kHeight = 192;  // the slots' 2:1 pictures

std::string TargetName(int id) { return "car_thumb_" + std::to_string(id); }
}  // namespace

std::string CarThumbnailSprite(int id) { return "rt:" + TargetName(id); }

CarThumbnailStudio* CarThumbnailStudio::Open(GameObject* parent) {
  render::RenderSystem* renderer = render::RenderSystem::Current();
  if (!renderer || renderer->Scene().TargetTexture(TargetName(0)) != 0) return nullptr;
  GameObject* root = GameObject::Create("CarThumbnailStudio", parent);
  for (int id = 0; id < CarModels::MaxNumberCar(); ++id) {
    GameObject* spot = GameObject::Create("Spot_" + std::to_string(id), root);
    spot->transform().localPosition = {kStudioX + kSpacing * id, 0, 0};
    const CarLook look = CarLookForId(id);
    GameObject* car = GameObject::Create("Car", spot);
    BuildCarLook(look, car);
    auto* plate = engine::AddShape(spot, "Plate", engine::ShapeRenderer::Kind::Cylinder, {0, -0.01f, 0},
                                   {look.Length + 1.6f, 0.02f, look.Length + 1.6f}, {0.16f, 0.2f, 0.29f, 1});
    plate->CastShadows = false;
    for (engine::ShapeRenderer* s : spot->GetComponentsInChildren<engine::ShapeRenderer>(true)) s->RenderLayer = kLayer;
    // From the front left, a little above: the nose, the flank and the wheels in one view, framed
    // by the car's length so vans and small cars fill their pictures alike.
    GameObject* eye = GameObject::Create("Camera", spot);
    const Vec3 target{0, look.Height * 0.45f, 0};
    const Vec3 from = target + glm::normalize(Vec3(-0.75f, 0.32f, 0.62f)) * (look.Length * 1.3f + 0.8f);
    eye->transform().localPosition = from;
    eye->transform().SetRotation(glm::quatLookAtLH(glm::normalize(target - from), {0, 1, 0}));
    auto* cam = eye->AddComponent<engine::Camera>();
    cam->FieldOfView = 24;
    cam->TargetTexture = TargetName(id);
    cam->TargetWidth = kWidth;
    cam->TargetHeight = kHeight;
    cam->CullingMask = 1u << kLayer;
  }
  return root->AddComponent<CarThumbnailStudio>();
}

// Every picture is drawn in the first frame (a target new to the renderer is drawn at once).
void CarThumbnailStudio::Update() {
  if (++_frames >= 3) GameObject::Destroy(&gameObject());
}
