/*
 * Reads level files into a LevelDefinition and writes them back as text. LoadLevelFile passes the
 * text to ParseLevelText, where ReadLevel checks each section as it is read and then the rules
 * that span sections; the first fault is thrown as a LevelFormatError and comes back as one error
 * string. LevelToText is the way back, leaving out fields the reader fills with the same default.
 * Reader and writer share the name tables, so a new field or kind has to be added on both sides.
 */
#include "game/modes/level_file.hpp"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/settings_file.hpp"
#include "game/modes/level_json.hpp"
#include "game/modes/level_object_types.hpp"
#include "game/vehicle/car_spec.hpp"

using engine::Json;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

namespace {
// The order must match ObstacleKind: ReadObstacle casts an index in this table to the enum, and
// ObstacleKindName indexes the table with the enum. The marking and prop tables below work the
// same way.
const std::vector<const char*> kObstacleKinds = {"Wall", "GarageWall", "Kerb",      "Cone", "Barrier",
                                                 "Pillar", "Planter",  "ParkedCar", "Ramp", "Deck"};
const std::vector<const char*> kMarkingKinds = {"Line", "Arrow", "Text"};
const std::vector<const char*> kPropKinds = {"Lamp", "Tree", "Sign", "Bush", "Bench", "Bin", "BusStop", "Hydrant"};
// Indexed by CarEnum::CurrentGear (D 0, R 1, N 2, P 3).
const std::vector<const char*> kGears = {"D", "R", "N", "P"};
// Not indexed by the enum: P is 2 here but 3 in CurrentGear, so ReadMove maps the index by hand. A
// route has no N.
const std::vector<const char*> kRouteGears = {"D", "R", "P"};
const std::vector<const char*> kModes = {"Parking", "License", "Vodid", "Bonus"};
const std::vector<const char*> kSurfaces = {"Asphalt", "Concrete", "Paving", "Grass"};
// ReadObstacle picks its default tag by position in this list (0 and 2), so the order matters.
const std::vector<const char*> kTags = {"Obs", "Enemy", "Untagged"};
// Runs parallel to kModes: the index of the name found there selects the type here.
constexpr CarEnum::GameType kModeTypes[] = {CarEnum::GameType::Parking, CarEnum::GameType::License,
                                            CarEnum::GameType::Vodid, CarEnum::GameType::Bonus};
/// Steepest ramp a car can climb from standing, height over length.
constexpr double kMaxRampSlope = 0.3;

// "level_012.json" in "…/parking/level_012.json" names the file as "parking/level_012.json".
std::string DisplayName(const std::string& path) {
  const std::filesystem::path p(path);
  const std::string parent = p.parent_path().filename().string();
  return parent.empty() ? p.filename().string() : parent + "/" + p.filename().string();
}

// Level number in a file name "level_012.json", or -1 when the name has another form.
int NumberInFileName(const std::string& name) {
  const std::string file = std::filesystem::path(name).filename().string();
  int n = -1;
  char tail[8] = {};
  // Both parts must be read, number and ending. "level_012.json" gives 12; "level_012.json.bak"
  // leaves ".json.b" in the seven characters of `tail` and gives -1.
  if (std::sscanf(file.c_str(), "level_%d%7s", &n, tail) == 2 && std::string(tail) == ".json") return n;
  return -1;
}

// The game type whose level folder holds the file ("parking/level_012.json"), or None.
CarEnum::GameType ModeOfFolder(const std::string& name) {
  // Only the last folder counts. A bare file name has none and ends as None, for which ReadLevel
  // skips its folder check.
  const std::string folder = std::filesystem::path(name).parent_path().filename().string();
  for (auto mode : {CarEnum::GameType::Parking, CarEnum::GameType::License, CarEnum::GameType::Vodid,
                    CarEnum::GameType::Bonus})
    if (folder == LevelFolder(mode)) return mode;
  return CarEnum::GameType::None;
}

float F(double v) { return static_cast<float>(v); }

// The highest model id a parked car may show: the car catalogue's last. Without a catalogue (its
// fault was logged when it was read) the level is not to blame: any id passes, and the parked car
// is drawn with the default look.
int LastCarModel() {
  const auto& cars = CarSpecs::All();
  return cars.empty() ? std::numeric_limits<int>::max() : static_cast<int>(cars.size()) - 1;
}

LevelBay ReadBay(const LevelJson& j) {
  // Each key read below also stands in this list; a new field needs both, and a line in WriteBay.
  j.OnlyKeys({"Id", "Position", "Yaw", "Width", "Length", "Direction", "PaintedArrow", "Arrow", "ColorWhite",
              "ColorOrange", "ColorGreen"});
  LevelBay b;
  b.Id = j.Int("Id", 0, 999);
  b.Position = j.Position("Position");
  b.Yaw = F(j.Number("Yaw", -3600, 3600, 0.0));
  b.Width = F(j.Positive("Width", 50.0));
  b.Length = F(j.Positive("Length", 50.0));
  // The presence of the block is itself the demand for a heading; there is no separate flag in the
  // file.
  if (j.Has("Direction")) {
    const LevelJson d = j.Object("Direction");
    d.OnlyKeys({"Spot"});
    const LevelJson spot = d.Object("Spot");
    spot.OnlyKeys({"Position", "Size"});
    b.DirectionRequired = true;
    b.SpotPosition = spot.Position("Position");
    b.SpotSize = spot.Size3("Size");
    // Tests the middle of the spot, edges included: in a bay 2.5 wide its x may run from -1.25 to
    // 1.25. The height is left free.
    if (std::fabs(b.SpotPosition.x) > b.Width / 2 || std::fabs(b.SpotPosition.z) > b.Length / 2)
      spot.Fail("Position", "lies outside the bay (the spot is in the bay's own frame)");
  }
  b.PaintedArrow = j.Bool("PaintedArrow", false);
  if (j.Has("Arrow")) {
    const LevelJson a = j.Object("Arrow");
    a.OnlyKeys({"Position", "Yaw"});
    b.HasArrow = true;
    b.ArrowPosition = a.Position("Position");
    b.ArrowYaw = F(a.Number("Yaw", -3600, 3600, 0.0));
  }
  // The field's own initial value is passed as the fallback, so a bay without colours keeps those
  // LevelBay starts with.
  b.ColorWhite = j.Color("ColorWhite", b.ColorWhite);
  b.ColorOrange = j.Color("ColorOrange", b.ColorOrange);
  b.ColorGreen = j.Color("ColorGreen", b.ColorGreen);
  return b;
}

LevelObstacle ReadObstacle(const LevelJson& j) {
  j.OnlyKeys({"Kind", "Position", "Yaw", "Size", "Tag", "CarModel", "Color"});
  LevelObstacle o;
  o.Kind = static_cast<ObstacleKind>(j.Choice("Kind", kObstacleKinds, "an obstacle kind"));
  o.Position = j.Position("Position");
  o.Yaw = F(j.Number("Yaw", -3600, 3600, 0.0));
  o.Size = j.Size3("Size");
  // The fallback is "Untagged" for ramps and decks and "Obs" for the rest. It must agree with
  // DefaultObstacleTag: WriteObstacle leaves out a tag equal to that default, so a difference
  // would change the tag on saving and loading again.
  o.Tag = kTags[j.Choice("Tag", kTags, "an obstacle tag", o.Kind == ObstacleKind::Ramp || o.Kind == ObstacleKind::Deck ? 2 : 0)];
  if (o.Kind == ObstacleKind::ParkedCar)
    o.CarModel = j.Int("CarModel", 0, LastCarModel());
  else if (j.Has("CarModel"))
    j.Fail("CarModel", "applies to a ParkedCar only");
  o.Color = j.Color("Color", o.Color);
  // The collider takes its radius from x alone, so an oval cone would not collide as it is
  // described. The small tolerance lets rounding through.
  if (o.Kind == ObstacleKind::Cone && std::fabs(o.Size.x - o.Size.z) > 1e-4f)
    j.Fail("Size", "of a Cone must have equal x and z (its diameter)");
  // Length is z, the direction in which the wedge rises: a ramp 5 long may be 1.5 high at most.
  if (o.Kind == ObstacleKind::Ramp && o.Size.y > kMaxRampSlope * o.Size.z)
    j.Fail("Size", "of a Ramp rises too steeply (its height may be at most 0.3 of its length)");
  return o;
}

LevelMarking ReadMarking(const LevelJson& j) {
  j.OnlyKeys({"Kind", "Position", "Yaw", "Size", "Color", "Text"});
  LevelMarking m;
  m.Kind = static_cast<MarkingKind>(j.Choice("Kind", kMarkingKinds, "a marking kind"));
  m.Position = j.Position("Position");
  m.Yaw = F(j.Number("Yaw", -3600, 3600, 0.0));
  m.Size = j.Size2("Size");
  m.Color = j.Color("Color", m.Color);
  if (m.Kind == MarkingKind::Text)
    m.Text = j.String("Text");
  else if (j.Has("Text"))
    j.Fail("Text", "applies to a Text marking only");
  return m;
}

LevelProp ReadProp(const LevelJson& j) {
  j.OnlyKeys({"Kind", "Position", "Yaw", "Size", "Text"});
  LevelProp p;
  p.Kind = static_cast<PropKind>(j.Choice("Kind", kPropKinds, "a prop kind"));
  p.Position = j.Position("Position");
  p.Yaw = F(j.Number("Yaw", -3600, 3600, 0.0));
  p.Size = j.Size3("Size");
  // A sign may be blank, while a Text marking is read without a fallback.
  if (p.Kind == PropKind::Sign)
    p.Text = j.String("Text", "");
  else if (j.Has("Text"))
    j.Fail("Text", "applies to a Sign only");
  return p;
}

LevelObject ReadObject(const LevelJson& j) {
  LevelObject o;
  o.Type = j.String("Type");
  // The type is settled first because the validator is chosen by it. There is no OnlyKeys here, as
  // the fields differ from type to type and are left to that validator.
  if (!LevelObjectTypes::Has(o.Type)) {
    std::string names;
    for (const auto& n : LevelObjectTypes::Names()) names += (names.empty() ? "" : ", ") + n;
    j.Fail("Type", "\"" + o.Type + "\" is not a known object type (" + names + ")");
  }
  o.Position = j.Position("Position");
  o.Rotation = j.Angles("Rotation", Vec3(0.0f));
  // The validator sees the raw entry. With a path of Objects[2], a text starting with "has " is
  // joined by a space ("Objects[2] has an unknown field"), any other by a dot
  // ("Objects[2].TimeTraffic must be").
  const std::string problem = LevelObjectTypes::Validate(o.Type, j.Value());
  // Validators name the field first ("TimeTraffic must be…") or speak of the entry ("has an unknown field…").
  if (!problem.empty()) throw LevelFormatError(j.Path() + (problem.rfind("has ", 0) == 0 ? " " : ".") + problem);
  // Keeps the whole entry, Type, Position and Rotation included; LevelToText skips those three
  // when it copies the fields back.
  o.Fields = j.Value();
  return o;
}

LevelRouteMove ReadMove(const LevelJson& j) {
  j.OnlyKeys({"Gear", "Distance", "Turn"});
  LevelRouteMove m;
  const int g = j.Choice("Gear", kRouteGears, "a route gear");
  m.Gear = g == 0 ? CarEnum::CurrentGear::D : g == 1 ? CarEnum::CurrentGear::R : CarEnum::CurrentGear::P;
  // Returns early, so Distance and Turn keep their initial values; LevelToText likewise writes
  // neither for P.
  if (m.Gear == CarEnum::CurrentGear::P) {
    if (j.Has("Distance") || j.Has("Turn")) j.Fail("Gear", "P stands still and takes no Distance or Turn");
    return m;
  }
  // Positive in reverse too: the direction comes from the gear, not from a sign.
  m.Distance = F(j.Positive("Distance", 1000.0));
  m.Turn = F(j.Number("Turn", -720, 720, 0.0));
  return m;
}

// Parking bays are parked in the order 0..n-1; a city's destinations are numbered by fare, 1..n.
void CheckBayIds(const std::vector<LevelBay>& bays, int first) {
  // Slot k holds the index of the bay whose id is first + k, or -1 while it is free. With n bays,
  // n slots and no slot used twice, each id must occur once, so gaps need no check of their own.
  // Ids 0, 2, 2 fail at Bays[2], which names Bays[1] as the other user. An empty list passes.
  std::vector<int> owner(bays.size(), -1);
  const int last = first + static_cast<int>(bays.size()) - 1;
  for (std::size_t i = 0; i < bays.size(); ++i) {
    const int id = bays[i].Id;
    const std::string at = "Bays[" + std::to_string(i) + "].Id";
    // Must come before the lookup below, which uses id - first as an index.
    if (id < first || id > last)
      throw LevelFormatError(at + " is " + std::to_string(id) + " but " + std::to_string(bays.size()) +
                             " bays are numbered " + std::to_string(first) + ".." + std::to_string(last) +
                             " without gaps");
    if (owner[id - first] >= 0)
      throw LevelFormatError(at + " " + std::to_string(id) + " is used by Bays[" + std::to_string(owner[id - first]) +
                             "] too");
    owner[id - first] = static_cast<int>(i);
  }
}

LevelLicense ReadLicense(const LevelJson& j) {
  j.OnlyKeys({"Time", "TimeAdded", "Message"});
  LevelLicense l;
  l.Time = j.Int("Time", 1, 3600);
  l.TimeAdded = j.Int("TimeAdded", 0, 3600);
  l.Message = j.String("Message", "");
  return l;
}

// A test ends in its finish zone, and each fail zone belongs to one of its bays.
void CheckLicenseObjects(const LevelDefinition& d, const LevelJson& top) {
  bool finish = false;
  for (std::size_t i = 0; i < d.Objects.size(); ++i) {
    const LevelObject& o = d.Objects[i];
    // Noted before the `continue`, so a finish zone counts wherever it stands in the list.
    finish = finish || o.Type == "LicenseFinish";
    if (o.Type != "LicensePointDeath") continue;
    // Relies on ReadObject having run the type's validator on this entry, as the field is taken
    // without a further check of its kind.
    const int lot = o.Fields.at("Lot").get<int>();
    // The count can serve as the limit because CheckBayIds has already numbered these bays from 0:
    // with three bays, Lot 3 is refused.
    if (lot >= static_cast<int>(d.Bays.size()))
      top.Fail("Objects[" + std::to_string(i) + "].Lot",
               std::to_string(lot) + " names no bay (the level has " + std::to_string(d.Bays.size()) + ")");
  }
  if (!finish) top.Fail("Objects", "must hold a LicenseFinish in a License level");
}

// ---- Bonus courses ----

LevelBonus ReadBonus(const LevelJson& j) {
  j.OnlyKeys({"Message"});
  LevelBonus b;
  b.Message = j.String("Message", "");
  return b;
}

// A course is won by collecting its boxes: one without any could never be won.
void CheckBonusObjects(const LevelDefinition& d, const LevelJson& top) {
  for (const LevelObject& o : d.Objects)
    if (o.Type == "BonusBox") return;
  top.Fail("Objects", "must hold a BonusBox in a Bonus level");
}

// ---- end of Bonus courses ----

LevelDefinition ReadLevel(const Json& root, const std::string& fileName) {
  const LevelJson top(root, "");
  top.OnlyKeys({"Format", "Mode", "Level", "CarPosition", "CarRotation", "GearTutorial", "IsNight", "Ground",
                "Intro", "License", "Bonus", "Bays", "Obstacles", "Markings", "Props", "Objects", "Route"});
  LevelDefinition d;
  d.Format = top.Int("Format", 1, 1000000);
  // Older formats, from 1 up, are read by the same code. The wide range above lets a newer number
  // reach this clearer message.
  if (d.Format > kLevelFormat)
    top.Fail("Format", std::to_string(d.Format) + " is newer than this game reads (" + std::to_string(kLevelFormat) + ")");
  // Read before the level number, the License and Bonus blocks and the bays, since the rules for
  // all of them depend on it.
  d.Mode = kModeTypes[top.Choice("Mode", kModes, "a game type")];
  // The game finds a level by its folder: one of another mode would be played by the wrong rules.
  if (const auto folder = ModeOfFolder(fileName); folder != CarEnum::GameType::None && folder != d.Mode)
    top.Fail("Mode", std::string("\"") + CarEnum::Name(d.Mode) + "\" does not match the folder " + LevelFolder(folder) + "/");
  // Bonus layouts are numbered from 0, as the bonus schedule counts them.
  d.Level = top.Int("Level", d.Mode == CarEnum::GameType::Bonus ? 0 : 1, 9999);
  const int named = NumberInFileName(fileName);
  // A name of another form gives -1 and skips the check, so text from elsewhere can still be
  // parsed.
  if (named >= 0 && named != d.Level)
    top.Fail("Level", std::to_string(d.Level) + " does not match the file name (level " + std::to_string(named) + ")");
  d.CarPosition = top.Position("CarPosition");
  d.CarRotation = top.Angles("CarRotation", Vec3(0.0f));
  d.GearTutorial = static_cast<CarEnum::CurrentGear>(top.Choice("GearTutorial", kGears, "a gear"));
  d.IsNight = top.Bool("IsNight", false);

  const LevelJson ground = top.Object("Ground");
  ground.OnlyKeys({"Position", "Size", "Surface"});
  d.Ground.Position = ground.Position("Position", Vec3(0.0f));
  d.Ground.Size = ground.Size2("Size");
  d.Ground.Surface = kSurfaces[ground.Choice("Surface", kSurfaces, "a surface", 0)];

  const LevelJson intro = top.Object("Intro");
  intro.OnlyKeys({"PositionPanelIntro", "PositionCameraIntro", "CameraRotate"});
  d.Intro.PositionPanelIntro = intro.Position("PositionPanelIntro");
  d.Intro.PositionCameraIntro = intro.Position("PositionCameraIntro");
  // Checked by hand because the call below passes a fallback, which would let a missing angle
  // through as zero.
  if (!intro.Has("CameraRotate")) intro.Fail("CameraRotate", "is missing");
  d.Intro.CameraRotate = intro.Angles("CameraRotate", Vec3(0.0f));

  const bool license = d.Mode == CarEnum::GameType::License;
  if (license) d.License = ReadLicense(top.Object("License"));
  else if (top.Has("License")) top.Fail("License", "belongs to License levels only");
  const bool bonus = d.Mode == CarEnum::GameType::Bonus;
  // The block is optional in a Bonus level, unlike License above: when it is absent, both tests
  // fail and the message stays at its initial value.
  if (bonus && top.Has("Bonus")) d.Bonus = ReadBonus(top.Object("Bonus"));
  else if (top.Has("Bonus")) top.Fail("Bonus", "belongs to Bonus levels only");

  // A Bonus level is the one mode that may have no bays; if it lists some, they are still numbered
  // from 0.
  const bool needsBays = d.Mode == CarEnum::GameType::Parking || license || d.Mode == CarEnum::GameType::Vodid;
  for (const auto& b : top.Objects("Bays", needsBays)) d.Bays.push_back(ReadBay(b));
  if (needsBays && d.Bays.empty()) top.Fail("Bays", "must list at least one bay");
  CheckBayIds(d.Bays, d.Mode == CarEnum::GameType::Vodid ? 1 : 0);
  for (const auto& o : top.Objects("Obstacles", false)) d.Obstacles.push_back(ReadObstacle(o));
  for (const auto& m : top.Objects("Markings", false)) d.Markings.push_back(ReadMarking(m));
  for (const auto& p : top.Objects("Props", false)) d.Props.push_back(ReadProp(p));
  for (const auto& o : top.Objects("Objects", false)) d.Objects.push_back(ReadObject(o));
  for (const auto& m : top.Objects("Route", false)) d.Route.push_back(ReadMove(m));
  // These checks compare sections with each other, so they wait until bays and objects are both
  // filled.
  if (license) CheckLicenseObjects(d, top);
  if (bonus) CheckBonusObjects(d, top);
  return d;
}

// ---- writing ----

// Millimetres are plenty for level geometry, and rounded numbers keep the files short and stable.
double R(float v) {
  // Widening first and rounding in double also drops float noise: 0.1f widens to about
  // 0.1000000015 and is written as 0.1.
  const double r = std::round(static_cast<double>(v) * 1000.0) / 1000.0;
  // Also true for negative zero, so -0.0002, which rounds to -0.0, is written as a plain 0.0.
  return r == 0.0 ? 0.0 : r;
}
Json J(const Vec2& v) { return Json::array({R(v.x), R(v.y)}); }
Json J(const Vec3& v) { return Json::array({R(v.x), R(v.y), R(v.z)}); }
Json J(const Vec4& v) { return Json::array({R(v.x), R(v.y), R(v.z), R(v.w)}); }

bool IsScalar(const Json& v) { return !v.is_object() && !v.is_array(); }
// True for a scalar or for a container holding scalars alone; one nested array or object makes it
// false.
bool IsFlat(const Json& v) {
  if (IsScalar(v)) return true;
  for (const auto& e : v)
    if (!IsScalar(e)) return false;
  return true;
}
// Built by hand for the space after each comma and colon, which a plain dump() leaves out. Keys
// still go through dump() to be quoted and escaped.
std::string Inline(const Json& v) {
  if (IsScalar(v)) return v.dump();
  std::string s = v.is_object() ? "{" : "[";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) s += ", ";
    first = false;
    if (v.is_object()) s += Json(it.key()).dump() + ": ";
    s += Inline(*it);
  }
  return s + (v.is_object() ? "}" : "]");
}

