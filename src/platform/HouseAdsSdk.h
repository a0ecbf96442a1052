#pragma once

#include "engine/Object.h"
#include "platform/AdsSdk.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameObject;
class HouseAdCreative;

// The ads SDK the game ships: house ads that promote the game's own modes, drawn from our own
// prefabs, so the whole ad flow runs offline and in tests. A banner is a strip along the bottom of
// the safe area; an interstitial is a full-screen card whose close button appears after
// CLOSE_DELAY; a rewarded video is a card whose REWARD_COUNTDOWN ends in the reward. Cards are above
// everything and take all input while they are up.
//
// Loads complete LOAD_DELAY seconds later on the game's unscaled clock (so a paused game still gets
// them), and fail instead when failing is switched on (--ads-fail, or the environment variable
// FAIL_VARIABLE set to anything but "" or "0"). Every request is logged on one line with its format,
// unit and extras: "HouseAdsSdk request banner unit=... extras=npa=1 max_ad_content_rating=T".
class HouseAdsSdk : public AdsSdk, public std::enable_shared_from_this<HouseAdsSdk> {
public:
    static constexpr float LOAD_DELAY = 0.5f;
    static constexpr float CLOSE_DELAY = 3.0f;
    static constexpr float REWARD_COUNTDOWN = 5.0f;
    static constexpr double REWARD_AMOUNT = 25;
    static constexpr const char* REWARD_TYPE = "carrots";
    static constexpr const char* FAIL_VARIABLE = "WB_ADS_FAIL";
    static constexpr const char* BANNER_PREFAB = "prefabs/HouseAdBanner";
    static constexpr const char* INTERSTITIAL_PREFAB = "prefabs/HouseAdInterstitial";
    static constexpr const char* REWARDED_PREFAB = "prefabs/HouseAdRewarded";

    HouseAdsSdk();
    ~HouseAdsSdk() override;

    // Every load fails, for the whole process (--ads-fail). The environment variable counts too.
    static void SetFailAll(bool fail);
    static bool FailAll();

    // --- AdsSdk ----------------------------------------------------------------------------------
    void SetiOSAppPauseOnBackground(bool) override {}
    void Initialize(const std::string& appId) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;
    std::string SampleAdUnit(AdFormat format) const override;

    // Completes the loads that are due; the SDK's host object calls it every frame.
    void Tick();
    // What is on screen now, for tests and dumps.
    bool IsCardOpen() const;
    bool IsBannerShowing() const;

private:
    // One ad object's state, shared by its handle and the SDK.
    struct Slot;
    template <class Base> class Handle;
    class Banner;
    class Interstitial;
    class Rewarded;

    void StartLoad(const std::shared_ptr<Slot>& slot, const AdRequest& request);
    void FinishLoad(const std::shared_ptr<Slot>& slot);
    void OpenCard(const std::shared_ptr<Slot>& slot, const char* prefab);
    void CloseCard(const std::shared_ptr<Slot>& slot);
    void EnsureHost();
    GameObject* BuildCreative(const char* prefab);

    std::vector<std::weak_ptr<Slot>> slots_;
    std::shared_ptr<Rewarded> rewarded_;
    std::weak_ptr<Slot> bannerShowing_;
    std::weak_ptr<Slot> cardShowing_;
    Ref<GameObject> host_;  // the object whose frame step calls Tick
    int creativeCount_ = 0; // rotates the promotion each creative shows
};

} // namespace wb
