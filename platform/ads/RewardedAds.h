#pragma once
// The rewarded-advertisement SDK as the game uses it: initialise, make an advertisement object for
// an ad unit, subscribe to its six events, load it with a default request, ask whether it is
// loaded, show it. An ad network's SDK sits behind this; the build ships the local stand-in
// (LocalRewardedAds.h) until one is integrated.
//
// Events are delivered on the game's main loop, between frames' game callbacks, never on a thread
// of the SDK's own: handlers may start routines and change HUD objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ads {

/// What a load asks for. The game sends the default request: no keywords, no extras.
struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return AdRequest{}; }
    };
};

/// Arguments of the loaded, opening and closed events (none today).
struct EventArgs {};
/// Why a load or a show failed.
struct AdErrorEventArgs : EventArgs {
    int code = 0;
    std::string message;
};
/// The viewer earned the reward; what the network reports is informative only.
struct Reward : EventArgs {
    std::string type;
    double amount = 0;
};

class RewardedAd;

/// A list of handlers, called in the order subscribed, each with the sender and the arguments.
template <class Args> class AdEvent {
public:
    using Handler = std::function<void(RewardedAd* _sender, const Args& _args)>;
    void Subscribe(Handler _handler) { handlers.push_back(std::move(_handler)); }
    void Raise(RewardedAd* _sender, const Args& _args) const {
        const std::vector<Handler> now = handlers; // a handler may subscribe more
        for (const Handler& h : now)
            h(_sender, _args);
    }
    size_t HandlerCount() const { return handlers.size(); }

private:
    std::vector<Handler> handlers;
};

/// One rewarded advertisement slot, bound to one ad unit for its life. Loading again into the
/// same object fetches the next advertisement.
class RewardedAd {
public:
    virtual ~RewardedAd() = default;

    AdEvent<EventArgs> OnAdLoaded; // an advertisement is ready to show
    AdEvent<AdErrorEventArgs> OnAdFailedToLoad;
    AdEvent<EventArgs> OnAdOpening;
    AdEvent<AdErrorEventArgs> OnAdFailedToShow;
    AdEvent<Reward> OnUserEarnedReward; // watched enough to be rewarded
    AdEvent<EventArgs> OnAdClosed;      // dismissed, rewarded or not

    virtual void LoadAd(const AdRequest& _request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

struct InitializationStatus {};

class RewardedAdsSdk {
public:
    virtual ~RewardedAdsSdk() = default;
    /// Starts the SDK; _onComplete runs on the main loop when it is ready (nothing need wait).
    virtual void Initialize(std::function<void(const InitializationStatus&)> _onComplete) = 0;
    /// A new advertisement object for _adUnitId; never none.
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(const std::string& _adUnitId) = 0;
};

/// The SDK the game talks to: the installed one, else a process-wide local stand-in.
RewardedAdsSdk& Sdk();
/// Installs _sdk for the game (tests install a configured stand-in); none goes back to the
/// default stand-in.
void InstallSdk(std::shared_ptr<RewardedAdsSdk> _sdk);

} // namespace ads
