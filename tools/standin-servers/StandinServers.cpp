// The stand-in servers on cpp-httplib: one server thread pool, routes answered from configured or
// built-in replies, faults applied per route.
#include "standin-servers/StandinServers.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

namespace standin {
namespace {
using Json = nlohmann::json;

// Cut-off JSON for the malformed-body fault: valid up to where it stops.
constexpr const char* kMalformed = R"({"result": "1", "content": {"bannerConfig": {"VideoCoin": 8)";

// The size check comes first because the three-iterator std::equal reads as many characters from b
// as a holds. The casts to unsigned char are needed because std::tolower is undefined for negative
// char values.
bool IEquals(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Names match exactly, lower case only. An empty result makes ParseReply reject the value instead
// of falling back to no fault.
std::optional<Fault> ParseFault(const std::string& s) {
    if (s == "none") return Fault::None;
    if (s == "malformed") return Fault::Malformed;
    if (s == "drop") return Fault::Drop;
    if (s == "unsized") return Fault::Unsized;
    return std::nullopt;
}

// Fills r key by key over its defaults, so absent keys keep them. On failure r may be half filled,
// and the caller has to discard it.
bool ParseReply(const Json& desc, Reply& r, std::string& error) {
    if (!desc.is_object()) {
        error = "a reply must be an object";
        return false;
    }
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const std::string& k = it.key();
        const Json& v = it.value();
        if (k == "status" && v.is_number_integer()) {
            r.status = v.get<int>();
        } else if (k == "body") {
            // A string is sent as it stands and other JSON is sent in its serialized form. Null
            // leaves the body unset, which selects the route's own answer, while "" is a
            // configured empty body.
            if (v.is_string())
                r.body = v.get<std::string>();
            else if (!v.is_null())
                r.body = v.dump();
        } else if (k == "content_type" && v.is_string()) {
            r.contentType = v.get<std::string>();
        } else if (k == "delay_ms" && v.is_number_integer() && v.get<int>() >= 0) {
            r.delayMs = v.get<int>();
        } else if (k == "fault" && v.is_string() && ParseFault(v.get<std::string>())) {
            r.fault = *ParseFault(v.get<std::string>());
        } else {
            // Misspelled keys end here too, as do a negative delay and an unknown fault name.
            error = "bad value for \"" + k + "\": " + v.dump();
            return false;
        }
    }
    return true;
}
} // namespace

// A linear scan, because the map's own ordering is case-sensitive and a lookup by key would miss
// "content-type" for "Content-Type". An absent header and an empty one both give "".
std::string Received::Header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (IEquals(k, name)) return v;
    return "";
}

struct Servers::Impl {
    std::unique_ptr<httplib::Server> svr;
    std::thread thread;
    std::atomic<bool> stopping{false};
    int port = -1;

    // Guards replies, log, counts and hook, which the server threads share with the caller's
    // thread.
    mutable std::mutex m;
    std::map<std::string, Reply> replies;
    std::vector<Received> log;
    std::map<std::pair<std::string, std::string>, int> counts;
    std::function<void(const Received&)> hook;

    // The route's own answer when no body is configured; may change the status.
    std::string Builtin(const std::string& route, const httplib::Request& req, int& status) {
        if (route == "/events/selectinfo") return R"({"result":"1","content":{"bannerConfig":{}}})";
        if (route == "/logstores/log/track") return "";
        // With exceptions off, bad JSON gives a discarded value. That is not an object, so the
        // checks below answer it with 400. The two routes above return before this and accept any
        // body.
        Json body = Json::parse(req.body, nullptr, false);
        if (route == "/getCoin") {
            if (!body.is_object() || !body.contains("userId") || !body["userId"].is_string()) {
                status = 400;
                return R"({"code":400,"message":"no userId"})";
            }
            return R"({"code":200,"message":"100"})";
        }
        // The count server: counts per country and event.
        if (!body.is_object()) {
            status = 400;
            return R"({"error":"the body is not a JSON object"})";
        }
        // A missing or non-string field reads as "", so such requests share one counter.
        auto text = [&](const char* k) {
            return body.contains(k) && body[k].is_string() ? body[k].get<std::string>() : "";
        };
        const std::string event = text("eventName");
        // Builtin takes the lock itself, so Handle must not hold it when calling; std::mutex is
        // not recursive.
        std::lock_guard lock(m);
        // A new pair starts at 0. Two SetCount calls for one country and event answer 1 and 2, and
        // a GetCount after them answers 2.
        int& n = counts[{text("country"), event}];
        if (route == "/Kestrelmoor/GMO/SetCount") ++n;
        return Json{{"eventName", event}, {"count", n}}.dump();
    }

