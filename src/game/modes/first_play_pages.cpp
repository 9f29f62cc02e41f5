/*
 * Builds two paged cards over the canvas from plain text-and-picture records. Each page function
 * returns a PageText, Page lays one out as a node inside a card, and AddPages appends such nodes,
 * switched off, to the panel's TutorialList. Card makes the shared frame: a dimmer, the card on it
 * and a NEXT button that calls the panel component. So a component must be added to the managers
 * object before its card is built, and the card before its pages. Both panels start hidden, and
 * the buttons reach the components through handles checked at press time.
 */
#include "game/modes/first_play_pages.hpp"

#include <string>
#include <vector>

#include "engine/check.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/data/control_prompt.hpp"
#include "game/data/key_bindings.hpp"
#include "game/framework/ui_style.hpp"
#include "game/modes/license_tutorial_first_play.hpp"
#include "game/modes/parking_tutorial_first_play.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {
// One picture of a page's drawing: a sprite of the driving interface, centre and size in the card.
struct Drawing {
  const char* Sprite;
  // Measured from the card's centre with y upwards, not from the Drawing node the picture ends up
  // in.
  Vec2 Position;
  Vec2 Size;
  float Degrees = 0;
};

struct PageText {
  std::string Title;
  std::string Body;
  // Left empty by the choice page, which has no keys to name.
  std::string Keys;
  std::vector<Drawing> Drawings;
};

// Read while the pages are built, so the text keeps the bindings of that moment.
std::string Key(DriveAction action) { return KeyBindings::Key(action); }

// "Keyboard E  ·  Pad Start"
std::string KeysLine(const std::string& keyboard, const std::string& pad) {
  return "Keyboard " + keyboard + "   |   Pad " + pad;
}

PageText EnginePage() {
  return {"START THE ENGINE",
          "Press the engine button: red means off, green means running. The car moves only with the engine on.",
          KeysLine(Key(DriveAction::Engine), ControlPrompt::PadButton(DriveAction::Engine)),
          {{"engine_stop", {-230, 60}, {190, 190}},
           {"arrow", {0, 60}, {150, 100}},
           {"engine_start", {230, 60}, {190, 190}}}};
}

PageText GearPage() {
  // The plate is listed first because the pictures are created in list order. The pill sits at y
  // 175, level with P.
  std::vector<Drawing> lever = {{"panel", {0, 60}, {150, 330}}, {"pill", {28, 175}, {56, 40}}};
  const char* letters[] = {"gear_P_lit", "gear_R", "gear_N", "gear_D"};
  // Steps 75 down from the pill's height: P 175, R 100, N 25, D -50, all within the plate, which
  // spans 225 to -105.
  for (int i = 0; i < 4; ++i) lever.push_back({letters[i], {-30, 175 - 75.0f * i}, {56, 56}});
  return {"SHIFT GEARS",
          "P parks, R backs up, N is neutral and D drives forward. Tap a letter or drag the lever.",
          KeysLine(Key(DriveAction::GearP) + " " + Key(DriveAction::GearR) + " " + Key(DriveAction::GearN) + " " +
                       Key(DriveAction::GearD),
                   "D-pad up / down"),
          lever};
}

// The keyboard names follow the bindings, while the pad names are fixed text and must be edited
// here if the pad controls change.
PageText DrivePage() {
  return {"STEER AND BRAKE",
          "Drag the wheel to steer. In D the car creeps forward: hold the gas pedal to go faster and the brake to stop.",
          KeysLine(Key(DriveAction::SteerLeft) + " / " + Key(DriveAction::SteerRight) + " steer, " +
                       Key(DriveAction::Gas) + " gas, " + Key(DriveAction::Brake) + " brake",
                   "left stick, RT, LT"),
          {{"steering_wheel_1", {-250, 60}, {300, 300}},
           {"pedal_brake", {170, 30}, {130, 170}},
           {"pedal_gas", {330, 50}, {115, 210}}}};
}

PageText ParkPage() {
  return {"PARK",
          "Drive into the orange bay until it turns green, hold the brake and shift to P. Then the next bay lights up.",
          KeysLine(Key(DriveAction::Brake) + " brake, " + Key(DriveAction::GearP) + " P", "LT, D-pad up"),
          {{"pedal_brake", {-120, 60}, {130, 170}}, {"gear_P_lit", {120, 60}, {110, 110}}}};
}

// The 100 and 80 in the text are typed in by hand and match StartScore and PassScore of
// HUDLicenseManager, so change them together.
PageText TestPage() {
  return {"THE DRIVING TEST",
          "You start with 100 points. Signal where the yellow arrows turn, stop at red lights, park in each bay with P "
          "and drive to the finish. Below 80 points the test is lost.",
          KeysLine(Key(DriveAction::SignalLeft) + " / " + Key(DriveAction::SignalRight) + " signals",
                   "LB / RB"),
          {{"signal_left", {-200, 60}, {130, 130}}, {"hazard_light", {0, 60}, {130, 130}},
           {"signal_right", {200, 60}, {130, 130}}}};
}

