/*
 * Creates the tutorial's objects in the game scene and connects them by handles. Target points are
 * placed on the controls of the driving interface, while the dimming layer and the arrow with its
 * hint go under a separate "Tutorial" node in the safe area. The two manager components receive
 * the handles and use them later to move and show the parts. The driving interface must exist
 * first, because the points are attached to controls found by path. Registration makes all this
 * run as part of the game scene's content.
 */
#include "game/modes/tutorial_content.hpp"

#include <string>

#include "engine/check.hpp"
#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/framework/scene_content.hpp"
#include "game/framework/ui_style.hpp"
#include "game/modes/arrow_tutorial.hpp"
#include "game/modes/first_play_pages.hpp"
#include "game/modes/parking_tutorial_hooks.hpp"
#include "game/modes/point_tutorial.hpp"
#include "game/modes/tutorial_automation.hpp"
#include "game/modes/tutorial_manager.hpp"
#include "game/modes/traffic_tutorial.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::ui::RectTransform;
using Direction = CarEnum::PointTutorialDirection;

namespace {
template <typename T>
engine::Handle<T> H(T& c) {
  // The template keyword is required because the type of c depends on T; without it the < would be
  // read as a comparison.
  return c.template GetHandle<T>();
}

// A point over the whole of a control, named after the arrow's field.
engine::Handle<PointTutorial> PointOn(GameObject* control, const std::string& name, Direction direction,
                                      DriveAction action) {
  // A missing control gives an empty handle, so one absent button costs only its own point and the
  // others are still built.
  if (!control) return {};
  RectTransform& rt = UiBuilder::Fill(UiBuilder::Node(name, control));
  auto* point = rt.gameObject().AddComponent<PointTutorial>();
  point->PointRect = H(rt);
  point->Direction = direction;
  point->Action = action;
  point->Control = control->GetHandle();
  return H(*point);
}

GameObject* Control(GameObject* safe, const std::string& path) {
  // Paths are relative to the safe area, as in "GearBox/P"; renaming a node of the driving
  // interface means changing the path here too.
  GameObject* control = safe->Find(path);
  ENGINE_REQUIRE_OR(control, "the control \"SafeArea/" + path + "\" of the driving interface", nullptr);
  return control;
}

void BuildPoints(GameObject* safe, ArrowTutorial& arrow) {
  // The lever's letters sit on its screen-centre side in the left-handed layout; in the right-handed one
  // the lever stands near the left edge, so the arrow comes from the lever's side instead.
  const struct {
    const char* letter;
    engine::Handle<PointTutorial> ArrowTutorial::*left;
    engine::Handle<PointTutorial> ArrowTutorial::*right;
    DriveAction action;
  } gears[] = {{"P", &ArrowTutorial::P_GearP, &ArrowTutorial::P_GearP_Right, DriveAction::GearP},
               {"R", &ArrowTutorial::P_GearR, &ArrowTutorial::P_GearR_Right, DriveAction::GearR},
               {"N", &ArrowTutorial::P_GearN, &ArrowTutorial::P_GearN_Right, DriveAction::GearN},
               {"D", &ArrowTutorial::P_GearD, &ArrowTutorial::P_GearD_Right, DriveAction::GearD}};
  for (const auto& g : gears) {
    GameObject* letter = Control(safe, std::string("GearBox/") + g.letter);
    // The member pointer chooses which field of the arrow to fill. For "P" this sets P_GearP and
    // the next line P_GearP_Right: two points over the same letter with the same action, differing
    // in the arrow's direction.
    arrow.*g.left = PointOn(letter, std::string("P_Gear") + g.letter, Direction::Right, g.action);
    arrow.*g.right = PointOn(letter, std::string("P_Gear") + g.letter + "_Right", Direction::Left, g.action);
  }
  // The engine button also gets a pair of points, one for each layout, both waiting for the same
  // action.
  GameObject* engineButton = Control(safe, "ButtonEngine");
  arrow.P_ButtonEngine = PointOn(engineButton, "P_ButtonEngine", Direction::Right, DriveAction::Engine);
  arrow.P_ButtonEngine_Right = PointOn(engineButton, "P_ButtonEngine_Right", Direction::Left, DriveAction::Engine);
  // The rest move with their control in both layouts: one point each.
  const struct {
    const char* path;
    const char* name;
    engine::Handle<PointTutorial> ArrowTutorial::*field;
    Direction direction;
    DriveAction action;
  } others[] = {{"LightButtons/SignalLeft", "P_SignalLeft", &ArrowTutorial::P_SignalLeft, Direction::Down,
                 DriveAction::SignalLeft},
                {"LightButtons/SignalRight", "P_SignalRight", &ArrowTutorial::P_SignalRight, Direction::Down,
                 DriveAction::SignalRight},
                {"LightButtons/HeadLight", "P_SignalHeadLight", &ArrowTutorial::P_SignalHeadLight, Direction::Down,
                 DriveAction::HeadLight},
                {"LightButtons/Hazard", "P_HazardLight", &ArrowTutorial::P_HazardLight, Direction::Down,
                 DriveAction::Hazard},
                {"ButtonCamera", "P_SignalCamera", &ArrowTutorial::P_SignalCamera, Direction::Up, DriveAction::Camera},
                {"Brake", "P_Brake", &ArrowTutorial::P_Brake, Direction::Down, DriveAction::Brake},
                {"Gas", "P_Gas", &ArrowTutorial::P_Gas, Direction::Down, DriveAction::Gas}};
  // The points are children of their controls, not of the tutorial layer, so they follow a control
  // wherever the layout puts it.
  for (const auto& o : others) arrow.*o.field = PointOn(Control(safe, o.path), o.name, o.direction, o.action);
}

void BuildFade(GameObject* root, TutorialManager& manager) {
  RectTransform& fade = UiBuilder::Fill(UiBuilder::Node("TutorialFade", root));
  const struct {
    const char* name;
    engine::Handle<RectTransform> TutorialManager::*field;
  } bands[] = {{"Bottom", &TutorialManager::FadeBottom},
               {"Top", &TutorialManager::FadeTop},
               {"Left", &TutorialManager::FadeLeft},
               {"Right", &TutorialManager::FadeRight}};
  // Four bands are used instead of one dark sheet so that a clear hole can be left between them.
  // They get no place or size here; TutorialManager::FrameHole sets both once the layer is active.
  for (const auto& b : bands) {
    engine::ui::Image& band = UiBuilder::Image(b.name, &fade.gameObject(), "", engine::Vec4(0, 0, 0, 0.6f));
    band.raycastTarget = false;  // the darkened controls still work: the layer only guides the eye
    manager.*b.field = H(band.rectTransform());
  }
  manager.TutorialFade = fade.gameObject().GetHandle();
  // The layer starts hidden and is switched on through ShowTutorialFade.
  fade.gameObject().SetActive(false);
}

void BuildArrow(GameObject* root, ArrowTutorial& arrow) {
  // Three nested nodes separate the arrow's movements: the outer one is anchored to the layer's
  // lower left corner for placing, and the inner ones can be moved or hidden without changing that
  // place.
  RectTransform& place = UiBuilder::Place(UiBuilder::Node("ArrowRect", root), Vec2(0), Vec2(0.5f), Vec2(0), Vec2(0));
  RectTransform& ui = UiBuilder::Place(UiBuilder::Node("ArrowUI", &place.gameObject()), Vec2(0.5f), Vec2(0.5f),
                                       Vec2(0), Vec2(0));
  RectTransform& bob =
      UiBuilder::Place(UiBuilder::Node("ArrowBob", &ui.gameObject()), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(110, 80));
  engine::ui::Image& glow = UiBuilder::Image("Glow", &bob.gameObject(), "circle", UiStyle::Gold);
  // The glow is 170 by 130 around a 110 by 80 arrow, so it shows 30 units beyond it at each side
  // and 25 above and below.
  UiBuilder::Place(glow.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(170, 130));
  glow.raycastTarget = false;
  glow.color.a = 0.3f;
  engine::ui::Image& image = UiBuilder::Image("Arrow", &bob.gameObject(), "arrow", UiStyle::Orange);
  UiBuilder::Fill(image.rectTransform());
  // The arrow may lie over the control it points at, so it must let presses through, as must the
  // glow and the hint panel.
  image.raycastTarget = false;
  image.rectTransform().transform().SetLocalEulerAngles({0, 0, 180});  // the artwork points left at rest

  engine::ui::Image& panel = UiBuilder::Image("PromptPanel", root, "pill", UiStyle::Bar);
  // Bottom centre, above the light row: the one place free of controls in both layouts.
  UiBuilder::Place(panel.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 170), Vec2(660, 76));
  panel.raycastTarget = false;
  engine::ui::Text& text = UiBuilder::Label("TxtPrompt", &panel.gameObject(), "", UiStyle::Label, UiStyle::TextLight);
  UiBuilder::Fill(text.rectTransform(), 20, 0, 20, 0);
  text.fontStyle = engine::ui::Text::FontStyle::Bold;

