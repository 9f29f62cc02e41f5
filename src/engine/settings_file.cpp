/*
 * Holds one process-wide JSON object of settings and the content and data directories, as
 * function-local statics that come into being on first use. Load replaces the whole object while
 * Override writes single values into it, so overrides must come after the load to survive. The
 * typed readers look their dotted path up on every call and use the fallback when the value is
 * missing or of another type.
 */
#include "engine/settings_file.hpp"

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/log.hpp"

namespace engine {
namespace {
Json& Settings() {
  static Json s = Json::object();
  return s;
}
std::string& ContentDirRef() {
  static std::string d = "content";
  return d;
}
std::string& DataDirRef() {
  static std::string d;
  return d;
}
}  // namespace

bool BuildSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("build settings " + path + ": cannot be opened");
    return false;
  }
  try {
    Json j = Json::parse(in);
    if (!j.is_object()) {
      Log::Error("build settings " + path + ": the top level is not an object");
      return false;
    }
    // Replaced only after a successful parse, so a failed load keeps the values held before.
    Settings() = std::move(j);
    return true;
  } catch (const std::exception& e) {
    Log::Error("build settings " + path + ": not valid JSON (" + e.what() + ")");
    return false;
  }
}

bool BuildSettings::Override(const std::string& assignment) {
  // Splits at the first equals sign, so the value may contain more of them.
  const auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  const std::string key = assignment.substr(0, eq);
  const std::string text = assignment.substr(eq + 1);
  Json value = Json::parse(text, nullptr, false);
  // For example, x=5 stores a number, x="5" with its quotes a string, and x=fast the string fast.
  if (value.is_discarded()) value = text;
  Json* node = &Settings();
  std::size_t start = 0;
  while (true) {
    const auto dot = key.find('.', start);
    const std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (dot == std::string::npos) {
      (*node)[part] = value;
      return true;
    }
    // A missing or non-object step becomes an empty object, which discards a plain value that
    // stood there.
    if (!(*node)[part].is_object()) (*node)[part] = Json::object();
    node = &(*node)[part];
    start = dot + 1;
  }
}

// Changes nothing. Override accepts unknown names and other types, so this check has to come
// before it.
std::string BuildSettings::CheckOverride(const std::string& assignment) {
  const auto eq = assignment.find('=');
  if (eq == std::string::npos || eq == 0) return "a setting is name=value, not \"" + assignment + "\"";
  const std::string key = assignment.substr(0, eq);
  const std::string text = assignment.substr(eq + 1);
  const auto shipped = Automation::SubPath(Settings(), key);
  // An object is a group of settings, which cannot be replaced as a whole.
  if (!shipped || shipped->is_object()) return "\"" + key + "\" is not a build setting";
  Json value = Json::parse(text, nullptr, false);
  if (value.is_discarded()) value = text;
  const auto numbers = [](const Json& o) {
    // The explicit empty test is needed because all_of is true for an empty object.
    return o.is_object() && !o.empty() && std::all_of(o.begin(), o.end(), [](const Json& v) { return v.is_number(); });
  };
  const bool fits = shipped->is_number()    ? value.is_number() || numbers(value)
                    : shipped->is_boolean() ? value.is_boolean()
                    : shipped->is_string()  ? value.is_string()
                                            : value.type() == shipped->type();
  if (!fits) return "\"" + key + "\" takes " + std::string(shipped->type_name()) + ", not " + text;
  return "";
}

const Json& BuildSettings::All() { return Settings(); }
Json& BuildSettings::Mutable() { return Settings(); }

double BuildSettings::Number(const std::string& p, double fallback) {
  auto v = Automation::SubPath(Settings(), p);
  return v && v->is_number() ? v->get<double>() : fallback;
}
int BuildSettings::Int(const std::string& p, int fallback) {
  auto v = Automation::SubPath(Settings(), p);
  // The fraction is cut off: 2.9 reads as 2.
  return v && v->is_number() ? static_cast<int>(v->get<double>()) : fallback;
}
bool BuildSettings::Bool(const std::string& p, bool fallback) {
  auto v = Automation::SubPath(Settings(), p);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}
std::string BuildSettings::String(const std::string& p, const std::string& fallback) {
  auto v = Automation::SubPath(Settings(), p);
  return v && v->is_string() ? v->get<std::string>() : fallback;
}

const std::string& Paths::ContentDir() { return ContentDirRef(); }
void Paths::SetContentDir(const std::string& dir) { ContentDirRef() = dir; }
const std::string& Paths::DataDir() {
  // Created on first use; setting a directory before that avoids creating the default one.
  if (DataDirRef().empty()) SetDataDir(DefaultDataDir());
  return DataDirRef();
}
void Paths::SetDataDir(const std::string& dir) {
  std::error_code ec;
  // The error_code form reports failure without throwing, and the path is stored either way.
  std::filesystem::create_directories(dir, ec);
  if (ec) Log::Error("data directory " + dir + ": cannot be created (" + ec.message() + ")");
  DataDirRef() = dir;
}
std::string Paths::DefaultDataDir() {
  // A variable that is set but empty counts as unset. The last fallback is relative to the working
  // directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/parkora";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/parkora";
  return "parkora-data";
}

}  // namespace engine
