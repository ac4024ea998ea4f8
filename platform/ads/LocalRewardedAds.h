#pragma once
// LocalRewardedAds: the stand-in rewarded-advertisement SDK the game ships with until an ad
// network's SDK is integrated. It serves the game's own house advertisements: a load completes
// after a short delay, a show puts one house advertisement on screen (the game draws it, reading
// ShowingAd) with a countdown; the close control, once the countdown has run out, earns the
// reward and closes it, and the skip control closes it at any time without a reward.
//
// Every event is queued and delivered on the main loop by a scene system the stand-in adds to the
// current scene, in the frame after its cause at the earliest. Its times are the scene's unscaled
// seconds (a raised game speed does not shorten an advertisement).
#include "platform/ads/RewardedAds.h"

#include <cstdint>
#include <deque>

namespace ads {

struct LocalAdsSettings {
    /// Seconds of real time from a load to its loaded (or failed) event.
    float loadSeconds = 1.5f;
    /// Seconds of real time an advertisement must be on screen before it can be closed with the reward.
    float watchSeconds = 5;
    /// Every load fails (tests of a network without advertisements).
    bool failLoads = false;
    /// Every show fails.
    bool failShows = false;
};

class LocalRewardedAds;

class LocalRewardedAd final : public RewardedAd {
public:
    void LoadAd(const AdRequest& _request) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;

    const std::string& AdUnitId() const { return unitId; }
    bool IsLoading() const { return loading; }
    /// Loads asked for (including ones that answered an earlier load still running).
    int LoadRequests() const { return loadRequests; }

private:
    friend class LocalRewardedAds;
    LocalRewardedAd(std::weak_ptr<LocalRewardedAds> _sdk, std::string _unitId)
        : sdk(std::move(_sdk)), unitId(std::move(_unitId)) {}
    std::weak_ptr<LocalRewardedAds> sdk; // may be gone: the object then loads and shows nothing
    std::weak_ptr<LocalRewardedAd> self;
    std::string unitId;
    bool loading = false;
    bool loaded = false;
    int loadRequests = 0;
};

class LocalRewardedAds final : public RewardedAdsSdk, public std::enable_shared_from_this<LocalRewardedAds> {
public:
    static std::shared_ptr<LocalRewardedAds> Make(LocalAdsSettings _settings = {});

    void Initialize(std::function<void(const InitializationStatus&)> _onComplete) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& _adUnitId) override;

    LocalAdsSettings settings;

    /// The advertisement on screen, or none.
    const LocalRewardedAd* ShowingAd() {
        Rebase();
        return showing.get();
    }
    /// Seconds left on the countdown of the advertisement on screen (0 once it ran out).
    float SecondsLeft() const;
    /// The advertisement on screen has run its countdown: closing it earns the reward.
    bool WatchedToEnd() const { return showing && SecondsLeft() <= 0; }
    /// The close control: after the countdown, earns the reward and closes; before it, nothing.
    /// Returns whether it closed.
    bool Close();
    /// The skip control: closes at once without a reward.
    void Skip();

    /// Every advertisement object made, in order (to check which unit each is bound to).
    const std::vector<std::weak_ptr<LocalRewardedAd>>& Created() const { return created; }
    int ShowsStarted() const { return showsStarted; }

    /// Delivers the events that are due; the scene system calls it once per frame.
    void Pump();

private:
    friend class LocalRewardedAd;
    explicit LocalRewardedAds(LocalAdsSettings _settings) : settings(_settings) {}
    struct Pending {
        double due = 0;
        std::function<void()> deliver;
    };
    /// Queues _deliver for the first pump at or after _delay seconds from now.
    void Queue(double _delay, std::function<void()> _deliver);
    static double Now();
    /// A new scene starts the stand-in afresh: what the old one queued or showed is dropped.
    void Rebase();

    std::deque<Pending> queue;
    std::shared_ptr<LocalRewardedAd> showing;
    double shownAt = 0;
    std::vector<std::weak_ptr<LocalRewardedAd>> created;
    int showsStarted = 0;
    uint64_t sceneSerial = 0;
};

} // namespace ads
