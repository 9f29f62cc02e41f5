/*
 * Throws coins and confetti from a set of particle nodes that is built on the first play and kept.
 * Later plays recolour the confetti, share the pieces out among the nodes and fire them again. A
 * tween that moves nothing serves as the clock that ends the playing state.
 */
#include "game/ui/reward_burst.hpp"

#include "engine/tween/tween.hpp"
#include "engine/ui/particle_graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/framework/ui_style.hpp"
#include "game/ui/ui_builder.hpp"

#include <algorithm>

using engine::Vec2;
using engine::Vec4;
using engine::ui::ParticleGraphic;

namespace {
const Vec4 kConfetti[] = {{0.98f, 0.36f, 0.42f, 1}, {0.3f, 0.78f, 0.98f, 1}, {0.46f, 0.9f, 0.42f, 1},
                          {0.78f, 0.5f, 0.98f, 1}};
constexpr const char* kCoins = "Coins";
}  // namespace

// Reach and Time shape the pieces here, once, so set them before the first play. With 420 units
// and 0.9 seconds the top speed is about 1213 units per second.
void RewardBurst::MakePieces() {
  _made = true;
  // Thrown fast and slowed by drag, so the pieces fan out to about Reach and then drift down.
  const float speed = Reach * 2.6f / Time;
  auto add = [&](const char* name, const Vec4& colour, bool square, unsigned seed) {
    engine::ui::RectTransform& rt = UiBuilder::Node(name, &gameObject());
    UiBuilder::Place(rt, Vec2(0.5f), Vec2(0.5f), Vec2(0), Vec2(0));
    auto* g = rt.gameObject().AddComponent<ParticleGraphic>();
    g->Seed = seed;
    engine::ParticleLook& l = g->Look;
    l.LifeMin = Time * 0.8f;
    l.LifeMax = Time * 1.2f;
    l.SpeedMin = speed * 0.35f;
    l.SpeedMax = speed;
    l.Direction = engine::Vec3(0, 1, 0);
    l.Spread = 180.0f;
    l.Drag = 2.4f;
    l.Gravity = Reach * 1.4f;
    l.SizeStart = square ? 30.0f : 54.0f;
    l.SizeEnd = square ? 22.0f : 40.0f;
    l.ColorStart = colour;
    l.ColorEnd = Vec4(colour.r, colour.g, colour.b, 0.0f);
    l.Additive = false;
    l.Square = square;
  };
  add(kCoins, UiStyle::Gold, false, 11u);
  // The seeds come out as 23, 124, 225 and 326, so no two confetti nodes share one.
  for (unsigned i = 0; i < std::size(kConfetti); ++i) add("Confetti", kConfetti[i], true, 23u + i * 101u);
}

void RewardBurst::Play(bool gold) {
  if (!_made) MakePieces();
  _playing = true;
  // A Count of 28 gives 9 coins and 19 strips; a Count below 3 still gives one coin.
  const int coins = std::max(1, Count / 3);
  const int strips = std::max(0, Count - coins);
  const auto& nodes = gameObject().Children();
  // The index sums below rely on the coins being child 0 and the confetti children 1 to 4, the
  // order in which MakePieces adds them.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    auto* g = nodes[i]->GetComponent<ParticleGraphic>();
    if (!g) continue;
    if (nodes[i]->name == kCoins) {
      g->Burst(coins);
      continue;
    }
    // A gold reward turns half the confetti gold.
    const Vec4 colour = gold && i % 2 == 0 ? UiStyle::Gold : kConfetti[(i - 1) % std::size(kConfetti)];
    g->Look.ColorStart = colour;
    g->Look.ColorEnd = Vec4(colour.r, colour.g, colour.b, 0.0f);
    // Adding i - 1 before dividing spreads the remainder: 19 strips become 4, 5, 5 and 5.
    g->Burst((strips + static_cast<int>(i) - 1) / static_cast<int>(std::size(kConfetti)));
  }
  // Time * 1.2 equals the longest piece life. The callback holds a handle because the component
  // may be gone by then.
  engine::Tween::Virtual(0, 1, Time * 1.2f, [](float) {})
      .SetTarget(&gameObject())
      .OnComplete([self = GetHandle<RewardBurst>()] {
        if (RewardBurst* b = self.Get()) b->_playing = false;
      });
}
