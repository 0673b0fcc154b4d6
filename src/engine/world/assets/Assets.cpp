// Key routing, reading stored assets and resources, and scene loads by key.
#include "engine/world/assets/Assets.h"

#include "engine/core/Paths.h"
#include "engine/core/Reset.h"
#include "engine/core/Time.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {
// Turns asset keys into files below one root and reads them. A key passes through the longest
// matching route, must stay inside the root, and is then tried as it is and with alternative
// extensions; Read throws when that ends without a file. Resources skip the routes: bytes
// registered by code come first, then files under resources/. Root, routes, alternatives and
// registered bytes share one state, so they must be set before the keys that depend on them are
// read.
struct AssetState {
    fs::path root;
    std::map<std::string, std::string> routes; // prefix -> folder
    std::vector<std::pair<std::string, std::string>> alternatives;
    std::map<std::string, std::string> resources;
};
// Built on first use, so code that runs during static initialisation can already use it.
AssetState& S() {
    static AssetState s;
    return s;
}
// Replaces the whole state, so routes, extensions and registered resources must be added again
// after a reset.
const bool g_reset = RegisterReset([] { S() = AssetState{}; });

bool EndsWith(std::string_view s, std::string_view end) {
    // The length test comes first because the subtraction would wrap around for a shorter string.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

/// A relative path with no part that climbs out of the root.
bool StaysInside(std::string_view path) {
    // A backslash can separate folders on some platforms, which the split on '/' below would miss,
    // and a null character would end the path early in system calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // Only a whole part equal to ".." is refused: "a/../b" fails at its second part, while "a..b"
    // passes. The last part sets start to size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

// Gives nullopt when the file cannot be opened; an empty file gives an empty string instead.
std::optional<std::string> ReadWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream os;
    os << in.rdbuf();
    return os.str();
}
} // namespace

fs::path Assets::Root() {
    return S().root.empty() ? AssetsDir() : S().root;
}

void Assets::SetRoot(fs::path root) {
    S().root = std::move(root);
}

void Assets::AddRoute(std::string prefix, std::string folder) {
    // The rest of the key is appended directly, so "prefabs/ui" needs its slash. An empty folder
    // stays empty, since a lone slash would make the path absolute and have it refused.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    S().routes[std::move(prefix)] = std::move(folder);
}

void Assets::AddAlternativeExtension(std::string extension, std::string alternative) {
    S().alternatives.emplace_back(std::move(extension), std::move(alternative));
}

std::optional<std::string> Assets::RoutedPath(std::string_view key) {
    std::string path(key);
    const std::string* best = nullptr;
    size_t bestLength = 0;
    // With prefixes "Assets/" (7) and "Assets/UI/" (10), the key "Assets/UI/Door.json" takes the
    // second and keeps "Door.json". The test for no match so far lets an empty prefix serve as a
    // fallback.
    for (const auto& [prefix, folder] : S().routes)
        if (key.substr(0, prefix.size()) == prefix && (prefix.size() > bestLength || !best)) {
            best = &folder;
            bestLength = prefix.size();
        }
    if (best) path = *best + std::string(key.substr(bestLength));
    // Checked after routing, so the folder and the rest of the key are judged together.
    if (!StaysInside(path)) return std::nullopt;
    return path;
}

std::optional<fs::path> Assets::Resolve(std::string_view key) {
    std::optional<std::string> rel = RoutedPath(key);
    if (!rel) return std::nullopt;
    std::error_code ec;
    fs::path root = Root();
    fs::path direct = root / *rel;
    // The exact file wins over alternatives, which are tried in the order they were added. The
    // error code keeps a failed lookup from throwing, so it counts as not found.
    if (fs::is_regular_file(direct, ec)) return direct;
    for (const auto& [ext, alt] : S().alternatives)
        if (EndsWith(*rel, ext)) {
            fs::path p = root / (rel->substr(0, rel->size() - ext.size()) + alt);
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

AssetFile Assets::Read(std::string_view key) {
    std::optional<fs::path> p = Resolve(key);
    std::optional<std::string> bytes;
    if (p) bytes = ReadWhole(*p);
    if (!bytes) {
        std::string why =
            RoutedPath(key) ? "nothing is stored under the key" : "the key leaves the asset folder";
        LogWarn("assets", Str("cannot load \"", key, "\": ", why));
        throw AssetError(Str("cannot load asset \"", key, "\": ", why));
    }
    return AssetFile{std::string(key), *p, std::move(*bytes)};
}

void Assets::RegisterResource(std::string path, std::string bytes) {
    S().resources[std::move(path)] = std::move(bytes);
}

std::optional<AssetFile> Assets::ReadResource(std::string_view path) {
    // The path stays empty here, which is how Describe tells registered bytes from a file.
    if (auto it = S().resources.find(std::string(path)); it != S().resources.end())
        return AssetFile{std::string(path), {}, it->second};
    if (StaysInside(path)) {
        fs::path p = Root() / "resources" / std::string(path);
        std::error_code ec;
        if (fs::is_regular_file(p, ec))
            if (std::optional<std::string> bytes = ReadWhole(p))
                return AssetFile{std::string(path), p, *bytes};
    }
    LogWarn("assets", Str("no built-in resource \"", path, "\""));
    return std::nullopt;
}

std::string Assets::Describe(const AssetFile& f) {
    if (f.path.empty()) return Str("resource \"", f.key, "\"");
    return Str("asset \"", f.key, "\" (", f.path.string(), ")");
}

void Assets::OnNextFrame(std::function<void()> fn) {
    RoutineWait w;
    w.kind = RoutineWait::NextFrame;
    w.frame = Time::frameCount() + 1;
    detail::ScheduleCallback(std::move(w), std::move(fn));
}

std::string Assets::SceneNameForKey(std::string_view key) {
    std::optional<std::string> rel = RoutedPath(key);
    constexpr std::string_view folder = "scenes/", ext = ".json";
    // "scenes/Menu.json" has 16 characters, and taking off 7 and 5 leaves the 4 of "Menu". The
    // strict size test keeps "scenes/.json" from giving an empty name; such a key comes back
    // unchanged.
    if (rel && rel->starts_with(folder) && EndsWith(*rel, ext) && rel->size() > folder.size() + ext.size())
        return rel->substr(folder.size(), rel->size() - folder.size() - ext.size());
    return std::string(key);
}

std::shared_ptr<AsyncOperation> Assets::LoadSceneAsync(std::string_view key, LoadSceneMode mode) {
    return SceneManager::LoadSceneAsync(SceneNameForKey(key), mode);
}

std::shared_ptr<AsyncOperation> Assets::UnloadSceneAsync(Scene* scene) {
    return SceneManager::UnloadSceneAsync(scene);
}

Task<void> Assets::DownloadDependenciesAsync(std::string key) {
    TaskCompletionSource<void> tcs;
    // The callback runs after this function has returned, so it holds its own copies of the key
    // and the completion source. Failure travels in the task and is not thrown to the caller here.
    OnNextFrame([tcs, key]() mutable {
        if (Exists(key)) {
            tcs.TrySetResult();
        } else {
            LogWarn("assets",
                    Str("cannot fetch dependencies of \"", key, "\": nothing is stored under the key"));
            tcs.TrySetException(
                std::make_exception_ptr(AssetError(Str("nothing is stored under \"", key, "\""))));
        }
    });
    return tcs.GetTask();
}

} // namespace engine
