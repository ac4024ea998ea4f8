#pragma once
// TutorialManager: the pages shown over the machine at start; a tap moves on, the stop control
// closes them and keeps them away for seven days.
#include "Assets/Scripts/SceneSingleton.h"
#include "platform/core/Ref.h"

#include <vector>

class TutorialManager : public SceneSingleton<TutorialManager> {
public:
    std::vector<Ref<GameObject>> tutorialPages;
    /// The tutorial is on screen; no coins drop meanwhile.
    bool showingTutorial = true;
    Ref<GameObject> tutorialInfoObjects;

    void Start() override;

    int LastSkip() const { return lastSkip; }
    /// Stores the day of the year on which the player last stopped the tutorial, and keeps the
    /// tutorial closed when that lies within the last seven days.
    void SetLastSkip(int _day);

private:
    void Close();
    int lastSkip = 0;
};
