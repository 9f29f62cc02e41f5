// Shipped levels run headless as the game runs them: the whole frame against its physics phase
// (the world's steps with the vehicles and the transform sync) and against the Bullet world's
// steps alone on the same scene; the start of a game to its interactive menu; resident memory.
// Each level runs on a freshly booted game with the splash waits at zero, idling with no input
// after its opening seconds.
// For a level's own resident memory run it alone (--benchmark_filter=City).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <btBulletDynamicsCommon.h>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "audio/clip_synth.hpp"
#include "engine/automation.hpp"
#include "engine/log.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/data/player_models.hpp"
#include "game/ui/loading_manager.hpp"
#include "physics/physics_world.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const fs::path kContent = fs::path(__FILE__).parent_path() / "../content";
// Ten minutes of game time at 60 frames a second.
constexpr int kFrames = 600 * 60;

// Resident set size of this process in MB (0 when /proc is not there).
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// Every clip rendered once into a cache folder, as a first launch leaves it; removed at exit.
struct WarmAudioCache {
  fs::path Dir = fs::temp_directory_path() / ("parkora-bench-audio-" + std::to_string(::getpid()));
  WarmAudioCache() {
    audio::ClipSynth synth(Dir.string());
    synth.StartBackground(audio::ClipSynth::Names());
    synth.FinishBackground();
  }
  ~WarmAudioCache() {
    std::error_code ec;
    fs::remove_all(Dir, ec);
  }
  static const fs::path& Get() {
    static const WarmAudioCache cache;
    return cache.Dir;
  }
};

// A headless game in a scratch data directory holding a warm audio cache (the one-off synthesis of
// a first launch would run beside the frames), booted with no splash wait and no ads.
struct HeadlessGame {
  fs::path Dir = fs::temp_directory_path() / ("parkora-bench-" + std::to_string(::getpid()));
  std::unique_ptr<app::GameApp> Game;
  bool KeepData = false;  // leaves the data directory for the next game

