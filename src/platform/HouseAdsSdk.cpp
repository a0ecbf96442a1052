/*
 * Runs the game's own ads through handles that each share a Slot with the SDK. A load marks the
 * slot Loading with a due time; Tick, driven by a host component, later finishes it and raises
 * OnAdLoaded or OnAdFailedToLoad. A banner gets its creative when its load completes, while a card
 * gets one only on Show, and the creative's callbacks then bring back the reward and the close.
 * The SDK object must be owned by a shared_ptr, because the handles and the host reach it through
 * weak_from_this.
 */
#include "platform/HouseAdsSdk.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "platform/HouseAdCreative.h"

#include <algorithm>
#include <cstdlib>

namespace wb {

namespace {

bool& FailSwitch() {
    static bool fail = false;
    return fail;
}

const char* FormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    return "?";
}

// Gives the SDK its frame step from a component, so the ads' events reach the game where any game
// code may run.
class HouseAdsHost : public Component {
    WB_COMPONENT(HouseAdsHost, Component)
public:
    std::weak_ptr<HouseAdsSdk> sdk;
    void Update() override {
        // The lock also keeps the SDK alive until Tick returns, even if an ad event drops its last
        // other owner.
        if (std::shared_ptr<HouseAdsSdk> s = sdk.lock())
            s->Tick();
    }
};

} // namespace

// The handle owns the slot through a shared_ptr; the SDK's list and the creatives' callbacks hold
// it weakly. A card goes Idle, Loading, Loaded, Showing and back to Idle, while a banner stays
// Loaded once it is up and never becomes Showing.
struct HouseAdsSdk::Slot {
    enum class State { Idle, Loading, Loaded, Showing };

    AdFormat format = AdFormat::Banner;
    std::string unit;
    AdEvents* events = nullptr;          // the handle's; null once the handle is gone
    RewardBasedVideoAd* video = nullptr; // the rewarded handle, for its own events
    State state = State::Idle;
    double due = 0;      // unscaled time at which the load completes
    bool hidden = false; // a banner the game hid
    Ref<GameObject> creative;

    // Does nothing when there is no creative. Switching it off first takes it off the screen
    // whenever the engine carries out the Destroy.
    void RemoveCreative() {
        if (GameObject* c = creative.get()) {
            c->SetActive(false);
            Destroy(c);
        }
        creative.reset();
    }
    // Calls one of the handle's events. The call may destroy the handle, so the event is copied
    // first and nothing of the handle is used afterwards.
    void Raise(std::function<void()> AdEvents::*event) const {
        if (events == nullptr)
            return;
        const std::function<void()> f = events->*event;
        if (f)
            f();
    }
};

// --- Handles -------------------------------------------------------------------------------------

// What every handle shares: its slot, which it detaches from as it goes, and the SDK it loads through.
template <class Base> class HouseAdsSdk::Handle : public Base {
public:
    Handle(std::weak_ptr<HouseAdsSdk> sdk, std::shared_ptr<Slot> slot)
        : sdk_(std::move(sdk))
        , slot_(std::move(slot)) {
        slot_->events = this;
    }
    ~Handle() override {
        // The events pointer is cleared first, so a callback that still reaches the slot raises
        // nothing on a dying handle. Idle makes Tick skip a load that was under way.
        slot_->events = nullptr;
        slot_->RemoveCreative();
        slot_->state = Slot::State::Idle;
    }

protected:
    void Load(const AdRequest& request) {
        if (auto sdk = sdk_.lock())
            sdk->StartLoad(slot_, request);
    }
    bool Loaded() const { return slot_->state == Slot::State::Loaded; }
    // Without a loaded ad, or once the SDK is gone, Show does nothing and raises no event.
    void Open(const char* prefab) {
        if (auto sdk = sdk_.lock(); sdk && Loaded())
            sdk->OpenCard(slot_, prefab);
    }

    std::weak_ptr<HouseAdsSdk> sdk_;
    std::shared_ptr<Slot> slot_;
};

class HouseAdsSdk::Banner : public Handle<BannerView> {
public:
    using Handle<BannerView>::Handle;
    void LoadAd(const AdRequest& request) override { Load(request); }
    void Show() override { SetHidden(false); }
    void Hide() override { SetHidden(true); }
    // Also cancels a pending load, since Tick finishes only slots that are Loading. The handle
    // stays usable and the hidden flag is kept, so a banner hidden before this comes up hidden
    // after its next load.
    void Destroy() override {
        slot_->RemoveCreative();
        slot_->state = Slot::State::Idle;
    }
    float GetHeightInPixels() const override {
        GameObject* c = slot_->creative.get();
        const HouseAdCreative* creative = c != nullptr ? c->GetComponent<HouseAdCreative>() : nullptr;
        return creative != nullptr ? creative->HeightInPixels() : 0;
    }

private:
    // The wish is stored even with no creative yet: a Hide during the load is applied when
    // FinishLoad builds the strip.
    void SetHidden(bool hidden) {
        slot_->hidden = hidden;
        if (GameObject* c = slot_->creative.get())
            c->SetActive(!hidden);
    }
};

class HouseAdsSdk::Interstitial : public Handle<InterstitialAd> {
public:
    using Handle<InterstitialAd>::Handle;
    void LoadAd(const AdRequest& request) override { Load(request); }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override { Open(INTERSTITIAL_PREFAB); }
    // Takes the card down without raising OnAdClosed; that event comes only through CloseCard.
    void Destroy() override {
        slot_->RemoveCreative();
        slot_->state = Slot::State::Idle;
    }
};

class HouseAdsSdk::Rewarded : public Handle<RewardBasedVideoAd> {
public:
    Rewarded(std::weak_ptr<HouseAdsSdk> sdk, std::shared_ptr<Slot> slot)
        : Handle<RewardBasedVideoAd>(std::move(sdk), std::move(slot)) {
        // The slot parameter has been moved into the base by now, so only slot_ may be used here.
        slot_->video = this;
    }
    ~Rewarded() override { slot_->video = nullptr; }
    void LoadAd(const AdRequest& request, const std::string& adUnitId) override {
        // The one rewarded handle starts with no unit and takes it from each request. FinishLoad
        // reads it when the load completes, and an empty one fails there.
        slot_->unit = adUnitId;
        Load(request);
    }
    bool IsLoaded() const override { return Loaded(); }
    void Show() override { Open(REWARDED_PREFAB); }
};

// --- The SDK -------------------------------------------------------------------------------------

HouseAdsSdk::HouseAdsSdk() = default;
HouseAdsSdk::~HouseAdsSdk() = default;

void HouseAdsSdk::SetFailAll(bool fail) {
    FailSwitch() = fail;
}

// The switch wins over the variable. The variable is read again on each call, so a change counts
// from the next load that completes; unset, empty and "0" mean off, while "1" and even "false"
// mean on.
bool HouseAdsSdk::FailAll() {
    if (FailSwitch())
        return true;
    const char* env = std::getenv(FAIL_VARIABLE);
    return env != nullptr && *env != '\0' && std::string(env) != "0";
}

void HouseAdsSdk::Initialize(const std::string& appId) {
    Debug::Log("HouseAdsSdk initialised for ", appId.empty() ? "(no app id)" : appId);
}

// The size and position are not used; the banner's prefab and its creative settle both.
std::unique_ptr<BannerView> HouseAdsSdk::CreateBannerView(const std::string& adUnitId, AdSize, AdPosition) {
    auto slot = std::make_shared<Slot>();
    slot->format = AdFormat::Banner;
    slot->unit = adUnitId;
    return std::make_unique<Banner>(weak_from_this(), std::move(slot));
}

std::unique_ptr<InterstitialAd> HouseAdsSdk::CreateInterstitial(const std::string& adUnitId) {
    auto slot = std::make_shared<Slot>();
    slot->format = AdFormat::Interstitial;
    slot->unit = adUnitId;
    return std::make_unique<Interstitial>(weak_from_this(), std::move(slot));
}

