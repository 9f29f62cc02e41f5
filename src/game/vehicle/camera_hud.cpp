/*
 * Builds the camera part of the driving HUD: orbit surface, camera and zoom buttons, look buttons,
 * hints and the mirror-adjust panel. The small helpers create pictures, labels and arrow crosses;
 * BuildCameraHud places them, adds the components that drive them and gives these handles to the
 * nodes they show or hide. Click listeners go through handles too, so a late click on a removed
 * component does nothing. Parts that depend on the view or on a first use are built in full and
 * then switched off. Node names and nesting matter, as the automation steps find the controls by
 * path.
 */
#include "game/vehicle/camera_hud.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/key_bindings.hpp"
#include "game/vehicle/game_run.hpp"
#include "game/vehicle/adjust_mirror_ui.hpp"
#include "game/vehicle/adsjust_mirror_control_ui.hpp"
#include "game/vehicle/controller_camera.hpp"
#include "game/vehicle/touch_car_interior_camera_view.hpp"
#include "game/vehicle/touch_to_camera.hpp"
#include "game/vehicle/zoom_ui.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;
using engine::ui::Image;
using engine::ui::RectTransform;

namespace {
// Head yaw of the look buttons, degrees: far enough to see past the pillars into the side windows.
constexpr float kLookYaw = 60.0f;

// Both anchors are set to one point, so size is the real size and pos is the distance of the
// picture's centre from that point of the parent.
Image& Picture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
  Image& img = engine::ui::CreateImage(name, parent, sprite);
  RectTransform& rt = img.rectTransform();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = Vec2(0.5f);
  rt.anchoredPosition = pos;
  rt.sizeDelta = size;
  img.preserveAspect = true;
  return img;
}

// A Picture with a Button on it. The listener is copied into the button and outlives this call, so
// onClick must capture handles or values, not references to locals.
template <typename F>
Image& ClickPicture(const std::string& name, GameObject* parent, const std::string& sprite, Vec2 anchor, Vec2 pos,
                    Vec2 size, F onClick) {
  Image& img = Picture(name, parent, sprite, anchor, pos, size);
  auto* b = img.gameObject().AddComponent<engine::ui::Button>();
  b->targetGraphic = img.GetHandle<engine::ui::Graphic>();
  b->onClick.AddListener(onClick);
  return img;
}

engine::ui::Text& Label(const std::string& name, GameObject* parent, const std::string& text, float size) {
  engine::ui::Text& t = engine::ui::CreateText(name, parent, text, size);
  t.alignment = engine::ui::TextAnchor::MiddleCenter;
  t.color = Vec4(1);
  // Text must not take the press meant for the control beneath it.
  t.raycastTarget = false;
  return t;
}

// A hand pointing at a control, with a line of text beside it.
GameObject* HandHint(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, const std::string& text) {
  // The returned hint is active; the caller hides it after taking its handle. Neither panel nor
  // hand takes presses, so the hint does not block what lies under it.
  Image& panel = engine::ui::CreateImage(name, parent, "panel", Vec4(0.08f, 0.09f, 0.11f, 0.85f));
  RectTransform& rt = panel.rectTransform();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.pivot = Vec2(0.5f);
  rt.anchoredPosition = pos;
  rt.sizeDelta = Vec2(560, 120);
  panel.raycastTarget = false;
  Image& hand = Picture("Hand", &panel.gameObject(), "hand_point", {0, 0.5f}, {60, 0}, {80, 90});
  hand.raycastTarget = false;
  engine::ui::Text& t = Label("Text", &panel.gameObject(), text, 34);
  t.rectTransform().Stretch();
  // The hand is centred at 60 and 80 wide, so it ends at 100; the text starts 10 further right.
  // The offset must follow Stretch, which sets the label's edges.
  t.rectTransform().SetOffsetMin(Vec2(110, 0));
  t.alignment = engine::ui::TextAnchor::MiddleLeft;
  return &panel.gameObject();
}

