#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "audio/audio_device.hpp"
#include "audio/clip_synth.hpp"
#include "engine/engine.hpp"
#include "engine/ui/event_system.hpp"
#include "physics/physics_world.hpp"
#include "sdk/local_services.hpp"

namespace app {

/// The game process: data directory, log, preference store, build settings, and the engine
/// with every system installed. Boot() starts over as a fresh process would.
class GameApp {
public:
  explicit GameApp(const Options& options);
  ~GameApp();

  /// Tears the running engine down (if any), puts every static state back to a fresh process's,
  /// makes a new engine and opens the splash scene.
  void Boot();
  engine::Engine& Engine() { return *_engine; }
  bool HasEngine() const { return _engine != nullptr; }
  sdk::LocalServices* Services() { return _services.get(); }
  audio::AudioDevice* Audio() { return _audio.get(); }
  const Options& Opts() const { return _options; }
  /// The --set values that were refused (an unknown name, a value of the wrong kind), one line each.
  const std::vector<std::string>& SettingErrors() const { return _settingErrors; }

  /// Loads the shipped build settings of the options' content folder and applies their --set values;
  /// returns the refused ones (an unknown name, a value of the wrong kind), one line each.
  static std::vector<std::string> LoadSettings(const Options& options);

  /// Code to run at every Boot before the splash opens (static state of a fresh process).
  static void AddProcessReset(std::function<void()> fn);
  /// Code to run on each new engine (install frame systems).
  static void AddSystemInstaller(std::function<void(engine::Engine&)> fn);

private:
  void TearDown();
  void OpenAudio();
  Options _options;
  std::vector<std::string> _settingErrors;
  std::unique_ptr<audio::ClipSynth> _clips;      // outlives the device
  std::unique_ptr<audio::AudioDevice> _audio;    // one for the whole process
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::ui::EventSystem> _events;  // made after the engine, gone before it
  std::unique_ptr<sdk::LocalServices> _services;     // the same
  std::unique_ptr<physics::PhysicsWorld> _physics;   // the same
};

/// Registers every scene, state path, step and function of the game (once per process).
void RegisterGame();

}  // namespace app
