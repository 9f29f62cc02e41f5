/*
 * Creates tweens and implements the handle that configures, controls and queries them. A factory
 * wraps a getter and a setter in a core, hands the core to the tween manager and returns a handle
 * holding only a weak reference. When the tween starts, the core reads its start value and fixes
 * its target; each later step writes an eased value between the two. Handle calls look the core up
 * afresh: options and queries need it alive, while control calls also need it not to be owned by a
 * sequence. Otherwise they do nothing or return an empty result.
 */
#include "engine/tween/tween.hpp"

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/tween/tween_manager.hpp"

#include <cmath>

namespace engine {
namespace {

// The fraction may leave 0..1 with an overshooting easing, and the value then passes the end: from
// 10 to 20 at 1.1 gives 21.
template <typename T>
T Interpolate(const T& a, const T& b, float t) {
  return a + (b - a) * t;
}
template <>
Quat Interpolate(const Quat& a, const Quat& b, float t) {
  // Slerp keeps the result a unit rotation and takes the shorter way round, which blending the
  // four components one by one would not.
  return glm::slerp(a, b, t);
}

template <typename T>
T Combine(const T& start, const T& change) {
  return start + change;
}
template <>
Quat Combine(const Quat& start, const Quat& change) {
  // With the change on the right, it turns about the object's own axes as they stand at the start.
  // Normalizing removes rounding drift.
  return glm::normalize(start * change);
}

// The value `loops` whole changes past `value` (incremental loops).
template <typename T>
T Increment(const T& value, const T& from, const T& to, int loops) {
  return value + (to - from) * static_cast<float>(loops);
}
template <>
Quat Increment(const Quat& value, const Quat& from, const Quat& to, int loops) {
  // The rotation that takes `from` to `to`, applied on the left. It is scaled by its angle because
  // rotations cannot be added: from 0° to 90° about one axis, a value of 45° in loop 2 becomes
  // 225°.
  const Quat delta = glm::normalize(to * glm::inverse(from));
  const float angle = glm::angle(delta);
  // A rotation this small has no dependable axis, so the value is returned unchanged.
  if (angle < 1e-6f) return value;
  return glm::normalize(glm::angleAxis(angle * static_cast<float>(loops), glm::axis(delta)) * value);
}

/// A tween of one value through a getter and a setter.
template <typename T>
class ValueCore : public detail::TweenCore {
public:
  ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end)
      : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
  // The getter is read here and not at creation, so a delayed or nested tween begins from the
  // value found when it starts. The target is fixed here as well; a later SetRelative no longer
  // changes it.
  void Startup() override {
    _from = _getter ? _getter() : T{};
    _to = Relative ? Combine(_from, _end) : _end;
  }
  void Apply(Ticks local, int loop, detail::ApplyMode) override {
    // A zero duration counts as finished, so the first Apply writes the end value instead of
    // dividing by zero.
    const double t = Duration > 0 ? static_cast<double>(local) / static_cast<double>(Duration) : 1.0;
    T v = Interpolate(_from, _to, EasedFraction(t));
    // `loop` counts from 0, so the first pass is not shifted. From 0 to 10, halfway through loop
    // 2, the value is 5 + 2 * 10 = 25.
    if (Loop == LoopType::Incremental && loop > 0) v = Increment(v, _from, _to, loop);
    if (_setter) _setter(v);
  }

private:
  std::function<T()> _getter;
  std::function<void(T)> _setter;
  // `_end` is the value asked for, which is an offset when Relative is set; `_from` and `_to` are
  // the resolved ends, valid only after Startup.
  T _end, _from{}, _to{};
};

/// A tween that only waits and calls its callbacks.
class EmptyCore : public detail::TweenCore {
protected:
  void Apply(Ticks, int, detail::ApplyMode) override {}
};

// A tween of one part of an object's placement. It reads the transform only while the object lives:
// the object is the target, and a tween whose target is gone is killed before it would step.
template <typename T, typename Get, typename Set>
Tween PlacementTween(GameObject* object, const T& end, float duration, Get get, Set set) {
  // The empty handle ignores later calls, so callers can chain options without checking for a null
  // object.
  if (!object) return {};
  Transform* tr = &object->transform();
  return Tween::To<T>([tr, get] { return get(*tr); }, [tr, set](T v) { set(*tr, v); }, end, duration)
      .SetTarget(object);
}

}  // namespace

