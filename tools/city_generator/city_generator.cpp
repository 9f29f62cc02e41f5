#include "city_generator/city_generator.hpp"

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Distance of a kerbside bay's middle from its road's middle: in the right-hand lane, against the kerb.
constexpr float kBayOffset = 3.3f;
// Pavement between the kerb and the building line, metres.
constexpr float kFrontage = 3.0f;
// Gap between two buildings of a block, metres.
constexpr float kAlley = 0.6f;
// Height of a pavement slab, metres (what the props stand on).
constexpr float kKerbHeight = 0.15f;
// Depth of the ring of buildings round the city and of the pavement in front of it, metres.
constexpr float kRingDepth = 7.0f;
constexpr float kRingPavement = 2.0f;

const Vec4 kPaving{0.72f, 0.71f, 0.68f, 1.0f};
const Vec4 kLawn{0.36f, 0.52f, 0.3f, 1.0f};
const Vec4 kPaint{0.95f, 0.95f, 0.92f, 1.0f};
// Building walls cycle through these.
const Vec4 kWalls[] = {{0.62f, 0.66f, 0.72f, 1.0f}, {0.85f, 0.8f, 0.66f, 1.0f}, {0.55f, 0.5f, 0.52f, 1.0f},
                       {0.7f, 0.74f, 0.62f, 1.0f},  {0.78f, 0.62f, 0.48f, 1.0f}, {0.82f, 0.7f, 0.64f, 1.0f}};
// Heights of ordinary buildings and of towers, metres.
const float kHeights[] = {6.0f, 9.0f, 11.0f, 14.0f, 17.0f, 21.0f, 25.0f};
const float kTowerHeights[] = {30.0f, 36.0f, 42.0f};
// Parked cars: catalogue models and body colours.
const int kParkedModels[] = {1, 2, 3, 5};
const Vec4 kCarColours[] = {{0.1f, 0.3f, 0.8f, 1.0f}, {0.85f, 0.1f, 0.1f, 1.0f}, {0.9f, 0.9f, 0.88f, 1.0f},
                            {0.15f, 0.15f, 0.17f, 1.0f}, {0.75f, 0.75f, 0.78f, 1.0f}};

// What stands on a block.
enum class BlockUse { Buildings, Park, CarPark };

// Blocks (column along x, row along z) that are parks or car parks; every other one is built up.
struct BlockAt {
  int X, Z;
};
const BlockAt kParks[] = {{3, 4}, {6, 6}, {1, 1}, {6, 1}};
const BlockAt kCarParks[] = {{5, 2}, {2, 5}};

// A destination bay against the kerb of road `Road` in its middle between two junctions
// (`Segment`), facing the way its lane runs (+1 towards larger coordinates).
struct KerbBay {
  bool AlongZ;  // the road runs along z (at x = Road) or along x (at z = Road)
  int Road, Segment, Direction;
};
// The fares in order: each starts where the one before ended (the first at the rank) and they run
// from a few blocks to across the city. Each one's shortest way leaves along the lane the taxi
// stands in and comes into the bay along its own lane, so no fare starts with a turn round; the
// fares a run may start with (1, 6, 11, 16, 20) do so from the rank as well.
const KerbBay kFares[] = {
    {true, 4, 6, 1}, {false, 8, 1, -1}, {true, 0, 2, -1}, {true, 7, 0, -1}, {false, 0, 2, -1},
    {true, 0, 6, 1}, {false, 8, 4, 1}, {true, 8, 0, -1}, {false, 0, 0, -1}, {true, 0, 7, 1},
    {false, 8, 7, 1}, {true, 8, 4, -1}, {true, 1, 0, -1}, {false, 0, 6, 1}, {true, 8, 3, 1},
    {true, 4, 7, 1}, {false, 8, 6, 1}, {true, 7, 3, -1}, {false, 0, 5, -1}, {true, 1, 6, 1},
};

// A small deterministic mix of a block's indices, so neighbouring blocks differ.
int Mix(int a, int b, int salt) {
  unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u ^ static_cast<unsigned>(salt) * 83492791u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return static_cast<int>(h & 0x7fffffffu);
}

BlockUse UseOf(int x, int z) {
  for (const BlockAt& b : kParks)
    if (b.X == x && b.Z == z) return BlockUse::Park;
  for (const BlockAt& b : kCarParks)
    if (b.X == x && b.Z == z) return BlockUse::CarPark;
  return BlockUse::Buildings;
}

