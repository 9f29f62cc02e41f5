// parkora_city_generator: writes the taxi city.
//   parkora_city_generator [--out DIR]
// DIR defaults to content/levels/vodid; the city is its level_001.json.
#include <cstdio>
#include <string>

#include "city_generator/city_generator.hpp"

int main(int argc, char** argv) {
  std::string out = "content/levels/vodid";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--out DIR]\n", argv[0]);
      return 2;
    }
  }
  const std::string error = WriteCity(out);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("wrote the city into %s\n", out.c_str());
  return 0;
}