Tween Tween::Register(std::shared_ptr<detail::TweenCore> core) {
  // The handle is made first because the next line moves the core away.
  Tween handle(core);
  TweenManager::Get().Add(std::move(core));
  return handle;
}

// A negative duration becomes 0, which makes the tween land on its end value at once.
template <typename T>
static std::shared_ptr<detail::TweenCore> NewValueCore(std::function<T()> g, std::function<void(T)> s, const T& end,
                                                      float duration) {
  auto core = std::make_shared<ValueCore<T>>(std::move(g), std::move(s), end);
  core->Duration = SecondsToTicks(std::max(0.0f, duration));
  return core;
}

// The To template in the header ends in one of these overloads. They keep ValueCore private to
// this file, so animating another type needs a new overload here.
Tween Tween::Make(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
  return Register(NewValueCore<float>(std::move(g), std::move(s), end, duration));
}
Tween Tween::Make(std::function<Vec2()> g, std::function<void(Vec2)> s, const Vec2& end, float duration) {
  return Register(NewValueCore<Vec2>(std::move(g), std::move(s), end, duration));
}
Tween Tween::Make(std::function<Vec3()> g, std::function<void(Vec3)> s, const Vec3& end, float duration) {
  return Register(NewValueCore<Vec3>(std::move(g), std::move(s), end, duration));
}
Tween Tween::Make(std::function<Vec4()> g, std::function<void(Vec4)> s, const Vec4& end, float duration) {
  return Register(NewValueCore<Vec4>(std::move(g), std::move(s), end, duration));
}
Tween Tween::Make(std::function<Quat()> g, std::function<void(Quat)> s, const Quat& end, float duration) {
  return Register(NewValueCore<Quat>(std::move(g), std::move(s), end, duration));
}

Tween Tween::Float(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return Make(std::move(getter), std::move(setter), endValue, duration);
}

Tween Tween::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
  // The constant getter makes `from` the start value; with SetRelative, `to` is then added to it.
  return Make([from] { return from; }, std::move(onValue), to, duration);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> callback) {
  auto core = std::make_shared<EmptyCore>();
  // The wait is the tween's duration and not its delay, so loops repeat it and Elapsed counts it.
  // The callback sits in OnComplete, so setting OnComplete on the returned handle replaces it.
  core->Duration = SecondsToTicks(std::max(0.0f, seconds));
  core->EaseType = Ease::Linear;
  core->OnComplete = std::move(callback);
  return Register(std::move(core));
}

Tween Tween::Move(GameObject* object, const Vec3& end, float duration) {
  return PlacementTween(
      object, end, duration, [](Transform& t) { return t.position(); },
      [](Transform& t, const Vec3& v) { t.SetPosition(v); });
}

Tween Tween::LocalMove(GameObject* object, const Vec3& end, float duration) {
  return PlacementTween(
      object, end, duration, [](Transform& t) { return t.localPosition; },
      [](Transform& t, const Vec3& v) { t.localPosition = v; });
}

Tween Tween::Scale(GameObject* object, const Vec3& end, float duration) {
  return PlacementTween(
      object, end, duration, [](Transform& t) { return t.localScale; },
      [](Transform& t, const Vec3& v) { t.localScale = v; });
}

Tween Tween::Scale(GameObject* object, float end, float duration) { return Scale(object, Vec3(end), duration); }

