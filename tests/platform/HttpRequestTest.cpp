/*
 * Checks an HTTP GET that runs while its caller goes on and is finished by polling. A loopback
 * server gives each path a set reply or misbehaviour; Fetch() starts a request and Await() polls
 * it, after which the tests read status, text and error. A finished request is a success, an HTTP
 * error (a reply with a failing status) or a network error. The polling test calls
 * HttpRequest::Get itself, because it must see the request unfinished.
 */
#include "platform/HttpRequest.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace wb;
using test::LoopbackHttpServer;

namespace {

// Polls as a frame loop would, a millisecond apart, until the request is done (or 10 s went by).
void Await(HttpRequest& request) {
    // The steady clock is immune to changes of the system time. The limit keeps a request that
    // never finishes from hanging the whole run; it then comes back with isDone() still false.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!request.Poll() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The time-out is the request's own and should stay well below the 10 s of Await(), or the wait
// could give up before the request reports its failure.
std::unique_ptr<HttpRequest> Fetch(const std::string& url, int timeoutMs = 2000,
                                   const HttpRequest::Headers& headers = {}) {
    auto request = HttpRequest::Get(url, headers, timeoutMs);
    Await(*request);
    return request;
}

TEST(HttpRequest, AGetSendsItsHeadersAndReadsStatusAndBody) {
    LoopbackHttpServer server;
    server.Set("/gdpr/cst.xml", {200, "<titleText>Hi</titleText>"});
    const auto request =
        Fetch(server.Url("/gdpr/cst.xml"), 2000, {{"Accept", "*/*"}, {"User-Agent", "WordBurrow/0.1"}});
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), "<titleText>Hi</titleText>");
    EXPECT_TRUE(request->error().empty());
    // An ASSERT, since the lines below index the first request and would read past the end of an
    // empty list.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].headers.at("Accept"), "*/*");
    EXPECT_EQ(server.Requests()[0].headers.at("User-Agent"), "WordBurrow/0.1");
}

TEST(HttpRequest, EveryWayAFetchCanFailIsReportedWithWhatHappened) {
    LoopbackHttpServer server;
    // This path redirects to itself, so only a limit on the number of redirects can end the
    // request.
    server.Set("/loop", {302, "", {{"Location", "/loop"}}});
    server.Set("/far", {302, "", {{"Location", "file:///etc/passwd"}}});
    server.Set("/huge", {200, std::string(HttpRequest::MAX_BODY_BYTES + 1, 'x')});
    server.Set("/silent", {200, "", {}, LoopbackHttpServer::Behaviour::NeverAnswer});
    server.Set("/hangup", {200, "", {}, LoopbackHttpServer::Behaviour::HangUp});
    struct Case {
        std::string what, url;
        // True for a reply that arrived with a failing status, false when no usable reply came.
        // The loop expects exactly one of the two error flags to match.
        bool httpError;
        // Pieces such as "onnect" and "imed out" leave out the first letter so that they match
        // with or without a capital.
        std::string error; // a piece of the error text
    };
    const std::vector<Case> cases = {
        {"a missing file", server.Url("/nothing"), true, "HTTP 404"},
        {"a refused connection", LoopbackHttpServer::RefusingUrl("/x"), false, "onnect"},
        {"a redirect loop", server.Url("/loop"), false, "redirect"},
        {"a redirect out of the web", server.Url("/far"), false, ""},
        {"a body over the cap", server.Url("/huge"), false, "larger than 1 MB"},
        {"a server that never answers", server.Url("/silent"), false, "imed out"},
        {"a server that hangs up", server.Url("/hangup"), false, ""},
        {"no such host", "https://config.burrowworks.invalid/gdpr/cst.xml", false, ""},
        {"another scheme", "file:///etc/passwd", false, "only http and https"},
        {"not an address", "gdpr/cst.xml", false, "only http and https"},
    };
    for (const Case& c : cases) {
        // The short time-out is what the silent server costs this test, as that request ends only
        // when its time is up.
        const auto request = Fetch(c.url, 300);
        EXPECT_TRUE(request->isDone()) << c.what;
        EXPECT_FALSE(request->succeeded()) << c.what;
        EXPECT_EQ(request->isHttpError(), c.httpError) << c.what;
        EXPECT_EQ(request->isNetworkError(), !c.httpError) << c.what;
        EXPECT_FALSE(request->error().empty()) << c.what;
        EXPECT_NE(request->error().find(c.error), std::string::npos) << c.what << ": " << request->error();
        if (!c.httpError) {
            EXPECT_TRUE(request->text().empty()) << c.what << ": nothing of a failed reply is kept";
        }
    }
    // The 404's page is there for whoever wants it.
    EXPECT_EQ(Fetch(server.Url("/nothing"))->text(), "not here");
}

TEST(HttpRequest, AReplyOfExactlyTheCapIsRead) {
    LoopbackHttpServer server;
    // Together with the /huge path above, which is one byte longer and fails, this pins the limit:
    // a body of MAX_BODY_BYTES is still accepted.
    server.Set("/full", {200, std::string(HttpRequest::MAX_BODY_BYTES, 'y')});
    const auto request = Fetch(server.Url("/full"));
    EXPECT_TRUE(request->succeeded()) << request->error();
    EXPECT_EQ(request->text().size(), static_cast<size_t>(HttpRequest::MAX_BODY_BYTES));
}

TEST(HttpRequest, PollingNeverWaitsForTheServer) {
    LoopbackHttpServer server;
    server.Set("/silent", {200, "", {}, LoopbackHttpServer::Behaviour::NeverAnswer});
    // A poll that blocked until the 2000 ms were up would find the request done and fail the
    // assertion in the loop. The request is declared after the server, so it is destroyed first,
    // while the server still exists.
    auto request = HttpRequest::Get(server.Url("/silent"), {}, 2000);
    // A hundred polls while the server says nothing: none of them may hold the caller up for the
    // time-out, so they all come back with the request still going.
    for (int i = 0; i < 100; ++i)
        ASSERT_FALSE(request->Poll());
    EXPECT_FALSE(request->isDone());
}

} // namespace
