// Reading skeleton files, and the cache of loaded skeletons.
#include "engine/motion/SkeletonData.h"

#include "engine/core/Log.h"
#include "engine/core/Reset.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
// The game's skeleton keys start with this folder prefix; our files sit under assets/skeletons/.
constexpr std::string_view kKeyPrefix = "SkeletonAnmi/SkeletonAsset/";

// The map is a local static so that it exists whenever it is first used, whatever order the
// program's globals start in. The transparent std::less<> lets Load search with a string_view
// without building a string.
std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> c;
    return c;
}
// Clearing drops only the cache's own references; a skeleton still holding its data keeps it
// alive.
const bool g_reset = RegisterReset([] { Cache().clear(); });

// Throws on a string that is not a colour; while a skeleton is being read, FromJson turns that
// into its error text.
Color ParseColor(const Json& j) {
    const std::string s = j.get<std::string>();
    if (auto c = ParseHexColor(s, HexAlpha::Last)) return *c;
    throw std::runtime_error("colour '" + s + "' is not #rrggbb[aa]");
}

// Fields of an attachment given in `j` replace those of `a`.
void ReadAttachment(const Json& j, Attachment& a) {
    // Each default is the value already in the attachment, so a skin entry that gives only "color"
    // keeps the part's sprite, size and pivot.
    a.sprite = j.value("sprite", a.sprite);
    if (j.contains("shape")) {
        const std::string shape = j["shape"].get<std::string>();
        if (shape != "rect" && shape != "ellipse")
            throw std::runtime_error("shape '" + shape + "' is neither rect nor ellipse");
        // Assigned both ways, so a skin can turn an inherited ellipse back into a rect.
        a.ellipse = shape == "ellipse";
    }
    a.width = j.value("width", a.width);
    a.height = j.value("height", a.height);
    a.pivot.x = j.value("pivotX", a.pivot.x);
    a.pivot.y = j.value("pivotY", a.pivot.y);
    if (j.contains("color")) a.color = ParseColor(j["color"]);
    a.visible = j.value("visible", a.visible);
}

