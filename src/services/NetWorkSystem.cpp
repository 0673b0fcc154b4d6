// The count server client.
#include "services/NetWorkSystem.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

namespace {
// Builds both count-server requests through Post, so they share the same time and size limits, and
// turns a failed request into a plain value for the caller. Upload needs no more than a good
// response, while GetRequest also passes the body through ParseReply before trusting its count.
constexpr std::string_view kTag = "NetWorkSystem";

engine::HttpRequest Post(const char* path, const GmoPostStruct& obj) {
    engine::HttpRequest r = engine::HttpRequest::PostJson(engine::servers::kCount, path,
                                                          GmoPostStruct::Fields().ToOrderedJson(obj));
    r.connectTimeoutMs = NetWorkSystem::kConnectTimeoutMs;
    r.timeoutMs = NetWorkSystem::kTimeoutMs;
    r.maxBodyBytes = NetWorkSystem::kMaxReplyBytes;
    return r;
}
} // namespace

// The names inside std::move are the parameters, which hide the members of the same name; the
// version has no parameter and comes from the class constant.
GmoPostStruct::GmoPostStruct(std::string country, std::string eventName)
    : country(std::move(country)), eventName(std::move(eventName)), appVersion(NetWorkSystem::appVersion) {}

const engine::FieldTable<GmoPostStruct>& GmoPostStruct::Fields() {
    using G = GmoPostStruct;
    static const auto t = engine::FieldTable<G>()
                              .Add("country", &G::country)
                              .Add("eventName", &G::eventName)
                              .Add("appVersion", &G::appVersion);
    return t;
}

const engine::FieldTable<GmoBackStruct>& GmoBackStruct::Fields() {
    using G = GmoBackStruct;
    static const auto t = engine::FieldTable<G>().Add("eventName", &G::eventName).Add("count", &G::count);
    return t;
}

std::optional<GmoBackStruct> NetWorkSystem::ParseReply(const std::string& body) {
    // With exceptions turned off, broken text yields a discarded value, which is not an object and
    // so ends at the next check.
    const engine::Json j = engine::Json::parse(body, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    GmoBackStruct reply;
    // One invalid member rejects the whole record, so a half-read reply is not handed on.
    if (!GmoBackStruct::Fields().FromJson(reply, j).invalid.empty()) return std::nullopt;
    return reply;
}

engine::Task<bool> NetWorkSystem::Upload(GmoPostStruct obj) {
    const engine::HttpResponse r = co_await engine::HttpClient::Instance().SendAsync(Post(uploadurl, obj));
    if (!r.ok()) {
        engine::LogInfo(kTag, "Upload failed: " + r.error);
        co_return false;
    }
    engine::LogInfo(kTag, "upload complete!" + r.body);
    co_return true;
}

engine::Task<GmoBackStruct> NetWorkSystem::GetRequest(GmoPostStruct obj) {
    const engine::HttpResponse r = co_await engine::HttpClient::Instance().SendAsync(Post(pullurl, obj));
    if (!r.ok()) {
        engine::LogInfo(kTag, "GetRequest failed: " + r.error);
        co_return GmoBackStruct{};
    }
    engine::LogInfo(kTag, "download complete!" + r.body);
    // A successful status does not prove the body: "[5]" is valid JSON but not an object, so it
    // ends in the warning and the default reply.
    if (std::optional<GmoBackStruct> reply = ParseReply(r.body)) co_return *reply;
    engine::LogWarn(kTag, "GetRequest Error: the reply is not a count record");
    co_return GmoBackStruct{};
}
