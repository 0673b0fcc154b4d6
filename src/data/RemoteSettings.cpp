// The parts of the remote settings fetch that do not depend on the record type.
#include "data/RemoteSettings.h"

#include "engine/store/Settings.h"

#include <cmath>

namespace remote_settings {

engine::HttpRequest Request(const std::string& appid) {
    engine::HttpRequest r =
        engine::HttpRequest::Get(engine::servers::kSettings, "/events/selectinfo", {{"appid", appid}});
    // The game-time limit of the fetch ends it; the client's own limit only guards against a stuck socket.
    r.timeoutMs = 2000 * 1000;
    // The record is a few kilobytes: a larger reply is refused rather than parsed, logged and cached.
    r.maxBodyBytes = kMaxReplyBytes;
    return r;
}

std::string Url(const engine::HttpRequest& request) {
    const std::string base = engine::Settings::Instance().GetString(request.server);
    if (base.empty()) return "";
    return engine::BuildUrl(base, request.url, request.query, request.escape);
}

std::string ResultText(const engine::Json& result) {
    if (result.is_string()) return result.get<std::string>();
    if (result.is_number_float()) {
        const double v = result.get<double>();
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
            return std::to_string((long long)v);
    }
    return result.dump();
}

const engine::Json* BannerConfig(const engine::Json& reply) {
    if (!reply.is_object()) return nullptr;
    auto content = reply.find("content");
    if (content == reply.end() || !content->is_object()) return nullptr;
    auto banner = content->find("bannerConfig");
    if (banner == content->end() || !banner->is_object()) return nullptr;
    return &*banner;
}

std::string FirstCharacters(const std::string& text, size_t count) {
    return engine::FirstCharacters(text, count);
}

} // namespace remote_settings