// Fast goes through a quaternion, so from 0° a target of 270° turns 90° the other way.
// FastBeyond360 blends the three angles as plain numbers and sweeps the full 270°.
Tween Tween::Rotate(GameObject* object, const Vec3& end, float duration, RotateMode mode) {
  if (mode == RotateMode::Fast) return Rotate(object, EulerDegrees(end), duration);
  return PlacementTween(
      object, end, duration, [](Transform& t) { return t.eulerAngles(); },
      [](Transform& t, const Vec3& e) { t.SetEulerAngles(e); });
}

Tween Tween::Rotate(GameObject* object, const Quat& end, float duration) {
  return PlacementTween(
      object, end, duration, [](Transform& t) { return t.rotation(); },
      [](Transform& t, const Quat& q) { t.SetRotation(q); });
}

Tween Tween::LocalRotate(GameObject* object, const Vec3& end, float duration, RotateMode mode) {
  if (mode == RotateMode::Fast) return LocalRotate(object, EulerDegrees(end), duration);
  return PlacementTween(
      object, end, duration, [](Transform& t) { return t.localEulerAngles(); },
      [](Transform& t, const Vec3& e) { t.SetLocalEulerAngles(e); });
}

Tween Tween::LocalRotate(GameObject* object, const Quat& end, float duration) {
  return PlacementTween(
      object, end, duration, [](Transform& t) { return t.localRotation; },
      [](Transform& t, const Quat& q) { t.localRotation = q; });
}

// Handle.

detail::TweenCore* Tween::Live() const {
  // The lock ends with this statement, so the returned pointer owns nothing and is meant for use
  // within the current call. Use Shared to keep the core, as Sequence::Insert does.
  auto* core = _core.lock().get();
  return core && !core->Killed ? core : nullptr;
}

detail::TweenCore* Tween::Controllable() const {
  auto* core = Live();
  return core && !core->Nested ? core : nullptr;
}

std::shared_ptr<detail::TweenCore> Tween::Shared() const {
  auto core = _core.lock();
  return core && !core->Killed ? core : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto* c = Live()) {
    c->EaseType = ease;
    c->EaseShape = EaseParams::DefaultsFor(ease);
    // Drops a curve set earlier, so that the latest SetEase call decides the easing.
    c->Curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto* c = Live()) {
    c->EaseType = ease;
    c->EaseShape = {overshootOrAmplitude, period};
    c->Curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  // Stores a copy, so later edits to the caller's curve do not reach the tween.
  if (auto* c = Live()) c->Curve = std::make_shared<const AnimationCurve>(curve);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto* c = Live()) c->Delay = SecondsToTicks(std::max(0.0f, seconds));
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto* c = Live()) {
    // Any negative count means forever and is stored as -1; 0 is raised to one loop.
    c->Loops = count < 0 ? -1 : std::max(count, 1);
    c->Loop = type;
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto* c = Live()) c->Relative = relative;
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto* c = Live()) c->Unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto* c = Live()) c->AutoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(GameObject* target) {
  if (auto* c = Live()) {
    c->TargetKey = target;
    c->TargetObject = target ? target->weak_from_this() : std::weak_ptr<GameObject>{};
    c->TargetComponent.reset();
    // An expired weak pointer looks the same as one never set, so this flag tells a destroyed
    // target from no target at all.
    c->HasTarget = target != nullptr;
  }
  return *this;
}

Tween& Tween::SetTarget(Component* target) {
  if (auto* c = Live()) {
    c->TargetKey = target;
    // The component must already be owned by a shared_ptr. In its constructor, for example,
    // weak_from_this is still empty, and with HasTarget set the target would look destroyed.
    c->TargetComponent = target ? target->weak_from_this() : std::weak_ptr<Component>{};
    c->TargetObject.reset();
    c->HasTarget = target != nullptr;
  }
  return *this;
}

