/*
 * Keeps one process-wide opener in a function-local static: Get reads it, Set replaces it, and
 * OpenURL logs each non-empty link before sending it through.
 */
#include "platform/UrlOpener.h"

#include "engine/Log.h"

namespace wb {

namespace {
std::unique_ptr<UrlOpener>& Installed() {
    static std::unique_ptr<UrlOpener> opener = std::make_unique<RecordingUrlOpener>();
    return opener;
}
} // namespace

UrlOpener& UrlOpener::Get() {
    return *Installed();
}

void UrlOpener::Set(std::unique_ptr<UrlOpener> opener) {
    // The assignment destroys the previous opener, so a reference kept from an earlier Get
    // dangles.
    Installed() = opener ? std::move(opener) : std::make_unique<RecordingUrlOpener>();
}

bool UrlOpener::OpenURL(const std::string& url) {
    if (url.empty()) {
        Debug::LogError("Application.OpenURL: no link to open");
        return false;
    }
    Debug::Log("Application.OpenURL ", url);
    return Get().Open(url);
}

bool RecordingUrlOpener::Open(const std::string& url) {
    opened_.push_back(url);
    return result_;
}

} // namespace wb
