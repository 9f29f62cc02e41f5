#pragma once
#include <vector>

#include "engine/handle.hpp"
#include "engine/math.hpp"
#include "engine/routine.hpp"
#include "game/framework/component_base.hpp"

class BarrierSwitch;
namespace engine {
class ShapeRenderer;
}

/// A pad on the ground that opens its barrier when the car's front drives onto it; the barrier
/// closes again TimeClose seconds after it stands open, and then the pad can be used again.
class SwitchOpen : public Toval::ComponentBase {
public:
  /// The painted pad; its colour shows whether the barrier is open.
  engine::Handle<engine::ShapeRenderer> SwitchSprite;
  /// The barrier it opens.
  engine::Handle<BarrierSwitch> SwitchSource;
  /// Seconds the barrier stands open.
  float TimeClose = 3.0f;
  /// Pad colours while closed and while open, RGBA 0..1.
  engine::Vec4 ColorClose{0.9f, 0.15f, 0.1f, 1.0f};
  engine::Vec4 ColorOpen{0.1f, 0.85f, 0.2f, 1.0f};
  /// Objects removed for the rest of the run when the pad is first used.
  std::vector<engine::Handle<engine::GameObject>> ObjectList;

  /// The barrier is open or still moving.
  bool IsOpen() const { return _isOpen; }

  void Start() override;
  void OnTriggerEnter(const engine::ContactInfo& contact) override;
  bool WantsUpdate() const override { return false; }

private:
  void Paint(const engine::Vec4& color);
  engine::Routine OpenAndClose();
  bool _isOpen = false;
};
