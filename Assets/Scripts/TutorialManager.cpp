#include "Assets/Scripts/TutorialManager.h"

#include "platform/core/Clock.h"
#include "platform/input/Input.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace {
constexpr float fadeOutTime = 0.1f, fadeInTime = 0.2f;
constexpr int skipDays = 7;

/// Fades the page's group to _to over _time, from where it stands.
void FadeTo(GameObject& _page, float _to, float _time) {
    auto* group = _page.GetComponent<CanvasGroup>();
    if (!group) return;
    Tween::Float(
        *group, [group] { return group->alpha; }, [group](float _a) { group->alpha = _a; }, _to, _time);
}

/// Days from the day of the year _then back to today, counting over the new year: a day later
/// in the year than today lies in the year before.
int DaysSince(int _then, const LocalDateTime& _today) {
    const int d = _today.DayOfYear();
    if (_then <= d) return d - _then;
    const int lastYearLength = LocalDateTime{_today.year - 1, 12, 31}.DayOfYear();
    return d + lastYearLength - _then;
}
} // namespace

void TutorialManager::Start() {
    // Without pages there is nothing to show: the tutorial closes before the first frame.
    if (tutorialPages.empty()) {
        Close();
        return;
    }
    shownAtStart = true;
    // The first page fades in, so it is read before the first tap moves on.
    for (size_t i = 1; i < tutorialPages.size(); ++i)
        tutorialPages[i]->SetActive(false);
    FadeIn(*tutorialPages[0]);
}

void TutorialManager::FadeIn(GameObject& _page) {
    _page.SetActive(true);
    if (auto* group = _page.GetComponent<CanvasGroup>()) group->alpha = 0;
    FadeTo(_page, 1, fadeInTime);
}

void TutorialManager::Update() {
    if (Input::GetMouseButtonUp(0)) Tap();
}

void TutorialManager::Tap() {
    if (!showingTutorial || fading) return;
    StartRoutine(ChangePage(false));
}

Routine TutorialManager::ChangePage(bool _end) {
    fading = true;
    // A stop during the last page's change finds no page left to fade: it only closes.
    Ref<GameObject> page = tutorialStep < static_cast<int>(tutorialPages.size()) ? tutorialPages[tutorialStep]
                                                                                 : Ref<GameObject>();
    if (page) FadeTo(*page, 0, fadeOutTime);
    ++tutorialStep;
    co_await Wait(fadeOutTime);
    if (page) page->SetActive(false);
    if (_end || tutorialStep > static_cast<int>(tutorialPages.size()) - 1) {
        Close();
    } else {
        FadeIn(*tutorialPages[tutorialStep]);
    }
    fading = false;
}

void TutorialManager::StopTutorial() {
    lastSkip = Clock::Now().DayOfYear();
    StopAllRoutines();
    StartRoutine(ChangePage(true));
}

void TutorialManager::Close() {
    showingTutorial = false;
    if (tutorialInfoObjects) tutorialInfoObjects->SetActive(false);
    gameObject->SetActive(false);
}

void TutorialManager::SetLastSkip(int _day) {
    lastSkip = _day;
    // 0 is a save whose player never stopped the tutorial; a day outside the year is unreadable.
    if (_day < 1 || _day > 366) return;
    if (DaysSince(_day, Clock::Now()) >= skipDays) return;
    StopAllRoutines();
    showingTutorial = false;
    gameObject->SetActive(false);
}