// Returns the card to hang pages on, while Panel gets the dimmer around it, so switching Panel
// takes the backdrop, card and pages together.
GameObject* Card(GameObject* canvas, const std::string& name, TutorialFirstPlay& pages) {
  engine::ui::Image& dim = UiBuilder::Image(name, canvas, "", UiStyle::Dimmer);
  UiBuilder::Fill(dim.rectTransform());  // takes every press: the intro waits under it
  engine::ui::Image& card = UiBuilder::Image("Card", &dim.gameObject(), "panel", UiStyle::Panel);
  UiBuilder::Place(card.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0, 0), Vec2(1300, 800));
  engine::ui::Button& next =
      UiBuilder::Button("ButtonNext", &card.gameObject(), "NEXT", UiStyle::Green, Vec2(360, 120), "icon_play");
  // The centre lies 230 left of and 100 above the card's lower right corner, so on the 1300 wide
  // card the button covers x 890 to 1250.
  UiBuilder::Place(engine::ui::RequireRect(next.gameObject()), Vec2(1, 0), Vec2(0.5f), Vec2(-230, 100), Vec2(360, 120));
  next.navigation.isDefault = true;
  // Captures a handle rather than a pointer, so a press after the component is gone does nothing.
  UiBuilder::OnClick(next, [h = pages.GetHandle<TutorialFirstPlay>()] {
    if (TutorialFirstPlay* p = h.Get()) p->OnClickNext();
  });
  // The caption is found by its child name "Text"; if there is none, TxtNext is not assigned.
  if (GameObject* caption = next.gameObject().Find("Text"))
    if (auto* text = caption->GetComponent<engine::ui::Text>()) pages.TxtNext = text->GetHandle<engine::ui::Text>();
  pages.Panel = dim.gameObject().GetHandle();
  dim.gameObject().SetActive(false);
  return &card.gameObject();
}

// The number only goes into the node's name; the caller decides the page's place in TutorialList.
GameObject* Page(GameObject* card, int number, const PageText& page) {
  // The node fills the card, so the anchors below refer to the card's own edges.
  GameObject* node = &UiBuilder::Fill(UiBuilder::Node("Page_" + std::to_string(number), card)).gameObject();
  engine::ui::Text& title = UiBuilder::Label("Title", node, page.Title, UiStyle::Title, UiStyle::TextLight);
  title.fontStyle = engine::ui::Text::FontStyle::Bold;
  UiBuilder::Place(title.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(0, -80), Vec2(1200, 90));
  GameObject* drawing = &UiBuilder::Place(UiBuilder::Node("Drawing", node), Vec2(0.5f), Vec2(0.5f), Vec2(0, 60),
                                          Vec2(900, 380)).gameObject();
  int i = 0;
  for (const Drawing& d : page.Drawings) {
    // The running index keeps names apart when a sprite repeats: the choice page gets pedal_gas_1
    // and pedal_gas_2.
    engine::ui::Image& img = UiBuilder::Image(std::string(d.Sprite) + "_" + std::to_string(i++), drawing, d.Sprite,
                                              Vec4(1));
    // Tints go by sprite name, so these two sprites get them on whichever page they appear; other
    // pictures stay white.
    if (std::string(d.Sprite) == "panel") img.color = Vec4(0.1f, 0.11f, 0.13f, 0.9f);
    if (std::string(d.Sprite) == "arrow") img.color = UiStyle::Orange;
    // The Drawing node is itself centred 60 above the card's centre, so that offset is taken off:
    // the lever plate at (0, 60) lands at (0, 0) in the node.
    UiBuilder::Place(img.rectTransform(), Vec2(0.5f), Vec2(0.5f), d.Position - Vec2(0, 60), d.Size);
    img.preserveAspect = true;
    // These look like controls but must not take presses.
    img.raycastTarget = false;
  }
  engine::ui::Text& body = UiBuilder::Label("TxtBody", node, page.Body, UiStyle::Body, UiStyle::TextLight);
  UiBuilder::Place(body.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f), Vec2(0, 270), Vec2(1120, 120));
  body.wrap = true;
  engine::ui::Text& keys = UiBuilder::Label("TxtKeys", node, page.Keys, UiStyle::Label, UiStyle::TextMuted);
  // Starts at x 60 and is 780 wide, so the line ends at 840, 50 short of the NEXT button.
  UiBuilder::Place(keys.rectTransform(), Vec2(0, 0), Vec2(0, 0.5f), Vec2(60, 100), Vec2(780, 60));
  keys.alignment = engine::ui::TextAnchor::MiddleLeft;
  return node;
}