  explicit HeadlessGame(bool keepData = false) : KeepData(keepData) {
    engine::Log::SetQuiet(true);
    std::error_code ec;
    fs::create_directories(Dir, ec);
    fs::copy(WarmAudioCache::Get(), Dir / "audio-cache", fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
    app::Options o;
    o.Headless = true;
    o.DataDir = Dir.string();
    o.ContentDir = kContent.string();
    o.Seed = 1;
    o.Settings = {"ads.fill=0", "splash.TimeSessionFirst=0", "splash.TimeSessionLater=0", "splash.TimeNoAppOpen=0"};
    Game = std::make_unique<app::GameApp>(o);
    app::SetAutomationApp(Game.get());
  }
  ~HeadlessGame() {
    app::SetAutomationApp(nullptr);
    Game.reset();
    std::error_code ec;
    if (!KeepData) fs::remove_all(Dir, ec);
  }
  void Frame() { Game->Engine().Frame(1.0 / 60.0); }
  // Boots and runs frames until the main menu shows; false when it did not within a minute.
  bool BootToMenu() {
    Game->Boot();
    for (int f = 0; f < 60 * 60 && !MenuShows(); ++f) Frame();
    return MenuShows();
  }
  bool MenuShows() const {
    if (Game->Engine().ActiveSceneName() != Constants::MenuScene) return false;
    const auto visible = engine::Automation::Read("ui.visible");
    if (!visible || !visible->is_array()) return false;
    for (const auto& name : *visible)
      if (name == "MenuMain") return true;
    return false;
  }
  // Opens `level` of `mode` from the menu as a player who has reached it.
  bool OpenLevel(CarEnum::GameType mode, int level) {
    if (!BootToMenu()) return false;
    PlayerData& player = PlayerModels::GetPlayerData();
    GameContext::GameType = mode;
    if (mode == CarEnum::GameType::Parking) {
      while (player.ParkingMaxLevel < level) PlayerModels::PassParkingLevel(player.ParkingMaxLevel);
      GameContext::SetCurrentParking(level);
    } else if (mode == CarEnum::GameType::License) {
      player.ParkingMaxLevel = std::max(player.ParkingMaxLevel, Constants::LicenseLevelRequired);
      player.LicenseMaxLevel = std::max(player.LicenseMaxLevel, level - 1);
      GameContext::SetCurrentLicense(level);
    } else if (mode == CarEnum::GameType::Bonus) {
      // The layout follows a Parking level the player has reached.
      const int parking = BonusModels::BonusLevels().at(static_cast<std::size_t>(level));
      while (player.ParkingMaxLevel < parking) PlayerModels::PassParkingLevel(player.ParkingMaxLevel);
      GameContext::SetCurrentParking(parking);
    } else {
      while (player.VodidMaxLevel < level) PlayerModels::PassVodidLevel(player.VodidMaxLevel);
      GameContext::SetCurrentVodid(level);
    }
    GameContext::GameType = mode;
    LoadingManager::LoadGame();
    for (int f = 0; f < 60 * 30 && Game->Engine().ActiveSceneName() != Constants::GameScene; ++f) Frame();
    // The opening camera move and the first settling of the car are not the level's steady state.
    for (int f = 0; f < 60 * 5; ++f) Frame();
    return Game->Engine().ActiveSceneName() == Constants::GameScene;
  }
};

// Whole frames of a level, with the share its physics phase took and the real-time factor.
void BM_LevelFrame(benchmark::State& state, CarEnum::GameType mode, int level) {
  HeadlessGame game;
  if (!game.OpenLevel(mode, level)) {
    state.SkipWithError("the level did not open");
    return;
  }
  engine::Engine& engine = game.Game->Engine();
  // Timestamps around the physics phase: the last hook of the phase before it, the last of its own.
  Clock::time_point before;
  double physicsSeconds = 0;
  engine.AddHook(engine::FramePhase::Routines, [&] { before = Clock::now(); });
  engine.AddHook(engine::FramePhase::Physics,
                 [&] { physicsSeconds += std::chrono::duration<double>(Clock::now() - before).count(); });
  const auto start = Clock::now();
  for (auto _ : state) game.Frame();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = seconds / frames * 1e6;
  state.counters["physics_us"] = physicsSeconds / frames * 1e6;
  state.counters["frame_per_physics"] = seconds / physicsSeconds;
  state.counters["x_real_time"] = frames / 60.0 / seconds;
  state.counters["rss_mb"] = ResidentMb();
}

// The Bullet world of the same level stepped alone, two 120 Hz steps a frame: the floor of a frame.
void BM_LevelStepsOnly(benchmark::State& state, CarEnum::GameType mode, int level) {
  HeadlessGame game;
  if (!game.OpenLevel(mode, level)) {
    state.SkipWithError("the level did not open");
    return;
  }
  btDiscreteDynamicsWorld& world = physics::PhysicsWorld::Get()->Bullet();
  const auto step = static_cast<btScalar>(physics::kStepSeconds);
  for (auto _ : state) {
    world.stepSimulation(step, 0, step);
    world.stepSimulation(step, 0, step);
  }
  state.counters["frame_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A busy Parking level with traffic, level 1, the License course with the most objects, the
// Bonus layout with the most objects, the taxi city.
#define LEVEL_BENCH(label, mode, level)                                                                \
  BENCHMARK_CAPTURE(BM_LevelFrame, label, mode, level)->Iterations(kFrames)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(BM_LevelStepsOnly, label, mode, level)->Iterations(kFrames)->Unit(benchmark::kMicrosecond)
LEVEL_BENCH(Parking153, CarEnum::GameType::Parking, 153);
LEVEL_BENCH(Parking1, CarEnum::GameType::Parking, 1);
LEVEL_BENCH(License16, CarEnum::GameType::License, 16);
LEVEL_BENCH(Bonus15, CarEnum::GameType::Bonus, 15);
LEVEL_BENCH(City, CarEnum::GameType::Vodid, 1);

// A game process's start to its interactive main menu: settings, store, audio (its cache already
// written), the engine and every system, the splash scene, the menu built and showing.
void BM_StartToMenu(benchmark::State& state) {
  for (auto _ : state) {
    const auto start = Clock::now();
    HeadlessGame game(true);
    const bool shown = game.BootToMenu();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (!shown) state.SkipWithError("the menu did not show");
  }
  HeadlessGame last;  // removes the data directory at the end
}
BENCHMARK(BM_StartToMenu)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
