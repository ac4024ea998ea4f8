/*
 * Owns the game objects and drives them: creation, cloning, activation, the frame loop, routines
 * and freeing. Load wakes what is already active; from then on attaching, activating or
 * instantiating wakes components directly. Frame runs starts, fixed steps, updates, due routines
 * and the systems' late step in that order, then frees what Destroy queued. Callbacks may create,
 * destroy or deactivate objects, so the frame's loops go by index, freed behaviours leave null
 * entries behind for a while, and state flags are set before the callback they stand for.
 */
#include "platform/core/Scene.h"

#include "platform/core/Assert.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

namespace {
Scene* current = nullptr;

// Clone state: handles copied into a clone, and which old object became which new one.
struct CloneContext {
    std::unordered_map<uint64_t, Object*> map;
    // Addresses of the id and pointer inside each copied handle, so Instantiate can rewrite the
    // handle in place after the whole hierarchy exists.
    std::vector<std::pair<ObjectId*, Object**>> refs;
};
CloneContext* cloning = nullptr;
bool copyingComponents = false;
// Packs slot and generation into one map key: index 3 with generation 2 gives 0x0000000300000002.
// With the generation in the key, a stale handle to a reused slot does not match the slot's new
// object.
uint64_t Key(ObjectId _id) {
    return (uint64_t(_id.index) << 32) | _id.generation;
}

bool IsBehaviour(const Component& _c) {
    return dynamic_cast<const Behaviour*>(&_c) != nullptr;
}
// Slack in seconds for comparing summed-up times. A deadline of 1.5 counts as reached at
// 1.4999995, so rounding does not push a step or a wait into the next frame.
constexpr double timeEpsilon = 1e-6;
} // namespace

void detail::NoteClonedRef(ObjectId* _id, Object** _ptr) {
    if (cloning && copyingComponents) cloning->refs.emplace_back(_id, _ptr);
}
bool detail::IsCloning() {
    return cloning != nullptr && copyingComponents;
}

// The newest scene becomes the current one and remembers its predecessor, which the destructor
// puts back if this scene is still current.
Scene::Scene(SceneSettings _settings) : settings(_settings), previousCurrent(current) {
    static uint64_t serials = 0;
    serial = ++serials;
    current = this;
}

Scene::~Scene() {
    // Routines go first, so none resumes into an object being freed.
    for (uint32_t i = 0; i < routineSlots.size(); ++i)
        if (routineSlots[i].handle) {
            // The ids stay allocated and the owners' routineCount is left as it was, so the handle
            // has to be emptied: StopAllRoutines, called later while the objects are freed, skips
            // slots without one.
            routineSlots[i].handle.destroy();
            routineSlots[i].handle = {};
        }
    for (GameObject* root : std::vector<GameObject*>(roots))
        Destroy(root);
    // Runs the OnDisable and OnDestroy callbacks while objects and systems still exist;
    // FreeComponent also reports each component to the systems, so they are cleared last.
    FlushDestroyed();
    objects.clear();
    systems.clear();
    if (current == this) current = previousCurrent;
}

Scene& Scene::Current() {
    CP_ASSERT(current != nullptr, "a scene exists");
    return *current;
}
bool Scene::HasCurrent() {
    return current != nullptr;
}

void Scene::SetTimeScale(float _scale) {
    // Written as a negated comparison so that NaN is refused too. Zero is accepted: it freezes
    // game time and the fixed steps, while Update still runs with a deltaTime of 0.
    if (!(_scale >= 0.f) || !Math::IsFinite(_scale)) {
        Log::Warning("time scale refused: must be finite and not negative");
        return;
    }
    timeScale = _scale;
}

// ---------------------------------------------------------------- objects

GameObject* Scene::CreateObject(std::string _name, Transform* _parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(_name)));
    GameObject* raw = obj.get();
    objects.push_back(std::move(obj));
    roots.push_back(raw);
    if (_parent) raw->transform->SetParent(_parent, false);
    return raw;
}

