// parkora_level_generator: writes the generated Parking levels and checks a folder of levels.
//   parkora_level_generator [--out DIR] [--cars FILE] [--first N] [--last N] [--seed S] [--check]
// With --check it writes nothing: every level_*.json in DIR must load and be feasible. Parked cars
// show models of the car catalogue FILE (default content/cars.json).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/vehicle/car_spec.hpp"
#include "level_generator/level_feasibility.hpp"
#include "level_generator/level_generator.hpp"

namespace {
int CheckFolder(const std::string& dir) {
  int bad = 0, count = 0;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    ++count;
    LevelDefinition level;
    std::string error;
    if (!LoadLevelFile(f.string(), level, error)) {
      std::printf("%s\n", error.c_str());
      ++bad;
      continue;
    }
    const std::string why = LevelFeasibility(level).Check();
    if (!why.empty()) {
      std::printf("%s: not feasible: %s\n", f.filename().string().c_str(), why.c_str());
      ++bad;
    }
  }
  std::printf("%d levels checked, %d with problems\n", count, bad);
  return bad == 0 ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string out = "content/levels/parking";
  std::string cars = "content/cars.json";
  int first = kFirstGeneratedLevel, last = 180;
  std::uint64_t seed = kLevelSeed;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--out" && hasValue) out = argv[++i];
    else if (a == "--cars" && hasValue) cars = argv[++i];
    else if (a == "--first" && hasValue) first = std::atoi(argv[++i]);
    else if (a == "--last" && hasValue) last = std::atoi(argv[++i]);
    else if (a == "--seed" && hasValue) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--check") check = true;
    else {
      std::fprintf(stderr, "usage: %s [--out DIR] [--cars FILE] [--first N] [--last N] [--seed S] [--check]\n", argv[0]);
      return 2;
    }
  }
  if (!CarSpecs::Load(cars)) return 1;  // the reason is logged to stderr
  if (check) return CheckFolder(out);
  if (first < kFirstGeneratedLevel) {
    std::fprintf(stderr, "levels before %d are designed by hand; not overwriting them\n", kFirstGeneratedLevel);
    return 2;
  }
  const std::string error = WriteGeneratedLevels(out, first, last, seed);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("wrote levels %d to %d into %s\n", first, last, out.c_str());
  return 0;
}
