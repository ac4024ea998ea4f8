/*
 * Moves transforms, scales, floats and vectors from a start value to an end value over time, one
 * system per scene. A maker function checks its input, creates the scene's system on first use and
 * fills a slot; the caller gets a handle of slot, generation and scene serial, looked up afresh on
 * each use. LateFrame then waits out the delay, reads the start value once, applies the eased
 * value each frame and calls the completion. Ending a tween only marks its slot; functions and ids
 * are released after the update, because the ending may come from one of those very functions.
 */
#include "platform/tween/Tween.h"

#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/IdPool.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneSystem.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <string>
#include <vector>

namespace {
// The same tolerance the scene gives routine waits, so a tween and a Wait of equal length that
// begin together end in the same frame.
constexpr double timeEpsilon = 1e-6;

// Selects the branch in ReadStart and in Apply; a new kind needs a case in both.
enum class Kind : uint8_t { Position, LocalPosition, Scale, Punch, Float, Vector };
// Bits, so that axes can be combined: 1 + 2 + 4 = 7 is all three.
enum Axes : uint8_t { axisX = 1, axisY = 2, axisZ = 4, allAxes = 7 };

// Slots are reused. Add resets the common fields, PunchScale sets the two swing fields, and
// Compact empties the functions; a new field needs one of these, or it carries over from the
// previous tween.
struct Slot {
    bool live = false;
    bool started = false;
    Kind kind = Kind::Float;
    Ease ease = Ease::OutQuad;
    uint8_t axes = allAxes;
    Ref<Component> owner; // the target: its transform for the transform kinds
    double createdAt = 0;
    double startAt = 0; // createdAt + delay
    float duration = 0;
    // A Float tween keeps its number in x of both vectors.
    Vector3 from{0, 0, 0}, to{0, 0, 0}; // a punch's `to` is its reach
    int halfSwings = 2;
    float elasticity = 1;
    std::function<float()> getFloat;
    std::function<void(float)> setFloat;
    std::function<Vector3()> getVector;
    std::function<void(Vector3)> setVector;
    std::function<void()> onComplete;
};

// How far a punch stands out at progress _p: full reach on the first swing out, then swings
// that shrink to nothing at the end, the swings back scaled by the elasticity.
float PunchShape(float _p, int _halfSwings, float _elasticity) {
    // The first peak lies in the middle of the first half swing. With 2 half swings it is at 0.25
    // with reach 1; the swing back peaks at 0.75, where reach is 0.25 / 0.75 = 1/3, so an
    // elasticity of 0.5 gives -1/6. _halfSwings must not be 0, which PunchScale sees to.
    const float firstPeak = 0.5f / static_cast<float>(_halfSwings);
    const float reach = _p <= firstPeak ? 1.f : (1.f - _p) / (1.f - firstPeak);
    float swing = std::sin(Math::pi * static_cast<float>(_halfSwings) * _p);
    if (swing < 0.f) swing *= _elasticity;
    return reach * swing;
}

class TweenSystem;
// Handles carry a scene's serial instead of a pointer, and this list turns it back into a system.
// Systems enter and leave it in their constructor and destructor, so a handle that outlives its
// scene finds nothing.
std::vector<TweenSystem*>& Systems() {
    static std::vector<TweenSystem*> systems;
    return systems;
}

// The tweens of one scene, driven by its LateFrame. Slots live in a deque so that a callback
// making new tweens never moves the slot being updated; freed slots are reused only after the
// update, so a slot is never in the running list twice.
class TweenSystem final : public SceneSystem {
public:
    explicit TweenSystem(Scene& _scene) : scene(_scene), serial(_scene.Serial()) {
        Systems().push_back(this);
    }
    ~TweenSystem() override { std::erase(Systems(), this); }

    static TweenSystem* Find(uint64_t _serial) {
        for (TweenSystem* s : Systems())
            if (s->serial == _serial) return s;
        return nullptr;
    }
    // The only place that creates a system. Lookups that merely query or end tweens use Find, so
    // they add nothing to a scene without tweens.
    static TweenSystem& For(Scene& _scene) {
        if (TweenSystem* s = Find(_scene.Serial())) return *s;
        return *_scene.AddSystem<TweenSystem>(_scene);
    }

