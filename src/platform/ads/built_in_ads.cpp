/*
 * Simulates an ad network with cards that the game draws itself. Each `CardAd` moves from idle
 * through loading and loaded to shown, then back to idle, and the client drives it: `Advance`
 * finishes loads and runs the clock of the card on screen. Callers own the ads, while the client
 * keeps weak references to them and a shared one to the card being shown. Either side may
 * therefore go first.
 */
#include "platform/ads/built_in_ads.h"

#include <algorithm>

namespace platform {

class BuiltInAds::CardAd final : public Ad, public std::enable_shared_from_this<CardAd> {
public:
    // `Gone` is final: neither `Load` nor `Show` leads out of it.
    enum class State { Idle, Loading, Loaded, Shown, Gone };

    CardAd(BuiltInAds& client, Kind kind) : client(&client), kind(kind) {}

    void Load(const AdRequest& /*request*/) override {
        // Loading again while loaded discards the readiness and takes a new design when it
        // finishes.
        if (state != State::Shown && state != State::Gone) state = State::Loading;
    }
    bool IsLoaded() const override { return state == State::Loaded; }
    void Show() override {
        // The client is null once `BuiltInAds` has been destroyed.
        if (state != State::Loaded || !client) return;
        client->PutOnScreen(shared_from_this());
    }
    void Destroy() override {
        // Silent first: a closed event must not reach an owner that is letting this ad go.
        const auto self = shared_from_this();
        onLoaded = {};
        onFailedToLoad = {};
        onOpening = {};
        onFailedToShow = {};
        onClosed = {};
        onLeftApplication = {};
        onRewarded = {};
        // `Close` drops the client's reference, which may be the last; `self` keeps this object
        // alive until the state is set.
        if (client && state == State::Shown) client->Close();
        state = State::Gone;
    }

    void FinishLoad() {
        if (state != State::Loading) return;
        if (client->loadFailure) {
            // Idle again, so that the handler or a later call can retry.
            state = State::Idle;
            if (onFailedToLoad) onFailedToLoad(*client->loadFailure);
            return;
        }
        // The turn is taken on loading, not on showing. Three designs give 0, 1, 2, 0, and a
        // failed load uses up none.
        design = client->nextDesign;
        client->nextDesign = (client->nextDesign + 1) % client->designs;
        state = State::Loaded;
        if (onLoaded) onLoaded();
    }

    void Open() {
        state = State::Shown;
        seconds = 0;
        hasPaid = false;
        if (onOpening) onOpening();
    }

    void Tick(float step) {
        seconds += step;
        if (kind == Kind::Rewarded && !hasPaid && seconds >= kRewardSeconds) {
            // Set before the event, so one showing pays once. With ticks ending at 4.9 s and 5.1
            // s, the second pays.
            hasPaid = true;
            if (onRewarded) onRewarded(AdReward{.type = "coins", .amount = 1});
        }
    }

    void Shut() {
        // Idle before the event, because a closed handler may ask for the next load, which `Load`
        // ignores while the card is shown.
        state = State::Idle;
        if (onClosed) onClosed();
    }

    Card Describe() const { return {.kind = kind, .design = design, .seconds = seconds, .hasPaid = hasPaid}; }
    void Forget() { client = nullptr; }
    State GetState() const { return state; }

private:
    BuiltInAds* client;
    Kind kind;
    State state = State::Idle;
    int design = 0;
    float seconds = 0;
    bool hasPaid = false;
};

// At least one design, or the remainder in `FinishLoad` would divide by zero.
BuiltInAds::BuiltInAds(int designs) : designs(std::max(designs, 1)) {}

BuiltInAds::~BuiltInAds() {
    for (const auto& weak : created) {
        // Ads still held by callers must not reach back into a client that is gone.
        if (const auto ad = weak.lock()) ad->Forget();
    }
}

void BuiltInAds::Initialize(const std::string& /*appId*/) { initialized = true; }

std::shared_ptr<Ad> BuiltInAds::CreateInterstitial(const std::string& /*unitId*/) {
    return Create(Kind::Interstitial);
}

std::shared_ptr<Ad> BuiltInAds::CreateRewarded(const std::string& /*unitId*/) {
    return Create(Kind::Rewarded);
}

std::shared_ptr<Ad> BuiltInAds::Create(Kind kind) {
    // Drops the entries of ads that nobody owns any more, so the list does not grow with each
    // replacement.
    std::erase_if(created, [](const auto& weak) { return weak.expired(); });
    auto ad = std::make_shared<CardAd>(*this, kind);
    created.push_back(ad);
    return ad;
}

void BuiltInAds::PutOnScreen(std::shared_ptr<CardAd> ad) {
    // The old card's closed event comes before the new card's opening event.
    if (onScreen) Close();
    onScreen = std::move(ad);
    onScreen->Open();
}

void BuiltInAds::Advance(float seconds) {
    // A copy, since an event may create ads.
    const auto ads = created;
    for (const auto& weak : ads) {
        // An ad created by a handler during this loop is not in the copy, so its load waits for
        // the next call.
        if (const auto ad = weak.lock()) ad->FinishLoad();
    }
    if (onScreen) onScreen->Tick(seconds);
}

std::optional<BuiltInAds::Card> BuiltInAds::OnScreen() const {
    if (!onScreen) return std::nullopt;
    return onScreen->Describe();
}

void BuiltInAds::Close() {
    if (!onScreen) return;
    // Empties `onScreen` before the closed event runs, so that a handler sees no card and may show
    // another. The local reference keeps the ad alive meanwhile.
    const std::shared_ptr<CardAd> closing = std::move(onScreen);
    closing->Shut();
}

}  // namespace platform
