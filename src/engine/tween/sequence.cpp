/*
 * Plays tweens and callbacks along one shared timeline, which itself runs as a single tween. The
 * building calls turn seconds into ticks and add items to a list sorted by start time; they are
 * refused once the sequence has started. On a step, Apply eases the timeline position, then either
 * plays from the position shown last to the new one, firing the callbacks in between, or jumps
 * there without firing them. Nested tweens are given their time by the sequence, counted from
 * their own start.
 */
#include "engine/tween/sequence.hpp"

#include "engine/log.hpp"
#include "engine/tween/tween_manager.hpp"

#include <algorithm>

namespace engine {
namespace {

/// The sequence behind the handle: items on a timeline, each a tween or a callback.
class SequenceCore : public detail::TweenCore {
public:
  struct Item {
    Ticks Start = 0;
    std::shared_ptr<detail::TweenCore> Tween;  // null for a callback
    std::function<void()> Callback;
  };

  bool Locked() const { return Started || Killed; }

  void Add(Ticks start, std::shared_ptr<detail::TweenCore> tween, std::function<void()> callback) {
    Item item{start, std::move(tween), std::move(callback)};
    Ticks end = start;
    // Delay and full duration are read once, here, so a tween needs its options set before it is
    // added. Starting at 2 s with a 0.5 s delay and two loops of 1 s, it ends at 4.5 s.
    if (item.Tween) end += item.Tween->Delay + item.Tween->FullDuration();
    // Keep the timeline ordered by start; equal starts keep the order they were added in.
    auto at = std::upper_bound(_items.begin(), _items.end(), start,
                               [](Ticks s, const Item& i) { return s < i.Start; });
    _items.insert(at, std::move(item));
    _lastStart = start;
    Duration = std::max(Duration, end);
  }

  void Shift(Ticks by) {
    for (auto& i : _items) i.Start += by;
    Duration += by;
    _lastStart += by;
  }

  Ticks LastStart() const { return _lastStart; }

protected:
  void Apply(Ticks local, int, detail::ApplyMode mode) override {
    const Ticks at = Duration > 0 ? static_cast<Ticks>(std::llround(EasedFraction(static_cast<double>(local) /
                                                                                  Duration) * Duration))
                                  : 0;
    if (mode == detail::ApplyMode::Playback) {
      // The direction comes from comparing positions, because an easing that dips back lowers the
      // position even within a forward loop.
      if (at >= _last)
        PlayForward(at);
      else
        PlayBackward(at);
      _last = at;
      return;
    }
    JumpTo(at);
    // A jump to the start arms the callbacks placed at 0 again, except where a yoyo turns round
    // at 0 (they fired on the way back).
    const bool turning = mode == detail::ApplyMode::LoopStart && Loop == LoopType::Yoyo;
    // With -1, a callback at 0 passes the Start > _last test in PlayForward.
    _last = at == 0 && !turning ? -1 : at;
  }

  void OnKilled() override {
    for (auto& i : _items)
      if (i.Tween) i.Tween->KillNow(false);
  }

private:
  void PlayForward(Ticks at) {
    for (auto& i : _items) {
      if (Killed) return;
      if (i.Tween) {
        if (i.Start <= at) i.Tween->PlaceInSequence(at - i.Start, true);
      } else if (i.Start > _last && i.Start <= at) {
        // The window leaves out _last and includes the new position, so no callback fires twice:
        // stepping from 100 to 150 fires one at 150 but not one at 100.
        detail::Invoke(i.Callback);
      }
    }
  }

  void PlayBackward(Ticks at) {
    // Runs latest first, so that where items share a value the earlier one writes last and wins.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
      if (Killed) return;
      if (it->Tween) {
        // An item whose start has just been passed gets a negative time: start 100, moving from
        // 120 to 80, gives -20.
        if (it->Start <= _last) it->Tween->PlaceInSequence(at - it->Start, true);
      } else if (it->Start >= at && it->Start < _last) {
        detail::Invoke(it->Callback);
      }
    }
  }

  // Later items win where several animate the same value, so those not reached yet are reset
  // (latest first) before the others are placed in timeline order.
  void JumpTo(Ticks at) {
    // With tweens of one value starting at 0 and 100, a jump to 50 places the second at -50, then
    // the first at 50, whose value stays.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
      if (it->Tween && it->Start > at) it->Tween->PlaceInSequence(at - it->Start, false);
    for (auto& i : _items)
      if (i.Tween && i.Start <= at) i.Tween->PlaceInSequence(at - i.Start, false);
  }

  std::vector<Item> _items;
  Ticks _lastStart = 0;
  Ticks _last = -1;  // timeline position shown last; -1 before the first step
};

SequenceCore* CoreOf(detail::TweenCore* core) { return static_cast<SequenceCore*>(core); }

}  // namespace

Sequence Sequence::Create() {
  auto core = std::make_shared<SequenceCore>();
  core->EaseType = Ease::Linear;
  core->EaseShape = EaseParams::DefaultsFor(Ease::Linear);
  Sequence s(core);
  TweenManager::Get().Add(core);
  return s;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  auto* seq = CoreOf(Live());
  auto item = tween.Shared();
  if (!seq || seq->Locked()) {
    Log::Warning("tween sequence: items can only be added before it starts; ignored");
    return *this;
  }
  if (!item || item->Nested || item->Started || item.get() == seq) {
    Log::Warning("tween sequence: the tween to add is gone, started, or already in a sequence; ignored");
    return *this;
  }
  // An endless tween has a negative full duration, which would give the item no usable end on the
  // timeline.
  if (item->Loops < 0) {
    Log::Warning("tween sequence: a tween looping forever plays one loop inside a sequence");
    item->Loops = 1;
  }
  // From here Controllable returns nullptr for the tween's own handle, so only the sequence drives
  // it.
  item->Nested = true;
  item->Playing = true;
  seq->Add(SecondsToTicks(std::max(0.0f, seconds)), std::move(item), nullptr);
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  // Starts at the timeline's end, trailing pauses included: after a 1 s tween and
  // AppendInterval(0.5), the next one starts at 1.5 s.
  if (auto* seq = CoreOf(Live())) return Insert(static_cast<float>(TicksToSeconds(seq->Duration)), tween);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (auto* seq = CoreOf(Live())) return Insert(static_cast<float>(TicksToSeconds(seq->LastStart())), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* seq = CoreOf(Live()); seq && !seq->Locked()) seq->Duration += SecondsToTicks(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* seq = CoreOf(Live()); seq && !seq->Locked()) seq->Shift(SecondsToTicks(std::max(0.0f, seconds)));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* seq = CoreOf(Live()); seq && !seq->Locked()) seq->Add(seq->Duration, nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> fn) {
  if (auto* seq = CoreOf(Live()); seq && !seq->Locked())
    seq->Add(SecondsToTicks(std::max(0.0f, seconds)), nullptr, std::move(fn));
  return *this;
}

}  // namespace engine
