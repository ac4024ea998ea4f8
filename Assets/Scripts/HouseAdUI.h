#pragma once
// HouseAdUI: draws the game's own house advert while the local stand-in advert SDK shows one: a
// full-screen sheet for one of the game's powers, with a countdown, a skip control while it runs
// and a close control once it has run out. With another SDK installed it stays hidden: that SDK
// draws its own adverts.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class Text;

/// One house advert: its headline, its line and its picture (an object under the sheet).
struct HouseAdCreative {
    std::string title;
    std::string line;
    Ref<GameObject> art;
};

class HouseAdUI : public Behaviour {
public:
    /// The full-screen advert, hidden while none shows.
    Ref<GameObject> sheet;
    Ref<Text> titleText;
    Ref<Text> lineText;
    Ref<Text> countdownText;
    Ref<GameObject> skipButton;  // while the countdown runs
    Ref<GameObject> closeButton; // once it has run out
    /// Shown in turn, one per advert.
    std::vector<HouseAdCreative> creatives;

    void Awake() override;
    void Update() override;
    /// Bound to the close control: ends the advert with the reward.
    void Close();
    /// Bound to the skip control: ends it without.
    void Skip();

    bool IsOpen() const { return open; }
    /// The creative on screen (or last shown), -1 before the first.
    int CreativeIndex() const { return creativeIndex; }

private:
    void Open();
    void Hide();
    bool open = false;
    int creativeIndex = -1;
};
