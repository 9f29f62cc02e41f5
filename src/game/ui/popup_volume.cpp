/*
 * Shows three volume sliders and keeps them in step with the stored sound volumes. Create builds
 * one row for each entry of kRows, and the row index ties together the channel, the slider and its
 * percent label. Show reads the stored values into the sliders; a move by the player goes the
 * other way, through the slider's listener into the store and the label.
 */
#include "game/ui/popup_volume.hpp"

#include <cmath>
#include <string>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_factory.hpp"
#include "game/framework/sound_utils.hpp"
#include "game/framework/sound_volumes.hpp"
#include "game/ui/popup_base.hpp"
#include "game/ui/popup_layout.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;
using Channel = Toval::SoundVolumes::Channel;
using B = UiBuilder;

namespace {
// The order is shared with Sliders and TxtValues: entry i here belongs to element i there, so rows
// are added or moved only in this table.
const struct {
  const char* name;
  const char* title;
  Channel channel;
} kRows[] = {{"Master", "MASTER", Channel::Master}, {"Music", "MUSIC", Channel::Music}, {"Effects", "EFFECTS", Channel::Effects}};
}  // namespace

void PopupVolume::Show() {
  SoundUtils::PopupShow();
  if (auto* base = PopupBase.Get()) base->Show();
  for (std::size_t i = 0; i < Sliders.size(); ++i) {
    const float v = Toval::SoundVolumes::Get(kRows[i].channel);
    // Set without notifying, as the listener from Create would otherwise write the value just read
    // back into the store.
    if (auto* s = Sliders[i].Get()) s->SetValueWithoutNotify(v);
    ShowPercent(i, v);
  }
}

void PopupVolume::Hide() {
  if (auto* base = PopupBase.Get()) base->Hide();
}

// Rounds to the nearest whole percent: 0.756 shows as 76%, where a plain cast would give 75%. An
// index without a label, or a label already gone, is passed over.
void PopupVolume::ShowPercent(std::size_t index, float value) {
  if (index < TxtValues.size() && TxtValues[index])
    TxtValues[index]->text = std::to_string(static_cast<int>(std::lround(value * 100))) + "%";
}

PopupVolume& PopupVolume::Create(engine::GameObject* canvas) {
  PopupLayout p = PopupLayout::Build("PopupVolume", canvas, Vec2(1200, 640), "VOLUME", UiStyle::Blue, true);
  auto* popup = p.Root->AddComponent<PopupVolume>();
  popup->PopupBase = p.Base->GetHandle<::PopupBase>();
  auto h = popup->GetHandle<PopupVolume>();
  engine::GameObject* column = B::Column("Rows", p.Body, 0.5f, 1000, 16);
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    engine::ui::Image& bg = B::Image(kRows[i].name, column, "pill", Vec4(1, 1, 1, 0.06f));
    bg.raycastTarget = false;
    bg.rectTransform().sizeDelta = Vec2(1000, 96);
    engine::GameObject* row = &bg.gameObject();
    engine::ui::Text& title = B::Label("TxtTitle", row, kRows[i].title, UiStyle::Label, UiStyle::TextLight,
                                       engine::ui::TextAnchor::MiddleLeft);
    title.fontStyle = engine::ui::Text::FontStyle::Bold;
    B::Place(title.rectTransform(), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(32, 0), Vec2(240, 96));
    engine::ui::Slider& slider = engine::ui::CreateSlider("Slider", row);
    // The slider fills the gap in the 1000-wide row: the title ends at 272, the slider runs from
    // 290 to 830, and the value starts at 846.
    B::Place(engine::ui::RequireRect(slider.gameObject()), Vec2(0, 0.5f), Vec2(0, 0.5f), Vec2(290, 0), Vec2(540, 56));
    // Both lookups are by node name and used untested, so they rely on the node names CreateSlider
    // gives its parts.
    slider.gameObject().Find("Background")->GetComponent<engine::ui::Image>()->color = UiStyle::Panel;
    slider.gameObject().Find("Handle Slide Area/Handle")->GetComponent<engine::ui::Image>()->color = UiStyle::TextLight;
    // The text is a placeholder until Show writes the stored value.
    engine::ui::Text& value = B::Label("TxtValue", row, "100%", UiStyle::Label, UiStyle::Orange);
    value.fontStyle = engine::ui::Text::FontStyle::Bold;
    B::Place(value.rectTransform(), Vec2(1, 0.5f), Vec2(1, 0.5f), Vec2(-24, 0), Vec2(130, 96));
    popup->Sliders.push_back(slider.GetHandle<engine::ui::Slider>());
    popup->TxtValues.push_back(value.GetHandle<engine::ui::Text>());
    // The index is captured by value, as each row's listener outlives the loop. The volume is
    // stored even if the popup is gone; only the label needs it.
    slider.onValueChanged.AddListener([h, i](float v) {
      Toval::SoundVolumes::Set(kRows[i].channel, v);
      if (PopupVolume* pv = h.Get()) pv->ShowPercent(i, v);
    });
  }
  auto hide = [h] {
    if (PopupVolume* pv = h.Get()) pv->Hide();
  };
  engine::ui::Button& ok = p.AddButton("ButtonOk", "OK", UiStyle::Green);
  B::OnClick(ok, hide);
  ok.navigation.isDefault = true;
  // Close is used without a test, so the layout has to be built with a close button.
  B::OnClick(*p.Close, hide);
  return *popup;
}
