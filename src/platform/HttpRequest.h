#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace wb {

// One HTTP GET, moved on by polling so no frame ever waits on the network: start it, call Poll()
// once a frame (a routine's WaitUntil does), and read the reply once it is done.
//
// Only http and https, also for redirects (at most MAX_REDIRECTS); the whole transfer, connection
// and name lookup included, ends after the time-out; a body larger than MAX_BODY_BYTES ends it with
// an error, so a hostile server cannot fill memory. A reply with a status of 400 or above is an HTTP
// error; anything that kept the transfer from finishing (no such host, refused, timed out, too large,
// a redirect loop) is a network error. Either way error() says what happened.
class HttpRequest {
public:
    static constexpr long MAX_BODY_BYTES = 1 << 20;
    static constexpr long MAX_REDIRECTS = 5;

    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Starts the request; a URL that is not http or https fails at once (done, network error).
    static std::unique_ptr<HttpRequest> Get(const std::string& url, const Headers& headers, int timeoutMs);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Moves the transfer on without waiting; true once it is done.
    bool Poll();
    bool isDone() const { return done_; }

    bool succeeded() const { return done_ && !networkError_ && !httpError_; }
    bool isNetworkError() const { return networkError_; }
    bool isHttpError() const { return httpError_; }
    long responseCode() const { return status_; } // 0 when no reply came
    const std::string& text() const { return body_; }
    const std::string& error() const { return error_; }
    const std::string& url() const { return url_; }

private:
    struct Transfer; // the libcurl handles

    HttpRequest() = default;
    void Fail(std::string error);
    void Finish(int curlCode);
    static size_t Receive(char* data, size_t size, size_t count, void* self);

    std::unique_ptr<Transfer> transfer_;
    std::string url_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    bool done_ = false;
    bool networkError_ = false;
    bool httpError_ = false;
    bool tooLarge_ = false;
};

} // namespace wb
