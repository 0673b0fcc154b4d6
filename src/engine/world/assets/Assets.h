// The asset system: content under assets/ found by key, loaded as typed values on a later frame, plus
// resources built into the app and scene loads by key. A key is a path below the asset root; routes
// let a fixed key prefix stand for a folder ("Assets/Game/Templates/UI/" -> "prefabs/ui/").
//
//   engine::Task<engine::Prefab> t = engine::Assets::LoadAsync<engine::Prefab>("prefabs/Door.json");
//   engine::Prefab door = co_await t;             // throws AssetError when nothing is stored there
//
// Every asset type says how it is read by specialising engine::AssetType<T> (see AssetTypes.h).
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Task.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// The failure of an asset load: nothing is stored under the key, or what is stored is not a valid T.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A stored asset as its type's loader sees it.
struct AssetFile {
    std::string key;            // as the caller passed it
    std::filesystem::path path; // the file it resolved to (empty for resources registered by code)
    std::string bytes;          // the whole content
};

/// How T is read from a stored asset. Specialise with
///   static constexpr const char* kind = "sprite";
///   static T Load(const AssetFile& file);   // throws (any std::exception) when the content is no T
template <class T> struct AssetType;

class Assets {
public:
    /// The asset root: engine::AssetsDir() unless set (tests point it at a fixture folder).
    static std::filesystem::path Root();
    static void SetRoot(std::filesystem::path root);

    /// Keys that start with `prefix` are looked up in `folder` (relative to the root) with the rest of
    /// the key appended. The longest matching prefix wins; a second route for a prefix replaces it.
    static void AddRoute(std::string prefix, std::string folder);
    /// A key ending in `extension` is also looked for with `alternative` in its place (".png", ".svg").
    static void AddAlternativeExtension(std::string extension, std::string alternative);

    /// The key after routing, as a path relative to the root; nullopt for keys that would leave the
    /// root (absolute paths, ".." parts) or are empty.
    static std::optional<std::string> RoutedPath(std::string_view key);
    /// The file stored under `key`, or nullopt when there is none.
    static std::optional<std::filesystem::path> Resolve(std::string_view key);
    static bool Exists(std::string_view key) { return Resolve(key).has_value(); }

    /// Reads the stored bytes; throws AssetError when nothing is stored under the key.
    static AssetFile Read(std::string_view key);

    /// Loads now. Throws AssetError when nothing is stored under the key or it is not a T.
    template <class T> static T Load(std::string_view key) { return LoadFrom<T>(Read(key)); }

    /// Loads on the next frame. The task completes with the asset or fails with AssetError; it never
    /// completes with an empty asset. Every call reads the store afresh (callers cache what they keep).
    template <class T> static Task<T> LoadAsync(std::string key) {
        TaskCompletionSource<T> tcs;
        OnNextFrame([tcs, key]() mutable {
            try {
                tcs.TrySetResult(Load<T>(key));
            } catch (...) {
                tcs.TrySetException(std::current_exception());
            }
        });
        return tcs.GetTask();
    }

    /// A resource built into the app (a file under resources/ of the root, or one registered by
    /// code): the T, or nullopt (and a warning) when there is none or it is something else.
    template <class T> static std::optional<T> LoadResource(std::string_view path) {
        std::optional<AssetFile> f = ReadResource(path);
        if (!f) return std::nullopt;
        try {
            return LoadFrom<T>(*f);
        } catch (const AssetError& e) {
            LogWarn("assets", e.what());
            return std::nullopt;
        }
    }
    /// Makes `bytes` the built-in resource at `path` (it takes precedence over files).
    static void RegisterResource(std::string path, std::string bytes);

    /// Loads the scene stored under `key` over the next frames, in place of the current scenes or
    /// added to them. A key routed into scenes/ ("scenes/Menu.json") names the scene "Menu"; any other
    /// key is taken as a scene name. A scene that cannot be loaded reports done and failed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view key,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
    /// The scene name a scene key stands for.
    static std::string SceneNameForKey(std::string_view key);

    /// Fetches what `key` needs before it can load. Everything is local, so this completes on the next
    /// frame; it fails with AssetError when nothing is stored under the key.
    static Task<void> DownloadDependenciesAsync(std::string key);

private:
    template <class T> static T LoadFrom(const AssetFile& f) {
        try {
            return AssetType<T>::Load(f);
        } catch (const std::exception& e) {
            throw AssetError(Str(Describe(f), " is not a valid ", AssetType<T>::kind, ": ", e.what()));
        }
    }
    static std::optional<AssetFile> ReadResource(std::string_view path);
    static std::string Describe(const AssetFile& f);
    static void OnNextFrame(std::function<void()> fn);
};

} // namespace engine
