/*
 * Runs the remote configuration client against a small HTTP server inside the test process, whose
 * routes give good, malformed, slow, endless or redirecting answers. A fetch reports back through
 * the engine's queue, so fetchFrom keeps running frames until the result is there. Fetched values
 * stay aside until activate puts them in force, and a failed fetch has none to offer. The tests
 * therefore check the result, the recorded status and the values after activation.
 */
#include "engine/sdk/HttpRemoteConfig.h"

#include "engine/platform/Log.h"
#include "engine/scene/Engine.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace sd {
namespace {

using namespace std::chrono_literals;

void routes(httplib::Server& s, test::LocalHttpServer& self) {
    s.Get("/good", [](const httplib::Request&, httplib::Response& r) {
        // The number and the text are both kept in the kind they were sent in: "2" must come back
        // as text, not as 2.
        r.set_content(R"({"game_time_show_ad": 60, "game_rate_dialog": "2", "unknown_key": true})",
                      "application/json");
    });
    s.Get("/wrong-types", [](const httplib::Request&, httplib::Response& r) {
        // An object, an array and a null are refused one by one; the plain 1 at the end shows that
        // a bad neighbour does not spoil a good value.
        r.set_content(
            R"({"game_time_show_ad": {"seconds": 60}, "spam_ads_time_check": [1], "image_url_game": null,
                          "to_setting_spam_ads": 1})",
            "application/json");
    });
    s.Get("/not-an-object", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"([1, 2, 3])", "application/json");
    });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(R"({"game_time_show_ad": 6)", "application/json");
    });
    s.Get("/stalled", [&self](const httplib::Request&, httplib::Response& r) {
        // The body is set only after this call returns, by which time the client is expected to
        // have given up.
        self.stalled();
        r.set_content("{}", "application/json");
    });
    s.Get("/endless", [](const httplib::Request&, httplib::Response& r) {
        // No length is announced and the end is never signalled, so the client has to count what
        // arrives. A chunk is 6 + 4096 = 4102 bytes, so the fourth one brings the total to 16408
        // and crosses the cap of 16384 set in settingsFor.
        r.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
            static const std::string chunk = "{\"a\": " + std::string(4096, ' ');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    s.Get("/to-http", [](const httplib::Request& q, httplib::Response& r) {
        // The first 10 characters of the Host header are the address and its colon, so substr(10)
        // leaves the port. The target is the good route, which means a failure can come from
        // refusing the redirect alone, not from the content.
        r.set_redirect("http://127.0.0.1:" + q.get_header_value("Host").substr(10) + "/good");
    });
    s.Get("/to-file",
          [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
    s.Get("/error", [](const httplib::Request&, httplib::Response& r) { r.status = 500; });
    // 429 is the HTTP status for too many requests; the client must tell it apart from a plain
    // error such as 500.
    s.Get("/busy", [](const httplib::Request&, httplib::Response& r) { r.status = 429; });
}

class HttpRemoteConfigTest : public ::testing::Test {
protected:
    // Fetches from `path` and drains the queue until the answer came (within the fetch's own timeouts).
    std::optional<FetchTaskResult> fetchFrom(HttpRemoteConfig& remote) {
        // Stays empty if no answer comes before the deadline, and an empty optional equals neither
        // result, so the caller's comparison fails.
        std::optional<FetchTaskResult> result;
        remote.fetch(0, [&](FetchTaskResult r) { result = r; });
        auto deadline = std::chrono::steady_clock::now() + 3s;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            // The callback runs inside a frame; merely sleeping here would never deliver it.
            engine.frame(1.f / 60.f);
            std::this_thread::sleep_for(1ms);
        }
        return result;
    }
    // Short timeouts keep the stalled case quick, and the low cap lets the endless one end after a
    // few chunks. An empty path gives an empty address instead of a server URL.
    RemoteConfigSettings settingsFor(const std::string& path) {
        RemoteConfigSettings s;
        s.address = path.empty() ? "" : server.url(path);
        s.timeoutSeconds = 0.4;
        s.connectTimeoutSeconds = 0.3;
        s.maxBytes = 16 * 1024;
        return s;
    }

    Engine engine;
    test::LocalHttpServer server{routes};
};

TEST_F(HttpRemoteConfigTest, GoodAnswerComesIntoForceOnlyWhenActivated) {
    HttpRemoteConfig remote(settingsFor("/good"));
    EXPECT_EQ(fetchFrom(remote), FetchTaskResult::Completed);
    EXPECT_EQ(remote.info().status, LastFetchStatus::Success);
    EXPECT_FALSE(remote.value("game_time_show_ad")) << "fetched, not yet active";
    remote.activate();
    EXPECT_EQ(remote.value("game_time_show_ad"), Json(60));
    EXPECT_EQ(remote.value("game_rate_dialog"), Json("2"));
    // A key that the answer did not contain gives an empty optional, not a default value.
    EXPECT_FALSE(remote.value("spam_ads_time_check"));
}

TEST_F(HttpRemoteConfigTest, ValuesOfTheWrongKindAreSkippedWithALogLine) {
    HttpRemoteConfig remote(settingsFor("/wrong-types"));
    LogCapture log;
    // Wrong kinds are a matter of single values: the fetch as a whole still completes.
    EXPECT_EQ(fetchFrom(remote), FetchTaskResult::Completed);
    remote.activate();
    EXPECT_FALSE(remote.value("game_time_show_ad"));
    EXPECT_FALSE(remote.value("spam_ads_time_check"));
    EXPECT_FALSE(remote.value("image_url_game"));
    EXPECT_EQ(remote.value("to_setting_spam_ads"), Json(1));
    EXPECT_TRUE(log.contains("\"game_time_show_ad\" is neither a text, a number nor a boolean"));
}

TEST_F(HttpRemoteConfigTest, HostileOrFailedAnswersFailAndKeepTheValuesInForce) {
    HttpRemoteConfig remote(settingsFor("/good"));
    ASSERT_EQ(fetchFrom(remote), FetchTaskResult::Completed);
    remote.activate();
    struct Case {
        const char* path;
        const char* why;
    };
    for (const Case& c : {Case{"/stalled", "gives up within its timeout"}, Case{"/endless", "cut at the cap"},
                          Case{"/to-http", "redirect to http"}, Case{"/to-file", "redirect to a file"},
                          Case{"/not-an-object", "not an object"}, Case{"/broken", "broken JSON"},
                          Case{"/error", "status 500"}}) {
        // Each case gets a client of its own, so the first client, which already has values in
        // force, can be compared at the end.
        HttpRemoteConfig hostile(settingsFor(c.path));
        auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(fetchFrom(hostile), FetchTaskResult::Failed) << c.why;
        // Well below the 3 s that fetchFrom would wait, so it is the client's own limits that end
        // the fetch.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 1500ms) << c.why;
        EXPECT_EQ(hostile.info().status, LastFetchStatus::Failure) << c.why;
        EXPECT_EQ(hostile.info().reason, FetchFailureReason::Error) << c.why;
        // Activating after a failure must bring nothing in, not even parts of a broken or cut-off
        // answer.
        hostile.activate();
        EXPECT_FALSE(hostile.value("game_time_show_ad")) << c.why;
    }
    EXPECT_EQ(remote.value("game_time_show_ad"), Json(60)) << "a failed fetch elsewhere changes nothing here";
}

TEST_F(HttpRemoteConfigTest, NoAddressOrAnAddressOfTheWrongKindIsNeverRequested) {
    for (const char* address :
         {"", "ftp://127.0.0.1/x", "http://example.com/settings", "file:///etc/hostname"}) {
        RemoteConfigSettings s = settingsFor("");
        // Set directly, because settingsFor would turn a path into a URL of the test server.
        s.address = address;
        HttpRemoteConfig remote(s);
        EXPECT_EQ(fetchFrom(remote), FetchTaskResult::Failed) << address;
    }
    EXPECT_TRUE(Http::isServiceUrl("https://settings.example.com/v1"));
    EXPECT_TRUE(Http::isServiceUrl(server.url("/good"))) << "tests run a development build";
    // This host and the next begin with the same characters as the loopback address, so comparing
    // just the beginning would let them through. The whole host has to match.
    EXPECT_FALSE(Http::isServiceUrl("http://127.0.0.10/x"));
    EXPECT_FALSE(Http::isServiceUrl("http://127.0.0.1.example.com/x"));
}

TEST_F(HttpRemoteConfigTest, ABusyServiceThrottlesTheNextFetch) {
    HttpRemoteConfig remote(settingsFor("/busy"));
    EXPECT_EQ(fetchFrom(remote), FetchTaskResult::Failed);
    EXPECT_EQ(remote.info().reason, FetchFailureReason::Throttled);
    // The end of the throttling lies ahead, so the second fetch below falls inside it and fails as
    // well.
    EXPECT_GT(remote.info().throttledEndTime, Clock::now());
    EXPECT_EQ(fetchFrom(remote), FetchTaskResult::Failed) << "throttled without asking the server again";
}

TEST(RemoteConfigSettingsTest, WrongValuesKeepTheDefaults) {
    LogCapture log;
    // Every key is judged by itself: 7 is no text, "long" is no number, and -5 cannot be a size.
    // Cast to an unsigned type, -5 would turn into an enormous cap, so the default of 64 KiB has
    // to stay.
    RemoteConfigSettings s =
        RemoteConfigSettings::fromJson(R"({"address": 7, "timeout": "long", "maxBytes": -5})");
    EXPECT_EQ(s.address, "");
    EXPECT_EQ(s.timeoutSeconds, 10);
    EXPECT_EQ(s.maxBytes, 64u * 1024);
    EXPECT_TRUE(log.contains("\"address\" is not a text"));
    EXPECT_EQ(RemoteConfigSettings::load().address, "") << "the shipped setting makes no request";
}

} // namespace
} // namespace sd