// Each event has one slot, so setting a callback again replaces the earlier one.
Tween& Tween::OnStart(std::function<void()> fn) { return Assign(&detail::TweenCore::OnStart, std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { return Assign(&detail::TweenCore::OnUpdate, std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  return Assign(&detail::TweenCore::OnStepComplete, std::move(fn));
}
Tween& Tween::OnComplete(std::function<void()> fn) { return Assign(&detail::TweenCore::OnComplete, std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { return Assign(&detail::TweenCore::OnKill, std::move(fn)); }
Tween& Tween::OnWaypointChange(std::function<void(int)> fn) {
  return Assign(&detail::TweenCore::OnWaypointChange, std::move(fn));
}

void Tween::Play() {
  if (auto* c = Controllable()) c->Playing = true;
}
void Tween::Pause() {
  if (auto* c = Controllable()) c->Playing = false;
}
void Tween::TogglePause() {
  if (auto* c = Controllable()) c->Playing = !c->Playing;
}
void Tween::Kill(bool complete) {
  if (auto c = Controllable()) {
    // Completing has to come first, as a killed tween can no longer be brought to its end.
    if (complete) c->CompleteNow();
    c->KillNow(true);
  }
}
void Tween::Rewind(bool includeDelay) {
  if (auto* c = Controllable()) c->RewindNow(includeDelay);
}
void Tween::Restart(bool includeDelay) {
  if (auto* c = Controllable()) {
    c->RewindNow(includeDelay);
    // Set after the rewind, which leaves the tween paused.
    c->Playing = true;
  }
}
void Tween::Complete() {
  if (auto* c = Controllable()) c->CompleteNow();
}
void Tween::Goto(float seconds, bool andPlay) {
  if (auto* c = Controllable()) c->GotoNow(SecondsToTicks(std::max(0.0f, seconds)), andPlay);
}

bool Tween::IsActive() const { return Live() != nullptr; }
bool Tween::IsPlaying() const {
  auto* c = Live();
  // Goes by the two flags alone, so a tween still waiting out its delay counts as playing.
  return c && c->Playing && !c->Completed;
}
bool Tween::IsComplete() const {
  auto* c = Live();
  return c && c->Completed;
}
bool Tween::IsStarted() const {
  auto* c = Live();
  return c && c->StartFired;
}

float Tween::ElapsedPercentage(bool includeLoops) const {
  auto* c = Live();
  if (!c) return 0.0f;
  if (c->Duration <= 0) return c->Completed ? 1.0f : 0.0f;
  const Ticks full = c->FullDuration();
  // An endless tween has a negative full duration and falls through to the fraction of its current
  // loop. With loops of 100 ticks, four in all, position 250 gives 0.625.
  if (includeLoops && full > 0) return static_cast<float>(static_cast<double>(c->Position) / full);
  // Exactly on a loop's end the remainder is 0, yet the loop is finished: with 100 ticks per loop,
  // position 200 gives 1 and position 250 gives 0.5.
  if (c->Position > 0 && c->Position % c->Duration == 0) return 1.0f;
  return static_cast<float>(static_cast<double>(c->Position % c->Duration) / c->Duration);
}

float Tween::Elapsed(bool includeLoops) const {
  auto* c = Live();
  if (!c) return 0.0f;
  // Taking the zero-duration case here also keeps the remainder below from dividing by zero.
  if (includeLoops || c->Duration <= 0) return static_cast<float>(TicksToSeconds(c->Position));
  const Ticks local = c->Position > 0 && c->Position % c->Duration == 0 ? c->Duration : c->Position % c->Duration;
  return static_cast<float>(TicksToSeconds(local));
}

float Tween::Duration(bool includeLoops) const {
  auto* c = Live();
  if (!c) return 0.0f;
  if (!includeLoops) return static_cast<float>(TicksToSeconds(c->Duration));
  const Ticks full = c->FullDuration();
  return full < 0 ? -1.0f : static_cast<float>(TicksToSeconds(full));
}

int Tween::CompletedLoops() const {
  auto* c = Live();
  return c ? c->CompletedLoops() : 0;
}

}  // namespace engine
