// parkora_mesh_bundler: writes the packaged mesh bundle from the meshes the game builds.
//   parkora_mesh_bundler --cars FILE --out FILE
// The bundle holds each catalogue car's body (from the car catalogue FILE). A body the bundle cannot
// hold is left out with a line saying why; the game then builds that one itself.
#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "game/vehicle/car_spec.hpp"
#include "mesh_bundler/car_body_bundle.hpp"

int main(int argc, char** argv) {
  std::string cars, out;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--cars") cars = argv[i + 1];
    else if (a == "--out") out = argv[i + 1];
  }
  if (cars.empty() || out.empty()) {
    std::fprintf(stderr, "usage: parkora_mesh_bundler --cars FILE --out FILE\n");
    return 2;
  }
  engine::Log::SetQuiet(true);
  engine::Engine engine;
  if (!CarSpecs::Load(cars)) {
    std::fprintf(stderr, "parkora_mesh_bundler: cannot read the car catalogue %s\n", cars.c_str());
    return 1;
  }
  std::vector<std::string> skipped;
  const std::vector<BundleMesh> meshes = CarBodyMeshes(skipped);
  for (const std::string& line : skipped) std::printf("left out %s\n", line.c_str());
  const std::string bytes = MeshBundleFormat::Write(meshes);
  // A name of this process's own: two build trees may write the bundle at the same time.
  const std::string temp = out + ".part" + std::to_string(::getpid());
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "parkora_mesh_bundler: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), out.c_str()) != 0) {
    std::fprintf(stderr, "parkora_mesh_bundler: cannot replace %s\n", out.c_str());
    return 1;
  }
  std::printf("%zu meshes, %zu bytes\n", meshes.size(), bytes.size());
  return 0;
}
