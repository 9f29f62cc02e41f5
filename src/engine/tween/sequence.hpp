#pragma once
#include <functional>

#include "engine/tween/tween.hpp"

namespace engine {

/// A timeline of tweens, pauses and callbacks played as one tween (easing Linear unless set).
/// Items are placed before it starts; a tween put into a sequence is owned by it, and its own
/// handle then only reads state. Every Tween option and control applies to the whole sequence.
class Sequence : public Tween {
public:
  Sequence() = default;
  /// A new empty sequence, playing from the next tween step.
  static Sequence Create();

  /// Adds `tween` at the end of the timeline.
  Sequence& Append(Tween tween);
  /// Adds `tween` at the start time of the item appended or inserted last.
  Sequence& Join(Tween tween);
  /// Adds `tween` at `seconds` into the timeline.
  Sequence& Insert(float seconds, Tween tween);
  /// Adds a pause of `seconds` at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds a pause of `seconds` at the start, moving everything later.
  Sequence& PrependInterval(float seconds);
  /// Calls `fn` when playing reaches the end of the timeline as it is now.
  Sequence& AppendCallback(std::function<void()> fn);
  /// Calls `fn` when playing passes `seconds` into the timeline.
  Sequence& InsertCallback(float seconds, std::function<void()> fn);

private:
  explicit Sequence(const std::shared_ptr<detail::TweenCore>& core) : Tween(core) {}
};

}  // namespace engine