    TweenHandle Add(Component& _owner, Kind _kind, Vector3 _to, float _duration) {
        const PoolId id = ids.Allocate();
        const uint32_t index = id.index;
        // Keeps a slot for each index the pool can hand out. Growing a deque at its end leaves
        // references to existing slots valid, which Update relies on while callbacks run.
        while (slots.size() < ids.Capacity())
            slots.emplace_back();
        Slot& s = slots[index];
        s.live = true;
        s.started = false;
        s.kind = _kind;
        // A punch has its timing in PunchShape; another curve would stretch and squeeze its
        // swings.
        s.ease = _kind == Kind::Punch ? Ease::Linear : Ease::OutQuad;
        s.axes = allAxes;
        s.owner = &_owner;
        s.createdAt = s.startAt = scene.TimeSinceStartPrecise();
        s.duration = _duration;
        s.from = Vector3(0);
        s.to = _to;
        active.push_back(index);
        ++liveCount;
        return {index, id.generation, serial};
    }

    // Both checks are needed: the generation turns away handles to a slot since reused, and `live`
    // those killed but not yet compacted, whose id is still current.
    Slot* Get(const TweenHandle& _h) {
        if (!ids.IsCurrent({_h.slot, _h.generation})) return nullptr;
        Slot& s = slots[_h.slot];
        return s.live ? &s : nullptr;
    }

    void Kill(uint32_t _index) {
        Slot& s = slots[_index];
        // A second kill must stop here, or the index would enter `dead` twice, its id would be
        // freed twice and liveCount would drop too far.
        if (!s.live) return;
        s.live = false; // its handles read as none from now on; its id is freed after the update
        s.owner = nullptr;
        --liveCount;
        // Its functions may be running right now (a setter that kills its own tween): they are
        // released after the update.
        dead.push_back(_index);
    }

    // Kill leaves `active` untouched, so walking it here is fine even from a callback inside
    // LateFrame. _match sees live slots only.
    template <class Match> void KillWhere(Match&& _match) {
        if (liveCount == 0) return;
        for (size_t i = 0; i < active.size(); ++i) {
            const uint32_t index = active[i];
            if (slots[index].live && _match(slots[index])) Kill(index);
        }
    }

    size_t LiveCount() const { return liveCount; }

    void LateFrame(float /*_dt*/) override {
        if (active.empty() && dead.empty()) return;
        // One reading of the clock for the whole pass, so tweens that started together stay in
        // step.
        const double now = scene.TimeSinceStartPrecise();
        // By index: completions may append new tweens, which wait for the next frame.
        const size_t count = active.size();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t index = active[i];
            // An earlier tween's callback in this same pass may have killed this one.
            if (slots[index].live) Update(index, now);
        }
        Compact();
    }

    void OnComponentFreed(Component& _c) override {
        const ObjectId id = _c.Id();
        KillWhere([&](const Slot& _s) { return _s.owner.Id() == id; });
    }

    // Needed besides the check in Update, which would miss an object switched off and on again
    // between two updates. This matches the object's own components; tweens on children that
    // became inactive with it end in Update at the latest.
    void OnObjectDeactivated(GameObject& _obj) override {
        KillWhere([&](const Slot& _s) {
            const Component* owner = _s.owner.Get();
            return owner && owner->gameObject == &_obj;
        });
    }

private:
    void Update(uint32_t _index, double _now) {
        Slot& s = slots[_index];
        Component* owner = s.owner.Get();
        // Ends the tween where it stands: no last value is set and OnComplete is not called.
        if (!owner || !owner->gameObject->ActiveInHierarchy()) {
            Kill(_index);
            return;
        }
        // Leaving before the start value is read means a delayed tween starts from wherever its
        // target is when the delay ends.
        if (_now + timeEpsilon < s.startAt) return;
        if (!s.started) {
            // Set before the getter runs, so a SetDelay made inside the getter is already refused.
            s.started = true;
            if (!Guarded("tween start value", [&] { ReadStart(s, *owner); })) {
                Kill(_index);
                return;
            }
            if (!s.live) return; // the getter ended it
        }
        // Counted from the planned start, not from the first frame after it. Made at 10 with a
        // delay of 0.5 and a duration of 1, a tween updated at 10.75 has progress 0.25.
        const double elapsed = _now - s.startAt;
        // A zero duration is done at once, which also keeps it out of the division below.
        const bool done = s.duration <= 0.f || elapsed + timeEpsilon >= s.duration;
        const float progress = done ? 1.f : static_cast<float>(elapsed / s.duration);
        if (!Guarded("tween update", [&] { Apply(s, *owner, progress, done); })) {
            Kill(_index);
            return;
        }
        // A setter that killed its own tween on the last step also cancels the completion.
        if (!done || !s.live) return;
        // Moved out and run after Kill, so that inside the callback the handle already reads as
        // not running and a new tween can be started on the same target.
        std::function<void()> onComplete = std::move(s.onComplete);
        Kill(_index);
        if (onComplete) Guarded("tween OnComplete", onComplete);
    }

