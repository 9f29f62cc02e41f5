/*
 * Plays the License mode from the menu to the result popups as scripted scenarios. The four tests
 * each assemble one JSON array of steps, hand it to the fixture's Run and expect Passed, so a
 * test's logic lives in the text and not in C++ calls. Order within the array matters: ad settings
 * come before the first boot, player progress is set before the menu is opened, and each expect
 * reads the state left by the steps above it. Two tests walk through the card form themselves,
 * while the two that start on a course share ToCourse, which leaves its array open for the
 * caller's own steps.
 */
#include <gtest/gtest.h>

#include "app/scenario_runner.hpp"
#include "game/app/scenario_fixture.hpp"

namespace {
using LicenseScenarioTest = ScenarioFixture;

// Ends with a slash because the slot name is appended directly: course 2 gives
// ".../Content/Slot_2".
const std::string kGrid = "Canvas/MenuPlay/Area/LicensePanel/Scroll/Viewport/Content/";

// A player with the Parking levels the License grid asks for, the courses before `course` and a
// licence card (no screen creates one yet), then the menu's License tab and the slot of `course`.
std::string ToCourse(int course, const std::string& adsFill = "0") {
  // `adsFill` is pasted in as raw JSON, so it may be a number such as 0 or a whole object with a
  // rate for each ad format. The bracket opened here is not closed in this function.
  std::string text = R"([{"settings":{"ads.fill":)" + adsFill + R"(}},{"boot":{}},)";
  for (int level = 1; level <= 20; ++level)
    text += R"({"call":"PlayerModels.PassParkingLevel","args":[)" + std::to_string(level) + "]},";
  // Passes only the courses below the wanted one: for course 2 that is a single call with 1, and
  // for course 1 the loop adds nothing.
  for (int level = 1; level < course; ++level)
    text += R"({"call":"PlayerModels.PassLicenseLevel","args":[)" + std::to_string(level) + "]},";
  // The text ends in a comma with the array still open, so the caller must append at least one
  // step and the closing bracket. CloseDailyGiftSteps brings no comma of its own, hence the one
  // that starts the next literal. The last expect holds for courses that start with 100 points and
  // two bays; a course with another number of bays would fail here before the caller's steps run.
  return text + R"(
    {"call":"PlayerModels.SetDriverLicense","args":[{"Id":"A-1","DateCreated":"2026-12-22","Username":"Ann",
                                                     "Signature":"Ann","Gender":1,"ExpireDate":"2036-12-22"}]},
    {"boot":{}},)" + CloseDailyGiftSteps() + R"(,
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabLicense"},{"wait":0.6},
    {"click":")" + kGrid + "Slot_" + std::to_string(course) + R"("},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"GameContext.GetCurrentLicense":)" + std::to_string(course) + R"(,"license.score":100,"license.bays_left":2,
               "ui.Canvas/PanelIntro/TitleBand/Title.text":"LICENSE TEST )" + std::to_string(course) + R"("}},)";
}
}  // namespace

