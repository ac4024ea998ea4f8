/*
 * Compares the last noted date with today's and, on a new day, starts a routine that shows the
 * pop-up, refills the ads and, after a delay, begins plinko.
 */
#include "Assets/Scripts/DailyRewardManager.h"

#include "Assets/Scripts/AdManager.h"
#include "Assets/Scripts/DailyPlinkoManager.h"
#include "Assets/Scripts/DailyRewardUI.h"
#include "Assets/Scripts/DateText.h"
#include "Assets/Scripts/UIManager.h"
#include "platform/input/Input.h"

namespace {
constexpr int adsPerDay = 10;
} // namespace

void DailyRewardManager::Update() {
    if (Input::GetKeyDown(Key::L)) GiveRewardAfterWait();
}

// The old date becomes text before HandleDailyReward overwrites openedDate, so a resume after
// midnight compares yesterday with today.
void DailyRewardManager::OnApplicationPause(bool _paused) {
    if (!_paused) HandleDailyReward(DateText::Format(openedDate));
}

void DailyRewardManager::HandleDailyReward(const std::string& _prevDate) {
    openedDate = Clock::Now();
    const auto prev = DateText::Parse(_prevDate);
    if (!prev) return;
    if (prev->SameDate(openedDate)) return;
    // openedDate starts as MinValue, so a date that was never set earns no reward.
    if (prev->SameDate(LocalDateTime::MinValue())) return;
    GiveRewardAfterWait();
}

void DailyRewardManager::GiveRewardAfterWait() {
    StartRoutine(GiveReward());
}

Routine DailyRewardManager::GiveReward() {
    ++rewardsGiven;
    ShowUI();
    co_await Wait(transitionDelay);
    DailyPlinkoManager::Instance()->StartNewPlinko();
}

void DailyRewardManager::ShowUI() {
    UIManager::Instance()->dailyRewardUI->ShowReward();
    AdManager::Instance()->SetAdsRemaining(adsPerDay);
}
