/*
 * Swaps the renderer's material to gold on a touch and back after goldTime; a new touch cancels
 * the running routine and starts the wait again.
 */
#include "Assets/Scripts/FlashGold.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

void FlashGold::Awake() {
    rend = GetComponent<MeshRenderer>();
    if (rend) defaultMat = rend->SharedMaterial();
}

void FlashGold::OnCollisionEnter(const Collision&) {
    Touched();
}

void FlashGold::OnTriggerEnter(Collider&) {
    Touched();
}

void FlashGold::Touched() {
    if (IsRunning(currentFlashRoutine)) StopRoutine(currentFlashRoutine);
    currentFlashRoutine = StartRoutine(Flash());
}

Routine FlashGold::Flash() {
    ++flashCount;
    if (rend) rend->SetMaterial(goldMat);
    co_await Wait(goldTime);
    if (rend) rend->SetMaterial(defaultMat);
    currentFlashRoutine = {};
}

// A stopped routine never reaches its own restore step, so the part's look is put back here.
void FlashGold::OnDisable() {
    currentFlashRoutine = {};
    StopAllRoutines();
    if (rend) rend->SetMaterial(defaultMat);
}
