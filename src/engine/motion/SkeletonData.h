// Skeleton data: the parts of a jointed figure (each a sprite or a plain shape on a joint), its skins
// and its named animations with keyed part transforms and named events. Read from
// assets/skeletons/<name>.json; shared read-only by every skeleton that shows it.
//
// File format:
//   { "parts": [ {"name": "body", "parent": "root", "x": 0, "y": 0.4, "rotation": 0, "scaleX": 1,
//                 "scaleY": 1, "sprite": "", "shape": "rect" | "ellipse", "width": 0.3, "height": 0.4,
//                 "pivotX": 0.5, "pivotY": 0.5, "color": "#rrggbb" or "#rrggbbaa"}, ... ],
//     "skins": { "default": {}, "farmer01": { "body": {"color": "#...", "sprite": "..."} } },
//     "animations": { "walk": { "duration": 0.8, "loop": true,
//         "parts": { "legL": { "rotate": [[0, 20], [0.4, -20], [0.8, 20]],
//                              "translate": [[t, x, y], ...], "scale": [[t, sx, sy], ...],
//                              "color": [[t, "#rrggbbaa"], ...] } },
//         "events": [ {"name": "step", "time": 0.4, "int": 0, "float": 0, "string": ""} ] } } }
// Parts come parents first; part order is draw order. Keys are linear between key times; a value
// before the first key is the first key's, after the last the last's. Rotation and translation add to
// the part's setup pose, scale multiplies it, colour multiplies the attachment's colour.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/world/assets/Assets.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Thrown for a skin or animation name the skeleton does not have (and for using a skeleton without
/// data). The frame loop logs it with its origin and drops that callback.
class SkeletonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a part shows: a sprite by key, or a plain shape of a colour when the key is empty.
struct Attachment {
    std::string sprite;
    bool ellipse = false;
    float width = 0, height = 0;
    Vec2 pivot{0.5f, 0.5f};
    Color color;
    bool visible = true;
};

/// A part's transform relative to its parent part.
struct PartPose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Color color;
};

struct SkeletonPart {
    std::string name;
    int parent = -1;
    PartPose setup;
    Attachment attachment; // the default skin's
};

struct SkinData {
    std::string name;
    std::vector<Attachment> attachments; // one per part (the default skin's where the skin says nothing)
};

/// A named event of an animation, and what OnEvent hands to its handlers.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

struct Timeline {
    enum Channel { Rotate, Translate, Scale, Tint };
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
    };
    int part = 0;
    Channel channel = Rotate;
    std::vector<Key> keys; // by time
    /// The channel's value at `time` (linear between keys, held before the first and after the last).
    void Sample(float time, float out[4]) const;
};

struct AnimationData {
    std::string name;
    float duration = 0;
    bool loop = false;
    std::vector<Timeline> timelines;
    std::vector<SkeletonEvent> events; // by time
};

class SkeletonData {
public:
    std::string name;
    std::vector<SkeletonPart> parts;
    std::vector<SkinData> skins; // "default" first
    std::vector<AnimationData> animations;

    const AnimationData* FindAnimation(std::string_view name) const;
    const SkinData* FindSkin(std::string_view name) const;
    int FindPart(std::string_view name) const;

    /// Reads the file format above; nullptr with `error` set when it is malformed.
    static std::shared_ptr<const SkeletonData> FromJson(const Json& j, std::string name, std::string& error);
    /// Loads by key through the asset system: a key that names a file ("skeletons/farmer.json"), or a
    /// skeleton's name, bare or with the game's folder prefix ("farmer",
    /// "SkeletonAnmi/SkeletonAsset/farmer"), which reads skeletons/<name>.json. Cached for the run.
    /// A missing or malformed file logs an error naming it and gives nullptr.
    static std::shared_ptr<const SkeletonData> Load(std::string_view key);
};

/// Loaded skeleton data as an asset: Assets::LoadAsync<SkeletonDataAsset>("skeletons/farmer.json").
using SkeletonDataAsset = std::shared_ptr<const SkeletonData>;
template <> struct AssetType<SkeletonDataAsset> {
    static constexpr const char* kind = "skeleton";
    /// Throws (naming what is wrong) when the file is not a skeleton.
    static SkeletonDataAsset Load(const AssetFile& f);
};

} // namespace engine
