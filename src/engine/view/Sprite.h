// Sprites: a rectangle of an image file with a pivot, a nine-slice border and a pixels-per-unit
// scale. Loaded by key ("Skin/farmer_1" is assets/sprites/Skin/farmer_1.png or .svg); an optional
// "<name>.sprite.json" beside the image gives {"border": [l, b, r, t], "pixelsPerUnit": 100,
// "pivot": [0.5, 0.5], "rect": [x, y, w, h]}. A key with no image gives a placeholder sprite that
// draws as a labelled box and logs once; it never fails.
#pragma once

#include "engine/core/Math.h"
#include "engine/view/Texture.h"
#include "engine/view/Vec4.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {

struct SpriteData {
    std::string key;
    TextureId texture = 0;
    Vec2 textureSize;     // pixels of the whole image
    Rect rect;            // pixels inside the image, from its lower-left corner
    Vec4 border;          // left, bottom, right, top in pixels
    Vec2 pivot{.5f, .5f}; // normalised inside rect
    float pixelsPerUnit = 100;
    bool missing = false;
};

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteData> d) : d_(std::move(d)) {}

    /// The sprite for `key`, cached; a placeholder (missing() true) when there is no image.
    static Sprite Load(const std::string& key);
    /// The sprite for `key`, or an empty Sprite when there is no image (no log line).
    static Sprite TryLoad(const std::string& key);
    /// The sprite of an image file, cached under `key`; empty when the file cannot be read.
    static Sprite FromFile(const std::string& key, const std::filesystem::path& path);
    /// Where keys are looked up: by default the asset system's file for the key when it is an image,
    /// else sprites/<key>.png or .svg below the asset root. An empty function restores the default.
    static void SetResolver(std::function<std::optional<std::filesystem::path>(const std::string& key)> fn);

    explicit operator bool() const { return d_ != nullptr; }
    bool operator==(const Sprite& o) const { return d_ == o.d_; }
    bool missing() const { return d_ && d_->missing; }
    const std::string& key() const;
    TextureId texture() const { return d_ ? d_->texture : 0; }
    Rect rect() const { return d_ ? d_->rect : Rect{}; }
    Vec4 border() const { return d_ ? d_->border : Vec4{}; }
    /// Pivot in pixels from the rect's lower-left corner.
    Vec2 pivot() const {
        return d_ ? Vec2{d_->pivot.x * d_->rect.width, d_->pivot.y * d_->rect.height} : Vec2{};
    }
    Vec2 pivotNormalized() const { return d_ ? d_->pivot : Vec2{.5f, .5f}; }
    float pixelsPerUnit() const { return d_ ? d_->pixelsPerUnit : 100.f; }
    /// Size in world units (rect / pixelsPerUnit).
    Vec2 size() const { return d_ ? Vec2{d_->rect.width, d_->rect.height} / d_->pixelsPerUnit : Vec2{}; }
    /// Texture coordinates of the rect (uMin, vMin, uMax, vMax), v from the bottom.
    Vec4 outerUV() const;
    /// Texture coordinates of the rect less its border.
    Vec4 innerUV() const;
    /// Transparent margins trimmed from the rect (always zero: images are not trimmed).
    Vec4 padding() const { return {}; }

    const SpriteData* data() const { return d_.get(); }

private:
    std::shared_ptr<const SpriteData> d_;
};

/// A sprite is stored by its key (null for none).
void to_json(nlohmann::json& j, const Sprite& s);
void from_json(const nlohmann::json& j, Sprite& s);
void to_json(nlohmann::ordered_json& j, const Sprite& s);
void from_json(const nlohmann::ordered_json& j, Sprite& s);

} // namespace engine

#include "engine/world/assets/Assets.h"

namespace engine {
/// Sprites load through the asset system too: Assets::Load<Sprite>("sprites/ui/panel.png").
template <> struct AssetType<Sprite> {
    static constexpr const char* kind = "sprite";
    static Sprite Load(const AssetFile& f);
};
} // namespace engine