  arrow.ArrowRect = H(place);
  arrow.ArrowUI = ui.gameObject().GetHandle();
  arrow.ArrowBob = H(bob);
  arrow.ArrowGlow = H(glow);
  arrow.ArrowImage = H(image);
  arrow.PromptPanel = panel.gameObject().GetHandle();
  arrow.TxtPrompt = H(text);
  // The arrow and the hint panel sit on separate branches under the root, so each has to be hidden
  // by itself.
  ui.gameObject().SetActive(false);
  panel.gameObject().SetActive(false);
}
}  // namespace

ArrowTutorial* BuildTutorialContent(GameObject* canvas, GameObject* managers) {
  // All three checks come before anything is created, so a scene that lacks one of these objects
  // gets nullptr and no half-built tutorial.
  ENGINE_REQUIRE_OR(canvas, "the game scene's \"Canvas\"", nullptr);
  ENGINE_REQUIRE_OR(managers, "the game scene's \"GameManager\" object", nullptr);
  GameObject* safe = canvas->Find("SafeArea");
  ENGINE_REQUIRE_OR(safe, "the driving interface \"Canvas/SafeArea\"", nullptr);
  // The hooks are cleared before the new components are added; done later, this could wipe out
  // hooks that those components had set.
  ParkingTutorialHooks::Get().Reset();
  auto* arrow = managers->AddComponent<ArrowTutorial>();
  auto* manager = managers->AddComponent<TutorialManager>();
  BuildPoints(safe, *arrow);
  // Over the whole driving interface, which it hides and shows with.
  GameObject* root = &UiBuilder::Fill(UiBuilder::Node("Tutorial", safe)).gameObject();
  BuildFade(root, *manager);
  BuildArrow(root, *arrow);
  // The arrow gets the root of the layer, which holds the fade, the arrow and the hint but not the
  // points on the controls.
  arrow->Layer = root->GetHandle();
  return arrow;
}

void RegisterTutorials() {
  // Later calls return at once; a second registration would add the scene content again, and each
  // game scene would then build two tutorials.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterTutorialAutomation();
  RegisterTrafficTutorialObject();
  AddSceneContent(Constants::GameScene, [] {
    // The objects are looked up inside the callback because they belong to the scene being built
    // and need not exist at registration time.
    auto& e = engine::Engine::Get();
    GameObject* canvas = e.Find("Canvas", true);
    GameObject* managers = e.Find("GameManager", true);
    BuildTutorialContent(canvas, managers);
    BuildFirstPlayPages(canvas, managers);
  });
}
