/*
 * Runs timed movements kept as slots in one vector, which handles address by index and serial.
 * Starting a tween takes a slot and queues its index in order_; Tick walks that queue, and Advance
 * works out the value, writes it through Apply and runs the completion action at the end. Ending
 * or killing a tween only clears its alive flag; Compact recycles the slot, and does nothing while
 * a tick is running. Setters and actions are game code that may start or kill tweens, so a State
 * reference has to be fetched again after calling them.
 */
#include "platform/motion/Tween.h"

#include <algorithm>

#include "platform/ui/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"

namespace drill {
namespace {
// Same tolerance as timed waits: six frames of 1/60 s complete a 0.1 s tween despite float rounding.
constexpr double kTimeTolerance = 1e-5;

// Process-wide, so a handle kept from one engine never matches a tween of a later one.
std::uint64_t g_nextSerial = 1;

// Null when there is no current engine, which turns the calls on a leftover handle into no-ops.
TweenEngine* CurrentTweens() {
    Engine* e = Engine::TryCurrent();
    return e != nullptr ? &e->tweens() : nullptr;
}

Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return math::Lerp(a, b, t); }
}  // namespace

// --- handle ---

Tween Tween::SetEase(Ease ease) const {
    if (TweenEngine* t = CurrentTweens()) t->SetEase(*this, ease);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> action) const {
    if (TweenEngine* t = CurrentTweens()) t->SetOnComplete(*this, std::move(action));
    return *this;
}

void Tween::Kill() const {
    if (TweenEngine* t = CurrentTweens()) t->Kill(*this);
}

bool Tween::IsActive() const {
    const TweenEngine* t = CurrentTweens();
    return t != nullptr && t->IsActive(*this);
}

// --- engine ---

Tween TweenEngine::Start(TweenProperty property, Object& target, Vec3 end, float duration) {
    const Vec3 from = Read(property, target);
    // Copying the start keeps the other coordinates of a single-axis tween constant: MoveX to 5
    // from (1, 2, 3) ends at (5, 2, 3).
    Vec3 to = from;
    switch (property) {
        case TweenProperty::PositionX: to.x = end.x; break;
        case TweenProperty::PositionY: to.y = end.y; break;
        case TweenProperty::PositionZ: to.z = end.z; break;
        default: to = end; break;
    }
    return Allocate(property, &target, from, to, duration);
}

Tween TweenEngine::StartCustom(float start, float end, float duration, std::function<void(float)> setter,
                               const Object* owner) {
    Tween h = Allocate(TweenProperty::Custom, owner, {start, 0.f}, {end, 0.f}, duration);
    // The slot is looked up through the new handle because Allocate may have moved slots_ by
    // growing it.
    slots_[h.index_].setter = std::move(setter);
    return h;
}

Tween TweenEngine::Allocate(TweenProperty property, const Object* target, Vec3 from, Vec3 to, float duration) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    State& s = slots_[index];
    // A fresh serial makes handles to the slot's former tween fail in Find.
    s.serial = g_nextSerial++;
    s.alive = true;
    s.property = property;
    s.ease = Ease::Default;
    s.hasTarget = target != nullptr;
    s.target = Ref<Object>(const_cast<Object*>(target));  // custom owners are only watched, never written
    // Kept beside the Ref so that Kill and IsTweening can match a target by comparing ids alone.
    s.targetId = target != nullptr ? target->id() : ObjectId{};
    s.from = from;
    s.to = to;
    // Zero, negative and NaN durations all become 0, and such a tween jumps to its end value the
    // first time it is advanced.
    s.duration = duration > 0.f ? duration : 0.f;
    s.elapsed = 0.0;
    order_.push_back(index);
    return {index, s.serial};
}

TweenEngine::State* TweenEngine::Find(Tween tween) {
    if (tween.serial_ == 0 || tween.index_ >= slots_.size()) return nullptr;
    State& s = slots_[tween.index_];
    // The serial is not enough: a tween that ended during a tick keeps its serial until Compact,
    // so alive is tested as well.
    return s.serial == tween.serial_ && s.alive ? &s : nullptr;
}

const TweenEngine::State* TweenEngine::Find(Tween tween) const {
    return const_cast<TweenEngine*>(this)->Find(tween);
}

