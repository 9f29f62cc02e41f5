#pragma once
#include <optional>
#include <tuple>
#include <vector>

#include "game/data/json_utils.hpp"

/// Left and right mirror angles about the three axes, in degrees.
struct MirrorCoordinate {
  float XL = 0, YL = 0, ZL = 0, XR = 0, YR = 0, ZR = 0;
  static constexpr auto JsonFields() {
    using R = MirrorCoordinate;
    return std::make_tuple(JsonField("XL", &R::XL), JsonField("YL", &R::YL), JsonField("ZL", &R::ZL),
                           JsonField("XR", &R::XR), JsonField("YR", &R::YR), JsonField("ZR", &R::ZR));
  }
};

/// The mirror angles of one car: its defaults and the player's adjustment.
struct MirrorData {
  int CarId = 0;
  std::optional<MirrorCoordinate> DefaultCoord;
  std::optional<MirrorCoordinate> CustomCoord;
  bool IsDefault = false;  ///< the defaults are in use
  static constexpr auto JsonFields() {
    using R = MirrorData;
    return std::make_tuple(JsonField("CarId", &R::CarId), JsonField("DefaultCoord", &R::DefaultCoord),
                           JsonField("CustomCoord", &R::CustomCoord), JsonField("IsDefault", &R::IsDefault));
  }
};

/// The mirror record, stored as JSON under "mirrorConfig".
struct MirrorConfig {
  std::optional<std::vector<MirrorData>> MirrorDataList;
  static constexpr auto JsonFields() { return std::make_tuple(JsonField("MirrorDataList", &MirrorConfig::MirrorDataList)); }
};
