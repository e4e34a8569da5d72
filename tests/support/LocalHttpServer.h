#pragma once

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <httplib.h>
#include <string>
#include <thread>

namespace sd::test {

// A small HTTP server on the loopback address only, for the tests of downloads; no test reaches any other
// host. `routes` adds the handlers before it listens. A handler that stalls should wait with `stalled()`,
// which the destructor ends, so a test never waits for it.
class LocalHttpServer {
public:
    explicit LocalHttpServer(const std::function<void(httplib::Server&, LocalHttpServer&)>& routes) {
        // A proxy from the environment must not carry these requests off the machine.
        setenv("no_proxy", "127.0.0.1", 1);
        routes(server_, *this);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalHttpServer() {
        released_ = true;
        server_.stop();
        thread_.join();
    }
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Waits until the server goes (at most 5 s).
    void stalled() const {
        for (int i = 0; i < 500 && !released_; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::atomic<bool> released_{false};
    std::thread thread_;
};

} // namespace sd::test