// The casts are unchecked: the property and the type of the target must agree, as they do in the
// calls made by Tweens.
Vec3 TweenEngine::Read(TweenProperty property, Object& target) {
    switch (property) {
        case TweenProperty::Position:
        case TweenProperty::PositionX:
        case TweenProperty::PositionY:
        case TweenProperty::PositionZ: return static_cast<GameObject&>(target).transform().position();
        case TweenProperty::LocalScale: return static_cast<GameObject&>(target).transform().localScale();
        case TweenProperty::Alpha: return {static_cast<CanvasGroup&>(target).alpha, 0.f};
        case TweenProperty::AnchoredPosition: {
            const Vec2 p = static_cast<RectTransform&>(target).anchoredPosition();
            return {p.x, p.y};
        }
        case TweenProperty::Custom: break;
    }
    return {};
}

bool TweenEngine::Apply(std::uint32_t index, Vec3 value) {
    State& s = slots_[index];
    Object* target = s.hasTarget ? s.target.get() : nullptr;
    // A custom tween without an owner has no target and carries on; one that had a target and lost
    // it returns false, so Advance ends it.
    if (s.hasTarget && target == nullptr) return false;
    switch (s.property) {
        case TweenProperty::Position: static_cast<GameObject*>(target)->transform().SetPosition(value); break;
        case TweenProperty::PositionX:
        case TweenProperty::PositionY:
        case TweenProperty::PositionZ: {
            // Only the tweened coordinate is written: another tween or the game may be moving the others.
            Transform& t = static_cast<GameObject*>(target)->transform();
            Vec3 p = t.position();
            if (s.property == TweenProperty::PositionX) p.x = value.x;
            if (s.property == TweenProperty::PositionY) p.y = value.y;
            if (s.property == TweenProperty::PositionZ) p.z = value.z;
            t.SetPosition(p);
            break;
        }
        case TweenProperty::LocalScale: static_cast<GameObject*>(target)->transform().SetLocalScale(value); break;
        // InOutBack leaves 0..1 on its way, so the alpha is clamped at each write.
        case TweenProperty::Alpha: static_cast<CanvasGroup*>(target)->alpha = math::Clamp01(value.x); break;
        case TweenProperty::AnchoredPosition:
            static_cast<RectTransform*>(target)->SetAnchoredPosition({value.x, value.y});
            break;
        case TweenProperty::Custom:
            if (s.setter) s.setter(value.x);  // game code: `s` may be stale after this
            break;
    }
    return true;
}

void TweenEngine::Advance(std::uint32_t index, float dt) {
    State& s = slots_[index];
    s.elapsed += static_cast<double>(dt);
    // When done, the end value is used as it is, free of curve rounding, and a duration of 0 never
    // reaches the division below. Otherwise, 0.5 s into a 2 s tween from 0 to 8, t is 0.25,
    // OutQuad gives 1 - 0.75 * 0.75 = 0.4375 and the value written is 3.5.
    const bool done = s.elapsed + kTimeTolerance >= static_cast<double>(s.duration);
    const Vec3 value = done ? s.to
                            : LerpUnclamped(s.from, s.to,
                                            Evaluate(s.ease, static_cast<float>(s.elapsed / s.duration)));
    if (!Apply(index, value)) {
        slots_[index].alive = false;  // the target was destroyed: drop silently
        return;
    }
    State& after = slots_[index];  // a custom setter may have added slots or killed this tween
    // A setter that kills its own tween during the last step also prevents the completion action.
    if (!done || !after.alive) return;
    // Cleared before the action runs, so the action already finds this tween inactive.
    after.alive = false;
    // Moved out so the action may start tweens (which can move the slots) and is still run only once.
    std::function<void()> action = std::move(after.onComplete);
    after.onComplete = nullptr;
    if (action) action();
}

void TweenEngine::Tick(float dt) {
    if (ticking_) return;  // a completion action stepping the engine again would tick twice
    // The destructor also runs when game code throws. The flag must be cleared first, because
    // Compact returns at once while it is set.
    struct Guard {
        TweenEngine& e;
        ~Guard() {
            e.ticking_ = false;
            e.Compact();
        }
    };
    Compact();
    ticking_ = true;
    Guard guard{*this};
    // Only the tweens running when the tick began: those started by completion actions wait a frame.
    const std::size_t count = order_.size();
    // Goes by index because tweens started meanwhile append to order_ and may reallocate it;
    // nothing is removed until the tick ends, so count stays valid.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = order_[i];
        // Skips a tween that an earlier one in this same tick has killed.
        if (slots_[index].alive) Advance(index, dt);
    }
}

