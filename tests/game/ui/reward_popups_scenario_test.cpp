/*
 * Plays the reward popups as scripted scenarios: each test joins string fragments into one JSON
 * array of steps, hands it to Run and expects Passed. The steps click, press keys, wait, set the
 * clock or close a video, then compare UI paths, prefs and saved data with fixed values. The
 * helper fragments have no comma at either end, so the caller puts one between them, and a missing
 * or doubled comma breaks the JSON. Saved data lasts through a second boot in the same scenario,
 * which the calendar tests rely on.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/app/scenario_fixture.hpp"

// The reward screens of the menu played through the whole game, with the local video service:
// what each tap pays, what a video watched to its end pays and what one closed early does not.
namespace {
using RewardPopupsScenarioTest = ScenarioFixture;

// Goes in as the first step, before the boot. Only rewarded videos are filled, so no other ad can
// cover the screen, and they last 2 s to keep the real-time waits short.
const std::string kVideosOnly =
    R"({"settings":{"ads.fill":{"rewarded":1,"interstitial":0,"app_open":0,"backfill":0,"banner":0,"mrec":0,"native":0},
                    "ads.rewarded_seconds":2}})";
// These prefixes end in a slash so that a child's name can follow directly. A click takes the path
// as it is, while an expectation puts "ui." in front and a property such as ".active" behind.
const std::string kBar = "Canvas/MenuMain/BottomBar/";
const std::string kWheel = "Canvas/PopupWheel/Panel/Body/Side/";
const std::string kGift = "Canvas/PopupGift/Panel/";
const std::string kCalendar = "Canvas/PopupDailyGift/Panel/Body/";
const std::string kClaimReward = R"({"click":"Canvas/PopupReward/Panel/Buttons/ButtonClaim"})";


// A spin runs its 5 s and the reward popup pays the face it landed on.
std::string SpinLands() {
  // The first expectation runs while the disc turns, when no reward may show yet. The wait of 5.3
  // s leaves 0.3 s beyond the spin for the reward popup to open. The last step claims the reward,
  // so the next fragment finds the wheel on top again.
  return R"({"expect":{"ui.visible":["PopupWheel","MenuMain"]}},{"wait":5.3},
            {"expect":{"ui.visible":["PopupWheel","PopupReward","MenuMain"]}},)" + kClaimReward;
}
}  // namespace

// The free spin is used up at the click, before the disc lands. The close click right after it
// must be ignored, which the first check in SpinLands proves because the wheel is still listed.
// Closing the video early costs nothing: the count stays at 4 and no spin starts.
TEST_F(RewardPopupsScenarioTest, ANewPlayerSpinsOnceFreeAndFourTimesByVideoThenWaits) {
  std::string text = "[" + kVideosOnly + R"(,{"boot":{}},{"wait":1},
    {"click":")" + kBar + R"(ButtonWheel"},{"wait":0.4},
    {"expect":{"ui.)" + kWheel + R"(ButtonFree/TxtNumberFree.text":"1/1","ui.)" + kWheel + R"(ButtonVideo/TxtNumberVideo.text":"4/4",
               "ui.)" + kWheel + R"(PanelWait.active":false}},
    {"click":")" + kWheel + R"(ButtonFree"},
    {"expect":{"ui.)" + kWheel + R"(ButtonFree.active":false,"prefs.wheel_spin_free":0}},
    {"click":"Canvas/PopupWheel/Panel/ButtonClose"},)" + SpinLands() + R"(,
    {"wait_until":{"path":"ui.)" + kWheel + R"(ButtonVideo/Mask.active","equals":false},"timeout":5},
    {"click":")" + kWheel + R"(ButtonVideo"},{"wait_until":{"path":"ads.showing","equals":"rewarded"},"timeout":3},
    {"ad":"close"},{"wait":0.3},
    {"expect":{"ui.)" + kWheel + R"(ButtonVideo/TxtNumberVideo.text":"4/4","prefs.wheel_spin_video":4,
               "ui.visible":["PopupWheel","MenuMain"]}},)";
  // The counter is the number of video spins left after each round, so the saved value must read
  // 3, 2, 1 and 0. The piece ends in a comma because another step follows in each case.
  for (int spin = 3; spin >= 0; --spin) {
    text += WatchVideoSteps(kWheel + "ButtonVideo") + "," + SpinLands() + R"(,
      {"expect":{"prefs.wheel_spin_video":)" + std::to_string(spin) + "}},{\"wait\":0.3},";
  }
  // With both kinds of spin used up, the video button gives way to the waiting panel. The close
  // button, ignored during a spin, works again now.
  text += R"(
    {"expect":{"ui.)" + kWheel + R"(ButtonVideo.active":false,"ui.)" + kWheel + R"(PanelWait.active":true}},
    {"click":"Canvas/PopupWheel/Panel/ButtonClose"},
    {"expect":{"ui.visible":["MenuMain"]}}])";
  // If the scenario does not pass, the text gathered in out is printed with the failure, which
  // helps to find the step that stopped it.
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

namespace {
// The local clock `seconds` after 10:00 on a fixed day.
std::string ClockAt(int seconds) {
  // Pads to two digits, so 5 becomes "05", as the clock's time format needs.
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  // Minutes are not carried into the hour, so the argument must stay below 3600. The largest one
  // used is 1280, which gives 10:21:20.
  return R"({"clock":"2026-12-22T10:)" + two(seconds / 60) + ":" + two(seconds % 60) + R"("})";
}

// Compares the labels on offer, not what the player owns. Gift number n offers n keys, 500 times n
// gold and n shields, so the second reads +2, +1000 and +2.
std::string GiftShows(int keys, int gold, int shields) {
  return R"({"expect":{"ui.)" + kGift + "Body/Key/TxtAmount.text\":\"+" + std::to_string(keys) + R"(","ui.)" + kGift +
         "Body/Gold/TxtAmount.text\":\"+" + std::to_string(gold) + R"(","ui.)" + kGift +
         "Body/Shield/TxtAmount.text\":\"+" + std::to_string(shields) + R"("}})";
}

// Checks the saved totals and also the key label in the top panel, so a payment that does not
// refresh the label fails. The label is compared without a thousands separator, which suits the
// small key counts used here.
std::string Balances(int keys, int gold, int shields) {
  return R"({"expect":{"KestConfig.PlayerData.Key":)" + std::to_string(keys) + R"(,"KestConfig.PlayerData.Gold":)" +
         std::to_string(gold) + R"(,"KestConfig.ItemData.ShieldAmount":)" + std::to_string(shields) + R"(,
             "ui.Canvas/PanelTop/Key/TxtKey.text":")" + std::to_string(keys) + R"("}})";
}

// Closes the gift popup and opens it again, as a player looks in later.
std::string ReopenGift() {
  // The gift popup must be open on entry, since the first step clicks its close button. Opening it
  // again makes it show the state for the newly set clock.
  return R"({"click":")" + kGift + R"(ButtonClose"},{"wait":0.4},{"click":")" + kBar + R"(ButtonGift"},{"wait":0.4})";
}
}  // namespace

// The first gift is free, so its claim button has no video icon, while the later four show the
// icon and need a video. The first claim leaves 3 shields although the gift holds 1, because a new
// player already owns 2.
TEST_F(RewardPopupsScenarioTest, TheFiveGiftsOfADayComeInOrderEachLaterOne300SecondsAfterThePrevious) {
  // The clock is set after the boot, whose splash takes seconds of its own.
  std::string text = "[" + kVideosOnly + R"(,{"boot":{}},{"wait":1},)" + ClockAt(0) + R"(,
    {"click":")" + kBar + R"(ButtonGift"},{"wait":0.4},)" + GiftShows(1, 500, 1) + R"(,
    {"expect":{"ui.)" + kGift + R"(Buttons/ButtonClaim.active":true,"ui.)" + kGift + R"(Buttons/ButtonClaim/Icon.active":false,
               "ui.)" + kGift + R"(Body/TxtNumberFree.text":"5/5"}},
    {"click":")" + kGift + R"(Buttons/ButtonClaim"},)" + Balances(1, 500, 3) + R"(,
    {"expect":{"ui.Canvas/PopupUI/Panel/Header/Title.text":"Congrats","ui.Canvas/PopupUI/Panel/Buttons/ButtonNo.active":false}},
    {"click":"Canvas/PopupUI/Panel/Buttons/ButtonYes"},)" + GiftShows(2, 1000, 2) + R"(,
    {"expect":{"ui.)" + kGift + R"(Buttons/ButtonClaim.active":false,"ui.)" + kGift + R"(Body/PanelTimer.active":true}},)";
  // Running totals after the free first gift. They are kept here so that each later claim is
  // checked against the whole balance and not only the newest gift.
  int keys = 1, gold = 500, shields = 3;
  // Each claim happens a little after the clock was last set (the video plays in real time):
  // 280 s after that the gift is still waiting, 320 s after it is ready.
  int clockSet = 0;
  // For gift 2 the clock is checked at 280 and 320 s, for gift 3 at 600 and 640 s. The 300 s wait
  // falls between the two, which leaves about 20 s on either side for the real time that videos
  // and waits take.
  for (int gift = 2; gift <= 5; ++gift) {
    const int claimedAt = clockSet;
    clockSet += 320;
    keys += gift;
    gold += 500 * gift;
    shields += gift;
    // The popup is reopened after each clock change. The round ends by closing the notice with its
    // yes button, so the next round can reach the gift popup's close button.
    text += ClockAt(claimedAt + 280) + "," + ReopenGift() + R"(,
      {"expect":{"ui.)" + kGift + R"(Buttons/ButtonClaim.active":false}},)" +
            ClockAt(clockSet) + "," + ReopenGift() + R"(,
      {"expect":{"ui.)" + kGift + R"(Buttons/ButtonClaim.active":true,"ui.)" + kGift + R"(Buttons/ButtonClaim/Icon.active":true}},)" +
            GiftShows(gift, 500 * gift, gift) + "," + WatchVideoSteps(kGift + "Buttons/ButtonClaim") + "," +
            Balances(keys, gold, shields) + R"(,{"click":"Canvas/PopupUI/Panel/Buttons/ButtonYes"},)";
  }
  // After the fifth gift the amounts turn into dashes and the waiting panel replaces the claim
  // button. The gold adds up to 500 times 1+2+3+4+5, which is 7500, shown with a separator.
  text += R"(
    {"expect":{"ui.)" + kGift + R"(Body/PanelWait.active":true,"ui.)" + kGift + R"(Buttons/ButtonClaim.active":false,
               "ui.)" + kGift + R"(Body/Key/TxtAmount.text":"-","ui.)" + kGift + R"(Body/Gold/TxtAmount.text":"-",
               "ui.)" + kGift + R"(Body/Shield/TxtAmount.text":"-","prefs.free_gift_video":0,
               "ui.Canvas/PanelTop/Gold/TxtGold.text":"7,500"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

namespace {
// A new day's first menu visit: the clock moves on and the game starts again.
std::string NextDay(int day) {
  // Day 1 is 22 December, so day may go up to 10 before the date leaves the month. The clock is
  // set before the boot, so the game starts already on the new day.
  return R"({"clock":"2026-12-)" + std::to_string(21 + day) + R"(T09:00:00"},{"boot":{}},{"wait":0.4})";
}
const std::string kReward = "Canvas/PopupReward/Panel/";
}  // namespace

// Day 1 pays 1000 gold at the slot's own claim, before the reward popup is answered. A doubling
// video closed early changes neither the gold nor the label and leaves the button for another try.
// Day 2 is opened but not claimed, so on day 3 its slot is locked. Day 3 brings the gold to 4000,
// and the saved list holds 1 and 3 without an entry for 2.
TEST_F(RewardPopupsScenarioTest, TheCalendarOnDayThreeWithDayTwoMissedShowsItLockedAndDayThreeClaimable) {
  const std::string text = "[" + kVideosOnly + R"(,{"boot":{}},{"call":"PlayerModels.PassParkingLevel","args":[1]},)" +
                           NextDay(1) + R"(,
    {"expect":{"ui.visible":["PopupDailyGift","MenuMain"],"KestConfig.DailyGiftData.Index":1}},
    {"click":")" + kCalendar + R"(Slot_1/Panel/ButtonClaim"},{"wait":0.8},
    {"expect":{"ui.visible":["PopupReward","MenuMain"],"ui.)" + kReward + R"(Body/PanelGold/TxtAmount.text":"+1000",
               "KestConfig.PlayerData.Gold":1000,"ui.)" + kReward + R"(Buttons/ButtonX2.active":true}},
    {"wait_until":{"path":"ui.)" + kReward + R"(Buttons/ButtonX2/Mask.active","equals":false},"timeout":5},
    {"click":")" + kReward + R"(Buttons/ButtonX2"},{"wait_until":{"path":"ads.showing","equals":"rewarded"},"timeout":3},
    {"ad":"close"},{"wait":0.8},
    {"expect":{"KestConfig.PlayerData.Gold":1000,"ui.)" + kReward + R"(Body/PanelGold/TxtAmount.text":"+1000",
               "ui.)" + kReward + R"(Buttons/ButtonX2.active":true}},)" +
                           kClaimReward + "," + NextDay(2) + R"(,
    {"expect":{"ui.visible":["PopupDailyGift","MenuMain"]}},
    {"click":"Canvas/PopupDailyGift/Panel/ButtonClose"},)" + NextDay(3) + R"(,
    {"expect":{"ui.visible":["PopupDailyGift","MenuMain"],
               "ui.)" + kCalendar + R"(Slot_1/Panel/TickIcon.active":true,"ui.)" + kCalendar + R"(Slot_1/Panel/ButtonClaim.active":false,
               "ui.)" + kCalendar + R"(Slot_2/Panel/LockIcon.active":true,"ui.)" + kCalendar + R"(Slot_2/Panel/ButtonClaim.active":false,
               "ui.)" + kCalendar + R"(Slot_3/Panel/ButtonClaim.active":true,"ui.)" + kCalendar + R"(Slot_3/Panel/LockIcon.active":false,
               "ui.)" + kCalendar + R"(Slot_4/Panel/LockIcon.active":true}},
    {"click":")" + kCalendar + R"(Slot_3/Panel/ButtonClaim"},{"wait":0.8},)" + kClaimReward + R"(,
    {"expect":{"KestConfig.PlayerData.Gold":4000,"ui.Canvas/PanelTop/Gold/TxtGold.text":"4,000",
               "KestConfig.DailyGiftData.SavedList":[{"Id":1,"IsReceived":true},{"Id":3,"IsReceived":true}]}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// The slot pays 5 keys at once. The video then adds another 5, so the label and the balance both
// read 10, and the button disappears so the doubling cannot be repeated. Claiming afterwards only
// closes the popup. Day 1 is dismissed unclaimed to reach the second slot.
TEST_F(RewardPopupsScenarioTest, DoublingFiveKeysShowsPlusTenAndPaysFiveMoreOnce) {
  const std::string text = "[" + kVideosOnly + R"(,{"boot":{}},{"call":"PlayerModels.PassParkingLevel","args":[1]},)" +
                           NextDay(1) + R"(,{"click":"Canvas/PopupDailyGift/Panel/ButtonClose"},)" + NextDay(2) + R"(,
    {"click":")" + kCalendar + R"(Slot_2/Panel/ButtonClaim"},{"wait":0.8},
    {"expect":{"ui.)" + kReward + R"(Body/PanelKey/TxtAmount.text":"+5","KestConfig.PlayerData.Key":5,
               "ui.Canvas/PanelTop/Key/TxtKey.text":"5"}},)" +
                           WatchVideoSteps(kReward + "Buttons/ButtonX2") + R"(,{"wait":0.8},
    {"expect":{"ui.)" + kReward + R"(Body/PanelKey/TxtAmount.text":"+10","KestConfig.PlayerData.Key":10,
               "ui.Canvas/PanelTop/Key/TxtKey.text":"10","ui.)" + kReward + R"(Buttons/ButtonX2.active":false}},)" +
                           kClaimReward + R"(,{"expect":{"ui.visible":["MenuMain"]}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

namespace {
// From the level's intro to its win by the autopilot.
std::string WinFromTheIntro() {
  // The timeouts are upper limits, so a quick load or drive moves on at once. The intro's play
  // button exists only in the game scene, hence the wait before the click.
  return R"({"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"click":"Canvas/PanelIntro/ButtonPlay"},
            {"autopilot":{"until":"win","timeout":300}})";
}
}  // namespace

// Popup lists are compared in order, with the car offer after the win popup it covers. After the
// video the claim popup takes the offer's place, and car 19 is both owned and active. Car 0 in the
// final list was not earned here; the player has it from the start.
TEST_F(RewardPopupsScenarioTest, TheFreeCarOfLevelThreeIsGivenForAVideoAndShownClaimed) {
  const std::string text = "[" + kVideosOnly + R"(,{"boot":{}},
    {"call":"PlayerModels.PassParkingLevel","args":[1]},{"call":"PlayerModels.PassParkingLevel","args":[2]},
    {"play":{"type":"Parking","level":3}},)" + WinFromTheIntro() + R"(,
    {"wait_until":{"path":"ui.visible","equals":["PopupParkingWin","PopupFreeCar"]},"timeout":5},{"wait":0.4},)" +
                           WatchVideoSteps("Canvas/PopupFreeCar/Panel/Buttons/ButtonUnlock") + R"(,{"wait":0.4},
    {"expect":{"ui.visible":["PopupParkingWin","PopupFreeCar_Claim"],"KestConfig.CarData.CarActive":19,
               "ui.Canvas/PopupFreeCar_Claim/Panel/Body/Car_19.active":true,
               "ui.Canvas/PopupFreeCar_Claim/Panel/Body/Car_18.active":false}},
    {"click":"Canvas/PopupFreeCar_Claim/Panel/Buttons/ButtonExit"},
    {"expect":{"ui.visible":["PopupParkingWin"],"KestConfig.CarData.Cars":[0,19]}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// The skip already moves the current level to 2 before any car is unlocked, and the next button
// appears only after the second video. The scenario waits for LoadingScene before GameScene
// because the game is still in the old GameScene at the click, so waiting for GameScene alone
// would succeed at once.
TEST_F(RewardPopupsScenarioTest, ASkippedLevelOffersItsCarForAVideoThenGoesOnToTheNextLevel) {
  // Level 1 halts the car in its green bay: the player presses the gas again to drive on into the wall.
  const std::string text = "[" + kVideosOnly + R"(,{"boot":{}},{"play":{"type":"Parking","level":1}},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},{"click":"Canvas/PanelIntro/ButtonPlay"},{"wait":1},
    {"key":"E"},{"wait":1},{"key":"D"},{"key":"S","down":true},
    {"wait_until":{"path":"parking.bays.0.color","equals":"green"},"timeout":10},
    {"key":"S","down":false},{"key":"S","down":true},
    {"wait_until":{"path":"ui.visible","equals":["PopupRevive"]},"timeout":10},{"key":"S","down":false},
    {"wait_until":{"path":"ui.Canvas/PopupRevive/Panel/Buttons/ButtonNoThank.active","equals":true},"timeout":10},
    {"click":"Canvas/PopupRevive/Panel/Buttons/ButtonNoThank"},
    {"wait_until":{"path":"ui.visible","equals":["PopupParkingLose"]},"timeout":5},{"wait":0.4},)" +
                           WatchVideoSteps("Canvas/PopupParkingLose/Panel/Body/ButtonSkip") + R"(,{"wait":0.4},
    {"expect":{"ui.visible":["PopupUnlockCarAds"],"GameContext.GetCurrentParking":2,
               "ui.Canvas/PopupUnlockCarAds/Panel/Buttons/ButtonNext.active":false}},)" +
                           WatchVideoSteps("Canvas/PopupUnlockCarAds/Panel/Buttons/ButtonUnlock") + R"(,
    {"expect":{"KestConfig.CarData.Cars":[0,1],"ui.Canvas/PopupUnlockCarAds/Panel/Body/TxtUnlock.active":true,
               "ui.Canvas/PopupUnlockCarAds/Panel/Buttons/ButtonUnlock.active":false}},
    {"click":"Canvas/PopupUnlockCarAds/Panel/Buttons/ButtonNext"},
    {"wait_until":{"path":"scene","equals":"LoadingScene"},"timeout":3},
    {"wait_until":{"path":"scene","equals":"GameScene"},"timeout":10},
    {"expect":{"GameContext.GetCurrentParking":2,"GameContext.GameType":"Parking"}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

namespace {
// Levels 1 to `last` passed, then `level` played to its win.
std::string WinLevelAfter(int last, int level) {
  // WinLevelAfter(1, 2) gives one pass step, then the play step for level 2 and the drive to the
  // win. Each pass step brings its own comma, so a last of 0 simply adds nothing.
  std::string s;
  for (int l = 1; l <= last; ++l) s += R"({"call":"PlayerModels.PassParkingLevel","args":[)" + std::to_string(l) + "]},";
  return s + R"({"play":{"type":"Parking","level":)" + std::to_string(level) + "}}," + WinFromTheIntro();
}
const std::string kBox = "Canvas/PopupLuckyBox/Panel/";

// Slots count from 1. The wait gives the card and the reward popup time to appear, but a pick that
// wins must still be followed by a claim before the next card is clicked.
std::string Pick(int card) {
  return R"({"click":")" + kBox + "Body/Slot_" + std::to_string(card) + R"("},{"wait":0.8})";
}
}  // namespace

// Slot 4 is tried twice as the pick too many: after the free pick and after the three bought ones.
// Both times its card stays face down and no reward opens. The video deals afresh, which shows in
// slot 3 being covered again although it was picked before. The saved list holds the level, 2, and
// the second round adds no further entry.
TEST_F(RewardPopupsScenarioTest, TheLuckyBoxOfLevelTwoGivesOnePickThenThreeMoreOnAFreshDealForAVideo) {
  const std::string text = "[" + kVideosOnly + R"(,{"boot":{}},)" + WinLevelAfter(1, 2) + R"(,
    {"wait_until":{"path":"ui.visible","equals":["PopupLuckyBox"]},"timeout":5},{"wait":0.4},
    {"expect":{"ui.)" + kBox + R"(Buttons/ButtonExit.active":false,"ui.)" + kBox + R"(Buttons/ButtonFreeCard.active":false,
               "ui.)" + kBox + R"(Body/Slot_3/CardLat.active":false}},)" +
                           Pick(3) + R"(,
    {"expect":{"ui.visible":["PopupLuckyBox","PopupReward"],"ui.)" + kBox + R"(Body/Slot_3/CardLat.active":true,
               "KestConfig.LuckyBoxData.SavedList":[2],"ui.)" + kBox + R"(Buttons/ButtonExit.active":true,
               "ui.)" + kBox + R"(Buttons/ButtonFreeCard.active":true}},)" +
                           kClaimReward + "," + Pick(4) + R"(,
    {"expect":{"ui.visible":["PopupLuckyBox"],"ui.)" + kBox + R"(Body/Slot_4/CardLat.active":false}},
)" +
                           WatchVideoSteps(kBox + "Buttons/ButtonFreeCard") + R"(,
    {"expect":{"ui.)" + kBox + R"(Buttons/ButtonFreeCard.active":false,"ui.)" + kBox + R"(Body/Slot_3/CardLat.active":false}},)" +
                           Pick(1) + "," + kClaimReward + "," + Pick(2) + "," + kClaimReward + "," + Pick(3) + "," +
                           kClaimReward + "," + Pick(4) + R"(,
    {"expect":{"ui.visible":["PopupLuckyBox"],"ui.)" + kBox + R"(Body/Slot_3/CardLat.active":true,
               "ui.)" + kBox + R"(Body/Slot_4/CardLat.active":false}},
    {"click":")" + kBox + R"(Buttons/ButtonExit"},
    {"expect":{"ui.visible":["PopupParkingWin"],"KestConfig.LuckyBoxData.SavedList":[2]}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// The close button is missing at first and appears about a second later, so the test looks once at
// 0.4 s and again 0.8 s after that. The keys are paid when the video ends, and the popup then
// leaves by itself within 2.2 s. Reading 5 keys again at the end shows that the handover does not
// pay twice.
TEST_F(RewardPopupsScenarioTest, TheFirstSurpriseBoxGivesFiveKeysAndHandsOverToTheWinPopup) {
  const std::string box = "Canvas/PopupSurpriseBox/Panel/";
  const std::string text = "[" + kVideosOnly + R"(,{"boot":{}},)" + WinLevelAfter(9, 10) + R"(,
    {"wait_until":{"path":"ui.visible","equals":["PopupSurpriseBox"]},"timeout":5},{"wait":0.4},
    {"expect":{"ui.)" + box + R"(ButtonClose.active":false,"prefs.first_s_b":null}},{"wait":0.8},
    {"expect":{"ui.)" + box + R"(ButtonClose.active":true}},)" +
                           WatchVideoSteps(box + "Buttons/ButtonCollect") + R"(,
    {"expect":{"KestConfig.PlayerData.Key":5,"ui.)" + box + R"(Body/TxtReward.text":"+5","ui.)" + box + R"(Body/KeyReward.active":true,
               "ui.)" + box + R"(Body/GiftBox.active":false,"prefs.first_s_b":1,"KestConfig.VideoRewardData.SurpriseSavedList":[10]}},
    {"wait":2.2},
    {"expect":{"ui.visible":["PopupParkingWin","PopupFreeCar"],"KestConfig.PlayerData.Key":5}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// The same button is used twice. Closing the video early leaves 0 keys and keeps the popup open
// for another try, while the full video pays 2, removes the button and closes the popup without a
// further click.
TEST_F(RewardPopupsScenarioTest, FreeKeysArePaidOnlyForAVideoWatchedToItsEnd) {
  const std::string key = "Canvas/PopupFreeKey/Panel/";
  const std::string text = "[" + kVideosOnly + R"(,{"boot":{}},)" + WinLevelAfter(5, 6) + R"(,
    {"wait_until":{"path":"ui.visible","equals":["PopupFreeKey"]},"timeout":5},{"wait":0.4},
    {"wait_until":{"path":"ui.)" + key + R"(Buttons/ButtonCollect/Mask.active","equals":false},"timeout":5},
    {"click":")" + key + R"(Buttons/ButtonCollect"},{"wait_until":{"path":"ads.showing","equals":"rewarded"},"timeout":3},
    {"ad":"close"},{"wait":0.3},
    {"expect":{"KestConfig.PlayerData.Key":0,"ui.visible":["PopupFreeKey"]}},)" +
                           WatchVideoSteps(key + "Buttons/ButtonCollect") + R"(,
    {"expect":{"KestConfig.PlayerData.Key":2,"ui.)" + key + R"(Buttons/ButtonCollect.active":false}},{"wait":1.2},
    {"expect":{"ui.visible":["PopupParkingWin","PopupFreeCar"],"KestConfig.PlayerData.Key":2}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}

// Ads are off altogether, so the route uses only what needs no video: the free spin and the first
// gift. Focus has to move into each popup as it opens and return to the wheel button once the
// wheel closes, because the next PadRight counts from there to reach the gift button. PadA presses
// the focused button and PadB closes the popup on top.
TEST_F(RewardPopupsScenarioTest, TheWheelAndTheGiftsArePlayedWithThePadAlone) {
  const std::string text = R"([{"settings":{"ads.fill":0}},{"boot":{}},
    {"key":"PadLeft"},{"key":"PadLeft"},{"key":"PadLeft"},{"key":"PadLeft"},{"key":"PadLeft"},
    {"expect":{"ui.focus":")" + kBar + R"(ButtonWheel"}},
    {"key":"PadA"},{"wait":0.4},{"expect":{"ui.focus":")" + kWheel + R"(ButtonFree"}},
    {"key":"PadA"},{"wait":5.3},
    {"expect":{"ui.visible":["PopupWheel","PopupReward","MenuMain"],"ui.focus":"Canvas/PopupReward/Panel/Buttons/ButtonClaim"}},
    {"key":"PadA"},{"key":"PadB"},{"expect":{"ui.visible":["MenuMain"],"ui.focus":")" + kBar + R"(ButtonWheel"}},
    {"key":"PadRight"},{"key":"PadA"},{"wait":0.4},{"expect":{"ui.focus":")" + kGift + R"(Buttons/ButtonClaim"}},
    {"key":"PadA"},{"expect":{"ui.focus":"Canvas/PopupUI/Panel/Buttons/ButtonYes","KestConfig.PlayerData.Key":1}},
    {"key":"PadA"},{"key":"PadB"},{"wait":0.4},{"expect":{"ui.visible":["MenuMain"]}}])";
  EXPECT_EQ(Run(text.c_str()), app::ScenarioRunner::Passed) << out.str();
}