    void Handle(const std::string& route, const httplib::Request& req, httplib::Response& res) {
        Received rec{req.method, req.path, req.target, req.body, {}, {}};
        rec.headers.insert(req.headers.begin(), req.headers.end());
        rec.params.insert(req.params.begin(), req.params.end());
        Reply reply;
        std::function<void(const Received&)> h;
        {
            // The reply and hook are copied out under the lock, so a slow reply does not block
            // other requests. A SetReply made after this point affects later requests only.
            std::lock_guard lock(m);
            log.push_back(rec);
            if (auto it = replies.find(route); it != replies.end()) reply = it->second;
            h = hook;
        }
        // Runs unlocked, so the hook may call Requests() or SetReply(). The request is already in
        // the log, but its delay and its answer are still to come.
        if (h) h(rec);
        // Slow replies sleep in slices so that Stop() need not wait them out.
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
        while (!stopping && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));

        int status = reply.status;
        // Builtin may overwrite the configured status: with 503 and no body set, /getCoin answers
        // 503 to a valid request but 400 without a userId. It runs before the faults are applied,
        // so a SetCount counts even if its reply is then spoiled.
        std::string body = reply.body ? *reply.body : Builtin(route, req, status);
        res.status = status;
        if (reply.fault == Fault::Malformed) body = kMalformed;
        if (reply.fault == Fault::Drop) {
            // Announces a length, then fails on the first call for data, so the client gets
            // headers but no body. The extra 64 keeps the length above zero for an empty body.
            res.set_content_provider(body.size() + 64, reply.contentType,
                                     [](size_t, size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (reply.fault == Fault::Unsized) {
            // The provider runs after Handle returns, so it holds its own copy of the body. A body
            // of 10000 bytes goes out as 4096, 4096 and 1808, and the call at offset 10000 ends
            // it.
            res.set_chunked_content_provider(
                reply.contentType, [body](size_t offset, httplib::DataSink& sink) {
                    if (offset < body.size())
                        sink.write(body.data() + offset, std::min<size_t>(4096, body.size() - offset));
                    else
                        sink.done();
                    return true;
                });
            return;
        }
        res.set_content(body, reply.contentType);
    }
};

Servers::Servers() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
Servers::~Servers() {
    Stop();
}

const std::vector<std::string>& Servers::Routes() {
    static const std::vector<std::string> r = {"/events/selectinfo", "/Kestrelmoor/GMO/SetCount",
                                               "/Kestrelmoor/GMO/GetCount", "/logstores/log/track",
                                               "/getCoin"};
    return r;
}

bool Servers::Configure(const Json& replies, std::string& error) {
    if (!replies.is_object()) {
        error = "the replies must be a JSON object keyed by route";
        return false;
    }
    // Everything is parsed before anything is stored, so an error in the last route leaves the
    // earlier ones unchanged too. Routes not named keep their current reply; a named one is
    // replaced whole, not merged field by field.
    std::map<std::string, Reply> parsed;
    for (auto it = replies.begin(); it != replies.end(); ++it) {
        const auto& routes = Routes();
        if (std::find(routes.begin(), routes.end(), it.key()) == routes.end()) {
            error = "unknown route " + it.key();
            return false;
        }
        Reply r;
        if (!ParseReply(it.value(), r, error)) {
            error = it.key() + ": " + error;
            return false;
        }
        parsed[it.key()] = r;
    }
    std::lock_guard lock(impl_->m);
    for (auto& [route, r] : parsed)
        impl_->replies[route] = std::move(r);
    return true;
}

bool Servers::ConfigureFromFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    // An empty file is also reported as not JSON.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        error = file.string() + " is not JSON";
        return false;
    }
    return Configure(j, error);
}

