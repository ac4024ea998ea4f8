#pragma once
// TutorialManager: the pages shown over the machine at start; a tap moves on with a quick
// cross-fade, the stop control closes them and keeps them away for seven days. While they show,
// no coin drops.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <vector>

class TutorialManager : public SceneSingleton<TutorialManager> {
public:
    /// The pages in order; each carries a CanvasGroup, whose alpha is faded.
    std::vector<Ref<GameObject>> tutorialPages;
    /// The tutorial is on screen; no coins drop meanwhile.
    bool showingTutorial = true;
    /// Further tutorial objects switched off when it closes; may be none.
    Ref<GameObject> tutorialInfoObjects;

    void Start() override;
    void Update() override;

    /// The day of the year (1 to 366, local calendar) on which the player last stopped the
    /// tutorial; 0: never.
    int LastSkip() const { return lastSkip; }
    /// Stores the day, and keeps the tutorial closed when that day lies within the last seven
    /// days (counting back over the new year).
    void SetLastSkip(int _day);

    /// Bound to the stop control: closes the tutorial and keeps it away for seven days.
    void StopTutorial();
    /// A tap anywhere: the next page, or the end after the last. Ignored during a page change.
    void Tap();

    int TutorialStep() const { return tutorialStep; }
    bool Fading() const { return fading; }
    /// The tutorial came on screen at this start (statistics).
    bool ShownAtStart() const { return shownAtStart; }

private:
    Routine ChangePage(bool _end);
    void Close();
    static void FadeIn(GameObject& _page);

    int lastSkip = 0;
    int tutorialStep = 0;
    bool fading = false;
    bool shownAtStart = false;
};
