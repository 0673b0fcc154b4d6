// The asset search of the game binary.
#include "app/AssetSearch.h"

#include <cstdlib>
#include <system_error>

#ifndef KM_SOURCE_ASSETS
#define KM_SOURCE_ASSETS ""
#endif
#ifndef KM_INSTALLED_ASSETS
#define KM_INSTALLED_ASSETS ""
#endif

namespace app {
namespace fs = std::filesystem;

std::vector<fs::path> AssetCandidates(const fs::path& exe) {
    std::vector<fs::path> out;
    // A variable that is set but empty adds no candidate.
    if (const char* env = std::getenv("KM_ASSETS"); env && *env) out.emplace_back(env);
    const fs::path dir = exe.parent_path();
    if (!dir.empty()) {
        out.push_back(dir / ".." / "share" / "kestrelmoor" / "assets");
        // For /opt/km/bin this adds assets under /opt/km/bin, /opt/km, /opt and /. The root is its
        // own parent, so the break is what ends an absolute path; a relative one ends when it
        // becomes empty.
        for (fs::path p = dir; !p.empty(); p = p.parent_path()) {
            out.push_back(p / "assets");
            if (p == p.root_path()) break;
        }
    }
    if (*KM_SOURCE_ASSETS) out.emplace_back(KM_SOURCE_ASSETS);
    if (*KM_INSTALLED_ASSETS) out.emplace_back(KM_INSTALLED_ASSETS);
    return out;
}

std::optional<fs::path> FindAssets(const std::vector<fs::path>& candidates) {
    std::error_code ec;
    // Order decides between several matches. The error_code overloads turn an unreadable folder
    // into a mismatch instead of an exception.
    for (const fs::path& p : candidates)
        if (fs::is_directory(p / "scenes", ec) && fs::is_directory(p / "tables", ec))
            return fs::weakly_canonical(p, ec);
    return std::nullopt;
}

} // namespace app
