/*
 * Runs Http against a server thread inside the test process. Callbacks go through MainThreadQueue
 * and run when the test drains it, so `responses` is filled on the test thread and needs no lock.
 * The tests start requests, drain until enough answers are in, and then check them by index, which
 * relies on answers arriving in the order of the requests.
 */
#include "engine/platform/Http.h"

#include "engine/platform/Log.h"
#include "engine/platform/OpenUrl.h"

#include <chrono>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace sd {
namespace {

using namespace std::chrono_literals;

// A small server on the loopback address only; no test reaches any other host.
class LocalServer {
public:
    LocalServer() {
        // A proxy from the environment must not carry these requests off the machine.
        setenv("no_proxy", "127.0.0.1", 1);
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hi there", "text/plain");
        });
        // Sends a body along with the error status, so the exchange itself succeeds.
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no such page", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(64 * 1024, 'b'), "application/octet-stream");
        });
        // Far longer than the 0.3 second timeout and the 50 ms pause that the tests set against
        // it.
        server_.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(1500ms);
            r.set_content("late", "text/plain");
        });
        server_.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
            r.set_redirect("file:///etc/hostname");
        });
        // The system picks a free port, so parallel runs don't collide. It is stored before the
        // thread starts, and url() depends on it.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Holds the constructor until the server is up, so that no test sends a request, and no
        // destructor calls stop(), before then.
        while (!server_.is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~LocalServer() {
        // stop() makes listen_after_bind() return, which lets the join finish. Destroying a thread
        // that is still joinable would end the process.
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class HttpTest : public ::testing::Test {
protected:
    // Drains the queue like the main loop until `count` responses arrived or a generous deadline passed.
    void awaitResponses(std::size_t count) {
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (responses.size() < count && std::chrono::steady_clock::now() < deadline) {
            queue.drain();
            std::this_thread::sleep_for(2ms);
        }
    }
    Http::Callback collect() {
        // Captures the fixture, which outlives the Http objects because those are locals of the
        // test bodies.
        return [this](const Http::Response& response) { responses.push_back(response); };
    }

    LocalServer server;
    // Must outlive any Http built on it; the tests hold Http in a local, which is destroyed before
    // the fixture.
    MainThreadQueue queue;
    std::vector<Http::Response> responses;
};

TEST_F(HttpTest, DeliversResponsesThroughTheQueue) {
    Http http(queue);
    http.get(server.url("/hello"), {}, collect());
    awaitResponses(1);
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_TRUE(responses[0].ok());
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(responses[0].body, "hi there");

    http.get(server.url("/missing"), {}, collect());
    awaitResponses(2);
    ASSERT_EQ(responses.size(), 2u);
    EXPECT_EQ(responses[1].status, 404);
    // A 404 is a completed exchange: the error stays empty and the status alone makes ok() false.
    EXPECT_EQ(responses[1].error, "");
    EXPECT_FALSE(responses[1].ok());
}

TEST_F(HttpTest, LimitsFailWithAnError) {
    Http http(queue);
    http.get(server.url("/big"), {.timeoutSeconds = 10, .maxBytes = 1000}, collect());
    // The limit is inclusive: a body of exactly 65536 bytes passes with maxBytes at 65536, while
    // the 1000 above rejects it.
    http.get(server.url("/big"), {.timeoutSeconds = 10, .maxBytes = 64 * 1024}, collect());
    http.get(server.url("/slow"), {.timeoutSeconds = 0.3, .maxBytes = 1000}, collect());
    // Would finish well before the slow request if answers came as they were ready, yet it is
    // expected at index 3.
    http.get(server.url("/to-file"), {}, collect());
    awaitResponses(4);
    ASSERT_EQ(responses.size(), 4u);

    EXPECT_EQ(responses[0].error, "response larger than 1000 bytes");
    EXPECT_EQ(responses[0].body, "");
    EXPECT_TRUE(responses[1].ok());
    EXPECT_EQ(responses[1].body.size(), 64u * 1024);
    EXPECT_NE(responses[2].error, "");
    EXPECT_FALSE(responses[2].ok());
    // A redirect cannot lead out of http and https.
    EXPECT_NE(responses[3].error, "");
    EXPECT_EQ(responses[3].body, "");
}

TEST_F(HttpTest, RefusesOtherSchemes) {
    Http http(queue);
    // Besides foreign schemes, the list has an empty string, a URL without a host and one that
    // lacks the colon after https.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "javascript:alert(1)", "", "http://",
                            "https//127.0.0.1/"}) {
        SCOPED_TRACE(url);
        LogCapture log;
        responses.clear();
        http.get(url, {}, collect());
        EXPECT_TRUE(responses.empty()) << "callbacks run only from the queue";
        // A single drain without waiting is enough, because a refused request has its callback
        // queued by the time get() returns.
        queue.drain();
        ASSERT_EQ(responses.size(), 1u);
        EXPECT_EQ(responses[0].status, 0);
        EXPECT_NE(responses[0].error, "");
        EXPECT_TRUE(log.contains("refusing"));

        // The function that opens links must turn down the same list.
        EXPECT_FALSE(openUrl(url));
    }
}

TEST_F(HttpTest, DestroyingCancelsEveryRequestWithOneCallbackEach) {
    {
        Http http(queue);
        http.get(server.url("/slow"), {}, collect());
        http.get(server.url("/hello"), {}, collect());
        http.get(server.url("/hello"), {}, collect());
        // Gives the slow request time to start. The two quick ones are expected to end as
        // cancelled too, so they must still be waiting behind it.
        std::this_thread::sleep_for(50ms);
    }
    queue.drain();
    ASSERT_EQ(responses.size(), 3u);
    for (const auto& response : responses)
        EXPECT_EQ(response.error, "cancelled");
    // Nothing may arrive late: a second callback for one of the three requests would be counted
    // here.
    EXPECT_EQ(queue.drain(), 0u);
}

} // namespace
} // namespace sd