void Scene::RemoveRoot(GameObject* _obj) {
    auto it = std::find(roots.begin(), roots.end(), _obj);
    if (it != roots.end()) roots.erase(it);
}

void Scene::OnComponentAttached(Component& _c) {
    if (auto* b = dynamic_cast<Behaviour*>(&_c)) {
        pendingBehaviours.push_back(b);
        // Kept in execution order as it grows, so starts run lowest order first without a sort.
        auto at =
            std::upper_bound(unstarted.begin(), unstarted.end(), b->executionOrder,
                             [](int order, const Behaviour* x) { return x && order < x->executionOrder; });
        unstarted.insert(at, b);
    }
    // Before Load, or while a clone is being built, nothing is woken here. Load or AwakeHierarchy
    // does it later, and an inactive object's components wait for ActivateHierarchy.
    if (loaded && awakeHold == 0 && _c.gameObject->ActiveInHierarchy()) {
        AwakeComponent(_c);
        if (_c.enabled) EnableComponent(_c);
    }
}

void Scene::AwakeComponent(Component& _c) {
    if (_c.awoken) return;
    // Set before the call, so an Awake that deactivates and reactivates its own object does not
    // run a second time.
    _c.awoken = true;
    Guarded("Awake", [&] { _c.Awake(); });
}

void Scene::EnableComponent(Component& _c) {
    // onEnabledCalled pairs the callbacks: OnEnable and OnDisable alternate however often the
    // state is applied, and a component already marked for destruction is not enabled any more.
    if (_c.onEnabledCalled || _c.destroyRequested) return;
    _c.onEnabledCalled = true;
    Guarded("OnEnable", [&] { _c.OnEnable(); });
}

void Scene::DisableComponent(Component& _c) {
    if (!_c.onEnabledCalled) return;
    _c.onEnabledCalled = false;
    Guarded("OnDisable", [&] { _c.OnDisable(); });
    // Comes after OnDisable, so a routine started by that callback is stopped as well.
    if (auto* b = dynamic_cast<Behaviour*>(&_c)) StopAllRoutines(*b);
}

void Scene::ActivateHierarchy(GameObject& _obj, bool _parentActive) {
    const bool active = _parentActive && _obj.activeSelf;
    // Nothing changes for this object, so its children, whose state depends on it, need no visit.
    // Activating an object under an inactive parent ends here: activeSelf is true, but the
    // combined state stays false.
    if (active == _obj.activeInHierarchy) return;
    _obj.activeInHierarchy = active;
    if (active) {
        // Before Load or during a clone only the flags change; the callbacks follow from Load or
        // AwakeHierarchy.
        if (loaded && awakeHold == 0) {
            // Engine components (bodies, renderers) first, so behaviours find them ready.
            for (int pass = 0; pass < 2; ++pass)
                for (size_t i = 0; i < _obj.components.size(); ++i) {
                    Component& c = *_obj.components[i];
                    if (IsBehaviour(c) != (pass == 1)) continue;
                    AwakeComponent(c);
                    // Checked again because the Awake just run may have disabled the component or
                    // deactivated the object.
                    if (c.enabled && _obj.activeInHierarchy) EnableComponent(c);
                }
        }
    } else {
        for (size_t i = 0; i < _obj.components.size(); ++i)
            DisableComponent(*_obj.components[i]);
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->OnObjectDeactivated(_obj);
    }
    // Children follow this object's new state; a callback above may have changed it again.
    for (int i = 0; i < _obj.transform->ChildCount(); ++i)
        ActivateHierarchy(*_obj.transform->GetChild(i)->gameObject, _obj.activeInHierarchy);
}

