/*
 * Builds one popup holding two alternative panels, a form and a card, and picks between them on
 * each opening by whether the player data has DriverLicenseInfo. Both panel components sit on the
 * popup's root and are reached through handles stored during Create. The form's widgets report
 * back to its component by callbacks that first check its handle. Registration adds a builder to
 * the menu scene, so the popup is created when that scene's content is built.
 */
#include "game/ui/popup_driver_license.hpp"

#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/data/constants.hpp"
#include "game/data/player_models.hpp"
#include "game/framework/scene_content.hpp"
#include "game/ui/driver_license_ui.hpp"
#include "game/ui/personal_information_ui.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::GameObject;
using engine::Vec2;

// Hides both panels before choosing, so the one left from an earlier opening can't stay visible
// beside the new one. The choice is made afresh from the player data, so a licence created since
// the last opening leads to the card.
void PopupDriverLicense::Show() {
  if (auto* base = PopupBase.Get()) base->Show();
  PersonalInformationUI* form = PersonalInformation.Get();
  DriverLicenseUI* card = DriverLicense.Get();
  if (form) form->Hide();
  if (card) card->Hide();
  if (PlayerModels::GetPlayerData().DriverLicenseInfo) {
    if (card) card->Show();
  } else if (form) {
    form->Show();
  }
}

void PopupDriverLicense::Hide() {
  if (auto* base = PopupBase.Get()) base->Exit();
}

namespace {
// A caption on the left and a field of the form to its right, one row at height y.
engine::ui::RectTransform& Row(GameObject* form, const char* caption, float y) {
  // The caption also names the nodes, so "NAME" gives "LabelNAME" and "RowNAME"; changing a
  // caption renames them.
  engine::ui::Text& label = UiBuilder::Label(std::string("Label") + caption, form, caption, UiStyle::Body, UiStyle::TextMuted);
  // Rows hang from the form's top centre and y goes to the row's middle: -40 with a height of 80
  // puts the top edge at the form's edge. The caption spans x -430 to -170 and the field -140 to
  // 380, a gap of 30.
  UiBuilder::Place(label.rectTransform(), Vec2(0.5f, 1), Vec2(0.5f), Vec2(-300, y), Vec2(260, 80));
  engine::ui::RectTransform& slot = UiBuilder::Node(std::string("Row") + caption, form);
  UiBuilder::Place(slot, Vec2(0.5f, 1), Vec2(0.5f), Vec2(120, y), Vec2(520, 80));
  return slot;
}

engine::ui::InputField& Input(const char* name, engine::ui::RectTransform& row, const char* hint) {
  engine::ui::InputField& input = engine::ui::CreateInputField(name, &row.gameObject(), hint);
  UiBuilder::Fill(engine::ui::RequireRect(input.gameObject()));
  // The limit comes from the form component, so the field can't accept more characters than that
  // constant names.
  input.characterLimit = PersonalInformationUI::MaxLength;
  return input;
}

GameObject* ErrorMarker(const char* name, engine::ui::RectTransform& row, const char* text) {
  engine::ui::Text& t = UiBuilder::Label(name, &row.gameObject(), text, UiStyle::Small, UiStyle::Red);
  // Anchored to the row's bottom edge with its own top as pivot, so the text hangs 2 units below
  // the field and moves along with the row.
  UiBuilder::Place(t.rectTransform(), Vec2(0.5f, 0), Vec2(0.5f, 1), Vec2(0, -2), Vec2(520, 40));
  return &t.gameObject();
}

void BuildForm(GameObject* body, PersonalInformationUI& ui) {
  engine::ui::RectTransform& form = UiBuilder::Fill(UiBuilder::Node("PersonalInformation", body));
  GameObject* f = &form.gameObject();
  const auto h = ui.GetHandle<PersonalInformationUI>();
  // Turns a form method without arguments into a click callback that does nothing once the form is
  // gone. The value listeners below receive an argument, so they need lambdas of their own.
  auto on = [h](void (PersonalInformationUI::*fn)()) {
    return [h, fn] {
      if (PersonalInformationUI* p = h.Get()) (p->*fn)();
    };
  };
  engine::ui::RectTransform& nameRow = Row(f, "NAME", -40);
  engine::ui::InputField& name = Input("InputUsername", nameRow, "Your name");
  name.onValueChanged.AddListener([h](const std::string&) {
    if (PersonalInformationUI* p = h.Get()) p->OnUsername();
  });
  GameObject* nameError = ErrorMarker("ErrorUsername", nameRow, "Enter your name");
  engine::ui::RectTransform& signRow = Row(f, "SIGNATURE", -150);
  engine::ui::InputField& sign = Input("InputSignature", signRow, "Your signature");
  sign.onValueChanged.AddListener([h](const std::string&) {
    if (PersonalInformationUI* p = h.Get()) p->OnSignature();
  });
  GameObject* signError = ErrorMarker("ErrorSignature", signRow, "Enter your signature");
  engine::ui::RectTransform& genderRow = Row(f, "GENDER", -260);
  engine::ui::Dropdown& gender = engine::ui::CreateDropdown("DropdownGender", &genderRow.gameObject(), {"Male", "Female", "Other"});
  UiBuilder::Fill(engine::ui::RequireRect(gender.gameObject()));
  gender.onValueChanged.AddListener([h](int) {
    if (PersonalInformationUI* p = h.Get()) p->OnGender();
  });
  engine::ui::Button& submit = UiBuilder::Button("ButtonSubmit", f, "CREATE", UiStyle::Green, Vec2(420, 120));
  UiBuilder::Place(engine::ui::RequireRect(submit.gameObject()), Vec2(0.5f, 0), Vec2(0.5f, 0), Vec2(0, 10), Vec2(420, 120));
  UiBuilder::OnClick(submit, on(&PersonalInformationUI::OnClickSubmit));
  submit.navigation.isDefault = true;
  // The component lives on the popup's root and not on this panel, so switching Panel off leaves
  // the component's own object active. These handles are its links to the widgets built here.
  ui.Panel = f->GetHandle();
  ui.InputUsername = name.GetHandle<engine::ui::InputField>();
  ui.InputSignature = sign.GetHandle<engine::ui::InputField>();
  ui.DropdownGender = gender.GetHandle<engine::ui::Dropdown>();
  ui.ErrorUsername = nameError->GetHandle();
  ui.ErrorSignature = signError->GetHandle();
  // The markers are hidden one by one as well as through the panel; otherwise both errors would
  // appear as soon as the form opened.
  nameError->SetActive(false);
  signError->SetActive(false);
  f->SetActive(false);
}

}  // namespace