// A choice button of the Parking panel's first page, with the mark shown while it is the chosen one.
engine::Handle<GameObject> Choice(GameObject* page, const std::string& name, const std::string& caption, Vec2 at,
                                  ParkingTutorialFirstPlay& pages, void (ParkingTutorialFirstPlay::*click)()) {
  engine::ui::Button& b = UiBuilder::Button(name, page, caption, UiStyle::Blue, Vec2(290, 100));
  UiBuilder::Place(engine::ui::RequireRect(b.gameObject()), Vec2(0.5f), Vec2(0.5f), at, Vec2(290, 100));
  // The click is a member pointer, so one helper serves all four choices; it is called only if the
  // component still exists.
  UiBuilder::OnClick(b, [h = pages.GetHandle<ParkingTutorialFirstPlay>(), click] {
    if (ParkingTutorialFirstPlay* p = h.Get()) (p->*click)();
  });
  engine::ui::Image& mark = UiBuilder::Image("Mark", &b.gameObject(), "icon_tick", UiStyle::Green);
  UiBuilder::Place(mark.rectTransform(), Vec2(1, 1), Vec2(0.5f), Vec2(-6, -6), Vec2(64));
  mark.raycastTarget = false;
  // Hands back the mark, not the button, so the tick can be switched on its own.
  return mark.gameObject().GetHandle();
}

// Stores the four marks in the component but leaves listing and hiding the page to the caller,
// unlike AddPages.
GameObject* ChoicePage(GameObject* card, ParkingTutorialFirstPlay& pages) {
  // Both layouts side by side (the wheel on the chosen side), and the engine button.
  const PageText text{"YOUR CONTROLS",
                      "Choose the side for the wheel and whether you start the engine yourself. You can change both "
                      "in the settings later.",
                      "",
                      {{"steering_wheel_1", {-510, 170}, {110, 110}},
                       {"pedal_gas", {-405, 170}, {55, 85}},
                       {"pedal_gas", {-215, 170}, {55, 85}},
                       {"steering_wheel_1", {-110, 170}, {110, 110}},
                       {"engine_start", {310, 170}, {110, 110}}}};
  // The pictures sit above their buttons: wheel at -510 and pedal at -405 over the button at -465,
  // the mirrored pair at -215 and -110 over -155, and the engine at 310, midway between 155 and
  // 465.
  GameObject* page = Page(card, 0, text);
  // The buttons are 290 wide at steps of 310, which leaves gaps of 20.
  pages.LeftIcon = Choice(page, "ButtonControlLeft", "WHEEL LEFT", {-465, 20}, pages,
                          &ParkingTutorialFirstPlay::OnClickControlLeft);
  pages.RightIcon = Choice(page, "ButtonControlRight", "WHEEL RIGHT", {-155, 20}, pages,
                           &ParkingTutorialFirstPlay::OnClickControlRight);
  pages.ButtonOn = Choice(page, "ButtonEngineOn", "BUTTON", {155, 20}, pages,
                          &ParkingTutorialFirstPlay::OnClickEngineOn);
  pages.ButtonOff = Choice(page, "ButtonEngineOff", "AUTO START", {465, 20}, pages,
                           &ParkingTutorialFirstPlay::OnClickEngineOff);
  return page;
}

// Takes any panel class whose TutorialList accepts object handles. The list order is the order of
// the texts; first only sets the names, so four texts from 1 make Page_1 to Page_4.
template <typename Pages>
void AddPages(Pages& pages, GameObject* card, const std::vector<PageText>& texts, int first) {
  int number = first;
  for (const PageText& t : texts) {
    GameObject* page = Page(card, number++, t);
    pages.TutorialList.push_back(page->GetHandle());
    page->SetActive(false);
  }
}
}  // namespace

// Both objects must exist, and PanelIntro must already be on the canvas or no HOW TO PLAY button
// is made. Each call builds both panels anew, so call it once per scene.
void BuildFirstPlayPages(GameObject* canvas, GameObject* managers) {
  ENGINE_REQUIRE(canvas, "the game scene's \"Canvas\"");
  ENGINE_REQUIRE(managers, "the game scene's \"GameManager\" object");
  auto* license = managers->AddComponent<LicenseTutorialFirstPlay>();
  AddPages(*license, Card(canvas, "PanelTutorialLicense", *license),
           {EnginePage(), GearPage(), DrivePage(), TestPage()}, 1);

  auto* parking = managers->AddComponent<ParkingTutorialFirstPlay>();
  GameObject* card = Card(canvas, "PanelTutorialParking", *parking);
  GameObject* choices = ChoicePage(card, *parking);
  // Goes in before the other pages, so here a page's index in TutorialList equals its number, 0 to
  // 4. In the license list index 0 is Page_1.
  parking->TutorialList.push_back(choices->GetHandle());
  choices->SetActive(false);
  AddPages(*parking, card, {EnginePage(), GearPage(), DrivePage(), ParkPage()}, 1);

  // The intro's way in: beside its play button.
  if (GameObject* intro = canvas->Find("PanelIntro")) {
    engine::ui::Button& how = UiBuilder::Button("ButtonHowToPlay", intro, "HOW TO PLAY", UiStyle::Blue, Vec2(420, 110),
                                                "icon_info");
    UiBuilder::Place(engine::ui::RequireRect(how.gameObject()), Vec2(1, 0), Vec2(0.5f), Vec2(-280, 340), Vec2(420, 110));
    UiBuilder::OnClick(how, [h = parking->GetHandle<ParkingTutorialFirstPlay>()] {
      if (ParkingTutorialFirstPlay* p = h.Get()) p->Show();
    });
  }
}
