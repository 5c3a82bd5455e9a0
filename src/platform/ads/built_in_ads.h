#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/ad_client.h"

namespace platform {

/// Ads that come with the game: full-screen cards of its own cars, which need no network and no account. The
/// game draws the card that `OnScreen` describes and calls `Close` when the player dismisses it.
///
/// Loads finish at the next `Advance`. A rewarded card pays once it has been on screen for `kRewardSeconds`;
/// closing it earlier pays nothing. Everything runs on the caller's thread.
class BuiltInAds final : public AdClient {
public:
    static constexpr float kRewardSeconds = 5;

    enum class Kind { Interstitial, Rewarded };

    /// The card being shown.
    struct Card {
        Kind kind = Kind::Interstitial;
        int design = 0;  ///< Which of the game's cards, from 0 to `designs` - 1.
        float seconds = 0;
        bool hasPaid = false;
    };

    /// `designs` is how many different cards the game can draw; they take turns.
    explicit BuiltInAds(int designs = 1);
    ~BuiltInAds() override;

    void Initialize(const std::string& appId) override;
    void SetPauseAppWhileShowing(bool pause) override { pauseWhileShowing = pause; }
    std::shared_ptr<Ad> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<Ad> CreateRewarded(const std::string& unitId) override;

    /// Moves loads and the card on screen forward by that much time.
    void Advance(float seconds);
    std::optional<Card> OnScreen() const;
    bool IsShowing() const { return OnScreen().has_value(); }
    /// Takes the card off the screen, as its close button does.
    void Close();

    /// Until cleared, every load fails with this message, as a network without ads to fill would.
    void FailLoads(std::optional<std::string> message) { loadFailure = std::move(message); }
    bool IsInitialized() const { return initialized; }

private:
    class CardAd;
    friend class CardAd;

    std::shared_ptr<Ad> Create(Kind kind);
    /// Takes over an ad that asks to be shown; the one it replaces closes first.
    void PutOnScreen(std::shared_ptr<CardAd> ad);

    int designs;
    int nextDesign = 0;
    bool initialized = false;
    bool pauseWhileShowing = false;
    std::optional<std::string> loadFailure;
    std::vector<std::weak_ptr<CardAd>> created;
    std::shared_ptr<CardAd> onScreen;  ///< Owned here too, so that it outlives its replacement.
};

}  // namespace platform
