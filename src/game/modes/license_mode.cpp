/*
 * Plugs the driving test into the game's mode, scene and popup systems. RegisterLicenseMode runs
 * once and registers the level templates, object builders, mode hooks and a callback for the game
 * scene. That callback builds the HUD bar and points the vehicle, time-out and popup hooks at the
 * HUD, the popup and the lot manager. The hooks look their target up on each call, so they hold no
 * pointer to an object of an earlier scene.
 */
#include "game/modes/license_mode.hpp"

#include "engine/engine.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/data/game_modes.hpp"
#include "game/framework/scene_content.hpp"
#include "game/framework/ui_style.hpp"
#include "game/modes/hud_license_manager.hpp"
#include "game/modes/level_manager_hooks.hpp"
#include "game/modes/level_templates.hpp"
#include "game/modes/license_hooks.hpp"
#include "game/modes/license_lot_manager.hpp"
#include "game/modes/license_objects.hpp"
#include "game/modes/traffic_objects.hpp"
#include "game/framework/string_utils.hpp"
#include "game/ui/license_popup_hooks.hpp"
#include "game/ui/popup_out_of_time.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/vehicle/vehicle_hooks.hpp"

#include <filesystem>

using engine::GameObject;
using engine::Vec2;

namespace {
constexpr Vec2 kPanelSize{570, 96};

// Places a text by its centre, with x measured from the panel's left edge. The minute text at 150
// with width 130 spans 85 to 215, the colon 216 to 232 and the seconds 232 to 292, so the three
// read as one clock.
engine::ui::Text& Value(const char* name, GameObject* parent, const char* text, float x, float width) {
  engine::ui::Text& t = UiBuilder::Label(name, parent, text, UiStyle::Heading, UiStyle::TextLight);
  t.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(t.rectTransform(), Vec2(0, 0.5f), Vec2(0.5f), Vec2(x, 0), Vec2(width, 80));
  return t;
}

// Uses the same left-edge x as Value, so icons and texts share one scale along the bar.
engine::ui::Image& Icon(const char* name, GameObject* parent, const char* sprite, const engine::Vec4& color, float x) {
  engine::ui::Image& i = UiBuilder::Image(name, parent, sprite, color);
  i.raycastTarget = false;
  UiBuilder::Place(i.rectTransform(), Vec2(0, 0.5f), Vec2(0.5f), Vec2(x, 0), Vec2(52));
  return i;
}

// Clock, score and bays left on one bar at the top centre, clear of the corner buttons.
void BuildHud(GameObject* safeArea, HUDLicenseManager& hud) {
  // Anchor and pivot are both the top centre, so the bar hangs 24 units below the upper edge at
  // any screen width.
  engine::ui::Image& panel = UiBuilder::Image("PanelHudClock", safeArea, "pill", UiStyle::Bar);
  UiBuilder::Place(panel.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f, 1), Vec2(0, -24), kPanelSize);
  panel.raycastTarget = false;
  GameObject* p = &panel.gameObject();
  Icon("IconClock", p, "icon_clock", UiStyle::TextLight, 40);
  // The minute text holds hours and minutes ("00:02"), the second text the seconds ("05").
  engine::ui::Text& minute = Value("TxtMinute", p, "00:00", 150, 130);
  Value("Colon", p, ":", 224, 16);
  engine::ui::Text& second = Value("TxtSecond", p, "00", 262, 60);
  Icon("IconScore", p, "icon_star", UiStyle::Orange, 335);
  engine::ui::Text& score = Value("TxtScore", p, "100", 398, 90);
  Icon("IconParking", p, "icon_parking", UiStyle::Blue, 468);
  engine::ui::Text& tests = Value("TxtTestNumber", p, "0", 518, 50);
  // The HUD reaches its widgets only through these handles, so a text added to the bar needs its
  // own handle here if it is to change during play.
  hud.PanelHudClock = p->GetHandle();
  hud.TxtMinute = minute.GetHandle<engine::ui::Text>();
  hud.TxtSecond = second.GetHandle<engine::ui::Text>();
  hud.TxtScore = score.GetHandle<engine::ui::Text>();
  hud.TxtTestNumber = tests.GetHandle<engine::ui::Text>();
  // The bar starts inactive, which keeps the placeholder texts out of sight until the panel is
  // activated.
  p->SetActive(false);
}
}  // namespace

