#pragma once
// SceneSystem: an engine service that the frame loop drives (physics, tweens, audio). The game
// never sees these; the platform registers them with the scene.
class Scene;
class GameObject;
class Component;

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    /// After the FixedUpdate of all behaviours, once per fixed step: the physics step and its events.
    virtual void FixedStep(float /*_dt*/) {}
    /// After Update and the routines, once per frame: tweens and other per-frame engine work.
    virtual void LateFrame(float /*_dt*/) {}
    /// A component is about to be freed (at the end of the frame, or with the scene).
    virtual void OnComponentFreed(Component& /*_c*/) {}
    /// An object stopped being active in the hierarchy (its own flag or an ancestor's).
    virtual void OnObjectDeactivated(GameObject& /*_obj*/) {}
};