// Wakes a fresh clone. The components are gathered first, so the engine components of the whole
// hierarchy are ready before the first behaviour wakes, whereas ActivateHierarchy orders them only
// within one object. Inactive branches are left out and wake when they are activated.
void Scene::AwakeHierarchy(GameObject& _root) {
    std::vector<Component*> engine, game;
    auto collect = [&](auto& self, GameObject& go) -> void {
        if (!go.activeInHierarchy) return;
        for (auto& c : go.components)
            (IsBehaviour(*c) ? game : engine).push_back(c.get());
        for (int i = 0; i < go.transform->ChildCount(); ++i)
            self(self, *go.transform->GetChild(i)->gameObject);
    };
    collect(collect, _root);
    for (Component* c : engine) {
        AwakeComponent(*c);
        if (c->enabled && c->gameObject->activeInHierarchy) EnableComponent(*c);
    }
    for (Component* c : game) {
        AwakeComponent(*c);
        if (c->enabled && c->gameObject->activeInHierarchy) EnableComponent(*c);
    }
}

void Scene::Load() {
    CP_ASSERT(!loaded, "a scene loads once");
    // Set before any callback, so objects made by an Awake below wake at once through
    // OnComponentAttached; they are not in the lists gathered here.
    loaded = true;
    std::vector<Component*> engine;
    std::vector<Behaviour*> game;
    for (auto& o : objects) {
        if (!o->activeInHierarchy) continue;
        for (auto& c : o->components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get()))
                game.push_back(b);
            else
                engine.push_back(c.get());
        }
    }
    // Stable, so behaviours with the same executionOrder wake in the order they were gathered:
    // object by object, and by component within an object.
    std::stable_sort(game.begin(), game.end(), [](const Behaviour* a, const Behaviour* b) {
        return a->executionOrder < b->executionOrder;
    });
    for (Component* c : engine) {
        AwakeComponent(*c);
        if (c->enabled && c->gameObject->activeInHierarchy) EnableComponent(*c);
    }
    for (Behaviour* b : game) {
        if (!Object::IsAlive(b->Id()) || b->destroyRequested) continue;
        if (!b->gameObject->activeInHierarchy) continue; // deactivated meanwhile: awakes when activated
        AwakeComponent(*b);
        if (b->enabled && b->gameObject->activeInHierarchy) EnableComponent(*b);
        // The start-up resume, right after this behaviour's own creation step.
        if (b->gameObject->activeInHierarchy)
            Guarded("OnApplicationPause", [&] { b->OnApplicationPause(false); });
    }
}

// Copies one object and, by recursion, its children, filling the cloning map from old to new as it
// goes. It needs the context that Instantiate sets up, and it leaves the copy inactive with no
// callbacks run.
GameObject* Scene::CloneHierarchy(const GameObject& _src, Transform* _parent) {
    GameObject* dst = CreateObject(_src.name);
    dst->tag = _src.tag;
    dst->layer = _src.layer;
    dst->activeSelf = _src.activeSelf;
    dst->activeInHierarchy = false; // switched on by the caller once the whole hierarchy exists
    if (_parent) {
        // Linked by hand instead of through SetParent, as the local pose is copied as it stands
        // and no activation may start from a half-built hierarchy.
        RemoveRoot(dst);
        dst->transform->parent = _parent;
        _parent->children.push_back(dst->transform);
    }
    dst->transform->localPosition = _src.transform->localPosition;
    dst->transform->localRotation = _src.transform->localRotation;
    dst->transform->localScale = _src.transform->localScale;
    cloning->map[Key(_src.Id())] = dst;
    cloning->map[Key(_src.transform->Id())] = dst->transform;
    // Entry 0 is passed over: the new object already has its transform, whose pose and map entry
    // were dealt with above.
    for (size_t i = 1; i < _src.components.size(); ++i) {
        const Component& c = *_src.components[i];
        if (c.destroyRequested) continue;
        if (!c.cloneFn) {
            Log::Warning("a component of '" + _src.name + "' cannot be copied and is left out of the clone");
            continue;
        }
        // Limits the noting of handles to the component copy itself, so handles copied elsewhere
        // while cloning is set are not recorded.
        copyingComponents = true;
        Component* copy = c.cloneFn(c, *dst);
        copyingComponents = false;
        cloning->map[Key(c.Id())] = copy;
    }
    for (const Transform* child : _src.transform->children)
        if (!child->gameObject->destroyRequested) CloneHierarchy(*child->gameObject, dst->transform);
    return dst;
}

