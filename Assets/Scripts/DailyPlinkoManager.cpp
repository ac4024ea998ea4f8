#include "Assets/Scripts/DailyPlinkoManager.h"

void DailyPlinkoManager::Awake() {
    SceneSingleton::Awake();
    // The board stays hidden until a game starts; the manager stays registered while inactive.
    gameObject->SetActive(false);
}

void DailyPlinkoManager::StartNewPlinko() {
    if (isActive) return;
    ++startRequests;
}
