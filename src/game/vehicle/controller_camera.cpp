#include "game/vehicle/controller_camera.hpp"

#include "engine/engine.hpp"
#include "engine/prefs_store.hpp"
#include "engine/shape_renderer.hpp"
#include "game/flow/game_context.hpp"
#include "game/flow/game_manager.hpp"
#include "game/vehicle/mirror.hpp"
#include "render/camera_controller.hpp"

using CarEnum::CarCameraType;

namespace {
constexpr const char* kCameraIndexKey = "camera_index";
constexpr float kFieldOfViews[] = {51, 61, 71};
}  // namespace

render::CameraController* ControllerCamera::Follow() const {
  GameManager* gm = GameManager::InstanceIfExists();
  return gm ? gm->CameraController.Get() : nullptr;
}

int ControllerCamera::GetCameraIndex() { return engine::PlayerPrefs::GetInt(kCameraIndexKey); }
void ControllerCamera::SaveCameraIndex() { engine::PlayerPrefs::SetInt(kCameraIndexKey, _index); }

void ControllerCamera::StartCamera() {
  _index = GameContext::IsVodid() ? 3 : GetCameraIndex();
  ChangeView();
}

void ControllerCamera::ChangeView() {
  SaveCameraIndex();
  render::CameraController* follow = Follow();
  engine::Camera* cam = follow ? follow->GetComponent<engine::Camera>() : nullptr;
  GameManager* gm = GameManager::InstanceIfExists();
  Mirror* mirror = gm ? gm->C_Mirror.Get() : nullptr;
  auto chase = [&](float distance, float height, float ratio, float fov, bool velocity) {
    CameraType = CarCameraType::Smooth;
    if (mirror) mirror->HideFromAttackTo();
    if (follow) {
      follow->SmoothCamera();
      follow->Distance = distance;
      follow->Height = height;
      follow->ViewHeightRatio = ratio;
      follow->FollowVelocity = velocity;
    }
    if (cam) cam->FieldOfView = fov;
  };
  switch (_index) {
    case 0:
    case 1:
    case 2: chase(9.1f, 10, 0.18f, kFieldOfViews[_index], false); break;
    case 3: chase(6.5f, 4.3f, 0.28f, kFieldOfViews[0], true); break;
    case 4:
      CameraType = CarCameraType::Orbit;
      if (mirror) mirror->HideFromAttackTo();
      if (follow) follow->Orbit();
      break;
    case 5:
      CameraType = CarCameraType::AttackTo;
      if (follow) follow->AttackTo();
      if (cam) cam->FieldOfView = 71;
      if (mirror) mirror->ShowAll();
      break;
    default: break;
  }
  _index = _index >= 5 ? 0 : _index + 1;
}

void ControllerCamera::Update() {
  if (engine::Engine::Get().input().GetKeyDown("V")) ChangeView();
}
