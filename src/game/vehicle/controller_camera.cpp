/*
 * Cycles the driving camera through six views and sets up the follow camera, mirrors and HUD icons
 * for each. StartCamera picks the first view; after that the on-screen button or the camera key
 * calls ChangeView, which shows the view in _index and then advances it. Between calls _index
 * therefore names the next view and _currentView the one on screen. The follow camera is fetched
 * from the current GameRun at each use, and steps that need it are skipped when there is none.
 */
#include "game/vehicle/controller_camera.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs_store.hpp"
#include "game/data/game_pref.hpp"
#include "game/data/game_context.hpp"
#include "game/data/key_bindings.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/adjust_mirror_ui.hpp"
#include "game/vehicle/gear_box.hpp"
#include "game/vehicle/mirror.hpp"
#include "game/vehicle/zoom_ui.hpp"
#include "render/camera_controller.hpp"

using CarEnum::CarCameraType;

namespace {
// The three high chase views share one placement and differ in their field of view.
constexpr std::array<float, 3> kHighChase{9.1f, 10.0f, 0.18f};

Mirror* SceneMirror() {
  GameRun* gm = GameRun::Current();
  return gm ? gm->C_Mirror.Get() : nullptr;
}

void ShowObject(const engine::Handle<engine::GameObject>& h, bool on) {
  if (engine::GameObject* o = h.Get()) o->SetActive(on);
}
}  // namespace

render::CameraController* ControllerCamera::Follow() const {
  GameRun* gm = GameRun::Current();
  return gm ? gm->CameraController.Get() : nullptr;
}

// Returns the cached camera while it lives; otherwise it searches again and caches what it finds,
// so the scene-wide search is not repeated on each call.
engine::Camera* ControllerCamera::MainCamera() {
  if (engine::Camera* c = _mainCamera.Get()) return c;
  // The follow camera is the main one; a scene without one falls back to the tagged camera.
  engine::Camera* found = nullptr;
  if (render::CameraController* f = Follow()) found = f->GetComponent<engine::Camera>();
  if (!found)
    for (engine::Camera* c : engine::Engine::Get().FindObjectsOfType<engine::Camera>(true))
      if (c->gameObject().CompareTag("MainCamera")) {
        found = c;
        break;
      }
  if (found) _mainCamera = found->GetHandle<engine::Camera>();
  return found;
}

// Being const, it neither searches by tag nor fills the cache. A result of 0 can mean that no
// camera was found, not a real angle.
float ControllerCamera::FieldOfView() const {
  if (engine::Camera* c = _mainCamera.Get()) return c->FieldOfView;
  render::CameraController* f = Follow();
  engine::Camera* c = f ? f->GetComponent<engine::Camera>() : nullptr;
  return c ? c->FieldOfView : 0.0f;
}

void ControllerCamera::SetFieldOfView(float degrees) {
  if (engine::Camera* c = MainCamera()) c->FieldOfView = degrees;
}

int ControllerCamera::GetCameraIndex() {
  const int stored = engine::PlayerPrefs::GetInt(CameraIndexKey);
  if (stored >= 0 && stored < ViewCount) return stored;
  // A value no view has would leave the button dead for several presses; start on the first view.
  engine::Log::Warning("camera: stored \"camera_index\" " + std::to_string(stored) + " is no view (0-5); view 0 is shown");
  return 0;
}

void ControllerCamera::SaveCameraIndex() { engine::PlayerPrefs::SetInt(CameraIndexKey, _index); }

void ControllerCamera::Start() {
  GearBox* gear = GearBox::InstanceIfExists();
  if (!gear) return;
  // Captures a handle because the gear box keeps these callbacks and may outlive this object. The
  // follow camera is looked up at call time, so one that appears later is still reached.
  auto reversing = [h = GetHandle<ControllerCamera>()](bool on) {
    if (ControllerCamera* c = h.Get())
      if (render::CameraController* f = c->Follow()) f->Reversing = on;
  };
  gear->GearRCallback.push_back([reversing] { reversing(true); });
  for (auto* list : {&gear->GearPCallback, &gear->GearNCallback, &gear->GearDCallback})
    list->push_back([reversing] { reversing(false); });
}

void ControllerCamera::StartCamera() {
  // Dropping the cached camera makes the next line search afresh instead of keeping one from an
  // earlier start.
  _mainCamera = {};
  MainCamera();
  _viewTemp = {0, 0, 0};
  _fieldOfViews = {51, 61, 71};
  _viewList = {{6.5f, 4.3f, 0.28f}};
  // Vodid games open on view 3 whatever is stored. ChangeView then shows this index and steps on:
  // a stored 2 shows view 2 and leaves 3 for the next press.
  _index = GameContext::IsVodid() ? 3 : GetCameraIndex();
  ChangeView();
}