// Covers the whole first visit: the grid stays hidden until a card exists, the form rejects
// missing fields, and a clean run of course 1 pays gold and opens course 2.
TEST_F(LicenseScenarioTest, CardCreatedInTheMenuThenCourseOnePassedByTheAutopilotPaysAndGoesOnToCourseTwo) {
  // Clicks take this path as it is, while expects need "ui." in front and the property name
  // behind, which is why the prefix is spliced in both ways below.
  const std::string form = "Canvas/PopupDriverLicense/Panel/Body/PersonalInformation/";
  // ToCourse can't be used here, since it sets a licence card and this test must begin without
  // one.
  std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},)";
  // Without these passes the panel shows its requirement and keeps the grid hidden even once a
  // card exists, as the next test checks.
  for (int level = 1; level <= 20; ++level)
    text += R"({"call":"PlayerModels.PassParkingLevel","args":[)" + std::to_string(level) + "]},";
  // The form is submitted three times. Empty, it shows both errors and DriverLicenseInfo stays
  // null; with only a name, the name error clears and the signature error remains; with both, the
  // card is stored. The autopilot must then win with the score still at 100. The win popup is
  // checked in two stages 2.5 s apart, because the reward is expected first and the stats panel
  // only later. Passing course 1 moves LicenseMaxLevel to 2, which is also the course that Next
  // must load.
  text += R"(
    {"boot":{}},)" + CloseDailyGiftSteps() + R"(,
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabLicense"},{"wait":0.6},
    {"expect":{"ui.Canvas/MenuPlay/Area/LicensePanel/ButtonCreate.active":true,
               "ui.Canvas/MenuPlay/Area/LicensePanel/Scroll.active":false}},
    {"click":"Canvas/MenuPlay/Area/LicensePanel/ButtonCreate"},{"wait":0.6},
    {"expect":{"ui.)" + form + R"(RowNAME/InputUsername.active":true}},
    {"click":")" + form + R"(ButtonSubmit"},
    {"expect":{"ui.)" + form + R"(RowNAME/ErrorUsername.active":true,
               "ui.)" + form + R"(RowSIGNATURE/ErrorSignature.active":true,
               "KestConfig.PlayerData.DriverLicenseInfo":null}},
    {"click":")" + form + R"(RowNAME/InputUsername"},{"text":"Ann"},
    {"click":")" + form + R"(ButtonSubmit"},
    {"expect":{"ui.)" + form + R"(RowNAME/ErrorUsername.active":false,
               "ui.)" + form + R"(RowSIGNATURE/ErrorSignature.active":true}},
    {"click":")" + form + R"(RowSIGNATURE/InputSignature"},{"text":"A. Driver"},
    {"click":")" + form + R"(ButtonSubmit"},{"wait":0.6},
    {"expect":{"KestConfig.PlayerData.DriverLicenseInfo.Username":"Ann",
               "KestConfig.PlayerData.DriverLicenseInfo.Signature":"A. Driver",
               "ui.Canvas/PopupDriverLicense/Panel/Body/DriverLicense.active":true,
               "ui.Canvas/PopupDriverLicense/Panel/Body/DriverLicense/TxtUsername.text":"Ann"}},
    {"click":"Canvas/PopupDriverLicense/Panel/ButtonClose"},{"wait":0.6},
    {"expect":{"ui.Canvas/MenuPlay/Area/LicensePanel/Scroll.active":true,
               "ui.Canvas/MenuPlay/Area/LicensePanel/DriverLicenseLevel.active":false,
               "ui.Canvas/MenuPlay/Area/LicensePanel/DriverLicenseShort/TxtLicenseRank.text":"_",
               "ui.Canvas/MenuPlay/Area/LicensePanel/DriverLicenseShort/TxtGoldPercent.text":"+0% Gold",
               "ui.visible":["MenuMain","MenuPlay"]}},
    {"click":"Canvas/MenuPlay/Area/LicensePanel/DriverLicenseShort"},{"wait":0.6},
    {"expect":{"ui.visible":["PopupDriverLicense","MenuMain","MenuPlay"],
               "ui.Canvas/PopupDriverLicense/Panel/Body/DriverLicense/TxtUsername.text":"Ann"}},
    {"click":"Canvas/PopupDriverLicense/Panel/ButtonClose"},{"wait":0.6},
    {"click":")" + kGrid + R"(Slot_1"},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"license.score":100,"license.bays_left":2,"ui.Canvas/PanelIntro/TitleBand/Title.text":"LICENSE TEST 1"}},
    {"autopilot":{"until":"win","timeout":200}},
    {"expect":{"license.score":100,"license.finished":true,"GameManager.GameState":"EndGame"}},
    {"wait":2.5},
    {"expect":{"ui.visible":["PopupLicenseWin"],"license.win.gold":1000,"KestConfig.PlayerData.Gold":1000,
               "ui.Canvas/PopupLicenseWin/Panel/Body/TxtGold.text":"1,000",
               "ui.Canvas/PopupLicenseWin/Panel/Body/PanelPassed/TxtClass.text":"A",
               "KestConfig.PlayerData.LicenseMaxLevel":2}},
    {"wait":2.5},
    {"expect":{"ui.Canvas/PopupLicenseWin/Panel/Body/PanelStats.active":true}},
    {"click":"Canvas/PopupLicenseWin/Panel/Buttons/ButtonNext"},
    {"wait_until":{"path":"scene","equals":"LoadingScene"},"timeout":2},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":5},
    {"expect":{"GameContext.GetCurrentLicense":2,"license.bays_left":2,
               "ui.Canvas/PanelIntro/TitleBand/Title.text":"LICENSE TEST 2"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// No Parking level is passed here, so creating the card must not reveal the grid: the requirement
// panel stays, with the card and its short summary both showing.
TEST_F(LicenseScenarioTest, ACardCreatedBeforeTheParkingLevelsStandsUnderTheRequirementWithItsSummary) {
  const std::string form = "Canvas/PopupDriverLicense/Panel/Body/PersonalInformation/";
  const std::string panel = "Canvas/MenuPlay/Area/LicensePanel/";
  // The form's gender is never touched, so the "Male" expected on the card is the form's default.
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"wait_until":{"path":"ui.visible","equals":["MenuMain"]},"timeout":8},{"wait":0.5},
    {"click":"Canvas/MenuMain/BottomBar/ButtonPlay"},{"wait":0.6},
    {"click":"Canvas/MenuPlay/Header/GridMode/TabLicense"},{"wait":0.6},
    {"expect":{"ui.)" + panel + R"(DriverLicenseLevel.active":false,"ui.)" + panel + R"(DriverLicenseShort.active":false}},
    {"click":")" + panel + R"(ButtonCreate"},{"wait":0.6},
    {"click":")" + form + R"(RowNAME/InputUsername"},{"text":"Ann"},
    {"click":")" + form + R"(RowSIGNATURE/InputSignature"},{"text":"A. Driver"},
    {"click":")" + form + R"(ButtonSubmit"},{"wait":0.6},
    {"click":"Canvas/PopupDriverLicense/Panel/ButtonClose"},{"wait":0.6},
    {"expect":{"ui.)" + panel + R"(PanelRequire.active":true,"ui.)" + panel + R"(Scroll.active":false,
               "ui.)" + panel + R"(DriverLicenseLevel.active":true,
               "ui.)" + panel + R"(DriverLicenseLevel/Card/TxtUsername.text":"Ann",
               "ui.)" + panel + R"(DriverLicenseLevel/Card/TxtGender.text":"Male",
               "ui.)" + panel + R"(DriverLicenseShort.active":true,
               "ui.)" + panel + R"(DriverLicenseShort/TxtGoldPercent.text":"+0% Gold"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// The score goes 100 to 90 for the red light, then 85 and 80 for the two passes through the check.
// The 5.5 s limit on the first wait is shorter than the 6 s red phase, so the loss must come while
// the light is still red. The car is braked to rest before R is engaged, and reaching 80 must not
// end the test: the state is still Play.
TEST_F(LicenseScenarioTest, DrivingThroughARedLightAndPastASignalCheckTwiceLeavesEighty) {
  // Course 2: the light 8 m ahead is red for its first 6 s; the check at the corridor's end asks
  // for the left signal, and backing out through it again costs again.
  const std::string text = ToCourse(2) + R"(
    {"click":"Canvas/PanelIntro/ButtonPlay"},
    {"engine":{}},
    {"gear":"D"},
    {"wait_until":{"path":"license.score","equals":90},"timeout":5.5},
    {"expect":{"ui.Canvas/Tooltip/TxtMessage.text":"Traffic light is red"}},
    {"wait_until":{"path":"license.score","equals":85},"timeout":12},
    {"expect":{"ui.Canvas/Tooltip/TxtMessage.text":"No turn signal left"}},
    {"wait":1.5},
    {"brake":true},{"wait":1.0},
    {"gear":"R"},{"brake":false},
    {"wait_until":{"path":"license.score","equals":80},"timeout":10},
    {"brake":true},{"wait":0.5},
    {"expect":{"license.score":80,"GameManager.GameState":"Play","ui.Canvas/SafeArea/PanelHudClock/TxtScore.text":"80"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// Only rewarded ads are filled, so the video can be offered and no other format can appear. The
// first time out leaves the state at Play and opens the offer; watching brings the clock to about
// 30, checked within 1 because it may already be running again. The second time out must go
// straight to the lose popup, with no new offer. The card made by ToCourse has Gender 1, shown as
// "FeMale".
TEST_F(LicenseScenarioTest, TheClockRunningOutOffersExtraTimeByVideoOnceAndTheSecondTimeOutLoses) {
  const std::string popup = "Canvas/PopupOutOfTime/Panel/";
  // Course 1 opens with the first-play pages over the intro: their last page starts the test.
  const std::string text = ToCourse(1, R"({"rewarded":1,"interstitial":0,"app_open":0,"backfill":0,"banner":0,"mrec":0,"native":0})") + R"(
    {"frames":2},{"expect":{"ui.Canvas/PanelTutorialLicense.active":true}},
    {"click":"Canvas/PanelTutorialLicense/Card/ButtonNext"},{"click":"Canvas/PanelTutorialLicense/Card/ButtonNext"},
    {"click":"Canvas/PanelTutorialLicense/Card/ButtonNext"},{"click":"Canvas/PanelTutorialLicense/Card/ButtonNext"},
    {"expect":{"ui.Canvas/PanelTutorialLicense.active":false,"GameManager.GameState":"Play"}},
    {"wait_until":{"path":"license.time","equals":0},"timeout":125},
    {"expect":{"ui.Canvas/Tooltip/TxtMessage.text":"Out of time","GameManager.GameState":"Play"}},
    {"wait_until":{"path":"ui.visible","equals":["PopupOutOfTime"]},"timeout":3},
    {"expect":{"ui.)" + popup + R"(Body/TxtTimeAdded.text":"+30 Seconds"}},
    {"click":")" + popup + R"(Body/ButtonWatch"},
    {"wait_until":{"path":"ads.showing","equals":"rewarded"},"timeout":3},
    {"ad":"watch"},
    {"wait":0.5},
    {"expect":{"license.time":{"near":30,"within":1},"ui.Canvas/SafeArea.active":true}},
    {"wait_until":{"path":"license.time","equals":0},"timeout":35},
    {"wait_until":{"path":"ui.visible","equals":["PopupLicenseLose"]},"timeout":3},
    {"wait":0.5},
    {"expect":{"GameManager.GameState":"EndGame",
               "ui.Canvas/PopupLicenseLose/Panel/Body/DriverLicenseWin.active":true,
               "ui.Canvas/PopupLicenseLose/Panel/Body/DriverLicenseWin/TxtUsername.text":"Ann",
               "ui.Canvas/PopupLicenseLose/Panel/Body/DriverLicenseWin/TxtGender.text":"FeMale",
               "ui.Canvas/PopupLicenseLose/Panel/Body/DriverLicenseWin/Flag/TxtFlag.text":"-"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}
