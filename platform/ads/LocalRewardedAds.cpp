/*
 * Plays advertisements without a network by keeping one queue of callbacks sorted by due time.
 * Loading, showing and closing change the state and queue the event that reports it, and a
 * LocalAdsPump in the current scene calls Pump each frame to run what is due. Callbacks about an
 * advertisement hold it weakly, so its events lapse once nobody owns it. Queue, Pump, Show, Close
 * and Skip call Rebase first, so what an earlier scene left behind is dropped before it is used.
 */
#include "platform/ads/LocalRewardedAds.h"

#include "platform/core/Guarded.h"
#include "platform/core/Scene.h"

#include <algorithm>

namespace ads {
namespace {
/// Pumps the stand-ins with events queued in this scene, once per frame after the routines.
class LocalAdsPump final : public SceneSystem {
public:
    void Add(const std::shared_ptr<LocalRewardedAds>& _sdk) {
        for (const auto& s : sdks)
            if (s.lock() == _sdk) return;
        sdks.push_back(_sdk);
    }
    void LateFrame(float) override {
        std::erase_if(sdks, [](const std::weak_ptr<LocalRewardedAds>& _s) { return _s.expired(); });
        // By index: a handler may start another stand-in's work, adding to the list.
        for (size_t i = 0; i < sdks.size(); ++i)
            if (auto sdk = sdks[i].lock()) sdk->Pump();
    }

private:
    std::vector<std::weak_ptr<LocalRewardedAds>> sdks;
};

std::shared_ptr<RewardedAdsSdk>& Installed() {
    static std::shared_ptr<RewardedAdsSdk> sdk;
    return sdk;
}
} // namespace

RewardedAdsSdk& Sdk() {
    auto& sdk = Installed();
    if (!sdk) sdk = LocalRewardedAds::Make();
    return *sdk;
}

void InstallSdk(std::shared_ptr<RewardedAdsSdk> _sdk) {
    // The previous SDK is released here. If nothing else owns it, its advertisement objects can no
    // longer lock it, and their LoadAd and Show return without an event.
    Installed() = std::move(_sdk);
}

// ---------------------------------------------------------------- the stand-in

std::shared_ptr<LocalRewardedAds> LocalRewardedAds::Make(LocalAdsSettings _settings) {
    // The constructor is private, out of reach of make_shared. A shared owner is required because
    // Queue calls shared_from_this.
    return std::shared_ptr<LocalRewardedAds>(new LocalRewardedAds(_settings));
}

double LocalRewardedAds::Now() {
    return Scene::HasCurrent() ? Scene::Current().UnscaledTimePrecise() : 0.0;
}

void LocalRewardedAds::Rebase() {
    const uint64_t serial = Scene::HasCurrent() ? Scene::Current().Serial() : 0;
    if (serial == sceneSerial) return;
    sceneSerial = serial;
    queue.clear();
    showing.reset();
}

void LocalRewardedAds::Queue(double _delay, std::function<void()> _deliver) {
    // Must come before the insert: otherwise the first Pump in a new scene would clear the entry
    // just added.
    Rebase();
    if (Scene::HasCurrent()) {
        Scene& scene = Scene::Current();
        auto* pump = scene.GetSystem<LocalAdsPump>();
        if (!pump) pump = scene.AddSystem<LocalAdsPump>();
        pump->Add(shared_from_this());
    }
    // A load of 1.5 seconds queued at 10 is due at 11.5; a negative delay counts as 0.
    const double due = Now() + std::max(0.0, _delay);
    // Kept in order of due time; equal times keep the order queued.
    auto at = std::upper_bound(queue.begin(), queue.end(), due,
                               [](double _due, const Pending& _p) { return _due < _p.due; });
    queue.insert(at, Pending{due, std::move(_deliver)});
}

void LocalRewardedAds::Pump() {
    Rebase();
    const double now = Now();
    if (queue.empty() || queue.front().due > now) return; // nothing due: the usual frame
    // Only what was due when the pump began: events queued by handlers wait for the next frame.
    size_t due = 0;
    while (due < queue.size() && queue[due].due <= now)
        ++due;
    // The due entries are moved out before any runs, because handlers reach Queue and Rebase,
    // which change the deque. At time 12 with entries due at 10, 11.5 and 13, two are taken and
    // the last stays.
    std::vector<Pending> batch(std::make_move_iterator(queue.begin()),
                               std::make_move_iterator(queue.begin() + static_cast<std::ptrdiff_t>(due)));
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(due));
    for (Pending& p : batch)
        Guarded("an advertisement event", p.deliver);
}

