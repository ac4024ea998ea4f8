#include "Assets/Scripts/TutorialManager.h"

#include "platform/core/Clock.h"

void TutorialManager::Start() {
    // Without pages there is nothing to show: the tutorial closes before the first frame.
    if (tutorialPages.empty()) Close();
}

void TutorialManager::Close() {
    showingTutorial = false;
    if (tutorialInfoObjects) tutorialInfoObjects->SetActive(false);
    gameObject->SetActive(false);
}

void TutorialManager::SetLastSkip(int _day) {
    lastSkip = _day;
    const int today = Clock::Now().DayOfYear();
    if (today < _day || _day <= today - 7) return;
    StopAllRoutines();
    showingTutorial = false;
    gameObject->SetActive(false);
}
