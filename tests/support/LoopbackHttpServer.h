/*
 * Serves prepared HTTP answers on a loopback port. One thread accepts connections and starts
 * another for each, which reads one request head, records it, looks up the route by its path,
 * answers and closes. Routes and recorded requests are shared with the test's own thread under
 * mutex_. The server's threads wait in polls of 20 milliseconds so that they notice stop_, and the
 * destructor joins them.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wb::test {

// A small HTTP server on 127.0.0.1 at a free port, serving one test from threads of its own: each path
// answers with a status, headers and a body, or with one of the misbehaviours a client must live
// through (a server that never answers, one that hangs up at once). Paths it does not know get a 404.
// It writes down every request it reads, with its headers.
class LoopbackHttpServer {
public:
    // HangUp and NeverAnswer take effect once the request head has been read and recorded, so
    // Requests lists those requests too.
    enum class Behaviour { Reply, NeverAnswer, HangUp };
    struct Route {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        Behaviour behaviour = Behaviour::Reply;
    };
    struct Request {
        std::string path;
        std::map<std::string, std::string> headers; // names as sent
    };

    LoopbackHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0)
            throw std::runtime_error("no socket");
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free one; getsockname below reads back which.
        address.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0)
            throw std::runtime_error("cannot listen on the loopback address");
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, when the socket is listening and the port is known, so a client may
        // connect as soon as the constructor returns.
        acceptor_ = std::thread([this] { Accept(); });
    }

    ~LoopbackHttpServer() {
        // The acceptor is joined before the loop, so connections_ can no longer grow while it is
        // walked. The socket closes last, when no thread polls it.
        stop_ = true;
        acceptor_.join();
        for (std::thread& t : connections_)
            t.join();
        ::close(listener_);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Set(const std::string& path, Route route) {
        std::lock_guard<std::mutex> lock(mutex_);
        routes_[path] = std::move(route);
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<Request> Requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

    // An address on this machine where nothing listens: connecting to it is refused.
    static std::string RefusingUrl(const std::string& path) {
        // Bound to get a port number, but never set to listen, and closed before the address is
        // returned.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(s);
        return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + path;
    }

private:
    void Accept() {
        while (!stop_) {
            // A bare accept would block while no client comes, and stop_ would go unseen.
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0)
                connections_.emplace_back([this, client] { Serve(client); });
        }
    }

    // Reads the request head; false when the client went before sending one.
    bool ReadHead(int client, std::string& head) {
        char buffer[4096];
        // The whole of head is searched each time, because the blank line that ends it can be
        // split over two reads.
        while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0)
                continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return false;
            head.append(buffer, static_cast<size_t>(n));
        }
        return !stop_;
    }

    void Serve(int client) {
        std::string head;
        if (ReadHead(client, head)) {
            Request request;
            const size_t lineEnd = head.find("\r\n");
            const std::string line = head.substr(0, lineEnd);
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters
            // from 4. A query string stays part of it, so the route's path must have it as well.
            const size_t a = line.find(' '), b = line.find(' ', a + 1);
            request.path = line.substr(a + 1, b - a - 1);
            for (size_t at = lineEnd + 2; at < head.size();) {
                const size_t end = head.find("\r\n", at);
                const std::string header = head.substr(at, end - at);
                if (header.empty())
                    break;
                const size_t colon = header.find(':');
                if (colon != std::string::npos)
                    request.headers[header.substr(0, colon)] =
                        header.substr(header.find_first_not_of(' ', colon + 1));
                at = end + 2;
            }
            Route route;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Recorded before the answer goes out, so a client that has its answer finds the
                // request in Requests. The route is copied, so a later Set does not disturb this
                // answer.
                requests_.push_back(request);
                auto it = routes_.find(request.path);
                if (it != routes_.end())
                    route = it->second;
                else
                    route.status = 404, route.body = "not here";
            }
            Answer(client, route);
        }
        ::close(client);
    }

    void Answer(int client, const Route& route) {
        if (route.behaviour == Behaviour::HangUp)
            return;
        if (route.behaviour == Behaviour::NeverAnswer) {
            while (!stop_) {
                pollfd p{client, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0) {
                    char c;
                    // Bytes the client still sends are read and dropped; 0 or less means it closed
                    // or the connection failed.
                    if (::recv(client, &c, 1, 0) <= 0)
                        return; // the client gave up
                }
            }
            return;
        }
        std::string out = "HTTP/1.1 " + std::to_string(route.status) + " Status\r\n";
        out += "Content-Length: " + std::to_string(route.body.size()) + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : route.headers)
            out += name + ": " + value + "\r\n";
        out += "\r\n" + route.body;
        // send may take just part of the data, so the rest goes out in further rounds.
        // MSG_NOSIGNAL turns a closed connection into an error result instead of a SIGPIPE, which
        // would by default end the process.
        for (size_t sent = 0; sent < out.size();) {
            const ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return; // the client stopped reading (a body too large for it)
            sent += static_cast<size_t>(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    std::vector<std::thread> connections_; // touched by the acceptor only, then joined
    mutable std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::vector<Request> requests_;
};

} // namespace wb::test
