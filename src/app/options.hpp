#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The command line of `parkora`.
struct Options {
  bool Help = false;
  bool Version = false;
  bool Headless = false;
  std::string Render;  ///< "" (a window) or "offscreen"
  std::string Scenario;
  std::string Autoplay;  ///< "parking:1-180"
  int Jobs = 1;
  std::string DataDir;
  std::string ContentDir;
  std::optional<std::uint64_t> Seed;
  std::vector<std::string> Settings;  ///< build setting overrides "a.b=value"
  int WindowWidth = 1280;   ///< window size in pixels (--window WxH)
  int WindowHeight = 720;
};

/// Parses the arguments; on a bad argument returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
/// Makes the data folder when it is missing; the reason when it cannot serve as one ("" when it can).
std::string PrepareDataDir(const std::string& dir);
/// The --help text.
std::string HelpText();

}  // namespace app