// Reads one channel of one part into time order. `where` names the animation, part and channel for
// the error text.
Timeline ReadTimeline(const Json& keys, int part, Timeline::Channel channel, const std::string& where) {
    Timeline tl;
    tl.part = part;
    tl.channel = channel;
    // Number of entries after the time in each key: a translate key [0.4, 1, 2] has size 3, a
    // rotate key [0.4, 20] size 2. A colour is a single string in the file but fills all four
    // floats of the key.
    const size_t values = channel == Timeline::Rotate ? 1 : channel == Timeline::Tint ? 1 : 2;
    for (const Json& k : keys) {
        if (!k.is_array() || k.size() != values + 1)
            throw std::runtime_error(where + ": a key has the wrong size");
        Timeline::Key key;
        key.time = k[0].get<float>();
        if (channel == Timeline::Tint) {
            Color c = ParseColor(k[1]);
            key.v[0] = c.r, key.v[1] = c.g, key.v[2] = c.b, key.v[3] = c.a;
        } else {
            for (size_t i = 0; i < values; ++i)
                key.v[i] = k[i + 1].get<float>();
        }
        tl.keys.push_back(key);
    }
    // Timeline::Sample reads the first or last key without checking, so an empty timeline must not
    // get through.
    if (tl.keys.empty()) throw std::runtime_error(where + ": no keys");
    // Stable, so keys with equal times keep their file order; Sample then jumps from the first of
    // them to the last at that time.
    std::stable_sort(tl.keys.begin(), tl.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return tl;
}

// Needs d.parts to be complete, because timelines store part indices looked up by name here.
AnimationData ReadAnimation(const SkeletonData& d, const std::string& name, const Json& j) {
    AnimationData a;
    a.name = name;
    a.duration = j.at("duration").get<float>();
    if (a.duration < 0) throw std::runtime_error("animation " + name + " has a negative duration");
    a.loop = j.value("loop", false);
    if (j.contains("parts"))
        for (auto it = j["parts"].begin(); it != j["parts"].end(); ++it) {
            // An unknown part fails the whole skeleton instead of being skipped, so a stored index
            // is always valid for the parts list.
            const int part = d.FindPart(it.key());
            if (part < 0) throw std::runtime_error("animation " + name + " keys unknown part " + it.key());
            const std::string where = "animation " + name + ", part " + it.key();
            static const std::pair<const char*, Timeline::Channel> channels[] = {
                {"rotate", Timeline::Rotate},
                {"translate", Timeline::Translate},
                {"scale", Timeline::Scale},
                {"color", Timeline::Tint}};
            for (auto [key, channel] : channels)
                if (it.value().contains(key))
                    a.timelines.push_back(ReadTimeline(it.value()[key], part, channel, where + ", " + key));
        }
    if (j.contains("events"))
        for (const Json& e : j["events"]) {
            SkeletonEvent ev;
            ev.name = e.at("name").get<std::string>();
            ev.time = e.at("time").get<float>();
            ev.intValue = e.value("int", 0);
            ev.floatValue = e.value("float", 0.f);
            ev.stringValue = e.value("string", std::string());
            // Both ends are allowed: with a duration of 0.8, an event at 0.8 is accepted and one
            // at 0.81 is refused.
            if (ev.time < 0 || ev.time > a.duration)
                throw std::runtime_error("event " + ev.name + " of " + name + " lies outside the animation");
            a.events.push_back(std::move(ev));
        }
    // Events at the same time stay in the order the file lists them.
    std::stable_sort(a.events.begin(), a.events.end(),
                     [](const auto& x, const auto& y) { return x.time < y.time; });
    return a;
}
} // namespace

// Expects at least one key, sorted by time. Writes all four floats whatever the channel; those the
// channel does not use are 0.
void Timeline::Sample(float time, float out[4]) const {
    // The first key strictly later than `time`. None means the time is at or past the last key;
    // the front key means it is before the first. Both cases hold the end value.
    const Key* next = nullptr;
    for (const Key& k : keys)
        if (k.time > time) {
            next = &k;
            break;
        }
    if (!next || next == &keys.front()) {
        const Key& k = next ? keys.front() : keys.back();
        std::copy(k.v, k.v + 4, out);
        return;
    }
    const Key& prev = *(next - 1);
    const float span = next->time - prev.time;
    // With rotate keys [0, 20] and [0.4, -20], time 0.1 gives f = 0.25 and the value 20 + (-40) *
    // 0.25 = 10.
    const float f = span > 0 ? (time - prev.time) / span : 1.f;
    for (int i = 0; i < 4; ++i)
        out[i] = prev.v[i] + (next->v[i] - prev.v[i]) * f;
}

// The pointer leads into the animations vector, so it is good only while this data lives and the
// vector is unchanged. The search is linear and case-sensitive.
const AnimationData* SkeletonData::FindAnimation(std::string_view n) const {
    for (const auto& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}
const SkinData* SkeletonData::FindSkin(std::string_view n) const {
    for (const auto& s : skins)
        if (s.name == n) return &s;
    return nullptr;
}
// Gives -1 for an unknown name; callers test for it before indexing.
int SkeletonData::FindPart(std::string_view n) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == n) return int(i);
    return -1;
}