class CityBuilder {
public:
  LevelDefinition Build() {
    _city.Mode = CarEnum::GameType::Vodid;
    _city.Level = 1;
    _city.CarPosition = Vec3(kBayOffset, 0.0f, CityGrid::Block(3));
    _city.GearTutorial = CarEnum::CurrentGear::D;
    _city.Ground.Size = Vec2(2.0f * CityGrid::kHalfGround);
    _city.Ground.Surface = "Asphalt";
    _city.Intro.PositionCameraIntro = Vec3(0.0f, 30.0f, -40.0f);
    for (int x = 0; x < CityGrid::kBlocks; ++x)
      for (int z = 0; z < CityGrid::kBlocks; ++z) AddBlock(x, z);
    AddRing();
    AddRoadMarkings();
    AddFares();
    AddRank();
    return _city;
  }

private:
  void Obstacle(ObstacleKind kind, Vec2 at, Vec3 size, const Vec4& colour, float yaw = 0.0f, int model = -1) {
    LevelObstacle o;
    o.Kind = kind;
    o.Position = Vec3(at.x, 0.0f, at.y);
    o.Yaw = yaw;
    o.Size = size;
    o.Color = colour;
    o.CarModel = model;
    // Pavements are kerbs: driving onto one is a crash, and the route keeps off them.
    o.Tag = "Obs";
    _city.Obstacles.push_back(o);
  }
  void Pavement(Vec2 at, Vec2 size, const Vec4& colour = kPaving) {
    Obstacle(ObstacleKind::Deck, at, Vec3(size.x, kKerbHeight, size.y), colour);
  }
  void Building(Vec2 at, Vec2 size, float height, int colour) {
    Obstacle(ObstacleKind::Wall, at, Vec3(size.x, height, size.y), kWalls[colour % std::size(kWalls)]);
  }
  void Prop(PropKind kind, Vec2 at, Vec3 size, float yaw = 0.0f, float y = kKerbHeight) {
    LevelProp p;
    p.Kind = kind;
    p.Position = Vec3(at.x, y, at.y);
    p.Yaw = yaw;
    p.Size = size;
    _city.Props.push_back(p);
  }
  void Line(Vec2 at, Vec2 size, float yaw) {
    LevelMarking m;
    m.Kind = MarkingKind::Line;
    m.Position = Vec3(at.x, 0.0f, at.y);
    m.Yaw = yaw;
    m.Size = size;
    m.Color = kPaint;
    _city.Markings.push_back(m);
  }
  void Lamp(Vec2 at, float yaw) { Prop(PropKind::Lamp, at, Vec3(0.3f, 5.5f, 0.3f), yaw); }
  void Tree(Vec2 at, float scale = 1.0f) { Prop(PropKind::Tree, at, Vec3(2.2f, 4.5f, 2.2f) * scale); }

  void AddBlock(int x, int z) {
    const Vec2 c(CityGrid::Block(x), CityGrid::Block(z));
    const float half = 0.5f * CityGrid::kBlock;
    switch (UseOf(x, z)) {
      case BlockUse::Park: AddPark(c, x, z); break;
      case BlockUse::CarPark: AddCarPark(c, x, z); break;
      case BlockUse::Buildings: AddBuildings(c, x, z); break;
    }
    if (UseOf(x, z) == BlockUse::CarPark) return;
    // Street lamps at two opposite corners, their arms over the road; trees along two sides.
    const float corner = half - 1.0f;
    Lamp(c + Vec2(-corner, -corner), 180.0f);
    Lamp(c + Vec2(corner, corner), 0.0f);
    const float kerbside = half - 1.2f;
    Tree(c + Vec2(-8.0f, -kerbside));
    Tree(c + Vec2(8.0f, kerbside));
    // Street furniture on one side, facing the street (props face their local +z).
    const int side = Mix(x, z, 5) % 4;
    const Vec2 out[] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    const float yaws[] = {180.0f, 0.0f, 270.0f, 90.0f};
    const Vec2 n = out[side];
    const Vec2 along(n.y, -n.x);
    const Vec2 front = c + n * (half - 1.0f);
    Prop(PropKind::Bench, front + along * 3.0f, Vec3(1.6f, 0.85f, 0.6f), yaws[side]);
    Prop(PropKind::Bin, front + along * 5.0f, Vec3(0.5f, 0.9f, 0.5f));
    if (Mix(x, z, 6) % 3 == 0)
      Prop(PropKind::BusStop, c + n * (half - 1.1f) - along * 6.0f, Vec3(3.2f, 2.5f, 1.3f), yaws[side]);
    Prop(PropKind::Hydrant, c + Vec2(corner - 0.7f, -(corner - 0.7f)), Vec3(0.3f, 0.7f, 0.3f));
  }

