#include "app/game_app.hpp"

#include <filesystem>
#include <vector>

#include "app/core_automation.hpp"
#include "autopilot/level_autoplay.hpp"
#include "engine/automation.hpp"
#include "engine/log.hpp"
#include "game/framework/sound_player.hpp"
#include "engine/prefs_store.hpp"
#include "engine/settings_file.hpp"
#include "game/data/constants.hpp"
#include "game/ui/popup_driver_license.hpp"
#include "game/ui/boot_hooks.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/menu_notice.hpp"
#include "engine/ui/ui_automation.hpp"
#include "game/ads/ads_automation.hpp"
#include "physics/physics_world.hpp"
#include "game/data/data_automation.hpp"
#include "game/flow/game_services.hpp"
#include "game/data/kest_save.hpp"
#include "game/flow/scenes.hpp"
#include "game/flow/game_scene.hpp"
#include "game/modes/parking_automation.hpp"
#include "game/modes/license_automation.hpp"
#include "game/modes/license_mode.hpp"
#include "game/modes/parking_mode.hpp"
#include "game/modes/arrow_navigator.hpp"
#include "game/modes/tutorial_content.hpp"
#include "game/modes/vodid_automation.hpp"
#include "game/modes/bonus_mode.hpp"
#include "game/modes/vodid_mode.hpp"
#include "game/ui/game_popups.hpp"
#include "game/ui/reward_popups.hpp"
#include "game/ui/menu_scene.hpp"
#include "game/ui/popup_automation.hpp"
#include "game/ui/help_overlay.hpp"
#include "game/vehicle/camera_automation.hpp"
#include "game/vehicle/car_automation.hpp"
#include "game/vehicle/car_templates.hpp"
#include "game/flow/drive_test_scene.hpp"
#include "render/render_system.hpp"

namespace app {
namespace {

std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> r;
  return r;
}
std::vector<std::function<void(engine::Engine&)>>& Installers() {
  static std::vector<std::function<void(engine::Engine&)>> i;
  return i;
}

std::string FindContentDir(const Options& o) {
  if (!o.ContentDir.empty()) return o.ContentDir;
#ifdef PARKORA_CONTENT_DIR
  if (std::filesystem::exists(PARKORA_CONTENT_DIR)) return PARKORA_CONTENT_DIR;
#endif
  return "content";
}
}  // namespace

void GameApp::AddProcessReset(std::function<void()> fn) { Resets().push_back(std::move(fn)); }
void GameApp::AddSystemInstaller(std::function<void(engine::Engine&)> fn) { Installers().push_back(std::move(fn)); }

std::vector<std::string> GameApp::LoadSettings(const Options& options) {
  engine::Paths::SetContentDir(FindContentDir(options));
  engine::BuildSettings::Load(engine::Paths::ContentDir() + "/build_settings.json");
  std::vector<std::string> refused;
  for (auto& s : options.Settings) {
    if (std::string why = engine::BuildSettings::CheckOverride(s); !why.empty())
      refused.push_back("--set " + s + ": " + why);
    else
      engine::BuildSettings::Override(s);
  }
  return refused;
}

GameApp::GameApp(const Options& options) : _options(options) {
  engine::Paths::SetDataDir(options.DataDir.empty() ? engine::Paths::DefaultDataDir() : options.DataDir);
  engine::Log::OpenFile(engine::Paths::DataDir() + "/parkora.log");
  _settingErrors = LoadSettings(options);
  engine::PlayerPrefs::Open(engine::Paths::DataDir() + "/prefs.db");
  RegisterGame();
  OpenAudio();
}