GameObject* Scene::Instantiate(const GameObject& _original, Transform* _parent) {
    return Instantiate(_original, _original.transform->Position(), _original.transform->Rotation(), _parent);
}

GameObject* Scene::Instantiate(const GameObject& _original, const Vector3& _position,
                               const Quaternion& _rotation, Transform* _parent) {
    CP_ASSERT(cloning == nullptr, "clones are made one at a time");
    CloneContext context;
    cloning = &context;
    // Held until the handles are redirected and the root is placed. Otherwise a component attached
    // to the clone could wake with handles that still point into the original.
    ++awakeHold;
    // Cloned without a parent even when one is given. Cloning an object under itself would
    // otherwise add the copy to the very child list being walked.
    GameObject* root = CloneHierarchy(_original, nullptr);
    cloning = nullptr;
    // Handles that pointed into the original now point at the matching new parts.
    for (auto [id, ptr] : context.refs) {
        auto it = context.map.find(Key(*id));
        // A handle to something outside the original hierarchy has no entry and keeps its target,
        // so the clone shares it with the original.
        if (it == context.map.end()) continue;
        *ptr = it->second;
        *id = it->second->Id();
    }
    root->name = _original.name + "(Clone)";
    // Set while the root has no parent, when local and world pose are the same; only then is it
    // attached.
    root->transform->localPosition = _position;
    root->transform->localRotation = _rotation;
    if (_parent) root->transform->SetParent(_parent, true);
    --awakeHold;
    // Activate from the top: each object's state follows its parent's.
    auto activate = [&](auto& self, GameObject& go, bool parentActive) -> void {
        // Writes the flags without callbacks. AwakeHierarchy runs them afterwards, once the state
        // of every object in the clone is settled.
        go.activeInHierarchy = parentActive && go.activeSelf;
        for (Transform* c : go.transform->children)
            self(self, *c->gameObject, go.activeInHierarchy);
    };
    activate(activate, *root, _parent ? _parent->gameObject->activeInHierarchy : true);
    if (loaded && awakeHold == 0) AwakeHierarchy(*root);
    return root;
}

// Only marks and queues; FlushDestroyed does the freeing. The mark keeps an object from being
// queued twice, and none is ignored. Only the given object is marked here, its children being
// reached by FreeHierarchy.
void Scene::Destroy(Object* _obj) {
    if (!_obj) return;
    if (auto* go = dynamic_cast<GameObject*>(_obj)) {
        CP_ASSERT(&go->GetScene() == this, "an object is destroyed by its own scene (Object::Destroy)");
        if (go->destroyRequested) return;
        go->destroyRequested = true;
    } else if (auto* c = dynamic_cast<Component*>(_obj)) {
        CP_ASSERT(dynamic_cast<Transform*>(c) == nullptr, "a transform goes only with its object");
        CP_ASSERT(&c->gameObject->GetScene() == this, "a component is destroyed by its own scene");
        if (c->destroyRequested) return;
        c->destroyRequested = true;
    }
    destroyQueue.push_back(_obj);
}

GameObject* Scene::FindWithTag(std::string_view _tag) const {
    // With several matches the first in storage order wins. That is not always the oldest, since
    // freeing an object moves the last one into its place.
    for (const auto& o : objects)
        if (o->activeInHierarchy && !o->destroyRequested && o->tag == _tag) return o.get();
    return nullptr;
}

void Scene::UnloadObjects() {
    for (GameObject* root : std::vector<GameObject*>(roots))
        if (!root->dontDestroyOnLoad) Destroy(root);
    FlushDestroyed();
}

// ---------------------------------------------------------------- freeing

