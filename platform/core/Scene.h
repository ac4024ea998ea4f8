#pragma once
// Scene: owns every game object and runs the frame loop.
//
// One frame: starts of behaviours not yet started -> fixed steps (each: FixedUpdate of all, then
// the systems' FixedStep, i.e. the physics step and its events) -> starts again -> Update of all
// -> routines that are due -> systems' LateFrame (tweens) -> end-of-frame destruction.
// Rendering reads the scene after Frame returns.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/IdPool.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneSystem.h"

#include <functional>
#include <memory>
#include <vector>

struct SceneSettings {
    float fixedDeltaTime = 0.02f;
    /// Longest stretch of game time one frame may advance, so a slow frame cannot spiral.
    float maximumDeltaTime = 0.3333333f;
};

class Scene {
public:
    explicit Scene(SceneSettings _settings = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene that game code and the static helpers (Time, GameObject::Create) work on: the
    /// most recently constructed live scene.
    static Scene& Current();
    static bool HasCurrent();
    /// Different for every scene ever made in this process, so per-type state can tell a new scene.
    uint64_t Serial() const { return serial; }

    /// Awakes every component of the active hierarchy, lowest execution order first, and reports
    /// the start-up resume to each behaviour right after its own Awake and OnEnable. Objects
    /// created before Load wait for it; objects created afterwards awake when created.
    void Load();
    bool IsLoaded() const { return loaded; }

    /// Advances by one frame of _realDelta seconds of real time.
    void Frame(float _realDelta);
    /// Reports the application's pause state to every awake behaviour.
    void SetApplicationPaused(bool _paused);
    /// Reports the quit to every awake behaviour.
    void Quit();
    /// Destroys every root object not kept across loads (as loading another scene does).
    void UnloadObjects();

    // --- time ---
    float TimeSinceStart() const { return static_cast<float>(inFixedStep ? fixedTime : time); }
    double TimeSinceStartPrecise() const { return inFixedStep ? fixedTime : time; }
    float DeltaTime() const { return inFixedStep ? settings.fixedDeltaTime : deltaTime; }
    float FixedDeltaTime() const { return settings.fixedDeltaTime; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float _scale);
    float UnscaledTime() const { return static_cast<float>(unscaledTime); }
    double UnscaledTimePrecise() const { return unscaledTime; }
    int64_t FrameCount() const { return frameCount; }
    int64_t FixedStepCount() const { return fixedStepCount; }
    bool InFixedStep() const { return inFixedStep; }

    // --- objects ---
    GameObject* CreateObject(std::string _name, Transform* _parent = nullptr);
    /// Clones _original's hierarchy with its components and their values; handles between parts
    /// of the hierarchy point at the new parts. The clone is named "<name>(Clone)", is placed at
    /// the root (or under _parent) with the given world pose, and is active when the original is.
    GameObject* Instantiate(const GameObject& _original, Transform* _parent = nullptr);
    GameObject* Instantiate(const GameObject& _original, const Vector3& _position,
                            const Quaternion& _rotation, Transform* _parent = nullptr);
    void Destroy(Object* _obj);
    /// Root objects in creation order.
    const std::vector<GameObject*>& Roots() const { return roots; }
    size_t ObjectCount() const { return objects.size(); }
    size_t BehaviourCount() const { return behaviours.size() + pendingBehaviours.size(); }

    /// Every component of type T on an active object (awake or not), in creation order.
    template <class T> std::vector<T*> FindObjectsOfType() const;
    /// The first active object with the tag, or none.
    GameObject* FindWithTag(std::string_view _tag) const;

    // --- systems ---
    /// Registers an engine system; the scene owns it. Systems run in the order added.
    template <class S, class... A> S* AddSystem(A&&... _args);
    template <class S> S* GetSystem() const;

    // --- routines (used through Behaviour) ---
    RoutineHandle StartRoutine(Behaviour& _owner, Routine _routine);
    void StopRoutine(Behaviour& _owner, RoutineHandle _handle);
    void StopAllRoutines(Behaviour& _owner);
    bool IsRunning(RoutineHandle _handle) const;
    size_t RunningRoutineCount() const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(GameObject* _obj);
    void OnComponentAttached(Component& _c);
    void MergePendingBehaviours();
    void RunStarts();
    void ResumeRoutines();
    void FlushDestroyed();
    void FreeHierarchy(GameObject* _obj);
    void FreeComponent(Component* _c);
    void ActivateHierarchy(GameObject& _obj, bool _parentActive);
    void AwakeHierarchy(GameObject& _obj);
    void AwakeComponent(Component& _c);
    void EnableComponent(Component& _c);
    void DisableComponent(Component& _c);
    void RemoveRoot(GameObject* _obj);
    GameObject* CloneHierarchy(const GameObject& _src, Transform* _parent);
    void Resume(uint32_t _slot);
    void FreeRoutine(uint32_t _slot);

    struct RoutineSlot {
        Routine::Handle handle;
        Behaviour* owner = nullptr;
        bool running = false;
        bool stopRequested = false;
    };

    SceneSettings settings;
    bool loaded = false;
    int awakeHold = 0; // while above 0 (cloning), new components wait to awake
    double time = 0, fixedTime = 0, unscaledTime = 0;
    float deltaTime = 0, timeScale = 1;
    int64_t frameCount = 0, fixedStepCount = 0;
    bool inFixedStep = false;

    std::vector<std::unique_ptr<GameObject>> objects; // every object, owned here
    std::vector<GameObject*> roots;
    std::vector<Behaviour*> behaviours;        // started or not, sorted by execution order
    std::vector<Behaviour*> pendingBehaviours; // added since the last merge
    std::vector<Behaviour*> unstarted;
    std::vector<Object*> destroyQueue;
    std::vector<RoutineSlot> routineSlots;
    IdPool routineIds; // names the slots of routineSlots
    std::vector<std::unique_ptr<SceneSystem>> systems;
    Scene* previousCurrent = nullptr;
    uint64_t serial;
};

template <class T> std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects) {
        if (!o->ActiveInHierarchy() || o->IsDestroying()) continue;
        for (T* c : o->GetComponents<T>())
            out.push_back(c);
    }
    return out;
}

template <class S, class... A> S* Scene::AddSystem(A&&... _args) {
    auto s = std::make_unique<S>(std::forward<A>(_args)...);
    S* raw = s.get();
    systems.push_back(std::move(s));
    return raw;
}

template <class S> S* Scene::GetSystem() const {
    for (const auto& s : systems)
        if (auto* t = dynamic_cast<S*>(s.get())) return t;
    return nullptr;
}

/// Unscoped helpers, as game code uses them.
template <class T> std::vector<T*> FindObjectsOfType() {
    return Scene::Current().FindObjectsOfType<T>();
}
inline GameObject* Instantiate(const GameObject& _original, const Vector3& _position,
                               const Quaternion& _rotation, Transform* _parent = nullptr) {
    return Scene::Current().Instantiate(_original, _position, _rotation, _parent);
}
inline GameObject* Instantiate(const GameObject& _original, Transform* _parent = nullptr) {
    return Scene::Current().Instantiate(_original, _parent);
}
inline void Destroy(Object* _obj) {
    Object::Destroy(_obj);
}
