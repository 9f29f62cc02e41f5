#include "game/ui/reward_burst.hpp"

#include <cmath>

#include "engine/tween/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/ui_builder.hpp"

using engine::Vec2;
using engine::Vec4;

namespace {
constexpr float kGoldenAngle = 2.39996323f;
const Vec4 kConfetti[] = {{0.98f, 0.36f, 0.42f, 1}, {0.3f, 0.78f, 0.98f, 1}, {0.46f, 0.9f, 0.42f, 1},
                          {0.78f, 0.5f, 0.98f, 1}};
}  // namespace

void RewardBurst::MakePieces() {
  _made = true;
  for (int i = 0; i < Count; ++i) {
    // Every third piece is a coin, the rest confetti strips.
    const bool coin = i % 3 == 0;
    engine::ui::Image& piece = UiBuilder::Image("Piece", &gameObject(), coin ? "icon_gold" : "pill", Vec4(1));
    piece.raycastTarget = false;
    UiBuilder::Place(piece.rectTransform(), Vec2(0.5f), Vec2(0.5f), Vec2(0), coin ? Vec2(54) : Vec2(16, 34));
    piece.gameObject().SetActive(false);
  }
}

void RewardBurst::Play(bool gold) {
  if (!_made) MakePieces();
  _playing = true;
  const auto& pieces = gameObject().Children();
  const int n = static_cast<int>(pieces.size());
  for (int i = 0; i < n; ++i) {
    engine::GameObject* piece = pieces[i].get();
    auto* image = piece->GetComponent<engine::ui::Image>();
    const bool coin = i % 3 == 0;
    Vec4 colour = coin ? Vec4(1) : kConfetti[i % 4];
    if (gold && !coin && i % 2 == 0) colour = UiStyle::Gold;
    image->color = colour;
    piece->SetActive(true);
    // Spread evenly round the circle (golden angle), near and far alternating, a slight fall at the end.
    const float angle = kGoldenAngle * static_cast<float>(i);
    const float reach = Reach * (0.45f + 0.55f * std::fmod(0.618034f * static_cast<float>(i + 1), 1.0f));
    const Vec2 end(std::cos(angle) * reach, std::sin(angle) * reach);
    const float spin = (i % 2 ? 1.0f : -1.0f) * (180.0f + 40.0f * static_cast<float>(i % 5));
    auto rt = engine::ui::RequireRect(*piece).GetHandle<engine::ui::RectTransform>();
    auto img = image->GetHandle<engine::ui::Image>();
    const bool last = i == n - 1;
    engine::Tween::Virtual(0, 1, Time, [rt, img, end, spin, colour](float t) {
      if (auto* r = rt.Get()) {
        r->anchoredPosition = end * t - Vec2(0, 160.0f * t * t);
        r->transform().SetLocalEulerAngles({0, 0, spin * t});
        r->transform().localScale = engine::Vec3(0.6f + 0.6f * std::sin(t * 3.14159265f));
      }
      if (auto* im = img.Get()) im->color = Vec4(colour.r, colour.g, colour.b, 1.0f - t * t);
    })
        .SetEase(engine::Ease::OutCubic)
        .SetTarget(piece)
        .OnComplete([piece = piece->GetHandle(), self = GetHandle<RewardBurst>(), last] {
          if (auto* p = piece.Get()) p->SetActive(false);
          if (RewardBurst* b = self.Get(); b && last) b->_playing = false;
        });
  }
}
