#pragma once
#include "engine/particle_emitter.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

/// Particles over the interface: they are born at the middle of the node's rectangle and fly in
/// its units (canvas units, y up), drawn where the node sits among the others, on real time so a
/// paused game still shows them. Its `Look` is in those units: speeds in units a second. It makes
/// particles when asked (`Burst`, `Rate`), not at its enabling, so a burst asked for while its
/// screen is opening is kept.
class ParticleGraphic : public Graphic, public ParticleSource {
public:
  void Awake() override {
    Graphic::Awake();
    raycastTarget = false;
  }
};

}  // namespace engine::ui
