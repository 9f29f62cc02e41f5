/*
 * Plays a range of levels with the autopilot and writes one JSON line per level, then a summary
 * line. RunAutoplay does this in its own process with one game instance. RunAutoplayJobs splits
 * the range over child processes running the same program, reads their lines through pipes and
 * merges them into one summary. Both check the range and the settings before starting anything,
 * and both return 0 when all levels are won, 1 when not and 2 when the options are refused.
 */
#include "app/autoplay.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <filesystem>
#include <ostream>
#include <system_error>
#include <tuple>
#include <vector>

#include "app/core_automation.hpp"
#include "app/game_app.hpp"
#include "autopilot/level_autoplay.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "game/data/constants.hpp"
#include "game/modes/bonus_mode.hpp"

namespace app {

namespace {

using engine::Json;

// Game seconds one level may take before it counts as not won.
constexpr double kLevelTimeout = 300.0;

// Succeeds only if the whole text is one number that fits an int. Empty text, "12a", "+5" and an
// overflowing value all fail.
bool ParseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Totals over the level lines of one or more processes.
struct Summary {
  std::string Mode = "Parking";
  int Levels = 0;
  int Won = 0;
  double GameSeconds = 0.0;
  std::vector<int> Failed;
  // Levels that have had a line, whatever the result. The callers use it to find those that never
  // reported.
  std::set<int> Seen;

  // Anything other than "win" counts as failed, including a line with no result. A missing level
  // number is recorded as 0.
  void Add(const Json& line) {
    ++Levels;
    Seen.insert(line.value("level", 0));
    GameSeconds += line.value("game_seconds", 0.0);
    if (line.value("result", std::string()) == "win")
      ++Won;
    else
      Failed.push_back(line.value("level", 0));
  }
  Json ToJson() const {
    // Sorted in a copy because lines from parallel jobs arrive in no fixed order and this method
    // is const.
    std::vector<int> failed = Failed;
    std::sort(failed.begin(), failed.end());
    // Seconds are kept to one decimal: 12.34 becomes 123.4, then 123, then 12.3.
    return Json{{"summary", Json{{"mode", Mode},
                                 {"levels", Levels},
                                 {"won", Won},
                                 {"failed", failed},
                                 {"game_seconds", std::round(GameSeconds * 10.0) / 10.0}}}};
  }
};

// A data directory of its own for a run that was given none, so the autopilot's progress never
// lands in the player's save.
std::string ScratchDataDir() {
  // The process id keeps runs going on at the same time out of each other's directory. This only
  // makes the name; the caller that uses it removes the directory at its end.
  return (std::filesystem::temp_directory_path() / ("parkora-autoplay-" + std::to_string(::getpid()))).string();
}

void PrintError(std::ostream& out, const std::string& error) {
  // The text can quote command line input, which need not be valid UTF-8. The replace handler
  // substitutes bad bytes where the default would throw.
  out << Json{{"error", error}}.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  out.flush();
}

// Refused --set values end the run before any level starts, with one error line naming them all.
bool SettingsRefused(const Options& options, std::ostream& out) {
  const std::vector<std::string> refused = GameApp::LoadSettings(options);
  if (refused.empty()) return false;
  std::string text;
  for (const std::string& why : refused) text += (text.empty() ? "" : "; ") + why;
  PrintError(out, text);
  return true;
}

}  // namespace

bool ParseAutoplayRange(const std::string& text, AutoplayRange& out, std::string& error) {
  // Filled in up front so that each early return below already carries the message. It is cleared
  // only on success, and out is left untouched on failure.
  error = "--autoplay takes parking:N or parking:N-M (levels 1 to " + std::to_string(Constants::MaxParkingLevel) +
          "), license:N or license:N-M (1 to " + std::to_string(Constants::MaxLicenseLevel) +
          ") or vodid:N or vodid:N-M (fares 1 to " + std::to_string(Constants::MaxVodidLevel) +
          ") or bonus:N or bonus:N-M (layouts 0 to " + std::to_string(kBonusLayouts - 1) + "), not \"" + text + "\"";
  AutoplayRange r;
  // Staying 0 means no prefix matched, so the top number of each mode in the table must be above
  // 0.
  int max = 0;
  std::string_view rest;
  for (const auto& [prefix, mode, levels] :
       {std::tuple{std::string_view("parking:"), CarEnum::GameType::Parking, Constants::MaxParkingLevel},
        std::tuple{std::string_view("license:"), CarEnum::GameType::License, Constants::MaxLicenseLevel},
        std::tuple{std::string_view("vodid:"), CarEnum::GameType::Vodid, Constants::MaxVodidLevel},
        std::tuple{std::string_view("bonus:"), CarEnum::GameType::Bonus, kBonusLayouts - 1}})
    if (text.rfind(prefix, 0) == 0) {
      r.Mode = mode;
      max = levels;
      rest = std::string_view(text).substr(prefix.size());
    }
  if (max == 0) return false;
  // Bonus layouts count from 0, levels and fares from 1.
  const int min = r.Mode == CarEnum::GameType::Bonus ? 0 : 1;
  // A single number is a range of one: "5" gives 5 to 5, "3-7" gives 3 to 7. In "3-" and "-3" one
  // side of the dash is empty, which ParseInt refuses.
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) {
    if (!ParseInt(rest, r.First)) return false;
    r.Last = r.First;
  } else if (!ParseInt(rest.substr(0, dash), r.First) || !ParseInt(rest.substr(dash + 1), r.Last)) {
    return false;
  }
  if (r.First < min || r.Last < r.First || r.Last > max) return false;
  error.clear();
  out = r;
  return true;
}

