#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// What an advertiser may know about the player, sent with every load.
struct AdRequest {
    enum class Gender { Unknown, Male, Female };

    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    int birthYear = 0, birthMonth = 0, birthDay = 0;
    bool childDirected = false;
    std::map<std::string, std::string> extras;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

/// One ad unit's ad: loaded, shown, closed, and loaded again. The client may call the events from another
/// thread, so a handler should only log, set a flag or ask for the next load.
///
/// An ad is shared: one that is on screen lives until it closes, even when its owner has replaced it.
class Ad {
public:
    virtual ~Ad() = default;

    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    /// Does nothing unless it is loaded.
    virtual void Show() = 0;
    /// Takes it off screen and drops its events.
    virtual void Destroy() = 0;

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void()> onClosed;
    std::function<void()> onLeftApplication;
    /// Rewarded ads only.
    std::function<void(const AdReward& reward)> onRewarded;
};

/// An ad network, as the game sees it.
class AdClient {
public:
    virtual ~AdClient() = default;

    virtual void Initialize(const std::string& appId) = 0;
    /// Where the platform pauses the game itself while an ad runs in the background.
    virtual void SetPauseAppWhileShowing(bool pause) = 0;
    virtual std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<Ad> CreateRewarded(const std::string& unitId) = 0;
};

}  // namespace platform
