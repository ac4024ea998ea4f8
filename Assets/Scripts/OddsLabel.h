#pragma once
// OddsLabel: a label that shows the game's odds as they stand (GameOdds), redrawn when they
// change: the prize panel's line (prize rarities, coin towers, tokens) or the plinko board's
// (each reward's share of the slots as dealt).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>

class Text;

class OddsLabel : public Behaviour {
public:
    enum class Shows { PrizePanel, PlinkoBoard };
    Shows shows = Shows::PrizePanel;
    /// The label written (scene); none shows nothing.
    Ref<Text> text;

    void OnEnable() override { Refresh(); }
    void Update() override { Refresh(); }
    void Refresh();
    /// The text for the odds as they stand now.
    std::string Current() const;
};