// Two-space indents; arrays of numbers, and objects whose members are all numbers, strings or such
// arrays, on one line when they fit, so each bay or obstacle reads (and diffs) as one line.
void Print(const Json& v, int indent, std::string& out) {
  // Scalars, empty containers and flat arrays stay on one line at any length. An object must also
  // be below the root and have flat members only: a bay with an Arrow holds an object that itself
  // holds an array, so it is spread over several lines.
  const bool oneLine = IsScalar(v) || v.empty() ||
                       (v.is_array() && IsFlat(v)) ||
                       (v.is_object() && indent > 0 && [&] {
                         for (const auto& e : v)
                           if (!IsFlat(e)) return false;
                         // Measures the object's own text, without its indent or the key before
                         // it.
                         return Inline(v).size() <= 180;
                       }());
  if (oneLine) {
    out += Inline(v);
    return;
  }
  const std::string pad(indent + 2, ' ');
  out += v.is_object() ? "{\n" : "[\n";
  bool first = true;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += pad;
    if (v.is_object()) out += Json(it.key()).dump() + ": ";
    Print(*it, indent + 2, out);
  }
  out += "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

Json WriteBay(const LevelBay& b) {
  Json j = Json::object();
  j["Id"] = b.Id;
  j["Position"] = J(b.Position);
  j["Yaw"] = R(b.Yaw);
  j["Width"] = R(b.Width);
  j["Length"] = R(b.Length);
  if (b.DirectionRequired)
    j["Direction"] = {{"Spot", {{"Position", J(b.SpotPosition)}, {"Size", J(b.SpotSize)}}}};
  // Left out when false, which is how ReadBay takes a missing key.
  if (b.PaintedArrow) j["PaintedArrow"] = true;
  if (b.HasArrow) j["Arrow"] = {{"Position", J(b.ArrowPosition)}, {"Yaw", R(b.ArrowYaw)}};
  j["ColorWhite"] = J(b.ColorWhite);
  j["ColorOrange"] = J(b.ColorOrange);
  j["ColorGreen"] = J(b.ColorGreen);
  return j;
}