void GameApp::OpenAudio() {
  audio::AudioOptions o;
  // Without a window there is nobody to listen: the dummy driver mixes the same sounds into nothing.
  // Its music is never heard either, so it is not synthesized: a short run would spend its start
  // rendering tracks it exits before caching.
  // The smallest mixing buffer keeps closing quick: SDL lets the last two buffers drain first,
  // which at the default size held every exit for about 50 ms.
  if (_options.Headless || _options.Render == "offscreen") {
    o.Driver = "dummy";
    o.PrepareMusic = false;
    o.BufferFrames = 128;
  }
  _clips = std::make_unique<audio::ClipSynth>(engine::Paths::DataDir() + "/audio-cache");
  _audio = audio::AudioDevice::Create(o);
  _audio->LoadClips(*_clips);
  Toval::SoundPlayer::Device = _audio.get();
}

GameApp::~GameApp() {
  TearDown();
  Toval::SoundPlayer::Device = nullptr;
  _audio.reset();
  _clips.reset();
  engine::PlayerPrefs::Close();
  engine::Log::CloseFile();
}

void GameApp::TearDown() {
  // The scene goes first, while the services and the event system it talks to still run.
  if (_engine) _engine->DestroyAll();
  _services.reset();
  _physics.reset();
  _events.reset();
  _engine.reset();
}

void GameApp::Boot() {
  // A clock set by the automation keeps running across a restart, as the device's clock would.
  const engine::Clock clock = _engine ? _engine->clock() : engine::Clock{};
  TearDown();
  GameContext::Reset();
  LoadingManager::Index = 0;
  for (auto& r : Resets()) r();
  _engine = std::make_unique<engine::Engine>();
  _engine->clock() = clock;
  _events = std::make_unique<engine::ui::EventSystem>();
  _services = std::make_unique<sdk::LocalServices>();
  _physics = physics::PhysicsWorld::Install(*_engine);
  if (_audio) _engine->AddHook(engine::FramePhase::Deferred, [device = _audio.get()] { device->Update(); });
  if (_options.Seed) _engine->random().Seed(*_options.Seed);
  for (auto& i : Installers()) i(*_engine);
  _engine->LoadSceneNow(Constants::SplashScene);
}

void RegisterGame() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterScenes();
  RegisterMenuScene();
  RegisterDriverLicenseScreen();
  RegisterDriveTestScene();
  RegisterCarTemplates();
  RegisterGameSceneContent();
  RegisterParkingMode();
  RegisterLicenseMode();
  RegisterVodidMode();
  RegisterBonusMode();
  RegisterArrowNavigator();
  RegisterTutorials();
  RegisterGamePopups();
  RegisterRewardPopups();
  RegisterParkingAutomation();
  RegisterLicenseAutomation();
  RegisterVodidAutomation();
  RegisterCarAutomation();
  RegisterCameraAutomation();
  GameApp::AddSystemInstaller([](engine::Engine& e) { HelpOverlay::Install(e); });
  RegisterCoreAutomation();
  RegisterDataAutomation();
  RegisterAdsAutomation();
  autopilot::RegisterAutopilotAutomation();
  InstallGameServices();
  engine::ui::RegisterUiAutomation();
  RegisterPopupAutomation();
  render::RegisterRenderAutomation();
  // Clips played since the previous read; the device's master volumes.
  engine::Automation::RegisterPath("sound", [](std::string_view rest) -> std::optional<engine::Json> {
    audio::AudioDevice* device = Toval::SoundPlayer::Device;
    if (rest == "music_volume" && device) return engine::Json(device->MusicVolume());
    if (rest == "effects_volume" && device) return engine::Json(device->SfxVolume());
    if (rest != "played") return std::nullopt;
    return engine::Json(device ? device->TakePlayed() : std::vector<std::string>{});
  });
  // A fresh process: empty records; the new engine's hooks reach the game's services, and the
  // splash runs the save store's start sequence.
  GameApp::AddProcessReset([] {
    KestSave::KestConfig = {};
    KestSave::MirrorConfig = {};
    MenuNotice::Reset();
  });
  GameApp::AddSystemInstaller([](engine::Engine&) {
    BootHooks::Get().RunSaveStartSequence = [] { KestSave::StartSequence(); };
    InstallGameServiceHooks();
    InstallRewardPopupHooks();
  });
}

}  // namespace app
