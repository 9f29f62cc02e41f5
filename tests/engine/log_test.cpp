#include "engine/log.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Every line the log keeps is UTF-8, whatever bytes the message carried, so JSON made of the
// lines (a scenario's dump of log.errors) can always be written.
TEST(LogTest, LinesAreAlwaysValidUtf8) {
  struct Case {
    std::string in, out;
  };
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const std::vector<Case> cases{
      {"plain", "plain"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x97"},  // 2, 3, 4 bytes
      {"a\xFF" "b", "a" + r + "b"},
      {"cut \xE2\x82", "cut " + r + r},
      {"overlong \xC0\xAF", "overlong " + r + r},
      {"surrogate \xED\xA0\x80", "surrogate " + r + r + r},
      {"too high \xF4\x90\x80\x80", "too high " + r + r + r + r},
      {"lone \x80 continuation", "lone " + r + " continuation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.out);
    EXPECT_EQ(engine::ValidUtf8(c.in), c.out);
  }
  engine::Log::SetQuiet(true);
  engine::Log::ClearErrors();
  engine::Log::Error("level \xFF\xFE: not valid JSON");
  EXPECT_NO_THROW(nlohmann::json(engine::Log::Errors()).dump());
  EXPECT_EQ(engine::Log::Errors().back(), "level " + r + r + ": not valid JSON");
  engine::Log::ClearErrors();
  engine::Log::SetQuiet(false);
}
