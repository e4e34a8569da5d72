/*
 * Fetches web addresses one at a time with libcurl on a worker thread and posts each outcome to
 * the callback queue. get checks the scheme and appends to pending_; run takes the oldest request,
 * lets perform do the blocking transfer and passes the response to deliver. mutex_ guards
 * pending_, while stopping_ is also atomic because a running transfer polls it without the lock.
 * The destructor aborts the current transfer, cancels what is queued and joins the worker, so the
 * callback queue must outlive this object.
 */
#include "engine/platform/Http.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>

namespace sd {
namespace {

struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    // Tells perform that receive stopped the transfer on purpose, since curl reports just a
    // general write error.
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

std::size_t receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // Checked before appending, so the body never exceeds the limit: with 90 of 100 bytes held, a
    // piece of 10 is kept and one of 11 stops the transfer. This also covers servers that announce
    // no size.
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0; // makes curl stop with a write error
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A nonzero result makes curl abort, which lets the destructor end a transfer without waiting for
// its timeout.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

Http::Response failure(std::string error) {
    Http::Response response;
    response.error = std::move(error);
    return response;
}

// Only text is lowered, so prefix must be given in lower case. The cast matters because tolower is
// undefined for negative char values.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

} // namespace

Http::Http(MainThreadQueue& callbacks) : callbacks_(callbacks) {
    // The global setup must happen once per process, however many Http objects are created, and
    // before a worker uses curl.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_ = std::thread([this] { run(); });
}

Http::~Http() {
    {
        // The lock is needed although the flag is atomic: without it the flag could change between
        // the worker's test and its sleep, the wake-up would be lost and join would hang.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

bool Http::isWebUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool Http::isServiceUrl(std::string_view url) {
    if (startsWithNoCase(url, "https://") && url.size() > 8) return true;
#ifdef NDEBUG
    return false;
#else
    constexpr std::string_view local = "http://127.0.0.1";
    // The next character must end the host; a further digit or dot would make it a different one.
    return startsWithNoCase(url, local) &&
           (url.size() == local.size() || url[local.size()] == ':' || url[local.size()] == '/');
#endif
}

void Http::get(std::string url, Options options, Callback callback) {
    if (!isWebUrl(url)) {
        Log::warn("Http: refusing \"{}\": only http and https addresses are fetched", url);
        // Refusals go through the queue too, so the callback does not run inside get.
        deliver(std::move(callback), failure("unsupported address: " + url));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        pending_.push_back({std::move(url), options, std::move(callback)});
    }
    wake_.notify_one();
}

void Http::run() {
    for (;;) {
        Request request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
            // Tested before taking work, so requests still queued at shutdown are answered as
            // cancelled and not fetched.
            if (stopping_) {
                for (Request& left : pending_)
                    deliver(std::move(left.callback), failure("cancelled"));
                pending_.clear();
                return;
            }
            request = std::move(pending_.front());
            pending_.pop_front();
        }
        // Runs after the lock is released, so get does not block while a transfer is under way.
        deliver(std::move(request.callback), perform(request));
    }
}

Http::Response Http::perform(const Request& request) const {
    Transfer transfer{
        .body = {}, .maxBytes = request.options.maxBytes, .tooLarge = false, .stopping = &stopping_};
    char errorText[CURL_ERROR_SIZE] = "";
    CURL* curl = curl_easy_init();
    if (!curl) return failure("cannot start a transfer");
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    // Checked again by curl itself, redirects included, so a redirect cannot reach file:// or others.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR,
                     request.options.httpsRedirectsOnly ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which is unsafe in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // Converted to whole milliseconds: 0.5 becomes 500. Anything below 0.001 becomes 0, which curl
    // takes as no limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(request.options.timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(request.options.connectTimeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.options.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, receive);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Curl calls the progress function only when this is off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Stuntdoll");

    CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    Response response{.status = int(status), .body = {}, .error = {}};
    // An HTTP error status still counts as a completed transfer: a 404 arrives with its body and
    // an empty error. On failure the partial body is dropped.
    if (result == CURLE_OK) {
        response.body = std::move(transfer.body);
    } else if (transfer.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "response larger than " + std::to_string(request.options.maxBytes) + " bytes";
    } else if (result == CURLE_ABORTED_BY_CALLBACK) {
        response.error = "cancelled";
    } else {
        response.error = *errorText ? errorText : curl_easy_strerror(result);
    }
    if (!response.error.empty()) Log::info("Http: {} failed: {}", request.url, response.error);
    return response;
}

void Http::deliver(Callback callback, Response response) {
    if (!callback) return;
    // The closure owns the callback and response and does not capture this, so it can still run
    // after the Http object is gone.
    callbacks_.post([callback = std::move(callback), response = std::move(response)] { callback(response); });
}

} // namespace sd