void Servers::SetReply(const std::string& route, Reply reply) {
    std::lock_guard lock(impl_->m);
    impl_->replies[route] = std::move(reply);
}

void Servers::ClearReply(const std::string& route) {
    std::lock_guard lock(impl_->m);
    impl_->replies.erase(route);
}

int Servers::Start(int port) {
    // Already running: the requested port is ignored and the current one returned.
    if (impl_->svr) return impl_->port;
    auto svr = std::make_unique<httplib::Server>();
    // Up to eight requests are handled at once, so the hook can run on several threads together. A
    // delayed reply occupies one of them for its whole wait.
    svr->new_task_queue = [] { return new httplib::ThreadPool(8); };
    // One request per connection: the game's client opens few, and Stop() need not wait for idle ones.
    svr->set_keep_alive_max_count(1);
    for (const auto& route : Routes()) {
        // The route is copied because the handler outlives this loop.
        auto handler = [this, route](const httplib::Request& req, httplib::Response& res) {
            impl_->Handle(route, req, res);
        };
        svr->Get(route, handler);
        svr->Post(route, handler);
    }
    // Binding happens on the caller's thread, so a taken port is reported as -1 here and the
    // members stay untouched.
    if (port == 0)
        port = svr->bind_to_any_port("127.0.0.1");
    else if (!svr->bind_to_port("127.0.0.1", port))
        port = -1;
    if (port <= 0) return -1;
    // Clears the flag left by an earlier Stop(), which would otherwise cut every delay short.
    impl_->stopping = false;
    impl_->port = port;
    impl_->svr = std::move(svr);
    // listen_after_bind blocks until the server is stopped, hence the thread. Its raw pointer
    // stays valid because Stop() joins before it destroys the server.
    impl_->thread = std::thread([s = impl_->svr.get()] { s->listen_after_bind(); });
    // stop() does nothing until the accept loop runs, so do not hand the server out before that.
    while (!impl_->svr->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

// Does nothing when not running, so the destructor may follow an explicit call. Replies, log and
// counts are kept for a later Start().
void Servers::Stop() {
    if (!impl_->svr) return;
    // Set before the join, so that handlers waiting out a delay leave their loop within about one
    // 5 ms slice.
    impl_->stopping = true;
    impl_->svr->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->svr.reset();
    impl_->port = -1;
}

int Servers::Port() const {
    return impl_->port;
}

// Meaningful only between Start() and Stop(), as the port is -1 otherwise.
std::string Servers::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->port);
}

// Returns a copy, so the caller can walk it while new requests arrive.
std::vector<Received> Servers::Requests() const {
    std::lock_guard lock(impl_->m);
    return impl_->log;
}

std::vector<Received> Servers::RequestsTo(const std::string& route) const {
    std::vector<Received> out;
    // Requests() does the locking and returns a private copy, so its elements can be moved from.
    // The path carries no query string, so "/getCoin?a=1" matches "/getCoin".
    for (auto& r : Requests())
        if (r.path == route) out.push_back(std::move(r));
    return out;
}

// Replaces the previous hook; an empty function turns it off. A request that has already copied
// the old one may still call it afterwards.
void Servers::OnRequest(std::function<void(const Received&)> hook) {
    std::lock_guard lock(impl_->m);
    impl_->hook = std::move(hook);
}

} // namespace standin
