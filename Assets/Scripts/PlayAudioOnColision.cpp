/*
 * Plays one coin sound at the first fast enough separation, then disables itself so that later
 * ones return at once.
 */
#include "Assets/Scripts/PlayAudioOnColision.h"

#include "Assets/Scripts/AudioController.h"
#include "platform/physics/Collision.h"

#include <glm/geometric.hpp>

void PlayAudioOnColision::OnCollisionExit(const Collision& _collision) {
    if (!Enabled()) return;
    if (glm::length(_collision.relativeVelocity) > magnitude) {
        AudioController::Instance()->PlayCoinSound();
        SetEnabled(false);
    }
}