// Four arrows in a cross around a label: up, down, left, right.
void ArrowCross(GameObject* panel, const std::string& prefix, Vec2 centre, const std::string& title,
                AdsjustMirrorControlUI* controls, void (AdsjustMirrorControlUI::*up)(), void (AdsjustMirrorControlUI::*down)(),
                void (AdsjustMirrorControlUI::*left)(), void (AdsjustMirrorControlUI::*right)()) {
  // One handle is shared by the four listeners, and the member pointer in each row says which
  // handler to call on it.
  auto h = controls->GetHandle<AdsjustMirrorControlUI>();
  const struct {
    const char* name;
    Vec2 offset;
    float turn;
    void (AdsjustMirrorControlUI::*click)();
  } arrows[] = {{"_Up", {0, 85}, 90, up}, {"_Down", {0, -85}, -90, down}, {"_Left", {-95, 0}, 180, left}, {"_Right", {95, 0}, 0, right}};
  for (const auto& a : arrows) {
    Image& img = ClickPicture(prefix + a.name, panel, "arrow_button", {0.5f, 0.5f}, centre + a.offset, {80, 80},
                              [h, click = a.click] {
                                if (auto* c = h.Get()) (c->*click)();
                              });
    // The pivot is the centre, so the turn changes the direction of the arrow and not its place.
    img.rectTransform().transform().SetLocalEulerAngles({0, 0, a.turn});
  }
  engine::ui::Text& t = Label(prefix + "_Title", panel, title, 26);
  RectTransform& rt = t.rectTransform();
  rt.anchorMin = rt.anchorMax = Vec2(0.5f);
  rt.anchoredPosition = centre;
  // The side arrows begin 95 - 40 = 55 from the centre, so a title 110 wide just fits between
  // them.
  rt.sizeDelta = Vec2(110, 60);
}
}  // namespace