    // Runs once per tween, at its first update after the delay. Without a getter, or with a start
    // value that is not finite, start equals end and the setter gets the end value throughout.
    static void ReadStart(Slot& _s, Component& _owner) {
        Transform& t = *_owner.transform;
        switch (_s.kind) {
        case Kind::Position:
            _s.from = t.Position();
            break;
        case Kind::LocalPosition:
            _s.from = t.LocalPosition();
            break;
        case Kind::Scale:
        case Kind::Punch:
            // For a punch this is the resting scale that Apply returns to at the end.
            _s.from = t.LocalScale();
            break;
        case Kind::Float: {
            const float v = _s.getFloat ? _s.getFloat() : _s.to.x;
            if (!Math::IsFinite(v))
                Log::Warning("tween start value is not a number: it starts at its end value");
            _s.from = Vector3(Math::IsFinite(v) ? v : _s.to.x, 0, 0);
            break;
        }
        case Kind::Vector: {
            const Vector3 v = _s.getVector ? _s.getVector() : _s.to;
            if (!Math::IsFinite(v))
                Log::Warning("tween start value is not a number: it starts at its end value");
            _s.from = Math::IsFinite(v) ? v : _s.to;
            break;
        }
        }
    }

    static void Apply(Slot& _s, Component& _owner, float _progress, bool _done) {
        // From 2 to 10, a curve value of 0.25 gives 4 and an overshooting 1.1 gives 10.8. The last
        // step takes the end value itself, so no rounding remains.
        const float e = Easing::Evaluate(_s.ease, _progress);
        // Not Math::Lerp: an overshooting curve goes past the end value on purpose.
        const Vector3 value = _done ? _s.to : _s.from + (_s.to - _s.from) * e;
        Transform& t = *_owner.transform;
        switch (_s.kind) {
        case Kind::Position:
        case Kind::LocalPosition: {
            const bool world = _s.kind == Kind::Position;
            // Read again each frame and changed only on the chosen axes, so a MoveX and a MoveY
            // can run on one target together, and other code keeps control of the remaining axes.
            Vector3 p = world ? t.Position() : t.LocalPosition();
            if (_s.axes & axisX) p.x = value.x;
            if (_s.axes & axisY) p.y = value.y;
            if (_s.axes & axisZ) p.z = value.z;
            if (world)
                t.SetPosition(p);
            else
                t.SetLocalPosition(p);
            break;
        }
        case Kind::Scale:
            t.SetLocalScale(value);
            break;
        case Kind::Punch:
            // `to` is an offset here: from scale 1 with reach 0.2, the first peak is 1.2. The last
            // step restores the starting scale exactly.
            t.SetLocalScale(_done ? _s.from : _s.from + _s.to * PunchShape(e, _s.halfSwings, _s.elasticity));
            break;
        case Kind::Float:
            if (_s.setFloat) _s.setFloat(value.x);
            break;
        case Kind::Vector:
            if (_s.setVector) _s.setVector(value);
            break;
        }
    }

    void Compact() {
        // Must come before the ids are freed: a reused index still listed here would be updated
        // twice per frame. The order of the remaining tweens is kept.
        std::erase_if(active, [&](uint32_t _index) { return !slots[_index].live; });
        for (uint32_t index : dead) {
            Slot& s = slots[index];
            // Emptying the functions also lets go of whatever they captured.
            s.getFloat = nullptr;
            s.setFloat = nullptr;
            s.getVector = nullptr;
            s.setVector = nullptr;
            s.onComplete = nullptr;
            ids.Free(ids.At(index));
        }
        dead.clear();
    }

    Scene& scene;
    uint64_t serial;
    IdPool ids; // names the slots
    std::deque<Slot> slots;
    std::vector<uint32_t> active; // live (and just killed) slots, in the order they were made
    std::vector<uint32_t> dead;   // killed since the last update, released by it
    // Kept apart from active.size(), which still counts slots killed since the last update.
    size_t liveCount = 0;
};