void LocalRewardedAds::Initialize(std::function<void(const InitializationStatus&)> _onComplete) {
    if (!_onComplete) return;
    Queue(0, [cb = std::move(_onComplete)] { cb(InitializationStatus{}); });
}

std::shared_ptr<RewardedAd> LocalRewardedAds::CreateRewardedAd(const std::string& _adUnitId) {
    std::shared_ptr<LocalRewardedAd> ad(new LocalRewardedAd(weak_from_this(), _adUnitId));
    // The object needs a weak pointer to itself for the callbacks it queues, and it can only be
    // set once the shared owner exists.
    ad->self = ad;
    created.push_back(ad);
    return ad;
}

float LocalRewardedAds::SecondsLeft() const {
    if (!showing) return 0;
    // With 5 seconds to watch and a show at 20, the time 22 gives 3 left, and from 25 on it stays
    // 0.
    return static_cast<float>(std::max(0.0, settings.watchSeconds - (Now() - shownAt)));
}

bool LocalRewardedAds::Close() {
    Rebase();
    if (!showing || !WatchedToEnd()) return false;
    std::weak_ptr<LocalRewardedAd> ad = showing;
    // Cleared before the events go out, so a handler of either one can already show another
    // advertisement.
    showing.reset();
    // The reward is queued ahead of the close with the same delay, and equal due times keep their
    // order, so the reward handlers run first.
    Queue(0, [ad] {
        if (auto a = ad.lock()) a->OnUserEarnedReward.Raise(a.get(), Reward{{}, "coins", 1});
    });
    Queue(0, [ad] {
        if (auto a = ad.lock()) a->OnAdClosed.Raise(a.get(), EventArgs{});
    });
    return true;
}

void LocalRewardedAds::Skip() {
    Rebase();
    if (!showing) return;
    std::weak_ptr<LocalRewardedAd> ad = showing;
    showing.reset();
    Queue(0, [ad] {
        if (auto a = ad.lock()) a->OnAdClosed.Raise(a.get(), EventArgs{});
    });
}

// ---------------------------------------------------------------- one advertisement object

void LocalRewardedAd::LoadAd(const AdRequest&) {
    auto owner = sdk.lock();
    if (!owner) return;
    ++loadRequests;
    if (loading) return; // the load already running answers this one too
    loading = true;
    std::weak_ptr<LocalRewardedAd> me = self;
    owner->Queue(owner->settings.loadSeconds, [me, owner = std::weak_ptr<LocalRewardedAds>(owner)] {
        auto a = me.lock();
        auto s = owner.lock();
        if (!a || !s) return;
        // Cleared before the event is raised, so a handler can call LoadAd again at once and start
        // a new load.
        a->loading = false;
        // Read when the load falls due, not when it was asked for, so a change made during the
        // wait still counts.
        if (s->settings.failLoads) {
            a->OnAdFailedToLoad.Raise(a.get(), AdErrorEventArgs{{}, 3, "no fill"});
            return;
        }
        a->loaded = true;
        a->OnAdLoaded.Raise(a.get(), EventArgs{});
    });
}

void LocalRewardedAd::Show() {
    auto owner = sdk.lock();
    if (!owner) return;
    owner->Rebase();
    std::weak_ptr<LocalRewardedAd> me = self;
    // A refusal leaves loaded as it was, so a loaded advertisement can be shown later. The reason
    // goes through the queue like other events and is never raised inside Show.
    if (!loaded || owner->settings.failShows || owner->showing) {
        const char* why = !loaded          ? "not loaded"
                          : owner->showing ? "another advertisement is showing"
                                           : "could not show";
        owner->Queue(0, [me, why] {
            if (auto a = me.lock()) a->OnAdFailedToShow.Raise(a.get(), AdErrorEventArgs{{}, 1, why});
        });
        return;
    }
    loaded = false; // an advertisement is shown once
    // A strong reference: the advertisement stays alive on screen even if the game drops its own
    // pointer.
    owner->showing = self.lock();
    // The countdown runs from this call, not from the opening event, which is delivered by a later
    // pump.
    owner->shownAt = LocalRewardedAds::Now();
    ++owner->showsStarted;
    owner->Queue(0, [me] {
        if (auto a = me.lock()) a->OnAdOpening.Raise(a.get(), EventArgs{});
    });
}

} // namespace ads
