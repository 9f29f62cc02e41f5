/*
 * Plugs the bonus mode into the game. RegisterBonusMode runs once and registers the level
 * templates, the object builders, the mode's hooks and a callback that adds the HUD and intro to
 * the game scene. When a template is built, its level file is loaded and turned into objects; the
 * manager on the level's root carries the start values. The hooks look up the manager, intro and
 * HUD each time they are called, so they hold no pointers to a level that may be gone.
 */
#include "game/modes/bonus_mode.hpp"

#include <filesystem>
#include <stdexcept>

#include "engine/engine.hpp"
#include "engine/template_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_modes.hpp"
#include "game/framework/scene_content.hpp"
#include "game/framework/ui_style.hpp"
#include "game/modes/bonus_camera_intro.hpp"
#include "game/modes/bonus_manager.hpp"
#include "game/modes/car_enemy.hpp"
#include "game/modes/course_objects.hpp"
#include "game/modes/hud_bonus_manager.hpp"
#include "game/modes/level_builder.hpp"
#include "game/modes/level_templates.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/ui/result_popup_hooks.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

using engine::GameObject;
using engine::Vec2;

namespace {
// Pivots on its left edge, so x is where the number starts and longer numbers grow to the right.
engine::ui::Text& HudValue(const char* name, GameObject* parent, float x, float width) {
  engine::ui::Text& t = UiBuilder::Label(name, parent, "0", UiStyle::Heading, UiStyle::TextLight);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(t.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(x, 0), Vec2(width, 80));
  return t;
}

// Unlike the numbers, an icon is centred on x: the gift at 46, 56 wide, covers 18 to 74 and leaves
// a gap before its count at 84.
void HudIcon(const char* name, GameObject* parent, const char* sprite, const engine::Vec4& color, float x) {
  engine::ui::Image& i = UiBuilder::Image(name, parent, sprite, color);
  i.raycastTarget = false;
  UiBuilder::Place(i.rectTransform(), Vec2(0, 0.5f), Vec2(0.5f), Vec2(x, 0), Vec2(56));
}

// One pill at the top centre, clear of the corner buttons.
void BuildHud(GameObject* safeArea, HUDBonusManager& hud) {
  engine::ui::Image& panel = UiBuilder::Image("PanelBonus", safeArea, "pill", UiStyle::Bar);
  UiBuilder::Place(panel.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -24), Vec2(560, 90));
  // The pill is display only, so it must not catch touches meant for what lies beneath it.
  panel.raycastTarget = false;
  GameObject* p = &panel.gameObject();
  HudIcon("IconGift", p, "icon_gift", UiStyle::Orange, 46);
  hud.TxtBonusBox = HudValue("TxtBonusBox", p, 84, 110).GetHandle<engine::ui::Text>();
  HudIcon("IconGold", p, "icon_gold", UiStyle::Gold, 236);
  hud.TxtBonusGold = HudValue("TxtBonusGold", p, 274, 130).GetHandle<engine::ui::Text>();
  HudIcon("IconShield", p, "icon_shield", UiStyle::Blue, 444);
  hud.TxtBonusShield = HudValue("TxtBonusShield", p, 482, 70).GetHandle<engine::ui::Text>();
  hud.PanelBonus = p->GetHandle();
  p->SetActive(false);
}

bool LayoutShips(int layout) {
  // The range is tested first, so the disk is only asked about layouts 0 to 15. A layout without a
  // file counts as absent.
  return layout >= 0 && layout < kBonusLayouts && std::filesystem::exists(LevelFilePath(CarEnum::GameType::Bonus, layout));
}

void RegisterLayoutTemplates() {
  for (int n = 0; n < kBonusLayouts; ++n) {
    // n is captured by value because the builder outlives the loop. The file is read inside the
    // builder, so a missing or broken one throws when that layout is built, not at registration.
    engine::TemplateStore::Register(LevelObjectName(CarEnum::GameType::Bonus, n), [n](GameObject* parent) {
      LevelDefinition level;
      std::string error;
      if (!LoadLevelFile(LevelFilePath(CarEnum::GameType::Bonus, n), level, error)) throw std::runtime_error(error);
      return BuildPlayableLevel(level, parent);
    });
  }
}
}  // namespace

