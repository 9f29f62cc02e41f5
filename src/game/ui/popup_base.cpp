/*
 * Moves a dialog between hidden and shown with a single tween held in a shared field. Show, Hide
 * and Exit stop the running tween first, so the last request wins, and the static type skips the
 * tween and switches visibility directly. The popup also answers the screen registry from Awake
 * until its destruction.
 */
#include "game/ui/popup_base.hpp"

#include "game/ui/ui_screens.hpp"

using Type = CarEnum::PopupTweenType;

void PopupBase::Awake() {
  ComponentBase::Awake();
  UiScreens::Add(this, gameObject().name, [this] { return IsShown(); });
}

void PopupBase::OnDestroy() {
  // The completion of a hide captures this, so it must not outlive the popup.
  _tween.Kill();
  UiScreens::Remove(this);
}

void PopupBase::SetVisible(bool visible) {
  if (Fade) Fade->SetActive(visible);
  if (PanelMain) PanelMain->SetActive(visible);
}

bool PopupBase::IsShown() const {
  return (Fade && Fade->activeSelf()) || (PanelMain && PanelMain->activeSelf());
}

void PopupBase::Animate(const engine::Vec3& target, std::function<void()> done) {
  engine::GameObject* panel = PanelMain.Get();
  // Without a panel the end is reached at once, so Hide still switches the dimmer off.
  if (!panel) {
    if (done) done();
    return;
  }
  _tween = TweenType == Type::Position ? engine::Tween::LocalMove(panel, target, Time)
                                       : engine::Tween::Scale(panel, target, Time);
  _tween.SetUnscaled();
  if (Curve.Empty())
    _tween.SetEase(engine::Ease::OutBack);
  else
    _tween.SetEase(Curve);
  if (done) _tween.OnComplete(std::move(done));
}

void PopupBase::Show() {
  // A running hide must not hide the popup shown again.
  _tween.Kill();
  if (TweenType == Type::Static) {
    SetVisible(true);
    return;
  }
  // The panel takes its hidden placement before it becomes visible, or it would flash at its old
  // one.
  if (engine::GameObject* panel = PanelMain.Get()) {
    if (TweenType == Type::Position)
      panel->transform().localPosition = Stats.From;
    else
      panel->transform().localScale = Stats.From;
  }
  SetVisible(true);
  Animate(Stats.To, nullptr);
}

void PopupBase::Hide() {
  _tween.Kill();
  if (TweenType == Type::Static) {
    SetVisible(false);
    return;
  }
  // The tween reads its start from the panel as it stands, so a hide during the show turns back from there.
  Animate(Stats.From, [this] { SetVisible(false); });
}

void PopupBase::Exit() {
  _tween.Kill();
  SetVisible(false);
}