void ControllerCamera::ApplyChase(const std::array<float, 3>& view, float fieldOfView, bool followVelocity) {
  render::CameraController* follow = Follow();
  if (follow) follow->SmoothCamera();
  CameraType = CarCameraType::Smooth;
  if (Mirror* m = SceneMirror()) m->HideFromAttackTo();
  if (follow) {
    follow->Distance = view[0];
    follow->Height = view[1];
    follow->ViewHeightRatio = view[2];
    follow->FollowVelocity = followVelocity;
  }
  SetFieldOfView(fieldOfView);
  // Remembered for ResetZoom. Zoom writes to the camera but not to these two fields, so the view's
  // own values survive.
  _viewTemp = view;
  _fieldOfViewTemp = fieldOfView;
  if (ZoomUI* z = ZoomUI::InstanceIfExists()) z->ShowIcon();
}

void ControllerCamera::ChangeView() {
  // Views may be cycled before StartCamera (a test scene): the lists are then filled here.
  if (_fieldOfViews.empty()) {
    _fieldOfViews = {51, 61, 71};
    _viewList = {{6.5f, 4.3f, 0.28f}};
  }
  // Saved before _index moves on at the end, so the stored number is the view being shown, not the
  // next one.
  SaveCameraIndex();
  // Both overlays are hidden first, and the views that need one turn it back on.
  ShowObject(HandTouchTutorial, false);
  ShowObject(TouchCarInteriorView, false);
  if (AdjustMirrorUI* a = AdjustMirrorUI::InstanceIfExists()) a->HideIcon();
  render::CameraController* follow = Follow();
  switch (_index) {
    case 0:
    case 1:
    case 2: ApplyChase(kHighChase, _fieldOfViews[_index], false); break;
    case 3: ApplyChase(_viewList[0], _fieldOfViews[0], true); break;
    case 4:
      // This view writes no field of view itself and leaves the remembered chase values alone.
      if (follow) follow->Orbit();
      CameraType = CarCameraType::Orbit;
      if (Mirror* m = SceneMirror()) m->HideFromAttackTo();
      ShowObject(HandTouchTutorial, !GamePref::IsIgnoreHandCameraTut());
      if (ZoomUI* z = ZoomUI::InstanceIfExists()) z->HideIcon();
      break;
    case 5:
      ShowObject(TouchCarInteriorView, true);
      if (follow) follow->AttackTo();
      CameraType = CarCameraType::AttackTo;
      SetFieldOfView(71);
      _fieldOfViewTemp = 71;
      if (Mirror* m = SceneMirror()) m->ShowAll();
      if (ZoomUI* z = ZoomUI::InstanceIfExists()) z->HideIcon();
      if (AdjustMirrorUI* a = AdjustMirrorUI::InstanceIfExists()) a->ShowIcon();
      break;
    default: break;
  }
  if (_index >= 0 && _index < ViewCount) _currentView = _index;
  // After view 5 the cycle wraps to 0; after view 2 it goes to 3.
  _index = _index >= 5 ? 0 : _index + 1;
}

void ControllerCamera::OnPointerDown(engine::ui::PointerEventData&) {
  if (auto* img = CameraButton.Get()) img->sprite = SpriteActive;
  ChangeView();
}

void ControllerCamera::OnPointerUp(engine::ui::PointerEventData&) {
  if (auto* img = CameraButton.Get()) img->sprite = SpriteCurrent;
}

void ControllerCamera::Zoom() {
  // The zoom control belongs to the chase views; the orbit and the driver's seat keep theirs.
  if (!IsSmooth()) return;
  if (render::CameraController* f = Follow()) {
    f->Distance = ZoomDistance;
    f->Height = ZoomHeight;
    f->ViewHeightRatio = ZoomRatio;
  }
  SetFieldOfView(ZoomFieldOfView);
}

void ControllerCamera::ResetZoom() {
  // Outside the chase views the remembered values may belong to a different view, so they are not
  // written.
  if (!IsSmooth()) return;
  if (render::CameraController* f = Follow()) {
    f->Distance = _viewTemp[0];
    f->Height = _viewTemp[1];
    f->ViewHeightRatio = _viewTemp[2];
  }
  SetFieldOfView(_fieldOfViewTemp);
}

void ControllerCamera::OnClickNeverShow() {
  GamePref::IgnoreHandCameraTutorial();
  ShowObject(HandTouchTutorial, false);
}

void ControllerCamera::Update() {
  if (KeyBindings::IsDown(DriveAction::Camera)) ChangeView();
}
