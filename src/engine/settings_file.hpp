#pragma once
#include <string>

#include "engine/automation.hpp"

namespace engine {

/// Values that belong to the build (content/build_settings.json), overridable from the command line.
class BuildSettings {
public:
  /// Loads the file; a missing or malformed file logs one line and leaves the values empty.
  static bool Load(const std::string& path);
  /// Replaces one dotted value ("ads.fill=0.5"); the text is read as JSON when it parses, else as a string.
  static bool Override(const std::string& assignment);
  /// Why an override would be wrong ("" when it is fine): not name=value, a name the build
  /// settings do not have, or a value of another kind than the setting's (a number setting takes
  /// a number, or an object of numbers where its reader takes per-kind values).
  static std::string CheckOverride(const std::string& assignment);
  static const Json& All();
  static Json& Mutable();
  static double Number(const std::string& dottedPath, double fallback);
  static int Int(const std::string& dottedPath, int fallback);
  static bool Bool(const std::string& dottedPath, bool fallback);
  static std::string String(const std::string& dottedPath, const std::string& fallback = "");
};

/// Where the game finds its content and keeps its data.
class Paths {
public:
  static const std::string& ContentDir();
  static void SetContentDir(const std::string& dir);
  static const std::string& DataDir();
  /// Sets (and creates) the data directory.
  static void SetDataDir(const std::string& dir);
  /// The default data directory: $XDG_DATA_HOME/parkora or ~/.local/share/parkora.
  static std::string DefaultDataDir();
};

}  // namespace engine