  void AddBuildings(Vec2 c, int x, int z) {
    Pavement(c, Vec2(CityGrid::kBlock));
    const float lot = 0.5f * CityGrid::kBlock - kFrontage;  // half the built-up square
    const int look = Mix(x, z, 1);
    const auto height = [&](int k) { return kHeights[Mix(x, z, 10 + k) % std::size(kHeights)]; };
    const auto colour = [&](int k) { return Mix(x, z, 20 + k); };
    switch (look % 4) {
      case 0: {  // four corner buildings
        const float side = lot - 0.5f * kAlley;
        for (int k = 0; k < 4; ++k) {
          const Vec2 corner(k < 2 ? -1.0f : 1.0f, k % 2 == 0 ? -1.0f : 1.0f);
          Building(c + corner * (0.5f * (side + kAlley)), Vec2(side), height(k), colour(k));
        }
        break;
      }
      case 1: {  // two rows of three
        const float width = (2.0f * lot - 2.0f * kAlley) / 3.0f, depth = lot - 0.5f * kAlley;
        for (int k = 0; k < 6; ++k) {
          const float column = static_cast<float>(k / 2 - 1), row = k % 2 == 0 ? -1.0f : 1.0f;
          Building(c + Vec2(column * (width + kAlley), row * 0.5f * (depth + kAlley)), Vec2(width, depth), height(k),
                   colour(k));
        }
        break;
      }
      case 2: {  // a tower on a plaza with trees at its corners
        const float tower = 1.3f * lot;
        Building(c, Vec2(tower), kTowerHeights[Mix(x, z, 3) % std::size(kTowerHeights)], colour(0));
        const float t = 0.5f * (0.5f * tower + lot);  // between the tower's corner and the kerb
        for (float sx : {-1.0f, 1.0f})
          for (float sz : {-1.0f, 1.0f}) Tree(c + Vec2(sx, sz) * t, 0.8f);
        break;
      }
      default: {  // two long slabs either side of a lane
        const float depth = lot - 3.0f;
        for (int k = 0; k < 2; ++k)
          Building(c + Vec2(0.0f, (k == 0 ? -1.0f : 1.0f) * (lot - 0.5f * depth)), Vec2(2.0f * lot, depth), height(k),
                   colour(k));
        break;
      }
    }
  }

