// HTTP client on libcurl multi: one easy handle per request, all stepped by Poll() without waiting.
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/core/Loop.h"
#include "engine/core/Reset.h"
#include "engine/net/Reachability.h"
#include "engine/store/Settings.h"

#include <curl/curl.h>

#include <map>

namespace engine {
namespace {
// Holds the one shared client. The slot is empty before first use and again after a reset, and
// Instance() fills it in both cases.
std::unique_ptr<HttpClient>& Slot() {
    // The client removes its frame hook when it goes, so the loop's state must be made first and
    // thus outlive it at exit.
    [[maybe_unused]] static const bool loopFirst = (Loop::QuitRequested(), true);
    static std::unique_ptr<HttpClient> s;
    return s;
}
// Dropping the client cancels its transfers and removes its frame hook, and the next Instance()
// starts with a fresh one.
const bool g_reset = RegisterReset([] { Slot().reset(); });

constexpr int kDefaultTimeoutMs = 15000;
constexpr int kMaxRedirects = 5;

// Keeps the headers of the last response (a redirect or "100 Continue" starts a new set).
size_t OnHeader(char* data, size_t size, size_t n, void* user) {
    auto& headers = *static_cast<HttpPairs*>(user);
    // curl does not end the data with a zero byte, so the length must come from size * n.
    std::string_view line(data, size * n);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.remove_suffix(1);
    if (line.rfind("HTTP/", 0) == 0) {
        headers.clear();
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        // "Content-Type: text/html" splits at the first colon, so colons inside the value survive,
        // and the space before "text/html" is dropped.
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    // Any other count would make curl abort the transfer, so lines that hold no header, such as
    // the blank one that ends the set, are reported as taken too.
    return size * n;
}

// One request in progress. Configure() gives curl pointers to this object and its members, so it
// must stay at one address, and Release() must run before it is destroyed: the destructor frees
// only the header list, which the easy handle still uses.
struct Transfer {
    HttpRequestId id = 0;
    HttpCompletion done;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    int timeoutMs = kDefaultTimeoutMs;
    size_t maxBodyBytes = HttpRequest::kDefaultMaxBodyBytes;
    HttpResponse response;
    std::string url; // the address asked last (redirects followed included)
    int redirects = 0;
    std::string refused; // why a redirect was not followed
    // Starts empty so that Finish() can tell whether curl wrote a detailed message here.
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() { curl_slist_free_all(headers); }
};

// Stops the transfer (returning less than given) once the body would pass the request's limit.
size_t OnBody(char* data, size_t size, size_t n, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    // With a limit of 10 and 8 bytes held, a chunk of 2 still fits (10 is not over 10), while a
    // chunk of 3 stops the transfer.
    if (t.response.body.size() + size * n > t.maxBodyBytes) {
        t.response.tooLarge = true;
        // curl reports the short count as a write error; the flag set above lets Finish() name the
        // real cause.
        return 0;
    }
    t.response.body.append(data, size * n);
    return size * n;
}
} // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    HttpRequestId nextId = 1;
    Loop::HookId frameHook = 0;
    // Lets a cancellation that comes after the client is gone see that it is gone.
    std::shared_ptr<HttpClient*> self;
    // Owns each transfer until its completion is about to run or it is cancelled. Ended transfers
    // stay here while their id waits in ready, so Cancel() can still drop them.
    std::map<HttpRequestId, std::unique_ptr<Transfer>> live;
    std::vector<HttpRequestId> ready; // ended, completion not yet run