PopupDriverLicense& PopupDriverLicense::Create(GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupDriverLicense", canvas, Vec2(1000, 860), "DRIVER LICENSE", UiStyle::Blue);
  auto* popup = p.Root->AddComponent<PopupDriverLicense>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  // Both components are added before their panels are built, because the builders take them by
  // reference to connect the widgets.
  auto* form = p.Root->AddComponent<PersonalInformationUI>();
  auto* card = p.Root->AddComponent<DriverLicenseUI>();
  BuildForm(p.Body, *form);
  // The card is placed in the same body as the form, so the two share the space and Show must keep
  // one of them hidden.
  card->Panel = DriverLicenseCard::Build("DriverLicense", p.Body, Vec2(0), Vec2(860, 460), *card)->GetHandle();
  if (p.Close)
    UiBuilder::OnClick(*p.Close, [h = popup->GetHandle<PopupDriverLicense>()] {
      if (PopupDriverLicense* d = h.Get()) d->Hide();
    });
  popup->PersonalInformation = form->GetHandle<PersonalInformationUI>();
  popup->DriverLicense = card->GetHandle<DriverLicenseUI>();
  return *popup;
}

void RegisterDriverLicenseScreen() {
  // Guards the registration, not the popup: a second call would add a second builder and so a
  // second popup per menu scene. The registered builder itself makes a new popup each time it
  // runs, and makes none if the scene has no "Canvas".
  static bool done = false;
  if (done) return;
  done = true;
  AddSceneContent(Constants::MenuScene, [] {
    GameObject* canvas = engine::Engine::Get().Find("Canvas", true);
    if (!canvas) return;
    PopupDriverLicense::Create(canvas);
  });
}
