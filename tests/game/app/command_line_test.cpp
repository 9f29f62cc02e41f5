#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_data_dir.hpp"

// The program as a player or a script starts it: exit codes and what it prints.
namespace {

struct ProgramRun {
  int Exit = -1;
  std::vector<std::string> Lines;
};

ProgramRun Start(const std::string& args, const std::string& dataDir) {
  const std::string command = std::string("'") + PARKORA_BIN + "' " + args + " --data-dir '" + dataDir + "' 2>/dev/null";
  ProgramRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string line;
  for (int c; (c = std::fgetc(pipe)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
      continue;
    }
    run.Lines.push_back(line);
    line.clear();
  }
  const int status = ::pclose(pipe);
  run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A refused --set ends an autoplay before any level is played, in one or several jobs alike.
TEST(CommandLine, AutoplayRefusesABadSettingWithOneErrorLine) {
  const struct {
    const char* args;
    const char* named;
  } cases[] = {
      {"--headless --autoplay parking:1-2 --jobs 2 --set ads.fil=0", "\"ads.fil\" is not a build setting"},
      {"--headless --autoplay parking:1 --set ads.fill=soon", "--set ads.fill=soon"},
      {"--headless --autoplay license:1-2 --jobs 2 --set splash.TimeNoAppOpen=x --set nope=1", "nope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    TempDataDir dir;
    const ProgramRun run = Start(c.args, dir.Path());
    EXPECT_EQ(run.Exit, 2);
    ASSERT_EQ(run.Lines.size(), 1u);
    const auto line = nlohmann::json::parse(run.Lines[0], nullptr, false);
    ASSERT_TRUE(line.is_object() && line.contains("error") && line["error"].is_string()) << run.Lines[0];
    EXPECT_NE(line["error"].get<std::string>().find(c.named), std::string::npos) << run.Lines[0];
  }
}

// A headless run with no scenario boots to the menu and ends; nobody can close an ad there, so an
// ad held at the splash (only when a --set fills the ads) is named in what it prints.
TEST(CommandLine, AHeadlessRunReachesTheMenuUnlessAFilledAdHoldsIt) {
  const struct {
    const char* args;
    int exit;
    const char* says;
  } cases[] = {
      {"--headless", 0, "parkora: MenuScene after"},
      {"--headless --set ads.fill=1", 1, "ad holds the splash"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    TempDataDir dir;
    const ProgramRun run = Start(c.args, dir.Path());
    EXPECT_EQ(run.Exit, c.exit);
    ASSERT_FALSE(run.Lines.empty());
    EXPECT_NE(run.Lines.back().find(c.says), std::string::npos) << run.Lines.back();
  }
}

}  // namespace
