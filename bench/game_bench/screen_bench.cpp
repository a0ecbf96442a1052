#include "ads/AdMobController.h"
#include "app/SceneRegistry.h"
#include "consent/GDPRDialogController.h"
#include "engine/Core.h"
#include "platform/GameSettings.h"
#include "platform/HouseAdsSdk.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

namespace {

using namespace wb;

constexpr double SCREEN_FRAME = 1.0 / 30.0;

// A port on the loopback address that takes connections (the kernel's backlog does) and never answers
// them: a consent server that hangs.
class SilentServer {
public:
    SilentServer() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(socket_, 8);
        socklen_t length = sizeof address;
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        url_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/gdpr/cst.xml";
    }
    ~SilentServer() { ::close(socket_); }
    const std::string& url() const { return url_; }

private:
    int socket_ = -1;
    std::string url_;
};

// The placeholder title (a screen controller with its buttons) with the house banner on screen and
// the consent dialog open over it, as a player who opened the privacy settings sees it.
struct ScreenRun {
    explicit ScreenRun(const std::string& consentUrl) {
        RegisterAllComponents(TypeRegistry::Global());
        GameSettings::SetConsentUrlOverride(consentUrl);
        EngineOptions options;
        options.seed = 5;
        options.assetRoots = {WB_ASSET_DIR, WB_GENERATED_ASSET_DIR};
        engine = std::make_unique<Engine>(options);
        Debug::SetEcho(false);
        Preferences::SetString(GDPRDialogController::CHOICE_KEY, "pa");
        if (!engine->scenes().LoadNow("TitleScene"))
            return;
        for (int i = 0; i < 30; ++i)
            engine->Frame(SCREEN_FRAME); // the banner loads
        GDPRDialogController::CreateInstance(true);
    }
    ~ScreenRun() { GameSettings::SetConsentUrlOverride(""); }

    std::unique_ptr<Engine> engine;
};

// One frame of logic with the screen, the open dialog and the banner: the target is under 0.1 ms.
void BM_ScreenWithDialogAndBanner(benchmark::State& state) {
    ScreenRun run("http://127.0.0.1:1/gdpr/cst.xml"); // refused at once: the built-in texts show
    for (int i = 0; i < 60 && !GDPRDialogController::isVisible.get(); ++i)
        run.engine->Frame(SCREEN_FRAME);
    if (!GDPRDialogController::isVisible.get() || !AdMobController::isBannerLoaded.get()) {
        state.SkipWithError("the dialog or the banner did not come up");
        return;
    }
    for (auto _ : state) {
        run.engine->Frame(SCREEN_FRAME);
        Debug::ClearCapture();
    }
}
BENCHMARK(BM_ScreenWithDialogAndBanner)->Unit(benchmark::kMicrosecond);

// Frames while the consent request waits on a server that never answers: none of them may wait for
// it. The slowest frame is reported beside the mean.
void BM_FramesWhileTheConsentServerHangs(benchmark::State& state) {
    SilentServer server;
    ScreenRun run(server.url());
    double slowest = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        run.engine->Frame(SCREEN_FRAME);
        slowest = std::max(
            slowest,
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        Debug::ClearCapture();
    }
    state.counters["slowest_us"] = slowest;
    state.counters["still_waiting"] =
        GDPRDialogController::IsPending() && !GDPRDialogController::isVisible.get();
}
BENCHMARK(BM_FramesWhileTheConsentServerHangs)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace
