// Sprite loading by key, with the placeholder for keys that have no image.
#include "engine/view/Sprite.h"

#include "engine/core/FieldTable.h"
#include "engine/core/Log.h"
#include "engine/core/MathJson.h"
#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/world/assets/Assets.h"

#include <fstream>
#include <map>

namespace engine {
namespace {
// Turns a sprite key into shared, read-only SpriteData and remembers the result by key. Load and
// TryLoad check the cache, then ask the resolver for an image path; FromFile is given the path.
// From there all three register the texture, fill the data from its size and let the sidecar
// override it. They share one cache, but only Load stores a placeholder when there is no image.
// Setting a resolver or running the reset empties the cache, while sprites already handed out keep
// their data alive through the shared pointer.
struct SpriteCache {
    std::map<std::string, Sprite> byKey;
    std::function<std::optional<std::filesystem::path>(const std::string&)> resolver;
};
SpriteCache g_sprites;
const bool g_reset = RegisterReset([] { g_sprites = SpriteCache{}; });

bool IsImage(const std::filesystem::path& p) {
    return p.extension() == ".png" || p.extension() == ".svg";
}

std::optional<std::filesystem::path> DefaultResolve(const std::string& key) {
    // The key is tried as it stands first, and a hit that is not an image falls through to
    // sprites/. For "ui/panel" the later tries are sprites/ui/panel, then that name with .png,
    // then with .svg, so a PNG wins over an SVG of the same name.
    if (auto p = Assets::Resolve(key); p && IsImage(*p)) return p;
    std::string base = "sprites/" + key;
    if (auto p = Assets::Resolve(base); p && IsImage(*p)) return p;
    for (const char* ext : {".png", ".svg"})
        if (auto p = Assets::Resolve(base + ext)) return p;
    return std::nullopt;
}

/// Reads the optional sidecar; a damaged one is logged and ignored.
void ReadMeta(const std::filesystem::path& image, SpriteData& d) {
    std::filesystem::path meta = image;
    // Only the last extension is swapped: farmer_1.png leads to farmer_1.sprite.json.
    meta.replace_extension(".sprite.json");
    std::ifstream in(meta);
    if (!in) return;
    try {
        Json j = Json::parse(in);
        if (j.contains("border")) {
            auto b = j["border"];
            d.border = {b.at(0).get<float>(), b.at(1).get<float>(), b.at(2).get<float>(),
                        b.at(3).get<float>()};
        }
        // size() and the border scaling of sliced drawing divide by this value, so zero and
        // negative numbers are raised to 0.001.
        if (j.contains("pixelsPerUnit")) d.pixelsPerUnit = std::max(0.001f, j["pixelsPerUnit"].get<float>());
        if (j.contains("pivot")) d.pivot = j["pivot"].get<Vec2>();
        if (j.contains("rect")) d.rect = j["rect"].get<Rect>();
    } catch (const std::exception& e) {
        LogWarn("sprite", Str("ignoring damaged ", meta.string(), ": ", e.what()));
    }
}

Sprite MakeFromFile(const std::string& key, const std::filesystem::path& path) {
    auto tex = Textures::Register(path);
    if (!tex) return {};
    const TextureInfo* info = Textures::Get(*tex);
    auto d = std::make_shared<SpriteData>();
    d->key = key;
    d->texture = *tex;
    d->textureSize = {float(info->width), float(info->height)};
    d->rect = {0, 0, float(info->width), float(info->height)};
    // Must come after the defaults above, since a rect in the sidecar replaces the whole-image
    // one.
    ReadMeta(path, *d);
    return Sprite(std::move(d));
}

Sprite Make(const std::string& key) {
    auto resolve = g_sprites.resolver ? g_sprites.resolver : DefaultResolve;
    auto path = resolve(key);
    return path ? MakeFromFile(key, *path) : Sprite{};
}
} // namespace

void Sprite::SetResolver(std::function<std::optional<std::filesystem::path>(const std::string&)> fn) {
    g_sprites.resolver = std::move(fn);
    // Entries found through the former resolver, placeholders included, would otherwise go on
    // answering for their keys.
    g_sprites.byKey.clear();
}

Sprite Sprite::FromFile(const std::string& key, const std::filesystem::path& path) {
    // A cached placeholder does not count as a hit, so a readable image given here replaces it for
    // later loads. Sprites that already hold the placeholder keep it.
    if (auto it = g_sprites.byKey.find(key); it != g_sprites.byKey.end() && !it->second.missing())
        return it->second;
    Sprite s = MakeFromFile(key, path);
    if (s) g_sprites.byKey[key] = s;
    return s;
}

Sprite AssetType<Sprite>::Load(const AssetFile& f) {
    // Failure is reported by throwing here, where FromFile itself returns an empty sprite.
    if (f.path.empty() || !IsImage(f.path)) throw std::runtime_error("not a PNG or SVG file");
    Sprite s = Sprite::FromFile(f.key, f.path);
    if (!s) throw std::runtime_error("unreadable image");
    return s;
}

Sprite Sprite::TryLoad(const std::string& key) {
    // A placeholder left by Load comes back as an empty sprite. A failed lookup is not cached
    // here, so the next call tries the key again.
    if (auto it = g_sprites.byKey.find(key); it != g_sprites.byKey.end())
        return it->second.missing() ? Sprite{} : it->second;
    Sprite s = Make(key);
    if (s) g_sprites.byKey[key] = s;
    return s;
}

Sprite Sprite::Load(const std::string& key) {
    if (auto it = g_sprites.byKey.find(key); it != g_sprites.byKey.end()) return it->second;
    Sprite s = Make(key);
    if (!s) {
        LogOnce(LogLevel::Warn, "sprite", Str("missing sprite \"", key, "\"; drawing a placeholder"));
        auto d = std::make_shared<SpriteData>();
        d->key = key;
        d->textureSize = {100, 100};
        d->rect = {0, 0, 100, 100};
        d->missing = true;
        s = Sprite(std::move(d));
    }
    // The placeholder is cached as well, so later calls skip the file lookup and return sprites
    // that compare equal.
    g_sprites.byKey[key] = s;
    return s;
}

const std::string& Sprite::key() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return d_ ? d_->key : none;
}

Vec4 Sprite::outerUV() const {
    if (!d_ || d_->textureSize.x <= 0 || d_->textureSize.y <= 0) return {0, 0, 1, 1};
    const Rect& r = d_->rect;
    Vec2 t = d_->textureSize;
    return {r.x / t.x, r.y / t.y, r.xMax() / t.x, r.yMax() / t.y};
}

Vec4 Sprite::innerUV() const {
    if (!d_ || d_->textureSize.x <= 0 || d_->textureSize.y <= 0) return {0, 0, 1, 1};
    const Rect& r = d_->rect;
    Vec2 t = d_->textureSize;
    Vec4 b = d_->border;
    // For a 100 x 100 rect filling its texture and a border of 10, 20, 10, 20 this gives (0.1,
    // 0.2, 0.9, 0.8).
    return {(r.x + b.x) / t.x, (r.y + b.y) / t.y, (r.xMax() - b.z) / t.x, (r.yMax() - b.w) / t.y};
}

namespace {
template <class J> void SpriteTo(J& j, const Sprite& s) {
    j = s ? J(s.key()) : J(nullptr);
}
template <class J> void SpriteFrom(const J& j, Sprite& s) {
    // An empty string means no sprite, like null. Other keys go through Load, so a key without an
    // image keeps its name in the placeholder and is written back unchanged.
    if (j.is_null() || (j.is_string() && j.template get<std::string>().empty())) {
        s = Sprite{};
        return;
    }
    s = Sprite::Load(j.template get<std::string>());
}
} // namespace
void to_json(nlohmann::json& j, const Sprite& s) {
    SpriteTo(j, s);
}
void from_json(const nlohmann::json& j, Sprite& s) {
    SpriteFrom(j, s);
}
void to_json(nlohmann::ordered_json& j, const Sprite& s) {
    SpriteTo(j, s);
}
void from_json(const nlohmann::ordered_json& j, Sprite& s) {
    SpriteFrom(j, s);
}

} // namespace engine
