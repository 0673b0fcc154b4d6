// Materials a graphic can be drawn with. The toolkit knows one besides the default: "Grey", which
// draws the graphic's texture in greys (locked items, talents not owned).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    std::string name;
    bool grey = false;

    static Material* Grey();
    /// The material of that name ("Grey"), or nullptr for "" and unknown names (which log once).
    static Material* ByName(std::string_view name);
};

} // namespace engine