void Scene::FreeComponent(Component* _c) {
    // A component that never woke gets neither OnDisable nor OnDestroy, so each OnDestroy has an
    // Awake before it.
    if (_c->awoken) {
        DisableComponent(*_c);
        Guarded("OnDestroy", [&] { _c->OnDestroy(); });
    }
    if (auto* b = dynamic_cast<Behaviour*>(_c)) {
        // Still needed after DisableComponent, which returns early for a component that was not
        // enabled; OnDestroy may also have started a routine since.
        StopAllRoutines(*b);
        auto drop = [b](std::vector<Behaviour*>& v) {
            auto it = std::find(v.begin(), v.end(), b);
            // Set to null rather than erased, so the positions of the other entries hold while
            // freeing goes on. FlushDestroyed removes the nulls at its end.
            if (it != v.end()) *it = nullptr;
        };
        drop(behaviours);
        drop(pendingBehaviours);
        drop(unstarted);
    }
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->OnComponentFreed(*_c);
}

void Scene::FreeHierarchy(GameObject* _obj) {
    // Children first, so a parent's OnDestroy still finds nothing half-freed above it.
    while (_obj->transform->ChildCount() > 0)
        FreeHierarchy(_obj->transform->GetChild(_obj->transform->ChildCount() - 1)->gameObject);
    _obj->destroyRequested = true;
    // Last added first, which leaves the transform in entry 0 until the end.
    for (size_t i = _obj->components.size(); i-- > 0;)
        FreeComponent(_obj->components[i].get());
    if (Transform* p = _obj->transform->parent) {
        auto& sib = p->children;
        sib.erase(std::find(sib.begin(), sib.end(), _obj->transform));
        _obj->transform->parent = nullptr;
    } else {
        RemoveRoot(_obj);
    }
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == _obj; });
    CP_ASSERT(it != objects.end(), "a freed object belongs to this scene");
    // The last object fills the gap, so nothing else shifts. The freed one is kept in owned until
    // the list is whole again, and its destructor runs only at the reset.
    std::unique_ptr<GameObject> owned = std::move(*it);
    *it = std::move(objects.back());
    objects.pop_back();
    owned.reset();
}

void Scene::FlushDestroyed() {
    // Destroying may destroy more (OnDestroy of one object may destroy another): loop until none.
    while (!destroyQueue.empty()) {
        std::vector<Object*> batch;
        batch.swap(destroyQueue);
        std::vector<ObjectId> ids;
        ids.reserve(batch.size());
        for (Object* o : batch)
            ids.push_back(o->Id());
        // Re-check each handle: an earlier entry may already have freed this one with its parent.
        for (ObjectId id : ids) {
            Object* o = Object::Resolve(id);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                FreeHierarchy(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                GameObject* owner = c->gameObject;
                // Before the erase, because OnDestroy still needs the component and its object;
                // the erase then deletes the component.
                FreeComponent(c);
                auto& comps = owner->components;
                auto it =
                    std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
                if (it != comps.end()) comps.erase(it);
            }
        }
    }
    auto isNull = [](const Behaviour* b) { return b == nullptr; };
    std::erase_if(behaviours, isNull);
    std::erase_if(pendingBehaviours, isNull);
    std::erase_if(unstarted, isNull);
}

// ---------------------------------------------------------------- the frame

void Scene::MergePendingBehaviours() {
    if (pendingBehaviours.empty()) return;
    // Inserts behind entries of equal order: a new behaviour of order 0 joining 0, 0, 10 lands at
    // index 2. Merging happens between the loops over behaviours, as an insert during one would
    // shift entries and run some twice.
    for (Behaviour* b : pendingBehaviours) {
        if (!b) continue;
        auto at = std::upper_bound(behaviours.begin(), behaviours.end(), b->executionOrder,
                                   [](int order, const Behaviour* x) { return order < x->executionOrder; });
        behaviours.insert(at, b);
    }
    pendingBehaviours.clear();
}

