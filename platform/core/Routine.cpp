/*
 * Records on a suspending routine's promise what it waits for, and passes a behaviour's routine
 * calls to the scene that holds its object. The awaiters only write to the promise;
 * Scene::ResumeRoutines reads it in later frames and resumes the routine once the wait is over.
 */
#include "platform/core/Routine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

#include <exception>

void Routine::promise_type::unhandled_exception() {
    LogThrown("a routine"); // a routine that throws ends alone; the frame goes on
}

void Wait::await_suspend(Routine::Handle _h) const noexcept {
    Scene& scene = Scene::Current();
    auto& p = _h.promise();
    p.waitKind = Routine::promise_type::WaitKind::GameTime;
    // With game time at 10.0, Wait(1.5f) stores 11.5. Game time stands still at time scale 0, so
    // such a wait then never comes due, while WaitRealtime goes on counting.
    p.resumeAt = scene.TimeSinceStartPrecise() + seconds;
    p.waitFrame = scene.FrameCount();
}

void WaitRealtime::await_suspend(Routine::Handle _h) const noexcept {
    Scene& scene = Scene::Current();
    auto& p = _h.promise();
    p.waitKind = Routine::promise_type::WaitKind::RealTime;
    p.resumeAt = scene.UnscaledTimePrecise() + seconds;
    p.waitFrame = scene.FrameCount();
}

void NextFrame::await_suspend(Routine::Handle _h) const noexcept {
    auto& p = _h.promise();
    p.waitKind = Routine::promise_type::WaitKind::NextFrame;
    p.waitFrame = Scene::Current().FrameCount();
}

Behaviour::~Behaviour() = default;

RoutineHandle Behaviour::StartRoutine(Routine _routine) {
    return gameObject->GetScene().StartRoutine(*this, std::move(_routine));
}
void Behaviour::StopRoutine(RoutineHandle _handle) {
    gameObject->GetScene().StopRoutine(*this, _handle);
}
void Behaviour::StopAllRoutines() {
    gameObject->GetScene().StopAllRoutines(*this);
}
bool Behaviour::IsRunning(RoutineHandle _handle) const {
    return gameObject->GetScene().IsRunning(_handle);
}
