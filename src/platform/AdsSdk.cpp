/*
 * Builds and reads the key-value extras of ad requests, and holds the ad SDK that belongs to the
 * current engine run. The SDK sits in an engine system, so its life follows the engine and not the
 * process; it is created when first asked for unless one was installed before.
 */
#include "platform/AdsSdk.h"

#include "engine/Engine.h"
#include "platform/HouseAdsSdk.h"

#include <algorithm>

namespace wb {

namespace {

// Keeps the run's SDK, so every run starts with a fresh one.
class AdsSdkHost : public EngineSystem {
public:
    std::shared_ptr<AdsSdk> sdk;
};

} // namespace

bool AdRequest::HasExtra(const std::string& key) const {
    return std::any_of(extras.begin(), extras.end(), [&key](const auto& e) { return e.first == key; });
}

std::string AdRequest::Extra(const std::string& key) const {
    for (const auto& [k, v] : extras) {
        if (k == key)
            return v;
    }
    return {};
}

std::string AdRequest::ExtrasText() const {
    std::string text;
    // A space goes in front of each pair but the first, so a=1 and b=2 give "a=1 b=2".
    for (const auto& [k, v] : extras)
        text += (text.empty() ? "" : " ") + k + "=" + v;
    return text;
}

AdRequest::Builder& AdRequest::Builder::AddTestDevice(const std::string& deviceId) {
    request_.testDevices.push_back(deviceId);
    return *this;
}

AdRequest::Builder& AdRequest::Builder::AddExtra(const std::string& key, const std::string& value) {
    // A linear search keeps the order of adding: a replaced value stays at its key's old position.
    for (auto& [k, v] : request_.extras) {
        if (k == key)
            return (v = value), *this;
    }
    request_.extras.emplace_back(key, value);
    return *this;
}

AdsSdk& AdsSdk::Current() {
    AdsSdkHost& host = Engine::Current().System<AdsSdkHost>();
    if (!host.sdk)
        host.sdk = std::make_shared<HouseAdsSdk>();
    return *host.sdk;
}

// The host drops its hold on the previous SDK, so a reference from an earlier Current() should not
// be kept across this call. Installing null makes the next Current() create the house-ads SDK.
void AdsSdk::Install(std::shared_ptr<AdsSdk> sdk) {
    Engine::Current().System<AdsSdkHost>().sdk = std::move(sdk);
}

} // namespace wb