    // Takes the handle out of the multi before destroying it, as curl requires. The handle is then
    // nulled, so a second call does nothing.
    void Release(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Queues the failure instead of calling the completion, which keeps Send() from ever running a
    // completion itself. The status stays 0.
    void FailNow(Transfer& t, std::string error) {
        Release(t);
        t.response.error = std::move(error);
        ready.push_back(t.id);
    }

    // Sets up the easy handle for the first address. Returns false when the header list could not
    // be built in full.
    bool Configure(Transfer& t, const HttpRequest& r, const std::string& url) {
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, url.c_str());
        // Poll() gets from a finished easy handle back to its Transfer through this pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.error);
        // Keeps curl from using signals for its timeouts.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, long(t.timeoutMs));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         long(r.connectTimeoutMs > 0 ? r.connectTimeoutMs : t.timeoutMs));
        // Loopback (the stand-in servers) never goes through a proxy from the environment.
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are followed by FollowRedirect, which checks where each one leads.
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "kestrelmoor");
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // A reply that announces its length fails before its body comes; others stop in OnBody.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxBodyBytes));
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t.response.headers);
        if (r.method == HttpMethod::Post) {
            const std::string& body = r.body ? *r.body : std::string();
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // The size must be set before the body is copied: without it curl would measure the
            // text itself and cut a body at its first zero byte.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
            // curl takes its own copy, since the request is gone once Send() returns. A 307 or 308
            // redirect sends that copy again.
            curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, body.c_str());
        }
        auto add = [&](const std::string& line) {
            curl_slist* l = curl_slist_append(t.headers, line.c_str());
            // A failed append returns null and leaves the old list as it was, so the old pointer
            // is kept for the destructor to free.
            if (l) t.headers = l;
            return l != nullptr;
        };
        // A header with no value tells curl to leave out the one it would add itself, so a larger
        // POST does not wait for "100 Continue" before sending its body.
        bool ok = add("Expect:");
        if (!r.contentType.empty()) ok = ok && add("Content-Type: " + r.contentType);
        for (const auto& [k, v] : r.headers)
            ok = ok && add(k + ": " + v);
        // curl keeps only the pointer, so the list has to outlive the easy handle.
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return ok;
    }

    // A 3xx reply whose target RedirectAllowed() accepts is asked again at that address (POST stays
    // POST only for 307 and 308, as browsers do); true when the transfer goes on.
    bool FollowRedirect(Transfer& t) {
        long code = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        char* location = nullptr;
        // With automatic following off, curl gives the target here as an absolute address, or null
        // when the reply names none.
        curl_easy_getinfo(t.easy, CURLINFO_REDIRECT_URL, &location);
        if (code < 300 || code >= 400 || !location) return false;
        // Copied because the string belongs to the easy handle, which is changed below.
        const std::string next = location;
        // Five redirects are followed; the sixth finds the count at 5 and is refused, which ends
        // the request with the 3xx status and this reason.
        if (t.redirects >= kMaxRedirects) {
            t.refused = Str("more than ", kMaxRedirects, " redirects");
            return false;
        }
        if (!RedirectAllowed(t.url, next)) {
            t.refused = "redirect to " + next + " not followed (another host, or https to http)";
            LogWarn("http", Str(t.url, ": ", t.refused));
            return false;
        }
        // A finished handle starts again only after it is removed from the multi and added anew.
        curl_multi_remove_handle(multi, t.easy);
        if (code != 307 && code != 308) curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(t.easy, CURLOPT_URL, next.c_str());
        t.url = next;
        ++t.redirects;
        // Drops the redirect's own body, so the final reply starts empty and is measured against
        // the limit alone.
        t.response.body.clear();
        t.response.tooLarge = false;
        if (curl_multi_add_handle(multi, t.easy) != CURLM_OK) {
            t.refused = "cannot follow the redirect to " + next;
            return false;
        }
        return true;
    }

    // Turns curl's result into the response. The size check comes first because a stop in OnBody
    // also arrives as a curl error and would otherwise be reported as a plain write failure.
    void Finish(Transfer& t, CURLcode rc) {
        long code = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
        HttpResponse& resp = t.response;
        resp.status = code;
        if (rc == CURLE_FILESIZE_EXCEEDED) resp.tooLarge = true;
        if (resp.tooLarge) {
            resp.error = Str("reply too large (over ", t.maxBodyBytes, " bytes)");
            resp.body.clear();
        } else if (rc != CURLE_OK) {
            resp.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
            // Prefers curl's detailed message and falls back to the general text for the code.
            resp.error = resp.timedOut ? Str("timed out after ", t.timeoutMs, " ms")
                                       : std::string(t.error[0] ? t.error : curl_easy_strerror(rc));
            resp.body.clear();
        } else if (code < 200 || code >= 300) {
            // The body is kept here, so a caller can read what the server said along with, for
            // example, "HTTP 404" or "HTTP 302: more than 5 redirects".
            resp.error = t.refused.empty() ? Str("HTTP ", code) : Str("HTTP ", code, ": ", t.refused);
        }
    }
};