Json WriteObstacle(const LevelObstacle& o) {
  Json j = Json::object();
  j["Kind"] = ObstacleKindName(o.Kind);
  j["Position"] = J(o.Position);
  j["Yaw"] = R(o.Yaw);
  j["Size"] = J(o.Size);
  if (o.Tag != DefaultObstacleTag(o.Kind)) j["Tag"] = o.Tag;
  // Written for this kind only, as ReadObstacle refuses the key on any other.
  if (o.Kind == ObstacleKind::ParkedCar) j["CarModel"] = o.CarModel;
  j["Color"] = J(o.Color);
  return j;
}
}  // namespace

bool ParseLevelText(const std::string& text, const std::string& fileName, LevelDefinition& out, std::string& error) {
  try {
    // `out` is assigned only once the whole level has been read and checked; on a fault it keeps
    // its earlier content and `error` is set instead.
    out = ReadLevel(ParseLevelJson(text), fileName);
    return true;
  } catch (const LevelFormatError& e) {
    error = fileName + ": " + e.what();
    return false;
  }
}

bool LoadLevelFile(const std::string& path, LevelDefinition& out, std::string& error) {
  // The short name serves the messages and still holds the folder and file name, which ReadLevel
  // compares with Mode and Level.
  const std::string name = DisplayName(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = name + ": cannot be opened";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseLevelText(text.str(), name, out, error);
}

const char* LevelFolder(CarEnum::GameType mode) {
  switch (mode) {
    case CarEnum::GameType::Parking: return "parking";
    case CarEnum::GameType::License: return "license";
    case CarEnum::GameType::Vodid: return "vodid";
    case CarEnum::GameType::Bonus: return "bonus";
    case CarEnum::GameType::None: break;
  }
  return "";
}

std::string LevelFilePath(CarEnum::GameType mode, int level) {
  if (mode == CarEnum::GameType::None) return "";
  char file[32];
  // Three digits are a minimum, not a limit: 12 gives level_012.json and 1234 gives
  // level_1234.json. NumberInFileName reads both back.
  std::snprintf(file, sizeof file, "level_%03d.json", level);
  return engine::Paths::ContentDir() + "/levels/" + LevelFolder(mode) + "/" + file;
}

// The cast is not range-checked, so `kind` must be a real enumerator. The text is a literal and
// needs no freeing.
const char* ObstacleKindName(ObstacleKind kind) { return kObstacleKinds[static_cast<int>(kind)]; }
const char* MarkingKindName(MarkingKind kind) { return kMarkingKinds[static_cast<int>(kind)]; }
const char* PropKindName(PropKind kind) { return kPropKinds[static_cast<int>(kind)]; }
const char* GearName(CarEnum::CurrentGear gear) { return kGears[static_cast<int>(gear)]; }
const char* DefaultObstacleTag(ObstacleKind kind) {
  return kind == ObstacleKind::Ramp || kind == ObstacleKind::Deck ? "Untagged" : "Obs";
}

// Its keys and their conditions mirror ReadLevel, so that the text can be parsed again. Lengths
// and angles held as floats pass through R, so a reloaded level can differ from the one in memory
// by up to half a millimetre.
std::string LevelToText(const LevelDefinition& d) {
  Json j = Json::object();
  j["Format"] = d.Format;
  j["Mode"] = CarEnum::Name(d.Mode);
  j["Level"] = d.Level;
  j["CarPosition"] = J(d.CarPosition);
  j["CarRotation"] = J(d.CarRotation);
  j["GearTutorial"] = GearName(d.GearTutorial);
  j["IsNight"] = d.IsNight;
  j["Ground"] = {{"Position", J(d.Ground.Position)}, {"Size", J(d.Ground.Size)}, {"Surface", d.Ground.Surface}};
  j["Intro"] = {{"PositionPanelIntro", J(d.Intro.PositionPanelIntro)},
                {"PositionCameraIntro", J(d.Intro.PositionCameraIntro)},
                {"CameraRotate", J(d.Intro.CameraRotate)}};
  if (d.Mode == CarEnum::GameType::License) {
    j["License"] = {{"Time", d.License.Time}, {"TimeAdded", d.License.TimeAdded}};
    if (!d.License.Message.empty()) j["License"]["Message"] = d.License.Message;
  }
  // The message is the block's only content, so without one the whole block is dropped.
  if (d.Mode == CarEnum::GameType::Bonus && !d.Bonus.Message.empty()) j["Bonus"] = {{"Message", d.Bonus.Message}};
  j["Bays"] = Json::array();
  for (const auto& b : d.Bays) j["Bays"].push_back(WriteBay(b));
  j["Obstacles"] = Json::array();
  for (const auto& o : d.Obstacles) j["Obstacles"].push_back(WriteObstacle(o));
  j["Markings"] = Json::array();
  for (const auto& m : d.Markings) {
    Json e = {{"Kind", MarkingKindName(m.Kind)}, {"Position", J(m.Position)}, {"Yaw", R(m.Yaw)},
              {"Size", J(m.Size)}, {"Color", J(m.Color)}};
    // Written even when empty, because ReadMarking asks every Text marking for it.
    if (m.Kind == MarkingKind::Text) e["Text"] = m.Text;
    j["Markings"].push_back(e);
  }
  j["Props"] = Json::array();
  for (const auto& p : d.Props) {
    Json e = {{"Kind", PropKindName(p.Kind)}, {"Position", J(p.Position)}, {"Yaw", R(p.Yaw)}, {"Size", J(p.Size)}};
    if (!p.Text.empty()) e["Text"] = p.Text;
    j["Props"].push_back(e);
  }
  j["Objects"] = Json::array();
  for (const auto& o : d.Objects) {
    Json e = {{"Type", o.Type}, {"Position", J(o.Position)}};
    // A zero rotation is what ReadObject assumes when the key is missing.
    if (o.Rotation != Vec3(0.0f)) e["Rotation"] = J(o.Rotation);
    // The remaining fields are copied as they were read, unrounded. The three skipped keys come
    // from the members instead, so a moved object is written at its new place.
    for (auto it = o.Fields.begin(); it != o.Fields.end(); ++it)
      if (it.key() != "Type" && it.key() != "Position" && it.key() != "Rotation") e[it.key()] = *it;
    j["Objects"].push_back(e);
  }
  j["Route"] = Json::array();
  for (const auto& m : d.Route) {
    Json e = {{"Gear", GearName(m.Gear)}};
    // ReadMove refuses a Distance or Turn on P, so neither may be written for it.
    if (m.Gear != CarEnum::CurrentGear::P) {
      e["Distance"] = R(m.Distance);
      if (m.Turn != 0.0f) e["Turn"] = R(m.Turn);
    }
    j["Route"].push_back(e);
  }
  std::string out;
  Print(j, 0, out);
  return out + "\n";
}

// Writes beside the target and then renames, so a failed write leaves the old file in place. An
// empty result means success; otherwise it is the message.
std::string WriteLevelText(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    // The inner block closes the stream before the rename, which Windows would refuse on a file
    // still open.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    // One test covers opening, writing and flushing, since a stream that failed earlier stays
    // failed.
    if (!out.flush()) return temp + ": cannot be written";
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) return path + ": cannot be written (" + ec.message() + ")";
  return "";
}