// Made on the first call and shared by all later ones, so every caller sets its events on the same
// handle.
std::shared_ptr<RewardBasedVideoAd> HouseAdsSdk::RewardBasedVideo() {
    if (!rewarded_) {
        auto slot = std::make_shared<Slot>();
        slot->format = AdFormat::Rewarded;
        rewarded_ = std::make_shared<Rewarded>(weak_from_this(), std::move(slot));
    }
    return rewarded_;
}

std::string HouseAdsSdk::SampleAdUnit(AdFormat format) const {
    return std::string("house-sample-") + FormatName(format);
}

// cardShowing_ is not cleared when a card closes, so the state has to be checked as well as the
// pointer.
bool HouseAdsSdk::IsCardOpen() const {
    const auto card = cardShowing_.lock();
    return card && card->state == Slot::State::Showing;
}

bool HouseAdsSdk::IsBannerShowing() const {
    const auto banner = bannerShowing_.lock();
    GameObject* c = banner ? banner->creative.get() : nullptr;
    return c != nullptr && c->activeInHierarchy();
}

void HouseAdsSdk::StartLoad(const std::shared_ptr<Slot>& slot, const AdRequest& request) {
    Debug::Log("HouseAdsSdk request ", FormatName(slot->format), " unit=", slot->unit,
               " extras=", request.ExtrasText(), " testDevices=", request.testDevices.size());
    // A card on screen keeps its state; the request is dropped after the log line and no event
    // follows.
    if (slot->state == Slot::State::Showing)
        return;
    slot->state = Slot::State::Loading;
    // A request at 10.0 is due at 10.5 and completes in the first Tick from then on. Asking again
    // at 10.3 moves it to 10.8, and the two requests end in a single event.
    slot->due = Time::unscaledTime() + LOAD_DELAY;
    // A slot is listed once at most; listed twice, it would be finished twice in the same Tick.
    if (std::none_of(slots_.begin(), slots_.end(), [&slot](const auto& w) { return w.lock() == slot; }))
        slots_.push_back(slot);
    EnsureHost();
}

void HouseAdsSdk::Tick() {
    const double now = Time::unscaledTime();
    // Due slots are collected before any is finished, because an event handler may start another
    // load, and that can add to slots_ in the middle of the walk. The strong references keep these
    // slots alive through the handlers.
    std::vector<std::shared_ptr<Slot>> due;
    for (const std::weak_ptr<Slot>& w : slots_) {
        if (auto slot = w.lock(); slot && slot->state == Slot::State::Loading && now >= slot->due)
            due.push_back(std::move(slot));
    }
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const auto& w) { return w.expired(); }),
                 slots_.end());
    for (const auto& slot : due)
        FinishLoad(slot);
}

void HouseAdsSdk::FinishLoad(const std::shared_ptr<Slot>& slot) {
    // The fail switch is tested first, so with it on an empty unit is reported as no fill too.
    const char* failure = FailAll()            ? "No fill (ads are set to fail)"
                          : slot->unit.empty() ? "No ad unit"
                                               : nullptr;
    if (failure != nullptr) {
        slot->state = Slot::State::Idle;
        Debug::Log("HouseAdsSdk ", FormatName(slot->format), " failed to load: ", failure);
        if (slot->events != nullptr) {
            // This event carries the reason, so Raise cannot call it; it is copied first for the
            // same reason as there. A banner already on screen from an earlier load stays up.
            const auto f = slot->events->OnAdFailedToLoad;
            if (f)
                f(failure);
        }
        return;
    }
    // Set before OnAdLoaded, so that a handler can call Show on a card straight away.
    slot->state = Slot::State::Loaded;
    Debug::Log("HouseAdsSdk ", FormatName(slot->format), " loaded");
    if (slot->format == AdFormat::Banner) {
        // A reload replaces the strip from the load before, which would otherwise stay on screen
        // beneath the new one.
        slot->RemoveCreative();
        if (GameObject* c = BuildCreative(BANNER_PREFAB)) {
            c->SetActive(!slot->hidden);
            slot->creative = c;
            bannerShowing_ = slot;
            if (auto* creative = c->GetComponent<HouseAdCreative>()) {
                // A house banner has no page to open: the tap opens and closes it at once.
                std::weak_ptr<Slot> weakSlot = slot;
                creative->onClicked = [weakSlot] {
                    Debug::Log("HouseAdsSdk banner tapped");
                    // The lock holds the slot across both events. If the first handler destroys
                    // the handle, the second Raise finds no events and does nothing.
                    if (auto s = weakSlot.lock()) {
                        s->Raise(&AdEvents::OnAdOpening);
                        s->Raise(&AdEvents::OnAdClosed);
                    }
                };
            }
        }
    }
    slot->Raise(&AdEvents::OnAdLoaded);
}