void TweenEngine::Compact() {
    // Removing entries during a tick would shift those Tick has yet to visit and free slots whose
    // setters may still be running.
    if (ticking_) return;
    // The remaining entries keep their start order. The predicate also recycles the slot, and it
    // runs once per entry, so an index is not put in free_ twice.
    std::erase_if(order_, [this](std::uint32_t index) {
        State& s = slots_[index];
        if (s.alive) return false;
        // Serial 0 matches no handle. Dropping the functions releases whatever they captured, and
        // Allocate relies on it, since it resets neither of them.
        s.serial = 0;
        s.target.reset();
        s.setter = nullptr;
        s.onComplete = nullptr;
        free_.push_back(index);
        return true;
    });
}

int TweenEngine::Kill(const Object& target) {
    const ObjectId id = target.id();
    int killed = 0;
    for (const std::uint32_t index : order_) {
        State& s = slots_[index];
        // Testing alive keeps tweens that already ended in the current tick out of the count.
        if (s.alive && s.hasTarget && s.targetId == id) {
            s.alive = false;
            ++killed;
        }
    }
    // During a tick this does nothing: the tweens are stopped already, and their slots are freed
    // when the tick ends.
    Compact();
    return killed;
}

void TweenEngine::Kill(Tween tween) {
    if (State* s = Find(tween)) {
        s->alive = false;
        Compact();
    }
}

bool TweenEngine::IsTweening(const Object& target) const {
    const ObjectId id = target.id();
    return std::any_of(order_.begin(), order_.end(), [&](std::uint32_t index) {
        const State& s = slots_[index];
        return s.alive && s.hasTarget && s.targetId == id;
    });
}

std::size_t TweenEngine::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(order_.begin(), order_.end(), [this](std::uint32_t index) { return slots_[index].alive; }));
}

void TweenEngine::SetEase(Tween tween, Ease ease) {
    if (State* s = Find(tween)) s->ease = ease;
}

void TweenEngine::SetOnComplete(Tween tween, std::function<void()> action) {
    // A later action replaces the earlier one; with a stale handle the action is discarded.
    if (State* s = Find(tween)) s->onComplete = std::move(action);
}

// --- facade ---

Tween Tweens::Move(Transform& transform, Vec3 end, float duration) {
    // The tween is registered on the GameObject, not on the Transform, so Kill has to look there
    // too.
    return Engine::Current().tweens().Start(TweenProperty::Position, transform.gameObject(), end, duration);
}
Tween Tweens::MoveX(Transform& transform, float end, float duration) {
    return Engine::Current().tweens().Start(TweenProperty::PositionX, transform.gameObject(), {end, 0.f}, duration);
}
Tween Tweens::MoveY(Transform& transform, float end, float duration) {
    return Engine::Current().tweens().Start(TweenProperty::PositionY, transform.gameObject(), {0.f, end}, duration);
}
Tween Tweens::MoveZ(Transform& transform, float end, float duration) {
    return Engine::Current().tweens().Start(TweenProperty::PositionZ, transform.gameObject(), {0.f, 0.f, end},
                                            duration);
}
Tween Tweens::Scale(Transform& transform, Vec3 end, float duration) {
    return Engine::Current().tweens().Start(TweenProperty::LocalScale, transform.gameObject(), end, duration);
}
Tween Tweens::Fade(CanvasGroup& group, float end, float duration) {
    return Engine::Current().tweens().Start(TweenProperty::Alpha, group, {end, 0.f}, duration);
}
Tween Tweens::MoveAnchored(RectTransform& rect, Vec2 end, float duration) {
    return Engine::Current().tweens().Start(TweenProperty::AnchoredPosition, rect, {end.x, end.y}, duration);
}
Tween Tweens::To(const std::function<float()>& getter, std::function<void(float)> setter, float end, float duration,
                 const Object* owner) {
    // The getter is called once, here; without one the tween starts from 0.
    const float start = getter ? getter() : 0.f;
    return Engine::Current().tweens().StartCustom(start, end, duration, std::move(setter), owner);
}

// Finds the transform tweens, which carry the object's id; a fade carries the id of its
// CanvasGroup and keeps running.
int Tweens::Kill(GameObject& object) { return Engine::Current().tweens().Kill(object); }
int Tweens::Kill(Transform& transform) { return Engine::Current().tweens().Kill(transform.gameObject()); }
int Tweens::Kill(const Object& target) { return Engine::Current().tweens().Kill(target); }
bool Tweens::IsTweening(const Object& target) { return Engine::Current().tweens().IsTweening(target); }

}  // namespace drill
