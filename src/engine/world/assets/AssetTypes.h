// The plain asset types every module can load: text (any bytes) and JSON documents. Prefabs, maps and
// the view's sprites declare their own AssetType next to their types.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/world/assets/Assets.h"

#include <string>

namespace engine {

/// A stored file's bytes, as they are.
struct TextAsset {
    std::string key;
    std::string text;
};

template <> struct AssetType<TextAsset> {
    static constexpr const char* kind = "text";
    static TextAsset Load(const AssetFile& f) { return TextAsset{f.key, f.bytes}; }
};

/// A JSON document; a syntax error fails the load with the line and column.
template <> struct AssetType<Json> {
    static constexpr const char* kind = "JSON document";
    static Json Load(const AssetFile& f) { return Json::parse(f.bytes); }
};

} // namespace engine
