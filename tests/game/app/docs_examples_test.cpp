#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game/app/scenario_fixture.hpp"

// Every whole scenario the docs show (a ```json block holding an array of steps that boots the
// game) runs as written and passes.
using DocsExamplesTest = ScenarioFixture;

TEST_F(DocsExamplesTest, EveryScenarioInTheDocsRunsAsWritten) {
  const auto docs = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() / "docs";
  int ran = 0;
  for (const auto& entry : std::filesystem::directory_iterator(docs)) {
    if (entry.path().extension() != ".md") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    for (std::size_t at = page.find("```json\n"); at != std::string::npos; at = page.find("```json\n", at + 1)) {
      const std::size_t start = at + 8, end = page.find("```", start);
      const engine::Json steps = engine::Json::parse(page.substr(start, end - start), nullptr, false);
      if (!steps.is_array() || steps.empty() || !steps[0].is_object()) continue;
      bool boots = false;
      for (const auto& s : steps) boots = boots || (s.is_object() && s.contains("boot"));
      if (!boots) continue;
      SCOPED_TRACE(entry.path().filename().string() + " at byte " + std::to_string(at));
      // A fresh process for each, as `parkora --scenario` would run it: nothing carries over.
      game.reset();
      std::filesystem::remove_all(dir);
      Restart();
      out.str("");
      app::ScenarioRunner runner(*game, out);
      EXPECT_EQ(runner.Run(steps), app::ScenarioRunner::Passed) << out.str();
      ++ran;
    }
  }
  EXPECT_GT(ran, 0);
}