// Copies only the start values. The box list stays empty until the mode's Init hook searches the
// scene for the built boxes.
void AddBonusComponents(GameObject* root, const LevelDefinition& level) {
  auto* manager = root->AddComponent<BonusManager>();
  manager->CarPosition = level.CarPosition;
  manager->CarRotation = level.CarRotation;
  manager->GearTutorial = level.GearTutorial;
  manager->IsNight = level.IsNight;
  manager->Message = level.Bonus.Message;
}

void BuildBonusSceneContent(GameObject* canvas, GameObject* managers) {
  // Without both objects nothing is attached and neither hook below is set.
  if (!canvas || !managers) return;
  managers->AddComponent<BonusCameraIntro>();
  auto* hud = managers->AddComponent<HUDBonusManager>();
  GameObject* safe = canvas->Find("SafeArea");
  // A canvas without a safe area takes the HUD directly.
  BuildHud(safe ? safe : canvas, *hud);
  // Objects that are null or carry no CarEnemy are ignored, so callers can pass whatever they
  // have.
  VehicleHooks::Get().PauseEnemyPath = [](GameObject* o) {
    if (CarEnemy* e = o ? o->GetComponent<CarEnemy>() : nullptr) e->StopCar();
  };
  ResultPopupHooks::Get().BonusCollected = []() -> ResultPopupHooks::BonusTotals {
    const BonusManager* m = BonusManager::InstanceIfExists();
    if (!m) return {};
    return {m->TotalGold, m->TotalKey, m->TotalShield};
  };
}

void RegisterBonusModeHooks() {
  ModeHooks hooks;
  hooks.Init = [](GameObject* level) {
    if (BonusManager* m = level ? level->GetComponent<BonusManager>() : nullptr) m->Init();
  };
  // An empty result tells the caller that no bonus level is present, which a zero pose could not.
  hooks.StartPose = []() -> std::optional<CarPose> {
    const BonusManager* m = BonusManager::InstanceIfExists();
    if (!m) return std::nullopt;
    return CarPose{m->CarPosition, m->CarRotation};
  };
  // Has to follow the Init hook, since the intro's goal text shows the number of boxes found
  // there.
  hooks.Intro = [] {
    if (BonusCameraIntro* intro = BonusCameraIntro::InstanceIfExists()) intro->Init();
    if (HUDBonusManager* hud = HUDBonusManager::InstanceIfExists()) hud->Init();
  };
  hooks.StartLevel = [] {
    if (BonusManager* m = BonusManager::InstanceIfExists()) m->StartBonus();
  };
  hooks.GearTutorial = [] {
    const BonusManager* m = BonusManager::InstanceIfExists();
    // Neutral stands in when no bonus level exists, so no driving gear is chosen by accident.
    return m ? m->GearTutorial : CarEnum::CurrentGear::N;
  };
  hooks.HasLevel = &LayoutShips;
  GameModes::Register(CarEnum::GameType::Bonus, std::move(hooks));
}

void RegisterBonusMode() {
  // The flag lasts for the whole process; without it a second call would register everything
  // again, the scene content included.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterLayoutTemplates();
  RegisterCourseObjectBuilders();
  RegisterTrafficObjectBuilders();
  RegisterBonusModeHooks();
  // The canvas and managers are looked up when the callback runs, as they belong to the scene and
  // need not exist at registration.
  AddSceneContent(Constants::GameScene, [] {
    GameObject* canvas = engine::Engine::Get().Find("Canvas", true);
    GameObject* managers = engine::Engine::Get().Find("GameManager", true);
    BuildBonusSceneContent(canvas, managers);
  });
}