// Builds in dependency order: parts, then the default skin, then the other skins and the
// animations, which both refer to parts by index. Any failure discards the half-built object, so a
// caller gets either complete data or nullptr.
std::shared_ptr<const SkeletonData> SkeletonData::FromJson(const Json& j, std::string name,
                                                           std::string& error) {
    auto d = std::make_shared<SkeletonData>();
    d->name = std::move(name);
    try {
        for (const Json& p : j.at("parts")) {
            SkeletonPart part;
            part.name = p.at("name").get<std::string>();
            // Names are the only way skins and animations refer to a part, so a second part of the
            // same name could never be reached.
            if (d->FindPart(part.name) >= 0)
                throw std::runtime_error("part " + part.name + " is listed twice");
            const std::string parent = p.value("parent", std::string());
            if (!parent.empty()) {
                // The part itself is not in the list yet, so the search finds only earlier ones.
                // This rules out cycles and self-parenting and keeps each parent's index below its
                // child's, which Skeleton::UpdateWorldTransform relies on.
                part.parent = d->FindPart(parent);
                if (part.parent < 0)
                    throw std::runtime_error("part " + part.name + " names parent " + parent +
                                             ", which is not listed before it");
            }
            part.setup.x = p.value("x", 0.f);
            part.setup.y = p.value("y", 0.f);
            part.setup.rotation = p.value("rotation", 0.f);
            part.setup.scaleX = p.value("scaleX", 1.f);
            part.setup.scaleY = p.value("scaleY", 1.f);
            ReadAttachment(p, part.attachment);
            d->parts.push_back(std::move(part));
        }
        // Made even when the file has no "skins", so skins is never empty and the Skeleton
        // constructor can take its front.
        SkinData def{"default", {}};
        for (const auto& p : d->parts)
            def.attachments.push_back(p.attachment);
        d->skins.push_back(def);
        if (j.contains("skins"))
            for (auto it = j["skins"].begin(); it != j["skins"].end(); ++it) {
                // Starts from a full copy of the parts' attachments, so every skin has one entry
                // per part and can be indexed by part number.
                SkinData skin = it.key() == "default" ? def : SkinData{it.key(), def.attachments};
                for (auto pt = it.value().begin(); pt != it.value().end(); ++pt) {
                    const int part = d->FindPart(pt.key());
                    if (part < 0)
                        throw std::runtime_error("skin " + it.key() + " dresses unknown part " + pt.key());
                    ReadAttachment(pt.value(), skin.attachments[size_t(part)]);
                }
                // Replaces the entry in place, which keeps "default" first and unique.
                if (skin.name == "default")
                    d->skins.front() = std::move(skin);
                else
                    d->skins.push_back(std::move(skin));
            }
        if (j.contains("animations"))
            for (auto it = j["animations"].begin(); it != j["animations"].end(); ++it)
                d->animations.push_back(ReadAnimation(*d, it.key(), it.value()));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    return d;
}

// The data is named after the file without folder or extension: skeletons/farmer.json becomes
// "farmer". Text that is not JSON throws straight from the parse, before FromJson is entered.
SkeletonDataAsset AssetType<SkeletonDataAsset>::Load(const AssetFile& f) {
    std::string error;
    auto data = SkeletonData::FromJson(Json::parse(f.bytes), f.path.stem().string(), error);
    if (!data) throw std::runtime_error(error);
    return data;
}

std::shared_ptr<const SkeletonData> SkeletonData::Load(std::string_view key) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string file(key);
    // The key is tried as a file first; only when no such file exists is it treated as a skeleton
    // name.
    if (!Assets::Exists(file)) {
        std::string_view name = key;
        if (name.starts_with(kKeyPrefix)) name.remove_prefix(kKeyPrefix.size());
        file = "skeletons/" + std::string(name) + ".json";
    }
    std::shared_ptr<const SkeletonData> data;
    try {
        data = Assets::Load<SkeletonDataAsset>(file);
    } catch (const std::exception& e) {
        LogError("skeleton", Str("no skeleton for \"", key, "\": ", e.what()));
        // A failure is not cached, so a later call with the same key tries again and may log
        // again.
        return nullptr;
    }
    // Stored under the key as it was asked for, so "farmer" and its prefixed form each get an
    // entry.
    cache.emplace(std::string(key), data);
    return data;
}

} // namespace engine
