#pragma once
// StatsPageUI: the statistics page of the prize panel: one row a statistic, its value on the
// right, taken from LifetimeStats while the page is shown (twice a second).
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

class Text;

class StatsPageUI : public Behaviour {
public:
    /// The value labels, by row (scene), in the order of Rows().
    std::vector<Ref<Text>> values;
    /// The page's odds lines (scene); may be none.
    Ref<Text> oddsText;

    void OnEnable() override { Refresh(); }
    void Update() override;
    void Refresh();

    /// The rows as they stand: caption and value ("Coins dropped", "1,234").
    static std::vector<std::pair<std::string, std::string>> Rows();
    static std::vector<std::string> Captions();
    /// The odds the page lists below the statistics.
    static std::string OddsText();

private:
    float sinceRefresh = 0;
};