// "parking", "license" or "vodid", as a range names its mode.
std::string RangeMode(const AutoplayRange& r) {
  // These names must match the prefixes ParseAutoplayRange accepts, because a child process parses
  // the range built from them.
  switch (r.Mode) {
    case CarEnum::GameType::License: return "license";
    case CarEnum::GameType::Vodid: return "vodid";
    case CarEnum::GameType::Bonus: return "bonus";
    default: return "parking";
  }
}

int RunAutoplay(const Options& options, std::ostream& out) {
  AutoplayRange range;
  std::string error;
  if (!ParseAutoplayRange(options.Autoplay, range, error)) {
    PrintError(out, error);
    return 2;
  }
  if (SettingsRefused(options, out)) return 2;
  // A copy, since the data directory and the settings are changed for this run only.
  Options o = options;
  o.Headless = true;
  const bool scratch = o.DataDir.empty();
  if (scratch) o.DataDir = ScratchDataDir();
  // No ad may cover the game.
  o.Settings.push_back("ads.fill=0");
  Summary summary;
  summary.Mode = CarEnum::Name(range.Mode);
  auto print = [&](const autopilot::AutoplayOutcome& result) {
    const Json line = result.ToJson();
    summary.Add(line);
    // Formatted from the same JSON the summary counted. The flush lets a parent on the other end
    // of a pipe see each level as it ends, and keeps finished levels if a later one brings the
    // process down.
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    out.flush();
  };
  {
    // Lives in its own block so that the game is destroyed before its data directory is deleted
    // below.
    GameApp game(o);
    SetAutomationApp(&game);
    auto frame = [&game] { game.Engine().Frame(1.0 / 60.0); };
    // Gives the menu at most 3600 frames, 60 game seconds at the fixed step, so a failed boot ends
    // in a reported loss and not an endless loop.
    auto bootToMenu = [&] {
      game.Boot();
      for (int f = 0; f < 60 * 60 && game.Engine().ActiveSceneName() != Constants::MenuScene; ++f) frame();
      return game.Engine().ActiveSceneName() == Constants::MenuScene;
    };
    auto noMenu = [&](int level) {
      autopilot::AutoplayOutcome result;
      result.Mode = range.Mode;
      result.Level = level;
      result.Reason = "the menu did not open";
      print(result);
    };
    if (range.Mode == CarEnum::GameType::Vodid) {
      // The fares follow one another in one city run, as a player drives them.
      if (bootToMenu())
        autopilot::PlayVodidFares(range.First, range.Last, frame, kLevelTimeout, print);
      else
        noMenu(range.First);
      // Gives each fare without a line one of its own, so the summary covers the whole range. If 1
      // to 5 was asked for and lines came for 1 to 3, then 4 and 5 are added here. When the menu
      // did not open, the first fare already has its line.
      for (int fare = range.First; fare <= range.Last; ++fare)
        if (!summary.Seen.count(fare)) {
          autopilot::AutoplayOutcome skipped;
          skipped.Mode = range.Mode;
          skipped.Level = fare;
          skipped.Reason = "not reached: an earlier fare was not won";
          print(skipped);
        }
    } else {
      for (int level = range.First; level <= range.Last; ++level) {
        // Boots again for each level, so a level starts from the menu whatever the one before it
        // left behind.
        if (bootToMenu())
          print(range.Mode == CarEnum::GameType::License ? autopilot::PlayLicenseLevel(level, frame, kLevelTimeout)
                : range.Mode == CarEnum::GameType::Bonus ? autopilot::PlayBonusLayout(level, frame, kLevelTimeout)
                                                         : autopilot::PlayParkingLevel(level, frame, kLevelTimeout));
        else
          noMenu(level);
      }
    }
    // The registered pointer refers to the local game, so it is cleared before that goes out of
    // scope.
    SetAutomationApp(nullptr);
  }
  if (scratch) {
    std::error_code ec;
    // The error code overload does not throw on a failed delete, and the result is ignored:
    // leftover files do not change the outcome.
    std::filesystem::remove_all(o.DataDir, ec);
  }
  out << summary.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  out.flush();
  return summary.Won == summary.Levels ? 0 : 1;
}

