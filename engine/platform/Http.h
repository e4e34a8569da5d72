#pragma once

#include "engine/platform/MainThreadQueue.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace sd {

// Background downloads of http and https addresses on one worker thread. Every request gets exactly
// one callback, run through the given queue on the thread that drains it: the response, an error, or
// "cancelled" when the Http object is destroyed first.
class Http {
public:
    struct Options {
        /// Limit for the whole transfer, redirects included. Seconds.
        double timeoutSeconds = 10;
        /// Limit for reaching the server. Seconds.
        double connectTimeoutSeconds = 5;
        /// Follow redirects only to https addresses (others fail with an error).
        bool httpsRedirectsOnly = false;
        /// Larger responses fail with an error instead of being kept. Bytes.
        std::size_t maxBytes = 4 * 1024 * 1024;
    };
    struct Response {
        /// HTTP status of the last response; 0 when none arrived.
        int status = 0;
        std::string body;
        /// Empty when the transfer completed (whatever its status).
        std::string error;

        bool ok() const { return error.empty() && status >= 200 && status < 300; }
    };
    using Callback = std::function<void(const Response&)>;

    explicit Http(MainThreadQueue& callbacks);
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Any other scheme (file, ftp, ...) is refused with an error response.
    void get(std::string url, Options options, Callback callback);

    static bool isWebUrl(std::string_view url);
    // Where the game's own services may live: https, and in a development (non-release) build also
    // http on 127.0.0.1, where tests run their servers.
    static bool isServiceUrl(std::string_view url);

private:
    struct Request {
        std::string url;
        Options options;
        Callback callback;
    };

    void run();
    Response perform(const Request& request) const;
    void deliver(Callback callback, Response response);

    MainThreadQueue& callbacks_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> pending_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace sd