void HouseAdsSdk::OpenCard(const std::shared_ptr<Slot>& slot, const char* prefab) {
    // One card at a time, interstitial or rewarded. The refused slot stays Loaded, so its Show can
    // be tried again after the other card closes.
    if (IsCardOpen()) {
        Debug::LogWarning("HouseAdsSdk: a card is already open; ", FormatName(slot->format), " not shown");
        return;
    }
    GameObject* card = BuildCreative(prefab);
    if (card == nullptr)
        return;
    // Set before OnAdOpening, so a handler that asks IsCardOpen already gets true.
    slot->state = Slot::State::Showing;
    slot->creative = card;
    cardShowing_ = slot;
    if (auto* creative = card->GetComponent<HouseAdCreative>()) {
        std::weak_ptr<HouseAdsSdk> self = weak_from_this();
        std::weak_ptr<Slot> weakSlot = slot;
        creative->onClosed = [self, weakSlot] {
            auto sdk = self.lock();
            auto s = weakSlot.lock();
            if (sdk && s)
                sdk->CloseCard(s);
        };
        // The reward leaves the card open and the slot Showing; the close arrives separately
        // through onClosed.
        creative->onRewarded = [weakSlot] {
            auto s = weakSlot.lock();
            if (!s || s->video == nullptr)
                return;
            Debug::Log("HouseAdsSdk rewarded ", REWARD_AMOUNT, " ", REWARD_TYPE);
            const auto f = s->video->OnAdRewarded;
            if (f)
                f(Reward{REWARD_TYPE, REWARD_AMOUNT});
        };
    }
    Debug::Log("HouseAdsSdk ", FormatName(slot->format), " opened");
    slot->Raise(&AdEvents::OnAdOpening);
    if (slot->video != nullptr) {
        const auto started = slot->video->OnAdStarted;
        if (started)
            started();
    }
}

// The slot is Idle before OnAdClosed goes out, so a handler can request the next ad at once;
// StartLoad would drop a request on a slot still Showing. A closed card needs a new load before it
// can show again.
void HouseAdsSdk::CloseCard(const std::shared_ptr<Slot>& slot) {
    slot->RemoveCreative();
    slot->state = Slot::State::Idle;
    Debug::Log("HouseAdsSdk ", FormatName(slot->format), " closed");
    slot->Raise(&AdEvents::OnAdClosed);
}

void HouseAdsSdk::EnsureHost() {
    if (host_)
        return;
    GameObject* object = GameObject::Create("HouseAds");
    object->AddComponent<HouseAdsHost>()->sdk = weak_from_this();
    // A scene load would otherwise remove the host, and with no Tick pending loads would never
    // complete.
    DontDestroyOnLoad(object);
    host_ = Ref<GameObject>(object);
}

GameObject* HouseAdsSdk::BuildCreative(const char* prefab) {
    EnsureHost();
    GameObject* creative = SceneManager::Instantiate(prefab);
    if (creative == nullptr) {
        Debug::LogError("HouseAdsSdk: no creative \"", prefab, "\"");
        return nullptr;
    }
    DontDestroyOnLoad(creative);
    // The count runs across all formats: a banner built first gets promotion 0 and an interstitial
    // after it gets 1.
    if (auto* c = creative->GetComponent<HouseAdCreative>())
        c->ShowPromotion(creativeCount_++);
    return creative;
}

} // namespace wb