// Does nothing unless both parents exist. The hooks are assigned rather than appended, so building
// the scene again replaces the earlier ones.
void BuildLicenseSceneContent(GameObject* canvas, GameObject* managers) {
  if (!canvas || !managers) return;
  auto* hud = managers->AddComponent<HUDLicenseManager>();
  GameObject* safe = canvas->Find("SafeArea");
  // The bar goes directly on the canvas when there is no safe area object.
  BuildHud(safe ? safe : canvas, *hud);
  VehicleHooks::Get().UpdateLicenseScore = [](int points) {
    if (HUDLicenseManager* h = HUDLicenseManager::InstanceIfExists()) h->UpdateScore(points);
  };
  VehicleHooks::Get().ReviveLicenseScore = [] {
    if (HUDLicenseManager* h = HUDLicenseManager::InstanceIfExists()) h->ReviveScore();
  };
  LicenseHooks::Get().ShowOutOfTime = [] {
    if (PopupOutOfTime* popup = PopupOutOfTime::InstanceIfExists()) popup->Show();
  };
  LicensePopupHooks& popups = LicensePopupHooks::Get();
  // Reports 0 seconds when no test is loaded.
  popups.TimeAdded = [] {
    const LicenseLotManager* m = LicenseLotManager::InstanceIfExists();
    return m ? m->TimeAdded : 0;
  };
  popups.AddedOutOfTime = [](int seconds) {
    if (HUDLicenseManager* h = HUDLicenseManager::InstanceIfExists()) h->AddedOutOfTime(seconds);
  };
  // Gives an empty string without a HUD, so the caller has to accept a missing stats line.
  popups.Stats = [] {
    const HUDLicenseManager* h = HUDLicenseManager::InstanceIfExists();
    if (!h) return std::string();
    return "SCORE " + std::to_string(h->Score()) + "   TIME LEFT " + Toval::StringUtils::ConvertSecondTo_M_S(h->Time());
  };
}

void RegisterLicenseModeHooks() {
  // The functions passed here give, in order, the title, the goal text, the HUD set-up and the
  // start of the run.
  ModeHooks hooks = LevelManagerHooks<LicenseLotManager>(
      [] { return "LICENSE TEST " + std::to_string(GameContext::GetCurrentLicense()); },
      [] {
        const LicenseLotManager* m = LicenseLotManager::InstanceIfExists();
        const std::size_t bays = m ? m->LicenseLotList.size() : 0;
        // One bay gives "Park in the 1 test bay, then drive to the finish"; three give "Park in
        // the 3 test bays in order, then drive to the finish".
        return "Park in the " + std::to_string(bays) + (bays == 1 ? " test bay" : " test bays in order") +
               ", then drive to the finish";
      },
      [] {
        if (HUDLicenseManager* hud = HUDLicenseManager::InstanceIfExists()) hud->Init();
      },
      &LicenseLotManager::StartLicense);
  // Courses ship one by one; a tile of one not yet written reads as coming soon.
  hooks.HasLevel = [](int level) { return std::filesystem::exists(LevelFilePath(CarEnum::GameType::License, level)); };
  // The hooks are moved away here, so every field must be set before this call.
  GameModes::Register(CarEnum::GameType::License, std::move(hooks));
}

void RegisterLicenseMode() {
  // The flag lasts for the whole process, so later calls return before registering anything twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterLevelTemplates(CarEnum::GameType::License, Constants::MaxLicenseLevel);
  RegisterRuleObjectBuilders();
  RegisterTrafficObjectBuilders();
  RegisterLicenseModeHooks();
  // The canvas and the managers object are looked up when the callback runs, because they belong
  // to the scene being filled and not to the time of registration.
  AddSceneContent(Constants::GameScene, [] {
    GameObject* canvas = engine::Engine::Get().Find("Canvas", true);
    GameObject* managers = engine::Engine::Get().Find("GameManager", true);
    BuildLicenseSceneContent(canvas, managers);
  });
}