// NaN fails the first comparison and infinity the second test. The 0 returned makes the tween
// finish in its first update, completion included, instead of being refused.
float CheckedDuration(float _duration) {
    if (_duration >= 0.f && Math::IsFinite(_duration)) return _duration;
    Log::Warning("tween duration must be finite and not negative: it jumps to its end value");
    return 0.f;
}

// The common entry: refuses what cannot run, and hands back the new slot to fill in.
Slot* Make(Component& _owner, Kind _kind, Vector3 _to, float _duration, TweenHandle& _handle) {
    GameObject& obj = *_owner.gameObject;
    if (!obj.ActiveInHierarchy() || obj.IsDestroying()) return nullptr; // as a routine on it: never runs
    if (!Math::IsFinite(_to)) {
        Log::Warning("tween refused on \"" + obj.name + "\": its end value is not a number");
        return nullptr;
    }
    TweenSystem& system = TweenSystem::For(obj.GetScene());
    // _handle is written only here, so after a refusal the caller still holds its default handle.
    // The returned pointer is for filling in the slot right away, not for keeping.
    _handle = system.Add(_owner, _kind, _to, CheckedDuration(_duration));
    return system.Get(_handle);
}

// Single-axis callers pass 0 for the other axes; _axes makes Apply ignore those.
TweenHandle MakeMove(Transform& _target, Kind _kind, Vector3 _to, uint8_t _axes, float _duration) {
    TweenHandle h;
    if (Slot* s = Make(_target, _kind, _to, _duration, h)) s->axes = _axes;
    return h;
}
} // namespace

// ---------------------------------------------------------------- handle options

TweenHandle& TweenHandle::SetEase(Ease _ease) {
    // Works on a running tween too: the next update reads the new curve at the current progress,
    // so the value may jump. On an ended or refused tween it does nothing, which keeps call chains
    // valid.
    if (TweenSystem* sys = TweenSystem::Find(scene))
        if (Slot* s = sys->Get(*this)) s->ease = _ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float _seconds) {
    TweenSystem* sys = TweenSystem::Find(scene);
    Slot* s = sys ? sys->Get(*this) : nullptr;
    if (!s) return *this;
    // Written as a negated comparison so that NaN is caught too.
    if (!(_seconds >= 0.f) || !Math::IsFinite(_seconds)) {
        Log::Warning("tween delay must be finite and not negative: it starts without one");
        _seconds = 0.f;
    }
    if (s->started) {
        Log::Warning("tween delay set after the tween started: ignored");
        return *this;
    }
    // Counts from the tween's creation, not from this call, and replaces an earlier delay instead
    // of adding to it.
    s->startAt = s->createdAt + _seconds;
    return *this;
}

// Holds one function; a second call replaces the first. It runs only when the tween reaches its
// end, not when it is killed.
TweenHandle& TweenHandle::OnComplete(std::function<void()> _onComplete) {
    if (TweenSystem* sys = TweenSystem::Find(scene))
        if (Slot* s = sys->Get(*this)) s->onComplete = std::move(_onComplete);
    return *this;
}

// Also true while the tween is still waiting out its delay.
bool TweenHandle::IsRunning() const {
    TweenSystem* sys = TweenSystem::Find(scene);
    return sys && sys->Get(*this) != nullptr;
}

// ---------------------------------------------------------------- making tweens

TweenHandle Tween::Move(Transform& _target, Vector3 _to, float _duration) {
    return MakeMove(_target, Kind::Position, _to, allAxes, _duration);
}
TweenHandle Tween::MoveX(Transform& _target, float _to, float _duration) {
    return MakeMove(_target, Kind::Position, Vector3(_to, 0, 0), axisX, _duration);
}
TweenHandle Tween::MoveY(Transform& _target, float _to, float _duration) {
    return MakeMove(_target, Kind::Position, Vector3(0, _to, 0), axisY, _duration);
}
TweenHandle Tween::MoveZ(Transform& _target, float _to, float _duration) {
    return MakeMove(_target, Kind::Position, Vector3(0, 0, _to), axisZ, _duration);
}
TweenHandle Tween::LocalMove(Transform& _target, Vector3 _to, float _duration) {
    return MakeMove(_target, Kind::LocalPosition, _to, allAxes, _duration);
}
TweenHandle Tween::LocalMoveX(Transform& _target, float _to, float _duration) {
    return MakeMove(_target, Kind::LocalPosition, Vector3(_to, 0, 0), axisX, _duration);
}
TweenHandle Tween::LocalMoveY(Transform& _target, float _to, float _duration) {
    return MakeMove(_target, Kind::LocalPosition, Vector3(0, _to, 0), axisY, _duration);
}
TweenHandle Tween::LocalMoveZ(Transform& _target, float _to, float _duration) {
    return MakeMove(_target, Kind::LocalPosition, Vector3(0, 0, _to), axisZ, _duration);
}

