#include <gtest/gtest.h>

#include "game/vehicle/car_spec.hpp"
#include "support/shipped_content.hpp"

namespace {

/// Every game test starts with the shipped car catalogue read, as the game reads it at start-up;
/// a test that loads another catalogue loads this one back when it ends.
class ShippedCarCatalogue : public ::testing::Environment {
public:
  void SetUp() override { ASSERT_TRUE(CarSpecs::Load(ShippedCarCatalogueFile())); }
};

const ::testing::Environment* const kShippedCarCatalogue = ::testing::AddGlobalTestEnvironment(new ShippedCarCatalogue);

}  // namespace
