// One frame's drawing, in order, as the view layer hands it to a backend: textured triangle meshes
// and text runs, in screen pixels from the lower-left corner, each with an optional clip rectangle.
// The backend only rasterises; every placement decision is made before this list is built.
#pragma once

#include "engine/core/Math.h"
#include "engine/view/Color32.h"
#include "engine/view/Fonts.h"
#include "engine/view/Texture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DrawVertex {
    Vec2 pos; // screen pixels, y up
    Vec2 uv;  // texture coordinates, v up
    Color32 color;
};

struct DrawCommand {
    enum class Kind { Mesh, Text } kind = Kind::Mesh;
    std::optional<Rect> clip; // screen pixels; nothing outside it is drawn

    // Mesh: triangles over `texture` (0: plain colour), tinted by the vertex colours.
    TextureId texture = 0;
    bool grey = false; // the texture drawn in greys (the grey material)
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;

    // Text: one run rendered at `pixelSize`; the rendered bitmap's top-left pixel sits at `origin`,
    // and each bitmap pixel spans `pixelRight` across and `pixelDown` down (screen vectors).
    FontFace face = FontFace::Latin;
    int pixelSize = 0;
    std::string text;
    Color32 color;
    Vec2 origin, pixelRight{1, 0}, pixelDown{0, -1};

    std::string source; // the object that made it (for tests and debugging)
};

struct DrawList {
    int width = 0, height = 0;
    Color clearColor{0.1f, 0.11f, 0.14f, 1};
    std::vector<DrawCommand> commands;
};

/// A drawing backend: the null backend draws nothing; the SDL backend rasterises the list.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Present(const DrawList& list) = 0;
};

} // namespace engine