void Scene::RunStarts() {
    // Start may create objects whose Start must also run before their first frame: repeat.
    bool progress = true;
    while (progress && !unstarted.empty()) {
        progress = false;
        for (size_t i = 0; i < unstarted.size(); ++i) {
            Behaviour* b = unstarted[i];
            // Inactive, disabled or unwoken behaviours stay in the list and are tried again at the
            // next call. A pass that starts none leaves progress false and ends the loop.
            if (!b || b->started || !b->awoken || !b->IsActiveAndEnabled()) continue;
            b->started = true;
            // Start may insert into unstarted, so the entry is cleared before the call. A
            // behaviour inserted at or before i is missed by this pass and found by the next.
            unstarted[i] = nullptr;
            progress = true;
            Guarded("Start", [&] { b->Start(); });
        }
        std::erase_if(unstarted, [](const Behaviour* b) { return b == nullptr || b->started; });
    }
}

void Scene::Frame(float _realDelta) {
    CP_ASSERT(loaded, "the scene is loaded before its first frame");
    if (!(_realDelta >= 0.f) || !Math::IsFinite(_realDelta)) _realDelta = 0.f;
    ++frameCount;
    unscaledTime += _realDelta;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a stall of 0.5 s
    // advances game time by 0.2 s, while unscaledTime takes the full 0.5.
    deltaTime = std::min(_realDelta, settings.maximumDeltaTime) * timeScale;
    time += deltaTime;

    MergePendingBehaviours();
    RunStarts();
    const double step = settings.fixedDeltaTime;
    // Catches up in whole steps and carries the rest over. With a step of 0.02 and time at 0.05,
    // two steps bring fixedTime to 0.04, and the remaining 0.01 counts towards the next frame.
    while (fixedTime + step <= time + timeEpsilon) {
        fixedTime += step;
        ++fixedStepCount;
        inFixedStep = true;
        MergePendingBehaviours();
        RunStarts();
        for (size_t i = 0; i < behaviours.size(); ++i) {
            Behaviour* b = behaviours[i];
            if (b && b->started && b->enabled && b->gameObject->activeInHierarchy)
                Guarded("FixedUpdate", [&] { b->FixedUpdate(); });
        }
        // By index: a system's events reach game code, which may make the first tween of the
        // scene and so add the tween system.
        for (size_t i = 0; i < systems.size(); ++i)
            systems[i]->FixedStep(settings.fixedDeltaTime);
        inFixedStep = false;
    }

    // Repeated because the fixed steps may have created behaviours, which must have started before
    // this frame's Update. Those created during Update wait for the next frame.
    MergePendingBehaviours();
    RunStarts();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->started && b->enabled && b->gameObject->activeInHierarchy)
            Guarded("Update", [&] { b->Update(); });
    }
    ResumeRoutines();
    for (size_t i = 0; i < systems.size(); ++i)
        systems[i]->LateFrame(deltaTime);
    FlushDestroyed();
}

void Scene::SetApplicationPaused(bool _paused) {
    MergePendingBehaviours();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        // Asks for awoken only, so a disabled behaviour or one that has not started yet is told as
        // well.
        if (b && b->awoken && b->gameObject->activeInHierarchy)
            Guarded("OnApplicationPause", [&] { b->OnApplicationPause(_paused); });
    }
}

void Scene::Quit() {
    MergePendingBehaviours();
    for (size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour* b = behaviours[i];
        if (b && b->awoken && b->gameObject->activeInHierarchy)
            Guarded("OnApplicationQuit", [&] { b->OnApplicationQuit(); });
    }
}

// ---------------------------------------------------------------- routines

