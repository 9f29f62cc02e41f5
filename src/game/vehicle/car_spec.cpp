/*
 * Loads the car catalogue from JSON and serves it by id. Load parses the document, turns each
 * array element into a CarSpec through ReadEntry, drops faulty and duplicate entries, sorts the
 * rest by id and cuts the list at the first missing id. Publish then replaces the shared table and
 * CarModels' sale terms together. A file that cannot be opened or parsed, or that has no "Cars"
 * array, leaves both as they were. Lookups read the table only, so they find nothing until a load
 * has succeeded.
 */
#include "game/vehicle/car_spec.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/log.hpp"
#include "game/data/car_models.hpp"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// The one list behind Load, Get, All and Clear, created on first use. Publish replaces its
// contents whole, so a pointer taken from Get does not outlive the next successful Load or a
// Clear.
std::vector<CarSpec>& Table() {
  static std::vector<CarSpec> table;
  return table;
}

// Used in both directions, for reading and for naming a style. The match is exact, so "SUV" is not
// "suv".
const std::pair<BodyStyle, const char*> kStyleNames[] = {
    {BodyStyle::Hatchback, "hatchback"}, {BodyStyle::Saloon, "saloon"}, {BodyStyle::Estate, "estate"},
    {BodyStyle::Suv, "suv"},             {BodyStyle::Pickup, "pickup"}, {BodyStyle::Van, "van"},
    {BodyStyle::Sports, "sports"},       {BodyStyle::Coupe, "coupe"},
};

/// Reads one entry's fields, keeping the first fault it meets.
class EntryReader {
public:
  // Holds a reference, so the JSON value must outlive the reader.
  explicit EntryReader(const json& j) : _j(j) {}
  const std::string& Error() const { return _error; }
  bool Ok() const { return _error.empty(); }

