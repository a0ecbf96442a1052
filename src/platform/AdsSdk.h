#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wb {

// The mobile advertising SDK as the ad coordinator drives it: banner views, interstitials and the one
// rewarded-video object, each with load, show, hide and destroy, the events they raise, and the
// request builder with test devices and network extras. The game ships the local house-ads SDK
// (HouseAdsSdk); tests may install their own.
//
// Events are raised on the main thread, from a component's frame step or a click, never from inside
// the call that caused them. Any call may throw; the coordinator catches and logs.

// What one ad request carries.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::pair<std::string, std::string>> extras; // network extras, in the order added

    bool HasExtra(const std::string& key) const;
    // Empty when the request has no such extra.
    std::string Extra(const std::string& key) const;
    // "npa=1 max_ad_content_rating=T" (the extras in order), for the request log line.
    std::string ExtrasText() const;

    class Builder;
};

class AdRequest::Builder {
public:
    Builder& AddTestDevice(const std::string& deviceId);
    // A later value for the same key replaces the earlier one.
    Builder& AddExtra(const std::string& key, const std::string& value);
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

enum class AdPosition { Bottom, Top };
enum class AdSize { SmartBanner, Banner };

struct Reward {
    std::string type;
    double amount = 0;
};

// Events shared by the banner and the interstitial.
struct AdEvents {
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;
};

// A banner: loading shows it by itself once it has loaded, unless it was hidden meanwhile.
class BannerView : public AdEvents {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;
};

class InterstitialAd : public AdEvents {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The SDK's single rewarded-video object: load a video for a unit, show it; OnAdRewarded comes when
// the player has earned the reward, OnAdClosed when the video goes, rewarded or not.
class RewardBasedVideoAd : public AdEvents {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdStarted;
    std::function<void(const Reward& reward)> OnAdRewarded;
};

enum class AdFormat { Banner, Interstitial, Rewarded };

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    // Acts on iOS only; kept so the coordinator's set-up reads the same everywhere.
    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
    // The SDK's published sample unit of a format, for test mode.
    virtual std::string SampleAdUnit(AdFormat format) const = 0;

    // The current run's SDK: the one installed for this run, else a new house-ads SDK.
    static AdsSdk& Current();
    // Replaces the current run's SDK (tests; a build with another network).
    static void Install(std::shared_ptr<AdsSdk> sdk);
};

} // namespace wb