int RunAutoplayJobs(const Options& options, const std::string& self, std::ostream& out) {
  AutoplayRange range;
  std::string error;
  if (!ParseAutoplayRange(options.Autoplay, range, error)) {
    PrintError(out, error);
    return 2;
  }
  // Fares run one after another in a single city run, so they cannot be shared out between
  // processes.
  if (range.Mode == CarEnum::GameType::Vodid) return RunAutoplay(options, out);
  if (SettingsRefused(options, out)) return 2;
  const int levels = range.Last - range.First + 1;
  // At least one job and at most one per level, so no share is empty. A parsed range has at least
  // one level, which keeps the bounds of the clamp in order.
  const int jobs = std::clamp(options.Jobs, 1, levels);
  const bool scratch = options.DataDir.empty();
  const std::string base = scratch ? ScratchDataDir() : options.DataDir;

  struct Child {
    // Fd is the read end of the job's output and goes back to -1 once closed. Pending holds text
    // read so far that does not yet end in a newline.
    pid_t Pid = -1;
    int Fd = -1;
    std::string Pending;
  };
  std::vector<Child> children;
  int next = range.First;
  for (int j = 0; j < jobs; ++j) {
    // Contiguous shares, the first ones a level longer when the count does not divide evenly.
    const int count = levels / jobs + (j < levels % jobs ? 1 : 0);
    // Ten levels over four jobs give shares of 3, 3, 2 and 2: 1-3, 4-6, 7-8 and 9-10.
    const int first = next, last = next + count - 1;
    next = last + 1;
    // Each job gets its own data directory, so parallel saves do not overwrite each other. The job
    // count is not passed on.
    std::vector<std::string> args{self, "--headless", "--autoplay", RangeMode(range) + ":" + std::to_string(first) + "-" + std::to_string(last),
                                  "--data-dir", base + "/job-" + std::to_string(j)};
    if (!options.ContentDir.empty()) args.insert(args.end(), {"--content-dir", options.ContentDir});
    if (options.Seed) args.insert(args.end(), {"--seed", std::to_string(*options.Seed)});
    for (const std::string& s : options.Settings) args.insert(args.end(), {"--set", s});
    int fds[2];
    if (::pipe(fds) != 0) {
      PrintError(out, "autoplay: cannot open a pipe to a job");
      return 1;
    }
    // These pointers lead into the strings of args, so they are taken only once that list is
    // complete; adding to it later could move them. The list is built before the fork and ends in
    // the null that execv requires.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    // The child puts the pipe on its standard output and becomes the new program. If that fails,
    // _exit leaves without flushing stream buffers copied from the parent, which would print their
    // text twice. The parent closes its write end after the fork, because its reads see the end of
    // the output only when no write end is open.
    if (pid == 0) {
      ::dup2(fds[1], STDOUT_FILENO);
      ::close(fds[0]);
      ::close(fds[1]);
      ::execv(self.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    // The share was already taken from the range, so a job that cannot start leaves its levels
    // without a line and they are reported at the end.
    if (pid < 0) {
      ::close(fds[0]);
      PrintError(out, "autoplay: cannot start a job");
      continue;
    }
    children.push_back({pid, fds[0], {}});
  }

  Summary summary;
  summary.Mode = CarEnum::Name(range.Mode);
  // Pass each level line on as it comes; the jobs' own summaries make way for one over all.
  auto take = [&](Child& c) {
    std::size_t nl;
    // One read can bring several lines or stop in the middle of one. Complete lines are handled
    // here and the rest waits in Pending for the next read.
    while ((nl = c.Pending.find('\n')) != std::string::npos) {
      const std::string text = c.Pending.substr(0, nl);
      c.Pending.erase(0, nl + 1);
      // Parsing without exceptions yields a discarded value for text that is not JSON. That is no
      // object, so the text is passed on unchanged by the last branch.
      const Json line = Json::parse(text, nullptr, false);
      if (line.is_object() && line.contains("level")) {
        summary.Add(line);
        out << text << '\n';
        out.flush();
      } else if (!line.is_object() || !line.contains("summary")) {
        out << text << '\n';
      }
    }
  };
  for (;;) {
    std::vector<pollfd> fds;
    // Built anew each round from the pipes still open. The loop ends when none is left.
    for (const Child& c : children)
      if (c.Fd >= 0) fds.push_back({c.Fd, POLLIN, 0});
    if (fds.empty()) break;
    if (::poll(fds.data(), fds.size(), -1) < 0) break;
    for (const pollfd& p : fds) {
      // A hang-up is also answered with a read, since output may still be waiting in the pipe
      // after the job has gone.
      if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
      // Always finds a child: the polled descriptors were taken from this list, and each open one
      // belongs to a single job.
      Child& c = *std::find_if(children.begin(), children.end(), [&](const Child& x) { return x.Fd == p.fd; });
      char buf[4096];
      const ssize_t n = ::read(c.Fd, buf, sizeof buf);
      if (n > 0) {
        c.Pending.append(buf, static_cast<std::size_t>(n));
        take(c);
      } else {
        ::close(c.Fd);
        c.Fd = -1;
      }
    }
  }
  // Waits only after the reading is done, because a job blocked on a full pipe would never exit.
  // The exit status is not looked at; missing lines tell which levels have no result.
  for (Child& c : children) {
    int status = 0;
    ::waitpid(c.Pid, &status, 0);
  }
  // Comes after the waits so that no job is still writing in the directory.
  if (scratch) {
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  }
  // A job that died early leaves levels without a line: they count as not won.
  for (int level = range.First; level <= range.Last; ++level)
    if (!summary.Seen.count(level)) {
      // Added to the list directly and not through Add, since the level count is set for the whole
      // range just below.
      summary.Failed.push_back(level);
      out << Json{{"mode", CarEnum::Name(range.Mode)}, {"level", level}, {"result", "no result"}, {"reason", "its job ended early"}}.dump(-1, ' ', false, Json::error_handler_t::replace)
          << '\n';
    }
  // Counts the levels asked for, not the lines seen. With 8 wins out of 10 and two levels missing,
  // 8 differs from 10 and the run returns 1.
  summary.Levels = levels;
  out << summary.ToJson().dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  out.flush();
  return summary.Won == summary.Levels ? 0 : 1;
}

}  // namespace app
