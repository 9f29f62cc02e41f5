/*
 * Plays whole levels with the autopilot and sums up each drive as an outcome that can be written
 * as a JSON line. The Play functions raise the player's progress, select mode and level, and load
 * the game scene, in that order, before handing over to DriveToEnd. That picks the driver for the
 * running scene, ticks it once before each frame and copies its results. The caller supplies the
 * frame function, so the same code runs under any loop that can advance the game. The scenario
 * step skips the menu part and drives the scene already open.
 */
#include "autopilot/level_autoplay.hpp"

#include "autopilot/bonus_driver.hpp"
#include "autopilot/bonus_view.hpp"
#include "autopilot/hud_controls.hpp"
#include "autopilot/license_view.hpp"
#include "engine/engine.hpp"
#include "game/data/bonus_models.hpp"
#include "game/data/player_models.hpp"
#include "game/data/constants.hpp"
#include "game/data/game_context.hpp"
#include "game/ui/loading_manager.hpp"
#include "game/ui/popup_vodid_win.hpp"

#include <cmath>

namespace autopilot {

namespace {

using engine::Json;

double GameNow() { return engine::Engine::Get().time().GameSeconds(); }

}  // namespace

std::string AutoplayOutcome::ResultName() const {
  // RunDriver leaves the driver Running when it gives up, so that state stands for a timeout once
  // the drive is over.
  return Result == DriverResult::Running ? "timeout" : ToString(Result);
}

Json AutoplayOutcome::ToJson() const {
  Json j = Json::object();
  j["mode"] = CarEnum::Name(Mode);
  j["level"] = Level;
  j["result"] = ResultName();
  // Rounded to a tenth: 41.23 becomes 41.2.
  j["game_seconds"] = std::round(GameSeconds * 10.0) / 10.0;
  if (Mode == CarEnum::GameType::Vodid) {
    // A fare has one destination, the bay of its number.
    j["bay"] = Level;
  } else if (Mode == CarEnum::GameType::Bonus) {
    j["boxes"] = Bays;
    if (BaysPassed != Bays) j["boxes_collected"] = BaysPassed;
  } else {
    j["bays"] = Bays;
    // Written only when it differs from the total, so a line without it means that all bays were
    // passed.
    if (BaysPassed != Bays) j["bays_passed"] = BaysPassed;
  }
  if (Mode == CarEnum::GameType::License) {
    j["score"] = Score;
    j["time_left"] = TimeLeft;
  }
  j["plans"] = static_cast<int>(Plans.size());
  const DifficultyMetrics m = Metrics();
  j["expansions"] = m.Expansions;
  // The Bonus drive fills in neither plans nor driven paths, so these figures would only be
  // defaults.
  if (Mode != CarEnum::GameType::Bonus) {
    auto centimetres = [](float metres) { return std::round(metres * 100.0) / 100.0; };
    j["path_m"] = std::round(m.PathLength * 10.0) / 10.0;
    j["reversals"] = m.Reversals;
    j["clearance_m"] = centimetres(m.LeastClearance);
    j["mean_clearance_m"] = centimetres(m.MeanClearance);
  }
  // The score is worked out from a completed drive; a lost or timed-out one has figures for only
  // part of the level.
  if (Mode == CarEnum::GameType::Parking && Result == DriverResult::Won)
    j["difficulty"] = std::round(DifficultyScore(m) * 10.0) / 10.0;
  if (!Reason.empty()) j["reason"] = Reason;
  return j;
}

DifficultyMetrics AutoplayOutcome::Metrics() const {
  DifficultyMetrics m;
  // Replans count too: the effort is the sum over every plan made, not just the last.
  for (const PlanRecord& p : Plans) m.Expansions += p.Expansions;
  m.PathLength = Driven.Length;
  m.Reversals = Driven.Reversals;
  // A level driven without a measured path had all the room it could use.
  m.LeastClearance = Driven.LeastClearance < 0.0f ? DrivenPaths::kClearanceCap : Driven.LeastClearance;
  m.MeanClearance = Driven.ClearanceSamples == 0 ? DrivenPaths::kClearanceCap : Driven.MeanClearance();
  m.WinSeconds = GameSeconds;
  m.Bays = Bays;
  return m;
}

namespace {
// Ticks the driver before each frame until it ends or `timeout` game seconds pass; counted in
// frames as well, so a frozen game clock cannot hold the run for ever.
template <typename Driver>
void RunDriver(Driver& driver, const std::function<void()>& frame, double timeout) {
  const double start = GameNow();
  // Allows 60 frames per game second plus one: 300 s gives 18001 frames. A negative timeout
  // becomes 0, and the time check then ends the loop before the first tick.
  const long maxFrames = static_cast<long>(std::ceil(std::max(0.0, timeout) * 60.0)) + 1;
  for (long f = 0; f < maxFrames && driver.Result() == DriverResult::Running; ++f) {
    if (GameNow() - start >= timeout) break;
    driver.Tick();
    // The driver may finish inside Tick; leaving here keeps the game from running on a frame past
    // the end.
    if (driver.Result() != DriverResult::Running) break;
    frame();
  }
  // Reached on every way out of the loop, including a timeout with the driver still Running.
  driver.Release();
}

// A Bonus course: its own driver; the boxes stand in the outcome's bays.
AutoplayOutcome DriveCourseToEnd(const std::function<void()>& frame, double timeout) {
  BonusDriver driver;
  const double start = GameNow();
  RunDriver(driver, frame, timeout);
  // Plans and Driven stay empty here, which is why ToJson leaves the path figures out for this
  // mode.
  AutoplayOutcome out;
  out.Mode = CarEnum::GameType::Bonus;
  out.Level = BonusModels::GetIndexBonus();
  out.Result = driver.Result();
  out.Reason = driver.Result() == DriverResult::Running ? "no result within " + std::to_string(static_cast<int>(timeout)) + " s"
                                                        : driver.Reason();
  out.GameSeconds = GameNow() - start;
  out.Bays = BonusView::BoxCount();
  out.BaysPassed = BonusView::Collected();
  return out;
}
}  // namespace

AutoplayOutcome DriveToEnd(const std::function<void()>& frame, double timeout) {
  // Asked of the scene rather than of a parameter, so the scenario step also gets the right driver
  // for a course.
  if (BonusView::IsCourse()) return DriveCourseToEnd(frame, timeout);
  AutopilotDriver driver;
  const double start = GameNow();
  RunDriver(driver, frame, timeout);
  AutoplayOutcome out;
  out.Result = driver.Result();
  out.Reason = driver.Result() == DriverResult::Running ? "no result within " + std::to_string(static_cast<int>(timeout)) + " s"
                                                        : driver.Reason();
  // Taken after the driver has been released and before any scores are read, so it covers the
  // drive alone and not the loading.
  out.GameSeconds = GameNow() - start;
  out.Bays = driver.BayCount();
  out.BaysPassed = driver.BaysPassed();
  out.Plans = driver.Plans();
  out.Driven = driver.Driven();
  out.Mode = GameContext::GameType;
  // Each mode keeps its own current number; Parking is the fallback for whatever is neither
  // License nor Vodid.
  out.Level = GameContext::IsLicenseMode() ? GameContext::GetCurrentLicense()
              : GameContext::IsVodid()     ? GameContext::GetCurrentVodid()
                                           : GameContext::GetCurrentParking();
  if (LicenseView::IsTest()) {
    out.Score = LicenseView::Score();
    out.TimeLeft = LicenseView::TimeLeft();
    // Reaching the end is not enough in a test: a win with 95 points is turned into Lost, and the
    // reason gives the score.
    if (out.Result == DriverResult::Won && out.Score < 100) {
      out.Result = DriverResult::Lost;
      out.Reason = "passed with " + std::to_string(out.Score) + " points, not 100";
    }
  }

  return out;
}

namespace {
// Loads the game scene from the menu and drives it to its end.
AutoplayOutcome LoadAndDrive(CarEnum::GameType mode, int level, const std::function<void()>& frame, double timeout) {
  LoadingManager::LoadGame();
  const double start = GameNow();
  // Waits at most 1800 frames, 30 seconds at 60 frames per second. Loading goes on only while
  // frames run, so the wait has to call frame itself.
  for (int f = 0; f < 60 * 30 && engine::Engine::Get().ActiveSceneName() != Constants::GameScene; ++f) frame();
  AutoplayOutcome out;
  if (engine::Engine::Get().ActiveSceneName() != Constants::GameScene) {
    // Result keeps its default Running, so this case is named "timeout" and only the reason tells
    // it apart from a slow drive.
    out.Reason = "the game scene did not open";
    out.GameSeconds = GameNow() - start;
  } else {
    out = DriveToEnd(frame, timeout);
  }
  // The requested mode and level replace those DriveToEnd read from the game, so the outcome
  // always carries what the caller asked for.
  out.Mode = mode;
  out.Level = level;
  return out;
}
}  // namespace

AutoplayOutcome PlayLicenseLevel(int level, const std::function<void()>& frame, double timeout) {
  PlayerData& player = PlayerModels::GetPlayerData();
  // std::max only ever raises progress, so a player who is further on keeps it. For course 5 the
  // highest passed course becomes at least 4.
  player.ParkingMaxLevel = std::max(player.ParkingMaxLevel, Constants::LicenseLevelRequired);
  player.LicenseMaxLevel = std::max(player.LicenseMaxLevel, level - 1);
  GameContext::GameType = CarEnum::GameType::License;
  GameContext::SetCurrentLicense(level);
  return LoadAndDrive(CarEnum::GameType::License, level, frame, timeout);
}

// Progress goes through PassParkingLevel one level at a time rather than by setting the number.
// The guard ends the loop after 10000 rounds should a pass not raise the maximum.
AutoplayOutcome PlayParkingLevel(int level, const std::function<void()>& frame, double timeout) {
  // The player has come this far: the levels before are passed, so this one is the newest.
  for (int guard = 0; PlayerModels::GetPlayerData().ParkingMaxLevel < level && guard < 10000; ++guard)
    PlayerModels::PassParkingLevel(PlayerModels::GetPlayerData().ParkingMaxLevel);
  GameContext::GameType = CarEnum::GameType::Parking;
  GameContext::SetCurrentParking(level);
  return LoadAndDrive(CarEnum::GameType::Parking, level, frame, timeout);
}

AutoplayOutcome PlayBonusLayout(int layout, const std::function<void()>& frame, double timeout) {
  const auto& after = BonusModels::BonusLevels();
  AutoplayOutcome out;
  out.Mode = CarEnum::GameType::Bonus;
  out.Level = layout;
  // Checked before any progress is touched: a layout outside the table returns at once with a
  // reason, and no scene is loaded.
  if (layout < 0 || layout >= static_cast<int>(after.size())) {
    out.Reason = "no Parking level leads to bonus layout " + std::to_string(layout);
    return out;
  }
  // The player has won the Parking level before the one this layout follows.
  const int parking = after[layout];
  for (int guard = 0; PlayerModels::GetPlayerData().ParkingMaxLevel < parking && guard < 10000; ++guard)
    PlayerModels::PassParkingLevel(PlayerModels::GetPlayerData().ParkingMaxLevel);
  // The layout itself is never set; it follows from the current Parking level, so that must be
  // selected before loading.
  GameContext::SetCurrentParking(parking);
  GameContext::GameType = CarEnum::GameType::Bonus;
  return LoadAndDrive(CarEnum::GameType::Bonus, layout, frame, timeout);
}

namespace {

// Waits for the scene `name` to open; false when it did not within 30 game seconds.
bool WaitForScene(const std::string& name, const std::function<void()>& frame) {
  for (int f = 0; f < 60 * 30 && engine::Engine::Get().ActiveSceneName() != name; ++f) frame();
  // Looks once more after the loop, so a scene that opened during the last frame still counts.
  return engine::Engine::Get().ActiveSceneName() == name;
}

// Presses "next" on the fare's win popup once it offers it; false when it never did.
bool PressNext(const std::function<void()>& frame) {
  HudControls controls;
  for (int f = 0; f < 60 * 10; ++f) {
    controls.Tick();
    // Looked up afresh every frame, for up to 600 frames, because the popup may not exist yet. A
    // click that is not accepted is tried again on the next frame.
    PopupVodidWin* popup = PopupVodidWin::InstanceIfExists();
    engine::GameObject* next = popup ? popup->ButtonNext.Get() : nullptr;
    if (next && next->activeInHierarchy() && controls.Click(*next)) {
      // Keeps the controls ticking for ten more frames before they go out of scope, so that input
      // spread over several frames can run its course.
      for (int g = 0; g < 10; ++g) {
        controls.Tick();
        frame();
      }
      return true;
    }
    frame();
  }
  return false;
}

}  // namespace

// The city is loaded once, for the first fare; later fares go on in the same scene. Each fare gets
// a new driver and the full timeout to itself.
void PlayVodidFares(int first, int last, const std::function<void()>& frame, double timeout,
                    const std::function<void(const AutoplayOutcome&)>& report) {
  for (int guard = 0; PlayerModels::GetPlayerData().VodidMaxLevel < first && guard < 10000; ++guard)
    PlayerModels::PassVodidLevel(PlayerModels::GetPlayerData().VodidMaxLevel);
  GameContext::GameType = CarEnum::GameType::Vodid;
  GameContext::SetCurrentVodid(first);
  LoadingManager::LoadGame();
  const double start = GameNow();
  if (!WaitForScene(Constants::GameScene, frame)) {
    AutoplayOutcome out;
    out.Mode = CarEnum::GameType::Vodid;
    out.Level = first;
    out.Reason = "the game scene did not open";
    out.GameSeconds = GameNow() - start;
    report(out);
    return;
  }
  for (int fare = first; fare <= last; ++fare) {
    AutoplayOutcome out = DriveToEnd(frame, timeout);
    out.Mode = CarEnum::GameType::Vodid;
    out.Level = fare;
    // Only a won fare with another to follow needs the button, so the popup of the last one is
    // left open. When the press fails, the fare is reported as Stuck although it was won, which
    // also ends the run below.
    if (out.Result == DriverResult::Won && fare < last && !PressNext(frame)) {
      out.Result = DriverResult::Stuck;
      out.Reason = "the win popup offered no \"next\"";
    }
    // Reported before the result is checked, so the fare that ends the run is handed over as well.
    report(out);
    if (out.Result != DriverResult::Won) return;
  }
}

void RegisterAutopilotAutomation() {
  // Guards against registering the step twice when several callers set up automation.
  static bool done = false;
  if (done) return;
  done = true;
  engine::Automation::RegisterStep(
      "autopilot",
      [](const Json& a) -> std::string {
        // The first function checks the step's fields and returns an error text, or "" when they
        // are fine; the second runs the step. Unknown fields are refused, so a misspelt name does
        // not quietly fall back to a default.
        if (!a.is_object()) return "autopilot takes {\"until\":\"win\",\"timeout\":300}";
        for (const auto& [k, v] : a.items()) {
          if (k == "until") {
            if (!v.is_string() || (v != "win" && v != "end")) return "autopilot \"until\" is \"win\" or \"end\"";
          } else if (k == "timeout") {
            // Written as !(x > 0) so that NaN fails as well as zero and negatives; infinity is
            // caught by isfinite.
            if (!v.is_number() || !(v.get<double>() > 0.0) || !std::isfinite(v.get<double>()))
              return "autopilot \"timeout\" is a positive number of game seconds";
          } else {
            return "autopilot has no field \"" + k + "\"";
          }
        }
        return "";
      },
      [](const Json& a, engine::ScenarioContext& ctx) {
        const AutoplayOutcome out = DriveToEnd([&ctx] { ctx.Frame(); }, a.value("timeout", 300.0));
        Json line = out.ToJson();
        engine::StepOutcome step;
        // Set whatever the result, so a failed step still shows its figures.
        step.Output = Json{{"autopilot", line}};
        // With "until" set to "end", any outcome is accepted. Otherwise a loss gives an error such
        // as "autopilot: lose: " followed by the reason.
        if (a.value("until", std::string("win")) == "win" && out.Result != DriverResult::Won) {
          step.Ok = false;
          step.Error = "autopilot: " + out.ResultName() + (out.Reason.empty() ? "" : ": " + out.Reason);
        }
        return step;
      });
}

}  // namespace autopilot
