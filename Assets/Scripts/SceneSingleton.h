#pragma once
// SceneSingleton<T>: the base of the scene-wide managers. Each manager type has one registered
// instance, reached with T::Instance(). A manager registers itself when it awakes; a lookup before
// that searches the scene once.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

template <class T> class SceneSingleton : public Behaviour {
public:
    /// The registered manager, or none. The first lookup without a registered manager searches
    /// the scene: exactly one active T registers; none or several register nothing, and no further
    /// search happens until a manager of type T registers itself or the registered one is destroyed.
    static T* Instance() {
        State& s = GetState();
        if (!s.instance && (s.searchForInstance || s.instance.Id().generation != 0)) {
            // A registered manager that went away unawoken counts as destroyed: search again.
            s.instance = nullptr;
            s.searchForInstance = false;
            const std::vector<T*> found = Scene::Current().FindObjectsOfType<T>();
            if (found.size() == 1) s.instance = found[0];
        }
        return s.instance.Get();
    }

    /// Like Instance, but makes the manager on a new object named after the type when the
    /// scene has none and no search failed before.
    static T* InstanceOrNew(const char* _typeName) {
        State& s = GetState();
        if (!s.instance && s.searchForInstance && Instance() == nullptr) {
            GameObject* go = GameObject::Create(_typeName);
            T* made = go->AddComponent<T>();
            s.instance = made;
        }
        return s.instance.Get();
    }

    static bool IsInitialized() { return GetState().instance != nullptr; }

    /// Managers that add work of their own call this first.
    void Awake() override {
        State& s = GetState();
        T* self = static_cast<T*>(this);
        if (s.instance && s.instance.Get() != self) {
            Object::Destroy(gameObject); // the first registered manager wins
            return;
        }
        if (s.instance.Get() == self) return; // found by a search before its own Awake
        s.instance = self;
        s.searchForInstance = false;
        if (!DestroyOnLoad && transform->Parent() == nullptr) gameObject->DontDestroyOnLoad();
    }

    void OnDestroy() override {
        State& s = GetState();
        if (s.instance.Get() == static_cast<T*>(this)) {
            s.instance = nullptr;
            s.searchForInstance = true;
        }
    }

    /// When false, the registered manager survives scene loads if it is a root object.
    bool DestroyOnLoad = true;

    /// Whether lookups may still search; for tests of the registration rules.
    static bool SearchAllowed() { return GetState().searchForInstance; }

private:
    struct State {
        Ref<T> instance;
        bool searchForInstance = true;
        uint64_t sceneSerial = 0;
    };
    // Kept once per manager type; a new scene starts it afresh.
    static State& GetState() {
        static State state;
        const uint64_t serial = Scene::Current().Serial();
        if (state.sceneSerial != serial) state = State{{}, true, serial};
        return state;
    }
};
