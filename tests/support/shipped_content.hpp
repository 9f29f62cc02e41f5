#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

/// The content folder of the source tree, as the game ships it.
inline std::filesystem::path ShippedContentDir() {
  return (std::filesystem::path(__FILE__).parent_path() / "../../content").lexically_normal();
}

/// The shipped car catalogue file.
inline std::string ShippedCarCatalogueFile() { return (ShippedContentDir() / "cars.json").string(); }

/// The shipped catalogue's "Cars" entries as the file writes them: what tests expect the game to
/// read, taken from the file rather than repeated in the tests.
inline nlohmann::json ShippedCarEntries() {
  std::ifstream in(ShippedCarCatalogueFile());
  return nlohmann::json::parse(in).at("Cars");
}
