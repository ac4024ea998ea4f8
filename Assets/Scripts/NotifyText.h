#pragma once
// NotifyText: the word that pops up over the machine after a burst of coins fell into a catcher;
// the bigger the burst, the stronger the word.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class Text;

/// One row of the notice table: the least burst for which the word shows.
struct NotifyWords {
    int coins = 0;
    std::string text;
};

class NotifyText : public Behaviour {
public:
    Ref<Text> text;
    /// In ascending order of coins.
    std::vector<NotifyWords> notifies;

    void Notify(int _coins);
};
