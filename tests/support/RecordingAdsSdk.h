#pragma once

#include "platform/AdsSdk.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace wb::test {

// An ads SDK that writes down every request and every call on its ad objects, and completes loads
// only when the test says so, so the coordinator's pacing can be followed step by step.
class RecordingAdsSdk : public AdsSdk {
public:
    // One ad object's record; it outlives the object (the coordinator may drop it at any time).
    struct Ad {
        AdFormat format = AdFormat::Banner;
        std::string unit;
        std::vector<AdRequest> loads;
        bool loaded = false, showing = false, hidden = false, destroyed = false;
        int shows = 0;
        AdEvents* events = nullptr; // null once the coordinator has dropped the object
        RewardBasedVideoAd* video = nullptr;
    };

    int initializeCalls = 0;
    std::string appId;
    bool throwOnInitialize = false;
    bool throwOnCreate = false;           // banners and interstitials; the rewarded object is always there
    std::vector<std::shared_ptr<Ad>> ads; // in creation order; the rewarded object is made once

    // Every load request of a format, in order.
    std::vector<AdRequest> Requests(AdFormat format) const {
        std::vector<AdRequest> out;
        for (const auto& ad : ads) {
            if (ad->format == format)
                out.insert(out.end(), ad->loads.begin(), ad->loads.end());
        }
        return out;
    }
    std::shared_ptr<Ad> Latest(AdFormat format) const {
        for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
            if ((*it)->format == format)
                return *it;
        }
        return nullptr;
    }
    // Finishes the latest object's load of a format, as the network would.
    void Complete(AdFormat format, bool success = true) {
        std::shared_ptr<Ad> ad = Latest(format);
        if (!ad || ad->events == nullptr)
            return;
        ad->loaded = success;
        if (success && format == AdFormat::Banner && !ad->hidden)
            ad->showing = true;
        const auto loaded = ad->events->OnAdLoaded;
        const auto failed = ad->events->OnAdFailedToLoad;
        if (success && loaded)
            loaded();
        else if (!success && failed)
            failed("no fill");
    }
    // Ends the full-screen ad on screen: the reward first when earned, then the close.
    void Close(AdFormat format, bool rewarded = false) {
        std::shared_ptr<Ad> ad = Latest(format);
        if (!ad || ad->events == nullptr)
            return;
        ad->showing = false;
        ad->loaded = false;
        if (rewarded && ad->video != nullptr && ad->video->OnAdRewarded)
            ad->video->OnAdRewarded(Reward{"carrots", 25});
        const auto closed = ad->events->OnAdClosed;
        if (closed)
            closed();
    }

    void SetiOSAppPauseOnBackground(bool) override {}
    void Initialize(const std::string& id) override {
        ++initializeCalls;
        if (throwOnInitialize)
            throw std::runtime_error("initialise refused");
        appId = id;
    }
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unit, AdSize, AdPosition) override {
        return std::make_unique<Banner>(Make(AdFormat::Banner, unit));
    }
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unit) override {
        return std::make_unique<Interstitial>(Make(AdFormat::Interstitial, unit));
    }
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override {
        if (!rewarded_)
            rewarded_ = std::make_shared<Rewarded>(Make(AdFormat::Rewarded, "", false));
        return rewarded_;
    }
    std::string SampleAdUnit(AdFormat format) const override {
        return "sample-" + std::to_string(static_cast<int>(format));
    }

private:
    std::shared_ptr<Ad> Make(AdFormat format, const std::string& unit, bool mayThrow = true) {
        if (throwOnCreate && mayThrow)
            throw std::runtime_error("create refused");
        auto ad = std::make_shared<Ad>();
        ad->format = format;
        ad->unit = unit;
        ads.push_back(ad);
        return ad;
    }

    template <class Base> struct Handle : Base {
        explicit Handle(std::shared_ptr<Ad> a)
            : ad(std::move(a)) {
            ad->events = this;
        }
        ~Handle() override { ad->events = nullptr; }
        std::shared_ptr<Ad> ad;
    };
    struct Banner : Handle<BannerView> {
        using Handle<BannerView>::Handle;
        void LoadAd(const AdRequest& r) override { ad->loads.push_back(r); }
        void Show() override {
            ad->hidden = false;
            ad->showing = ad->loaded;
        }
        void Hide() override {
            ad->hidden = true;
            ad->showing = false;
        }
        void Destroy() override { ad->destroyed = true; }
        float GetHeightInPixels() const override { return 100; }
    };
    struct Interstitial : Handle<InterstitialAd> {
        using Handle<InterstitialAd>::Handle;
        void LoadAd(const AdRequest& r) override { ad->loads.push_back(r); }
        bool IsLoaded() const override { return ad->loaded && !ad->showing; }
        void Show() override {
            ++ad->shows;
            ad->showing = true;
        }
        void Destroy() override { ad->destroyed = true; }
    };
    struct Rewarded : Handle<RewardBasedVideoAd> {
        explicit Rewarded(std::shared_ptr<Ad> a)
            : Handle<RewardBasedVideoAd>(std::move(a)) {
            ad->video = this;
        }
        ~Rewarded() override { ad->video = nullptr; }
        void LoadAd(const AdRequest& r, const std::string& unit) override {
            ad->unit = unit;
            ad->loads.push_back(r);
        }
        bool IsLoaded() const override { return ad->loaded && !ad->showing; }
        void Show() override {
            ++ad->shows;
            ad->showing = true;
        }
    };

    std::shared_ptr<Rewarded> rewarded_;
};

} // namespace wb::test
