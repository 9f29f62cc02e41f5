/*
 * Turns the command line into an Options value and gets the data folder ready before the game
 * starts. ParseOptions walks the arguments once, left to right, and stops at the first bad one, so
 * a caller gets either a complete Options or one reason for the refusal. Options that clash with
 * each other, such as a scenario together with autoplay, are not compared here; main does that
 * afterwards. PrepareDataDir touches the disk and runs after parsing, once main has settled on a
 * folder.
 */
#include "app/options.hpp"

#include <charconv>
#include <filesystem>

namespace app {

// The std::error_code overloads keep a path that cannot be examined or made from throwing, so the
// caller gets a reason to print instead.
std::string PrepareDataDir(const std::string& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) return "the data folder " + dir + " is a file, not a folder";
  // Missing parents are made too: for /a/b/c with only /a present, both b and c are created. A
  // folder that is already there skips the creation.
  if (!fs::exists(dir, ec) && !fs::create_directories(dir, ec))
    return "the data folder " + dir + " cannot be made (" + ec.message() + ")";
  return "";
}

// A repeated option overwrites its earlier value, while each --set adds one more entry in the
// order given. `error` is written only when the parse fails.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and moves i past it, so the loop does not read it again
    // as an option. It is taken whatever it looks like: "--scenario --headless" makes "--headless"
    // the file name. With nothing left it fills `error`, so the branches just return nullopt.
    auto value = [&](const char* name) -> std::optional<std::string> {
      if (i + 1 >= args.size()) {
        error = std::string(name) + " needs a value";
        return std::nullopt;
      }
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.Help = true;
    } else if (a == "--version") {
      o.Version = true;
    } else if (a == "--headless") {
      o.Headless = true;
    } else if (a == "--render") {
      auto v = value("--render");
      if (!v) return std::nullopt;
      if (*v != "offscreen" && *v != "window") {
        error = "--render takes \"offscreen\" or \"window\", not \"" + *v + "\"";
        return std::nullopt;
      }
      o.Render = *v;
    } else if (a == "--scenario") {
      auto v = value("--scenario");
      if (!v) return std::nullopt;
      o.Scenario = *v;
    } else if (a == "--autoplay") {
      auto v = value("--autoplay");
      if (!v) return std::nullopt;
      o.Autoplay = *v;
    } else if (a == "--jobs") {
      auto v = value("--jobs");
      if (!v) return std::nullopt;
      int n = 0;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // from_chars stops at the first character that is no digit, so p must have reached the end:
      // "8x" reads 8 and is still refused. Empty text and overflow come back in ec.
      if (ec != std::errc() || p != v->data() + v->size() || n < 1 || n > 256) {
        error = "--jobs takes a number from 1 to 256, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.Jobs = n;
    } else if (a == "--data-dir") {
      auto v = value("--data-dir");
      if (!v) return std::nullopt;
      // An empty DataDir means "not given" to main, which then picks the default folder, so an
      // explicit empty text has to be refused here.
      if (v->empty()) {
        error = "--data-dir takes a folder, not an empty text";
        return std::nullopt;
      }
      o.DataDir = *v;
    } else if (a == "--content-dir") {
      auto v = value("--content-dir");
      if (!v) return std::nullopt;
      o.ContentDir = *v;
    } else if (a == "--seed") {
      auto v = value("--seed");
      if (!v) return std::nullopt;
      std::uint64_t n = 0;
      auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
      // The unsigned parse takes no minus sign, so "-1" is refused rather than wrapped to a huge
      // seed. 0 is a real seed; the optional tells it apart from no seed at all.
      if (ec != std::errc() || p != v->data() + v->size()) {
        error = "--seed takes a whole number, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.Seed = n;
    } else if (a == "--window") {
      auto v = value("--window");
      if (!v) return std::nullopt;
      const auto x = v->find('x');
      int w = 0, h = 0;
      // Both halves must be used up to their last character. "1280x" passes this test with h still
      // 0, and a number too large for an int also leaves its 0 in place; the size limits below
      // then refuse both.
      const bool ok = x != std::string::npos &&
                      std::from_chars(v->data(), v->data() + x, w).ptr == v->data() + x &&
                      std::from_chars(v->data() + x + 1, v->data() + v->size(), h).ptr == v->data() + v->size();
      if (!ok || w < 320 || h < 240 || w > 7680 || h > 4320) {
        error = "--window takes a size WIDTHxHEIGHT from 320x240 to 7680x4320, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.WindowWidth = w;
      o.WindowHeight = h;
    } else if (a == "--set") {
      auto v = value("--set");
      if (!v) return std::nullopt;
      // The find comes first so that front() is not reached on an empty text. "a=" is accepted,
      // with an empty value; "=1" is not, having no name.
      if (v->find('=') == std::string::npos || v->front() == '=') {
        error = "--set takes name=value, not \"" + *v + "\"";
        return std::nullopt;
      }
      o.Settings.push_back(*v);
    } else {
      error = "unknown option \"" + a + "\" (see --help)";
      return std::nullopt;
    }
  }
  return o;
}

std::string HelpText() {
  return R"(parkora - a 3D car driving and parking game

Usage: parkora [options]

  --headless            run without a window or audio device, 60 frames per second of game time
  --scenario FILE       run a JSON scenario of steps (with --headless); see docs/automation.md
  --autoplay RANGE      let the autopilot play levels, e.g. parking:1-180, license:1-20 or bonus:0-15
  --jobs N              autoplay with N processes
  --render offscreen    render real frames without a display (screenshots)
  --window WxH          window size in pixels (default 1280x720), e.g. --window 1600x1200
  --data-dir DIR        where the preference store and logs live
                        (default $XDG_DATA_HOME/parkora or ~/.local/share/parkora)
  --content-dir DIR     where levels and build settings are read from
  --seed N              seed of the random source (seeded headless runs repeat exactly)
  --set NAME=VALUE      override a build setting, e.g. --set splash.TimeNoAppOpen=1
  --version             print the version
  --help                print this help

Exit codes of --scenario: 0 every expect held, 1 a step or expect failed, 2 malformed scenario.
)";
}

}  // namespace app