HttpClient& HttpClient::Instance() {
    auto& s = Slot();
    if (!s) {
        s = std::make_unique<HttpClient>();
        // Only the shared client gets a hook; one constructed directly must be polled by its
        // owner. The raw pointer holds because the destructor removes the hook first.
        s->impl_->frameHook = Loop::AddFrameHook([c = s.get()] { c->Poll(); });
    }
    return *s;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    impl_->self = std::make_shared<HttpClient*>(this);
    // A function-local static, so curl's global setup runs once however many clients are made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) LogError("http", "curl_global_init failed");
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    if (impl_->frameHook) Loop::RemoveHook(impl_->frameHook);
    // The easy handles must leave the multi before it is cleaned up.
    CancelAll();
    curl_multi_cleanup(impl_->multi);
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCompletion done) {
    auto owned = std::make_unique<Transfer>();
    Transfer& t = *owned;
    // Ids count up from 1 and are not reused, so a late Cancel() with an old id cannot hit a newer
    // request.
    t.id = impl_->nextId++;
    t.done = std::move(done);
    t.timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs;
    t.maxBodyBytes = request.maxBodyBytes;
    // Entered before the checks below, so that a request failing at once also has an entry from
    // which Poll() delivers its error. The reference t stays valid, as only the owning pointer
    // moves.
    impl_->live.emplace(t.id, std::move(owned));

    if (NetworkForcedOff()) {
        impl_->FailNow(t, "the network is unreachable (network_reachability is none)");
        return t.id;
    }
    std::string base;
    if (!request.server.empty()) {
        base = Settings::Instance().GetString(request.server);
        if (base.empty()) {
            LogOnce(LogLevel::Info, "http", Str("no ", request.server, " is set; its requests fail at once"));
            impl_->FailNow(t, Str("no server configured (", request.server, ")"));
            return t.id;
        }
    }
    const std::string url = BuildUrl(base, request.url, request.query, request.escape);
    t.url = url;
    t.easy = curl_easy_init();
    if (!t.easy || !impl_->Configure(t, request, url)) {
        impl_->FailNow(t, "cannot set up the request");
        return t.id;
    }
    // On failure FailNow() also frees the easy handle.
    if (CURLMcode mc = curl_multi_add_handle(impl_->multi, t.easy); mc != CURLM_OK) {
        impl_->FailNow(t, curl_multi_strerror(mc));
        return t.id;
    }
    LogDebug("http", Str(request.method == HttpMethod::Post ? "POST " : "GET ", url));
    return t.id;
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request, CancellationToken token) {
    TaskCompletionSource<HttpResponse> tcs;
    // An already cancelled token ends the task without sending anything.
    if (token.IsCancellationRequested()) {
        tcs.TrySetCanceled();
        return tcs.GetTask();
    }
    // The registration is made after Send(), so the completion finds its id through this box.
    auto registration = std::make_shared<std::uint64_t>(0);
    HttpRequestId id = Send(std::move(request), [tcs, token, registration](const HttpResponse& r) mutable {
        // Zero means no registration was stored. Send() never runs the completion itself, so the
        // box is filled before this can run.
        if (*registration) token.Unregister(*registration);
        tcs.TrySetResult(r);
    });
    *registration = token.Register([self = std::weak_ptr<HttpClient*>(impl_->self), tcs, id]() mutable {
        // Only the client's Impl holds the shared pointer, so the lock fails once the client is
        // destroyed. Cancel() drops the completion, which is why the task is ended here.
        if (auto client = self.lock()) (*client)->Cancel(id);
        tcs.TrySetCanceled();
    });
    return tcs.GetTask();
}

// Also works on a request that has ended but whose completion has not run: its id stays in ready,
// and Poll() skips it.
bool HttpClient::Cancel(HttpRequestId id) {
    auto it = impl_->live.find(id);
    if (it == impl_->live.end()) return false;
    impl_->Release(*it->second);
    impl_->live.erase(it);
    return true;
}

void HttpClient::CancelAll() {
    for (auto& [id, t] : impl_->live)
        impl_->Release(*t);
    impl_->live.clear();
    impl_->ready.clear();
}

void HttpClient::Poll() {
    // Ended transfers count in both containers, so a larger live count means at least one is still
    // under way; otherwise curl need not be called.
    if (impl_->live.size() > impl_->ready.size()) {
        int running = 0;
        curl_multi_perform(impl_->multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            char* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            auto* t = reinterpret_cast<Transfer*>(priv);
            // A followed redirect leaves the transfer live and not ready, so it goes on in later
            // polls.
            if (msg->data.result == CURLE_OK && impl_->FollowRedirect(*t)) continue;
            impl_->Finish(*t, msg->data.result);
            // Comes after Finish(), which still reads the status from the easy handle.
            impl_->Release(*t);
            impl_->ready.push_back(t->id);
        }
    }
    // Completions may send or cancel: take this frame's batch first, and skip what they cancel.
    std::vector<HttpRequestId> batch;
    // A request that fails at once inside a completion lands in the emptied list and waits for the
    // next Poll(), so this loop ends.
    batch.swap(impl_->ready);
    for (HttpRequestId id : batch) {
        auto it = impl_->live.find(id);
        if (it == impl_->live.end()) continue;
        std::unique_ptr<Transfer> t = std::move(it->second);
        // Removed before its completion runs, so from inside it Cancel() on this id returns false
        // and Pending() no longer counts it.
        impl_->live.erase(it);
        if (!t->done) continue;
        // Caught per completion, so one that throws does not keep the rest of the batch from
        // running.
        try {
            t->done(t->response);
        } catch (const std::exception& e) {
            LogError("http", Str("completion of request ", id, " threw: ", e.what()));
        } catch (...) {
            LogError("http", Str("completion of request ", id, " threw"));
        }
    }
}

size_t HttpClient::Pending() const {
    return impl_->live.size();
}

} // namespace engine