  // Writes out only when the value passes; a missing optional key or a fault leaves the caller's
  // default in place.
  void Number(const char* key, float& out, float min, float max, bool required = true) {
    if (!Ok()) return;
    auto it = _j.find(key);
    if (it == _j.end()) {
      if (required) Fail(key, "is missing");
      return;
    }
    if (!it->is_number()) return Fail(key, "must be a number");
    const double v = it->get<double>();
    // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
    // too.
    if (!(v >= min && v <= max)) return Fail(key, "must be between " + Fmt(min) + " and " + Fmt(max) + ", not " + Fmt(v));
    out = static_cast<float>(v);
  }
  void Integer(const char* key, int& out, int min, int max) {
    if (!Ok()) return;
    auto it = _j.find(key);
    if (it == _j.end()) return Fail(key, "is missing");
    if (!it->is_number_integer()) return Fail(key, "must be a whole number");
    // Read at full width first, so a value too big for int fails the range check instead of being
    // cut to fit. A number written as 3.0 was already refused above, as JSON holds it as floating
    // point.
    const auto v = it->get<long long>();
    if (v < min || v > max) return Fail(key, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    out = static_cast<int>(v);
  }
  void Text(const char* key, std::string& out) {
    if (!Ok()) return;
    auto it = _j.find(key);
    if (it == _j.end()) return Fail(key, "is missing");
    if (!it->is_string() || it->get<std::string>().empty()) return Fail(key, "must be a non-empty text");
    out = it->get<std::string>();
  }
  void Color(const char* key, engine::Vec3& out) {
    std::string text;
    // Must come before Text, which treats a missing key as a fault.
    if (_j.find(key) == _j.end()) return;  // optional: keeps the default
    Text(key, text);
    if (!Ok()) return;
    const bool hex = text.size() == 7 && text[0] == '#' &&
                     std::all_of(text.begin() + 1, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (!hex) return Fail(key, "must be a colour like \"#RRGGBB\", not \"" + text + "\"");
    // The check above left exactly six hex digits, so stoul can neither throw nor overflow.
    // "#FF8000" becomes 255, 128 and 0, stored as 1, about 0.502 and 0.
    const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
    out = engine::Vec3(((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f);
  }
  // An optional key may be absent, but once present it must hold one of the listed names; an
  // unknown one fails the entry and the message lists the choices.
  template <typename E, std::size_t N>
  void Choice(const char* key, E& out, const std::pair<E, const char*> (&names)[N], bool required) {
    if (!Ok()) return;
    if (_j.find(key) == _j.end()) {
      if (required) Fail(key, "is missing");
      return;
    }
    std::string text;
    Text(key, text);
    if (!Ok()) return;
    for (const auto& [value, name] : names)
      if (text == name) {
        out = value;
        return;
      }
    std::string allowed;
    for (const auto& [value, name] : names) allowed += (allowed.empty() ? "" : ", ") + std::string(name);
    Fail(key, "must be one of " + allowed + ", not \"" + text + "\"");
  }
  // Only the first fault is kept. As each read does nothing after a fault, callers can chain reads
  // without checking between them, and the error names the earliest problem.
  void Fail(const std::string& key, const std::string& what) {
    if (Ok()) _error = "\"" + key + "\" " + what;
  }

private:
  static std::string Fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  const json& _j;
  std::string _error;
};

const std::pair<physics::DrivenAxle, const char*> kAxleNames[] = {
    {physics::DrivenAxle::Front, "front"}, {physics::DrivenAxle::Rear, "rear"}, {physics::DrivenAxle::All, "all"}};

// Returns either a complete entry or nullopt with error set to the first fault. The order of the
// reads decides which fault is reported.
std::optional<CarSpec> ReadEntry(const json& j, std::string& error) {
  if (!j.is_object()) {
    error = "is not an object";
    return std::nullopt;
  }
  CarSpec c;
  EntryReader r(j);
  r.Integer("Id", c.Id, 0, 999);
  r.Text("Name", c.Name);
  r.Integer("Price", c.Price, 0, 1000000000);
  r.Integer("LevelRequireAds", c.LevelRequireAds, 0, 100000);
  r.Choice("BodyStyle", c.Style, kStyleNames, true);
  r.Number("Length", c.Length, 1.5f, 12.0f);
  r.Number("Width", c.Width, 1.0f, 3.0f);
  r.Number("Height", c.Height, 0.8f, 4.0f);
  r.Number("Mass", c.Mass, 300.0f, 20000.0f);
  r.Number("Wheelbase", c.Wheelbase, 1.0f, 8.0f);
  r.Number("Track", c.Track, 0.8f, 2.8f);
  r.Number("WheelRadius", c.WheelRadius, 0.15f, 0.8f);
  r.Number("RideHeight", c.RideHeight, 0.05f, 0.6f);
  // The default needs Length and Wheelbase, so it is worked out after both are read and before the
  // optional key can override it. Length 4.5 and wheelbase 2.7 give 0.9 at each end.
  c.FrontOverhang = 0.5f * (c.Length - c.Wheelbase);
  r.Number("FrontOverhang", c.FrontOverhang, 0.0f, 4.0f, false);
  r.Number("MaxSteerAngle", c.MaxSteerAngle, 10.0f, 60.0f);
  r.Number("MirrorPitch", c.MirrorPitch, -45.0f, 45.0f);
  r.Choice("DrivenAxle", c.Driven, kAxleNames, false);
  r.Color("BodyColor", c.BodyColor);
  r.Color("AccentColor", c.AccentColor);
  if (r.Ok()) {
    auto it = j.find("EngineConfigList");
    if (it == j.end() || !it->is_array() || it->size() != 2) {
      r.Fail("EngineConfigList", "must hold exactly two profiles (gas released, gas held)");
    } else {
      for (std::size_t i = 0; i < 2 && r.Ok(); ++i) {
        // Indexing is in range on both sides: the array's size was just checked, and a new CarSpec
        // starts with two profiles.
        const json& e = (*it)[i];
        if (!e.is_object()) {
          r.Fail("EngineConfigList", "entry " + std::to_string(i) + " is not an object");
          break;
        }
        // A reader of its own keeps the profile's fault apart, so it can be passed up with its
        // index, as in "EngineConfigList" entry 1: "MaxDriverForce" is missing.
        EntryReader er(e);
        EngineConfig& ec = c.EngineConfigList[i];
        er.Number("MaxSpeedForward", ec.MaxSpeedForward, 0.5f, 400.0f);
        er.Number("MaxSpeedReverse", ec.MaxSpeedReverse, 0.5f, 100.0f);
        er.Number("MaxDriverForce", ec.MaxDriverForce, 1.0f, 1e6f);
        er.Number("DriverForceToMaxSlip", ec.DriverForceToMaxSlip, 1.0f, 1e6f);
        if (!er.Ok()) r.Fail("EngineConfigList", "entry " + std::to_string(i) + ": " + er.Error());
      }
    }
  }
  // Sizes that cannot belong to one car.
  if (r.Ok() && c.Wheelbase >= c.Length) r.Fail("Wheelbase", "must be shorter than the length");
  if (r.Ok() && c.Track >= c.Width) r.Fail("Track", "must be narrower than the width");
  if (r.Ok() && c.RideHeight >= 0.5f * c.Height) r.Fail("RideHeight", "must be below half the height");
  if (r.Ok() && 2.0f * c.WheelRadius >= c.Height) r.Fail("WheelRadius", "must fit under the roof");
  // Measured from the front bumper, the rear axle sits at overhang plus wheelbase: 1.5 + 3.2 = 4.7
  // is refused for a length of 4.5. The derived default cannot fail here, since the wheelbase is
  // already known to be shorter than the car.
  if (r.Ok() && c.FrontOverhang + c.Wheelbase > c.Length) r.Fail("FrontOverhang", "puts the rear axle behind the car");
  if (!r.Ok()) {
    error = r.Error();
    return std::nullopt;
  }
  return c;
}

// Ids index the menus' slots and the save's lists, so the catalogue ends where an id is missing.
void CutAtFirstGap(std::vector<CarSpec>& cars, const std::string& path) {
  // Needs the list sorted and free of duplicates, so that position and id agree up to the first
  // gap. Ids 0, 1, 3 stop at position 2, and only 0 and 1 stay.
  for (std::size_t i = 0; i < cars.size(); ++i) {
    if (cars[i].Id == static_cast<int>(i)) continue;
    // Logged before the resize, because the message reads the first dropped car and the old size.
    engine::Log::Error(path + ": car ids must run from 0 without a gap; id " + std::to_string(i) +
                       " is missing, so the cars from id " + std::to_string(cars[i].Id) + " on are left out (" +
                       std::to_string(cars.size() - i) + " of them)");
    cars.resize(i);
    return;
  }
}

// The sale terms are copied out before the cars are moved away. Changing both lists here keeps the
// garage and the table on the same set of ids.
void Publish(std::vector<CarSpec> cars) {
  std::vector<CarConfig> terms;
  for (const CarSpec& c : cars) terms.push_back({c.Id, c.Price, c.LevelRequireAds, c.MirrorPitch});
  CarModels::SetCatalogue(std::move(terms));
  Table() = std::move(cars);
}

}  // namespace

bool CarSpecs::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    engine::Log::Error(path + ": cannot open the car catalogue; keeping " + std::to_string(Table().size()) + " cars");
    return false;
  }
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  json doc = json::parse(in, nullptr, false);
  if (doc.is_discarded()) {
    engine::Log::Error(path + ": the car catalogue is not valid JSON; keeping " + std::to_string(Table().size()) + " cars");
    return false;
  }
  if (!doc.is_object() || !doc.contains("Cars") || !doc["Cars"].is_array()) {
    engine::Log::Error(path + ": the car catalogue needs an object with a \"Cars\" array; keeping " +
                       std::to_string(Table().size()) + " cars");
    return false;
  }
  std::vector<CarSpec> loaded;
  const json& cars = doc["Cars"];
  for (std::size_t i = 0; i < cars.size(); ++i) {
    std::string error;
    auto model = ReadEntry(cars[i], error);
    const std::string where = path + ": car entry " + std::to_string(i);
    if (!model) {
      engine::Log::Error(where + ": " + error + "; entry left out");
      continue;
    }
    // Checked before sorting, while file order still tells which entry came first. A duplicate
    // left in would also shift later positions and look like a gap.
    if (std::any_of(loaded.begin(), loaded.end(), [&](const CarSpec& c) { return c.Id == model->Id; })) {
      engine::Log::Error(where + ": id " + std::to_string(model->Id) + " is used twice; the later entry is left out");
      continue;
    }
    loaded.push_back(std::move(*model));
  }
  std::sort(loaded.begin(), loaded.end(), [](const CarSpec& a, const CarSpec& b) { return a.Id < b.Id; });
  CutAtFirstGap(loaded, path);
  Publish(std::move(loaded));
  // True means the file was usable, not that it held cars: an empty array, or one with no valid
  // entry, publishes an empty catalogue.
  return true;
}

const CarSpec* CarSpecs::Get(int id) {
  for (const auto& c : Table())
    if (c.Id == id) return &c;
  return nullptr;
}

const std::vector<CarSpec>& CarSpecs::All() { return Table(); }

void CarSpecs::Clear() { Publish({}); }

// The fallback is reached only by a value outside the enum, since the table covers every style.
const char* BodyStyleName(BodyStyle style) {
  for (const auto& [value, name] : kStyleNames)
    if (value == style) return name;
  return "hatchback";
}

// On an unknown name, out keeps its previous value.
bool ParseBodyStyle(const std::string& text, BodyStyle& out) {
  for (const auto& [value, name] : kStyleNames)
    if (text == name) {
      out = value;
      return true;
    }
  return false;
}
