#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wb {

// Where the game's links go (store pages, social pages, the privacy policy). The game calls
// UrlOpener::OpenURL; what happens then is the installed opener's business: the desktop app installs
// one that hands the link to the system browser, and everything else (tests, headless runs, automation)
// keeps the recording default, so no test run ever starts a browser.
//
// Every link is logged as "Application.OpenURL <url>" whichever opener is installed.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the link was handed on.
    virtual bool Open(const std::string& url) = 0;

    // The installed opener; a RecordingUrlOpener until one is set.
    static UrlOpener& Get();
    // Installs an opener for the whole process; null goes back to a fresh recording one.
    static void Set(std::unique_ptr<UrlOpener> opener);
    // Logs the link and passes it to the installed opener. An empty link is refused with a logged error.
    static bool OpenURL(const std::string& url);
};

// Keeps every link it is asked to open, and opens nothing.
class RecordingUrlOpener : public UrlOpener {
public:
    // What Open answers, for testing the paths where the system has no browser.
    explicit RecordingUrlOpener(bool result = true)
        : result_(result) {}

    bool Open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    bool result_;
    std::vector<std::string> opened_;
};

// Hands links to a function (the app passes the SDL back end's opener).
class FunctionUrlOpener : public UrlOpener {
public:
    explicit FunctionUrlOpener(std::function<bool(const std::string&)> open)
        : open_(std::move(open)) {}
    bool Open(const std::string& url) override { return open_ ? open_(url) : false; }

private:
    std::function<bool(const std::string&)> open_;
};

} // namespace wb
