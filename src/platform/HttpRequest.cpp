/*
 * Fetches one web address with libcurl's multi interface, driven from the caller's polling. Get
 * checks the address, sets up the handles and registers the transfer; network work starts with the
 * first Poll. Each Poll lets libcurl move on, which hands body data to Receive, and once libcurl
 * reports the end, Finish sorts the result into success, network error or HTTP error. Finish and
 * Fail both mark the request done and release the handles, after which Poll just returns true.
 */
#include "platform/HttpRequest.h"

#include "platform/CurlLibrary.h"

#include <cctype>

namespace wb {

namespace {

bool IsWebUrl(const std::string& url) {
    auto startsWith = [&url](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i])
                return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

} // namespace

struct HttpRequest::Transfer {
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // libcurl wants the easy handle out of the multi handle before either is cleaned up, and
        // the header list must outlast the easy handle that uses it. The null checks let a
        // half-built transfer go the same way.
        if (multi != nullptr && easy != nullptr)
            curl->multi_remove_handle(multi, easy);
        if (easy != nullptr)
            curl->easy_cleanup(easy);
        if (multi != nullptr)
            curl->multi_cleanup(multi);
        curl->slist_free_all(headers);
    }
};

// Never returns null: a request that cannot start comes back already done, with its error set.
std::unique_ptr<HttpRequest> HttpRequest::Get(const std::string& url, const Headers& headers, int timeoutMs) {
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    request->url_ = url;
    if (!IsWebUrl(url)) {
        request->Fail("only http and https addresses are fetched: \"" + url + "\"");
        return request;
    }
    const CurlLibrary* curl = CurlLibrary::Get();
    if (curl == nullptr) {
        request->Fail("the HTTP library could not start");
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->curl = curl;
    t->multi = curl->multi_init();
    t->easy = curl->easy_init();
    if (t->multi == nullptr || t->easy == nullptr) {
        request->Fail("the HTTP library could not start a transfer");
        return request;
    }
    for (const auto& [name, value] : headers)
        t->headers = curl->slist_append(t->headers, (name + ": " + value).c_str());
    CURL* e = t->easy;
    curl->easy_setopt(e, CURLOPT_URL, url.c_str());
    curl->easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl->easy_setopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // To libcurl a time-out of 0 means none at all, so zero and negative values become 1 ms.
    curl->easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs > 0 ? timeoutMs : 1));
    // This stops a reply whose size is announced as too large; Receive counts the bytes for one
    // that announces none.
    curl->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(MAX_BODY_BYTES));
    curl->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl->easy_setopt(e, CURLOPT_WRITEFUNCTION, &HttpRequest::Receive);
    // libcurl keeps this raw pointer, so the request must stay at one address; moving the
    // unique_ptr does not move the object.
    curl->easy_setopt(e, CURLOPT_WRITEDATA, request.get());
    if (curl->multi_add_handle(t->multi, e) != CURLM_OK) {
        request->Fail("the HTTP library refused the transfer");
        return request;
    }
    request->transfer_ = std::move(t);
    return request;
}

// Defined here because destroying transfer_ needs the complete Transfer type.
HttpRequest::~HttpRequest() = default;

size_t HttpRequest::Receive(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpRequest*>(self);
    const size_t bytes = size * count;
    // A body of exactly 1048576 bytes is accepted and one more byte ends it. libcurl reports the
    // short return as a write error, so tooLarge_ records the real cause.
    if (request->body_.size() + bytes > static_cast<size_t>(MAX_BODY_BYTES)) {
        request->tooLarge_ = true;
        return 0; // ends the transfer
    }
    request->body_.append(data, bytes);
    return bytes;
}

bool HttpRequest::Poll() {
    if (done_)
        return true;
    if (!transfer_) {
        Fail("the request was never started");
        return true;
    }
    int running = 0;
    if (transfer_->curl->multi_perform(transfer_->multi, &running) != CURLM_OK) {
        Fail("the HTTP library failed");
        return true;
    }
    int queued = 0;
    while (CURLMsg* msg = transfer_->curl->multi_info_read(transfer_->multi, &queued)) {
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == transfer_->easy) {
            Finish(static_cast<int>(msg->data.result)); // lets the transfer go
            // Finish has reset transfer_, so another turn of the loop would go through a null
            // pointer.
            break;
        }
    }
    return done_;
}

void HttpRequest::Finish(int curlCode) {
    done_ = true;
    // Read while the handle still exists, and also for failed transfers, so a reply that grew too
    // large can still show status 200.
    transfer_->curl->easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &status_);
    const auto code = static_cast<CURLcode>(curlCode);
    if (tooLarge_ || code == CURLE_FILESIZE_EXCEEDED) {
        networkError_ = true;
        body_.clear();
        error_ = "the reply is larger than " + std::to_string(MAX_BODY_BYTES / (1 << 20)) + " MB";
    } else if (code != CURLE_OK) {
        networkError_ = true;
        body_.clear();
        error_ =
            transfer_->errorBuffer[0] != '\0' ? transfer_->errorBuffer : transfer_->curl->easy_strerror(code);
    } else if (status_ >= 400) {
        // The body is kept here, unlike for network errors, so text() still gives the server's
        // error page.
        httpError_ = true;
        error_ = "HTTP " + std::to_string(status_);
    }
    // The connection goes now rather than when the request object does.
    transfer_.reset();
}

void HttpRequest::Fail(std::string error) {
    done_ = true;
    networkError_ = true;
    error_ = std::move(error);
    transfer_.reset();
}

} // namespace wb
