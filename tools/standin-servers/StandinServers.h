// Stand-ins of the servers the game talks to, on one loopback port: the settings server
// ("/events/selectinfo"), the count server ("/Kestrelmoor/GMO/SetCount", "/Kestrelmoor/GMO/GetCount"),
// the cloud log store ("/logstores/log/track") and the reward server ("/getCoin"). Each route answers
// with its own built-in reply unless one is configured, and can be given faults: a delay, a status
// code, a malformed body or a dropped connection. Every request is recorded for tests to inspect.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace standin {

enum class Fault {
    None,
    Malformed, // the body is cut-off JSON
    Drop,      // the connection closes after the headers, before the body
    Unsized,   // the body comes whole but in chunks, its length not announced
};

struct Reply {
    int status = 200;
    /// The body as sent; none: the route's own answer (the count server counts, the others have fixed
    /// defaults).
    std::optional<std::string> body;
    std::string contentType = "application/json";
    int delayMs = 0;
    Fault fault = Fault::None;

    static Reply Delayed(int ms) {
        Reply r;
        r.delayMs = ms;
        return r;
    }
    static Reply WithFault(Fault f) {
        Reply r;
        r.fault = f;
        return r;
    }
    static Reply WithStatus(int status, std::string body) {
        Reply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    }
};

struct Received {
    std::string method, path, target, body;
    std::multimap<std::string, std::string> headers, params;
    std::string Header(const std::string& name) const;
};

class Servers {
public:
    Servers();
    ~Servers();
    Servers(const Servers&) = delete;
    Servers& operator=(const Servers&) = delete;

    /// The routes served, in the order above.
    static const std::vector<std::string>& Routes();

    /// Reads replies from a JSON object keyed by route: {"/getCoin": {"status": 200, "body": {...} or
    /// "raw text", "content_type": "...", "delay_ms": 0,
    /// "fault": "none" | "malformed" | "drop" | "unsized"}}.
    /// False with `error` set for an unknown route or a value of the wrong type; nothing changes then.
    bool Configure(const nlohmann::json& replies, std::string& error);
    bool ConfigureFromFile(const std::filesystem::path& file, std::string& error);
    void SetReply(const std::string& route, Reply reply);
    /// Back to the route's built-in reply.
    void ClearReply(const std::string& route);

    /// Listens on 127.0.0.1 (loopback only) at `port`, 0 for any free port; returns the port or -1.
    int Start(int port = 0);
    /// Stops listening; slow replies in progress end early. Also done by the destructor.
    void Stop();
    int Port() const;
    /// "http://127.0.0.1:<port>".
    std::string BaseUrl() const;

    /// Every request received so far, in arrival order.
    std::vector<Received> Requests() const;
    std::vector<Received> RequestsTo(const std::string& route) const;
    /// Called for every request as it arrives, on a server thread.
    void OnRequest(std::function<void(const Received&)> hook);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace standin
