/*
 * Runs one open-and-close cycle of a barrier at a time: the car's front starts it, _isOpen turns
 * away further entries, and the coroutine that closes the barrier clears the flag as its last
 * step.
 */
#include "game/modes/switch_open.hpp"

#include "game/data/constants.hpp"
#include "game/modes/barrier_switch.hpp"
#include "engine/shape_renderer.hpp"

void SwitchOpen::Start() { Paint(ColorClose); }

void SwitchOpen::Paint(const engine::Vec4& color) {
  if (engine::ShapeRenderer* s = SwitchSprite.Get()) s->Color = color;
}

void SwitchOpen::OnTriggerEnter(const engine::ContactInfo& contact) {
  if (!contact.CompareTag(Tags::CarHead) || _isOpen) return;
  _isOpen = true;
  Paint(ColorOpen);
  if (BarrierSwitch* barrier = SwitchSource.Get()) barrier->Open();
  for (auto& h : ObjectList)
    if (engine::GameObject* o = h.Get()) o->SetActive(false);
  StartCoroutine(OpenAndClose());
}

engine::Routine SwitchOpen::OpenAndClose() {
  const BarrierSwitch* barrier = SwitchSource.Get();
  const double half = barrier ? barrier->Duration() / 2.0 : 0.0;
  // With a Duration of 2 and a TimeClose of 3, Close is called after 1 + 3 = 4 s and the pad works
  // again at 5 s.
  co_await engine::WaitSeconds{half + TimeClose};
  if (BarrierSwitch* b = SwitchSource.Get()) b->Close();
  Paint(ColorClose);
  co_await engine::WaitSeconds{half};
  _isOpen = false;
}