  void AddPark(Vec2 c, int x, int z) {
    Pavement(c, Vec2(CityGrid::kBlock), kLawn);
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j)
        if (i != 0 || j != 0) Tree(c + Vec2(i * 11.0f, j * 11.0f), 1.0f + 0.15f * static_cast<float>(Mix(x + i, z + j, 7) % 4));
    Prop(PropKind::Bench, c + Vec2(0.0f, 4.0f), Vec3(1.6f, 0.85f, 0.6f), 180.0f);
    Prop(PropKind::Bench, c + Vec2(0.0f, -4.0f), Vec3(1.6f, 0.85f, 0.6f), 0.0f);
    Prop(PropKind::Bush, c + Vec2(-4.0f, 0.0f), Vec3(1.5f, 1.0f, 1.5f));
    Prop(PropKind::Bush, c + Vec2(4.0f, 0.0f), Vec3(1.5f, 1.0f, 1.5f));
  }

  // An open car park: pavement on three sides and both ends of the fourth, which leaves the
  // entrance; two rows of marked bays across it, some taken by parked cars.
  void AddCarPark(Vec2 c, int x, int z) {
    const float half = 0.5f * CityGrid::kBlock, strip = 2.0f, gate = 10.0f;
    // The entrance faces the street on the block's south side (towards -z) or its east side.
    const bool south = x > z;
    const Vec2 n = south ? Vec2(0, -1) : Vec2(1, 0);
    const Vec2 along(n.y, -n.x);
    const Vec2 extent = Vec2(std::fabs(along.x), std::fabs(along.y)) * CityGrid::kBlock + Vec2(std::fabs(n.x), std::fabs(n.y)) * strip;
    Pavement(c - n * (half - 0.5f * strip), extent);
    const float piece = half - 0.5f * gate;
    for (float s : {-1.0f, 1.0f})
      Pavement(c + n * (half - 0.5f * strip) + along * s * (0.5f * gate + 0.5f * piece),
               Vec2(std::fabs(along.x), std::fabs(along.y)) * piece + Vec2(std::fabs(n.x), std::fabs(n.y)) * strip);
    const float sideLength = CityGrid::kBlock - 2.0f * strip;
    for (float s : {-1.0f, 1.0f})
      Pavement(c + along * s * (half - 0.5f * strip),
               Vec2(std::fabs(n.x), std::fabs(n.y)) * sideLength + Vec2(std::fabs(along.x), std::fabs(along.y)) * strip);
    // Rows of bays along both side strips, cars nose to the pavement.
    const float pitch = 2.7f, carLength = 4.6f, bayLength = 5.0f;
    const int slots = 11;
    for (float s : {-1.0f, 1.0f}) {
      const float across = half - strip - 0.5f * bayLength;  // the bay's middle from the block's middle
      for (int i = 0; i <= slots; ++i) {
        const float t = (static_cast<float>(i) - 0.5f * slots) * pitch;
        Line(c + along * s * across + n * t, Vec2(0.12f, bayLength), n.x != 0.0f ? 0.0f : 90.0f);
      }
      for (int i = 0; i < slots; ++i) {
        if (Mix(x * 31 + i, z, static_cast<int>(s) + 40) % 5 < 2) continue;
        const float t = (static_cast<float>(i) + 0.5f - 0.5f * slots) * pitch;
        const Vec2 at = c + along * s * (half - strip - 0.2f - 0.5f * carLength) + n * t;
        const int m = Mix(x, i, static_cast<int>(s) + 50);
        const Vec2 nose = along * s;
        const float yaw = std::fmod(std::atan2(nose.x, nose.y) / engine::kDeg2Rad + 360.0f, 360.0f);
        Obstacle(ObstacleKind::ParkedCar, at, Vec3(1.8f, 1.5f, carLength), kCarColours[m % std::size(kCarColours)], yaw,
                 kParkedModels[m % std::size(kParkedModels)]);
      }
    }
    // An arrow in the entrance points the way in.
    LevelMarking arrow;
    arrow.Kind = MarkingKind::Arrow;
    arrow.Position = Vec3(c.x + n.x * (half - 4.0f), 0.0f, c.y + n.y * (half - 4.0f));
    arrow.Yaw = south ? 0.0f : 270.0f;
    arrow.Size = Vec2(1.0f, 2.5f);
    arrow.Color = kPaint;
    _city.Markings.push_back(arrow);
    Lamp(c + along * (half - 1.0f) + n * (half - 1.0f), south ? 180.0f : 90.0f);
    Lamp(c - along * (half - 1.0f) - n * (half - 1.0f), south ? 0.0f : 270.0f);
  }

  // The pavement beyond the outer roads and a ring of buildings behind it closes the city.
  void AddRing() {
    const float edge = CityGrid::kHalfGround;
    const float pave = edge + 0.5f * kRingPavement, wall = edge + kRingPavement + 0.5f * kRingDepth;
    const float reach = edge + kRingPavement;
    for (float s : {-1.0f, 1.0f}) {
      Pavement(Vec2(0.0f, s * pave), Vec2(2.0f * reach, kRingPavement));
      Pavement(Vec2(s * pave, 0.0f), Vec2(kRingPavement, 2.0f * edge));
    }
    for (int i = 0; i < CityGrid::kBlocks; ++i) {
      const float from = i == 0 ? -reach : CityGrid::Road(i) + 0.5f * kAlley;
      const float to = i + 1 == CityGrid::kBlocks ? reach : CityGrid::Road(i + 1) - 0.5f * kAlley;
      const float mid = 0.5f * (from + to), length = to - from;
      for (float s : {-1.0f, 1.0f}) {
        Building(Vec2(mid, s * wall), Vec2(length, kRingDepth), kHeights[Mix(i, static_cast<int>(s), 60) % 5 + 1],
                 Mix(i, static_cast<int>(s), 61));
        Building(Vec2(s * wall, mid), Vec2(kRingDepth, length), kHeights[Mix(i, static_cast<int>(s), 62) % 5 + 1],
                 Mix(i, static_cast<int>(s), 63));
      }
    }
    for (float sx : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) Building(Vec2(sx, sz) * wall, Vec2(kRingDepth), 14.0f, 0);
  }

  // A dashed centre line along every stretch of road between two junctions, and a stop line
  // across each lane where it meets a junction.
  void AddRoadMarkings() {
    const float kerb = 0.5f * CityGrid::kRoad;
    for (int road = 0; road <= CityGrid::kBlocks; ++road) {
      for (int s = 0; s < CityGrid::kBlocks; ++s) {
        const float r = CityGrid::Road(road), from = CityGrid::Road(s) + kerb, to = CityGrid::Road(s + 1) - kerb;
        for (float t = from + 4.0f; t + 1.5f < to; t += 8.0f) {
          Line(Vec2(r, t), Vec2(0.15f, 3.0f), 0.0f);
          Line(Vec2(t, r), Vec2(0.15f, 3.0f), 90.0f);
        }
        // Traffic keeps right: the lane towards larger coordinates is the one on the larger side
        // of a road along z and on the smaller side of a road along x.
        Line(Vec2(r + 0.5f * kerb, to - 0.5f), Vec2(0.3f, kerb - 0.4f), 90.0f);
        Line(Vec2(r - 0.5f * kerb, from + 0.5f), Vec2(0.3f, kerb - 0.4f), 90.0f);
        Line(Vec2(to - 0.5f, r - 0.5f * kerb), Vec2(0.3f, kerb - 0.4f), 0.0f);
        Line(Vec2(from + 0.5f, r + 0.5f * kerb), Vec2(0.3f, kerb - 0.4f), 0.0f);
      }
    }
  }

  void AddFares() {
    int id = 0;
    for (const KerbBay& f : kFares) {
      LevelBay bay;
      bay.Id = ++id;
      const float road = CityGrid::Road(f.Road), along = CityGrid::Block(f.Segment);
      const float side = f.AlongZ ? static_cast<float>(f.Direction) : -static_cast<float>(f.Direction);
      bay.Position = f.AlongZ ? Vec3(road + side * kBayOffset, 0.0f, along) : Vec3(along, 0.0f, road + side * kBayOffset);
      bay.Yaw = f.AlongZ ? (f.Direction > 0 ? 0.0f : 180.0f) : (f.Direction > 0 ? 90.0f : 270.0f);
      bay.Width = 3.0f;
      bay.Length = 7.0f;
      bay.HasArrow = true;
      bay.ArrowPosition = Vec3(0.0f, 3.0f, 0.0f);
      _city.Bays.push_back(bay);
      LevelMarking taxi;
      taxi.Kind = MarkingKind::Text;
      taxi.Position = bay.Position;
      taxi.Yaw = bay.Yaw;
      taxi.Size = Vec2(1.6f, 1.2f);
      taxi.Color = kPaint;
      taxi.Text = "TAXI";
      _city.Markings.push_back(taxi);
    }
  }

  // The taxi rank: its sign on the pavement, and the hints a new driver meets on the first fare.
  void AddRank() {
    const Vec3 rank = _city.CarPosition;
    LevelProp sign;
    sign.Kind = PropKind::Sign;
    sign.Position = Vec3(0.5f * CityGrid::kRoad + 1.0f, 0.0f, rank.z);
    sign.Yaw = 270.0f;
    sign.Size = Vec3(1.2f, 2.6f, 0.1f);
    sign.Text = "TAXI";
    _city.Props.push_back(sign);
    const Vec3 first = _city.Bays.front().Position;
    const auto hint = [&](const char* name, float z, float length, const char* message) {
      LevelObject o;
      o.Type = "TrafficTutorial";
      o.Position = Vec3(rank.x, 0.0f, z);
      o.Fields = {{"Type", o.Type},  {"Name", name},          {"Position", {o.Position.x, 0, z}},
                  {"Rotation", {0, 0, 0}}, {"Marker", "Custome"}, {"CustomMessage", message},
                  {"Size", {6, 2, length}}};
      _city.Objects.push_back(o);
    };
    hint("FareOneHint_1", rank.z + 11.0f, 2.0f, "Follow the route line to the numbered bay");
    hint("FareOneHint_2", first.z - 8.5f, 1.5f, "Stop inside the bay, hold the brake and shift to P");
  }

  LevelDefinition _city;
};

}  // namespace

LevelDefinition GenerateCity() {
  const LevelDefinition built = CityBuilder().Build();
  // The city as it will be read back from its file.
  LevelDefinition shipped;
  std::string error;
  if (!ParseLevelText(LevelToText(built), "city", shipped, error)) throw std::runtime_error(error);
  return shipped;
}

std::string WriteCity(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return dir + ": cannot be created (" + ec.message() + ")";
  std::string text;
  try {
    text = LevelToText(GenerateCity());
  } catch (const std::exception& e) {
    return e.what();
  }
  return WriteLevelText((std::filesystem::path(dir) / "level_001.json").string(), text);
}