void BuildCameraHud(GameObject* area, GameObject* controllers, GameRun* gm) {
  // The orbit's drag surface lies under every other control, so their presses stay theirs.
  Image& surface = engine::ui::CreateImage("TouchCamera", area, "", Vec4(0));
  // Alpha 0 keeps the surface invisible while it still covers the whole area for drags.
  surface.rectTransform().Stretch();
  surface.gameObject().SetSiblingIndex(0);
  surface.gameObject().AddComponent<TouchToCamera>();

  // Top right, beside the parking-sensor lamp below it: the camera button, then the zoom control
  // and (in the driver's seat, where zoom is hidden) the mirror-adjust button in the same place.
  Image& camButton = Picture("ButtonCamera", area, "icon_camera", {1, 1}, {-90, -90}, {110, 110});
  // The controller sits on the button's own object. Its handle is taken now because the hint's
  // listener and the scene link at the end both need it.
  auto* camera = camButton.gameObject().AddComponent<ControllerCamera>();
  camera->CameraButton = camButton.GetHandle<Image>();
  auto camHandle = camera->GetHandle<ControllerCamera>();

  auto* zoom = controllers->AddComponent<ZoomUI>();
  RectTransform& zoomNode = engine::ui::CreateUiNode("Zoom", area);
  zoomNode.anchorMin = zoomNode.anchorMax = Vec2(1, 1);
  zoomNode.anchoredPosition = Vec2(-220, -90);
  zoomNode.sizeDelta = Vec2(110, 110);
  auto zoomHandle = zoom->GetHandle<ZoomUI>();
  // Both zoom buttons lie at the same spot, so only one may be active at a time; the reset button
  // starts hidden.
  Image& zoomIn = ClickPicture("ButtonZoom", &zoomNode.gameObject(), "icon_zoom", {0.5f, 0.5f}, {0, 0}, {110, 110},
                               [zoomHandle] { if (auto* z = zoomHandle.Get()) z->OnClickZoom(); });
  Image& zoomBack = ClickPicture("ButtonReset", &zoomNode.gameObject(), "icon_zoom_reset", {0.5f, 0.5f}, {0, 0},
                                 {110, 110}, [zoomHandle] { if (auto* z = zoomHandle.Get()) z->OnClickReset(); });
  zoom->Icon = zoomNode.gameObject().GetHandle();
  zoom->ButtonZoom = zoomIn.gameObject().GetHandle();
  zoom->ButtonReset = zoomBack.gameObject().GetHandle();
  zoomBack.gameObject().SetActive(false);

  // The look buttons sit inboard of the side mirrors, above the wheel and the gear lever.
  RectTransform& interior = engine::ui::CreateUiNode("InteriorView", area);
  // The node spans the whole area so that the look buttons can anchor to its left and right edges,
  // 420 inward. The controller gets this one node and can switch both buttons together.
  interior.Stretch();
  const struct {
    const char* name;
    const char* sprite;
    Vec2 anchor, pos;
    float value;
    DriveAction key;
  } looks[] = {{"LookLeft", "icon_look_left", {0, 0.62f}, {420, 0}, -kLookYaw, DriveAction::LookLeft},
               {"LookRight", "icon_look_right", {1, 0.62f}, {-420, 0}, kLookYaw, DriveAction::LookRight}};
  for (const auto& l : looks) {
    Image& img = Picture(l.name, &interior.gameObject(), l.sprite, l.anchor, l.pos, {120, 120});
    auto* view = img.gameObject().AddComponent<TouchCarInteriorCameraView>();
    // The sign gives the side: -60 looks left and +60 looks right. Each button also gets its own
    // key.
    view->Value = l.value;
    view->Key = l.key;
  }
  camera->TouchCarInteriorView = interior.gameObject().GetHandle();
  interior.gameObject().SetActive(false);

  // The orbit's hint, in the middle of the screen, with its "never again" button.
  GameObject* hand = HandHint("HandCamera", area, {0.5f, 0.5f}, {0, 160}, "Drag the screen to look around the car");
  // HandHint makes panels 560 wide; this longer line gets 760.
  hand->GetComponent<RectTransform>()->sizeDelta = Vec2(760, 120);
  // Anchored to the hint's lower edge: with the centre 50 below it and a height of 70, the button
  // starts 15 under the panel. As a child of the hint it disappears together with it.
  Image& never = ClickPicture("NeverShow", hand, "button", {0.5f, 0}, {0, -50}, {300, 70},
                              [camHandle] { if (auto* c = camHandle.Get()) c->OnClickNeverShow(); });
  never.color = Vec4(0.25f, 0.5f, 0.85f, 1);
  // Lets the picture fill the full 300 by 70 and not keep the sprite's own proportions.
  never.preserveAspect = false;
  Label("Text", &never.gameObject(), "Don't show again", 28).rectTransform().Stretch();
  camera->HandTouchTutorial = hand->GetHandle();
  hand->SetActive(false);

  // Mirror adjusting: the button, its hint below it and the panel under the rear-view mirror.
  auto* adjust = controllers->AddComponent<AdjustMirrorUI>();
  auto adjustHandle = adjust->GetHandle<AdjustMirrorUI>();
  Image& adjustButton = ClickPicture("ButtonAdjustMirror", area, "icon_mirror_adjust", {1, 1}, {-220, -90}, {110, 110},
                                     [adjustHandle] { if (auto* a = adjustHandle.Get()) a->OnClickAdjust(); });
  // The button's lower edge is at -145 and the hint, 120 high around -220, begins at -160, so 15
  // stay free between them.
  GameObject* adjustHint = HandHint("HandAdjustMirror", area, {1, 1}, {-420, -220}, "Aim the side mirrors here");
  Image& panel = engine::ui::CreateImage("AdjustMirror", area, "panel", Vec4(0.08f, 0.09f, 0.11f, 0.85f));
  RectTransform& prt = panel.rectTransform();
  prt.anchorMin = prt.anchorMax = Vec2(0.5f, 1);
  prt.pivot = Vec2(0.5f);
  prt.anchoredPosition = Vec2(0, -360);
  prt.sizeDelta = Vec2(760, 300);
  // Must exist before the crosses are built, as they take their handle from it.
  auto* arrows = panel.gameObject().AddComponent<AdsjustMirrorControlUI>();
  // The handlers are passed in the order up, down, left, right. All four have the same type, so a
  // swapped pair would compile and turn the mirror the wrong way.
  ArrowCross(&panel.gameObject(), "ML", {-230, 0}, "Left", arrows, &AdsjustMirrorControlUI::OnClick_ML_Up,
             &AdsjustMirrorControlUI::OnClick_ML_Down, &AdsjustMirrorControlUI::OnClick_ML_Left,
             &AdsjustMirrorControlUI::OnClick_ML_Right);
  // Mirrored at +230: its arrows begin at 230 - 95 - 40 = 95 from the middle, which leaves room
  // for the reset button between the crosses, reaching 45 to each side.
  ArrowCross(&panel.gameObject(), "MR", {230, 0}, "Right", arrows, &AdsjustMirrorControlUI::OnClick_MR_Up,
             &AdsjustMirrorControlUI::OnClick_MR_Down, &AdsjustMirrorControlUI::OnClick_MR_Left,
             &AdsjustMirrorControlUI::OnClick_MR_Right);
  auto arrowsHandle = arrows->GetHandle<AdsjustMirrorControlUI>();
  ClickPicture("Reset", &panel.gameObject(), "icon_reset", {0.5f, 0.5f}, {0, 0}, {90, 90},
               [arrowsHandle] { if (auto* c = arrowsHandle.Get()) c->OnClickDefault(); });
  adjust->Icon = adjustButton.gameObject().GetHandle();
  adjust->HandTut = adjustHint->GetHandle();
  adjust->AdjustUI = panel.gameObject().GetHandle();
  // All three start hidden. ShowIcon brings up the button and, before its first use, the hint; the
  // panel waits for OnClickAdjust.
  adjustButton.gameObject().SetActive(false);
  adjustHint->SetActive(false);
  panel.gameObject().SetActive(false);

  // The scene link through which other code, such as the "camera" state paths, finds the
  // controller. Without a GameRun the HUD is still built, just not linked.
  if (gm) gm->C_Camera = camHandle;
}
