#include <gtest/gtest.h>

#include "engine/log.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Expected error lines of failure tests stay out of the test output; the log keeps them.
  engine::Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