RoutineHandle Scene::StartRoutine(Behaviour& _owner, Routine _routine) {
    // Takes the frame away from _routine, whose destructor would otherwise destroy it. From here
    // each path must destroy the frame or store it in a slot.
    Routine::Handle h = _routine.Release();
    if (!h) return {};
    if (_owner.destroyRequested || !_owner.gameObject->activeInHierarchy) {
        // As on a deactivated object: the routine never runs.
        h.destroy();
        return {};
    }
    const PoolId id = routineIds.Allocate();
    if (routineSlots.size() < routineIds.Capacity()) routineSlots.resize(routineIds.Capacity());
    RoutineSlot& s = routineSlots[id.index];
    s.handle = h;
    s.owner = &_owner;
    s.stopRequested = false;
    ++_owner.routineCount;
    const RoutineHandle handle{id.index, id.generation};
    // The routine was created suspended, so this runs its first part now, up to its first wait. If
    // it ends within that, the slot is already free and the caller gets an empty handle.
    Resume(id.index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

void Scene::Resume(uint32_t _slot) {
    // While this is set, StopRoutine only leaves a request, since a coroutine's frame must not be
    // destroyed while it executes.
    routineSlots[_slot].running = true;
    routineSlots[_slot].handle.resume();
    RoutineSlot& s = routineSlots[_slot]; // the vector may have grown meanwhile
    s.running = false;
    // final_suspend suspends, so a finished frame still exists for done() to read and has to be
    // destroyed explicitly.
    if (s.handle.done() || s.stopRequested) FreeRoutine(_slot);
}

void Scene::FreeRoutine(uint32_t _slot) {
    RoutineSlot& s = routineSlots[_slot];
    s.handle.destroy();
    s.handle = {};
    --s.owner->routineCount;
    s.owner = nullptr;
    routineIds.Free(routineIds.At(_slot));
}

void Scene::StopRoutine(Behaviour& _owner, RoutineHandle _handle) {
    if (!IsRunning(_handle)) return;
    RoutineSlot& s = routineSlots[_handle.slot];
    // A behaviour can stop only its own routines; a handle to another's is ignored.
    if (s.owner != &_owner) return;
    if (s.running) {
        s.stopRequested = true; // it stops itself: freed once it suspends
        return;
    }
    FreeRoutine(_handle.slot);
}

void Scene::StopAllRoutines(Behaviour& _owner) {
    // Saves a scan of the slots for the common owner without routines; the loop below likewise
    // ends once the count reaches 0.
    if (_owner.routineCount == 0) return;
    for (uint32_t i = 0; i < routineSlots.size() && _owner.routineCount > 0; ++i)
        if (routineSlots[i].owner == &_owner && routineSlots[i].handle) {
            const PoolId id = routineIds.At(i);
            StopRoutine(_owner, {id.index, id.generation});
        }
}

// The id is checked first, so the slot is read only for a live one. A routine asked to stop reads
// as not running even while it executes its last stretch.
bool Scene::IsRunning(RoutineHandle _handle) const {
    return routineIds.IsCurrent({_handle.slot, _handle.generation}) && routineSlots[_handle.slot].handle &&
           !routineSlots[_handle.slot].stopRequested;
}

size_t Scene::RunningRoutineCount() const {
    return routineIds.LiveCount();
}

void Scene::ResumeRoutines() {
    if (routineIds.LiveCount() == 0) return;
    using Kind = Routine::promise_type::WaitKind;
    for (uint32_t i = 0; i < routineSlots.size(); ++i) {
        RoutineSlot& s = routineSlots[i];
        if (!s.handle || s.running || s.stopRequested) continue;
        const auto& p = s.handle.promise();
        // Keeps even Wait(0) out of the frame it began in: begun in frame 7, it resumes in frame 8
        // at the earliest. This also holds back routines started during this pass that land in a
        // later slot.
        if (frameCount <= p.waitFrame) continue;
        bool due = false;
        switch (p.waitKind) {
        case Kind::NextFrame:
            due = true;
            break;
        case Kind::GameTime:
            due = time + timeEpsilon >= p.resumeAt;
            break;
        case Kind::RealTime:
            due = unscaledTime + timeEpsilon >= p.resumeAt;
            break;
        // No awaiter has stamped the promise, so there is no deadline to wait for.
        case Kind::None:
            due = true;
            break;
        }
        if (due) Resume(i);
    }
}
