#pragma once
// Behaviour: a component with game callbacks and timed routines. Hooks are empty by default.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <vector>

class Collider;
struct Collision;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& _other) : Component(_other), executionOrder(_other.executionOrder) {}
    ~Behaviour() override;

    /// Behaviours with a lower order get each callback first; the default is 0.
    int ExecutionOrder() const { return executionOrder; }

    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*_other*/) {}
    virtual void OnTriggerStay(Collider& /*_other*/) {}
    virtual void OnCollisionEnter(const Collision& /*_collision*/) {}
    virtual void OnCollisionExit(const Collision& /*_collision*/) {}
    virtual void OnApplicationPause(bool /*_paused*/) {}
    virtual void OnApplicationQuit() {}

    /// Runs the routine's first stretch at once; the routine then belongs to this behaviour.
    /// Returns a handle that reads as none when the routine already ended.
    RoutineHandle StartRoutine(Routine _routine);
    void StopRoutine(RoutineHandle _handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle _handle) const;
    int RunningRoutineCount() const { return routineCount; }

protected:
    /// Set in a behaviour's constructor; fixed for the life of the behaviour.
    void SetExecutionOrder(int _order) { executionOrder = _order; }

private:
    friend class Scene;
    int executionOrder = 0;
    bool started = false;
    int routineCount = 0;
};