TweenHandle Tween::Scale(Transform& _target, float _to, float _duration) {
    return Scale(_target, Vector3(_to), _duration);
}
TweenHandle Tween::Scale(Transform& _target, Vector3 _to, float _duration) {
    TweenHandle h;
    Make(_target, Kind::Scale, _to, _duration, h);
    return h;
}

TweenHandle Tween::PunchScale(Transform& _target, Vector3 _punch, float _duration, int _vibrato,
                              float _elasticity) {
    TweenHandle h;
    Slot* s = Make(_target, Kind::Punch, _punch, _duration, h);
    if (!s) return h;
    // clamp would let a NaN through, so it is replaced first. At 0 the swings back vanish; at 1
    // they keep their full size.
    if (!Math::IsFinite(_elasticity)) _elasticity = 1.f;
    s->elasticity = std::clamp(_elasticity, 0.f, 1.f);
    // Uses the slot's checked duration, not the raw argument. A vibrato of 10 over 0.25 s gives
    // 2.5, rounded to 3 half swings; 1 over 0.5 s rounds to 1 and is raised to 2, one swing out
    // and one back.
    const double swings = std::max(0, _vibrato) * static_cast<double>(s->duration);
    s->halfSwings = static_cast<int>(std::clamp(std::lround(swings), 2l, 1000l));
    return h;
}

// _owner only bounds the tween's life: once it is gone or inactive, the functions are no longer
// called. What they capture must therefore last as long as the owner. _get is not called here but
// at the first update after any delay.
TweenHandle Tween::Float(Component& _owner, std::function<float()> _get, std::function<void(float)> _set,
                         float _to, float _duration) {
    TweenHandle h;
    if (Slot* s = Make(_owner, Kind::Float, Vector3(_to, 0, 0), _duration, h)) {
        s->getFloat = std::move(_get);
        s->setFloat = std::move(_set);
    }
    return h;
}

// Follows the same rules as Float, with all three components sharing one curve and one duration.
TweenHandle Tween::Vector(Component& _owner, std::function<Vector3()> _get, std::function<void(Vector3)> _set,
                          Vector3 _to, float _duration) {
    TweenHandle h;
    if (Slot* s = Make(_owner, Kind::Vector, _to, _duration, h)) {
        s->getVector = std::move(_get);
        s->setVector = std::move(_set);
    }
    return h;
}

// ---------------------------------------------------------------- ending tweens

void Tween::Kill(TweenHandle _handle) {
    if (TweenSystem* sys = TweenSystem::Find(_handle.scene))
        if (sys->Get(_handle)) sys->Kill(_handle.slot);
}

// Matches the exact owner. Move, Scale and punch tweens belong to the Transform, so passing
// another component of the same object leaves them running.
void Tween::KillAll(Component& _target) {
    if (TweenSystem* sys = TweenSystem::Find(_target.gameObject->GetScene().Serial())) {
        const ObjectId id = _target.Id();
        sys->KillWhere([&](const Slot& _s) { return _s.owner.Id() == id; });
    }
}

// Ends the tweens of all components on this object, its Transform included, but not those of its
// children.
void Tween::KillAll(GameObject& _object) {
    if (TweenSystem* sys = TweenSystem::Find(_object.GetScene().Serial()))
        sys->KillWhere([&](const Slot& _s) {
            const Component* owner = _s.owner.Get();
            return owner && owner->gameObject == &_object;
        });
}

// Counts tweens still in their delay as well; a scene that never had a tween gives 0.
size_t Tween::RunningCount(const Scene& _scene) {
    const TweenSystem* sys = TweenSystem::Find(_scene.Serial());
    return sys ? sys->LiveCount() : 0;
}
