// The built-in materials.
#include "engine/view/ui/Material.h"

#include "engine/core/Log.h"

namespace engine {

// Hands out one shared grey material, built on first use and never to be deleted by callers;
// ByName maps four spellings to it.
Material* Material::Grey() {
    static Material m{"Grey", true};
    return &m;
}

Material* Material::ByName(std::string_view name) {
    if (name.empty()) return nullptr;
    if (name == "Grey" || name == "Gray" || name == "GrayMaterial" || name == "GreyMaterial") return Grey();
    LogOnce(LogLevel::Warn, "ui", Str("unknown material \"", name, "\"; drawn with the default"));
    return nullptr;
}

} // namespace engine
