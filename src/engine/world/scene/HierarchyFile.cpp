// Reading hierarchy files and the prefabs they name.
#include "engine/world/scene/HierarchyFile.h"

#include "engine/core/Reset.h"
#include "engine/world/assets/Assets.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace engine {
namespace {

/// The prefab keys a node names, with where each is named. `where` is the node's place; the walk
/// extends it for the children and gives it back as it was (a string per node was most of the walk).
void CollectNode(const Json& node, std::string& where,
                 std::vector<std::pair<std::string, std::string>>& out) {
    if (!node.is_object()) return;
    if (auto p = node.find("prefab"); p != node.end() && p->is_string())
        out.emplace_back(p->get<std::string>(), where + ".prefab");
    if (auto c = node.find("children"); c != node.end() && c->is_array()) {
        const size_t length = where.size();
        for (size_t i = 0; i < c->size(); ++i) {
            where.resize(length);
            where += length ? ".children[" : "children[";
            where += std::to_string(i);
            where += ']';
            CollectNode((*c)[i], where, out);
        }
        where.resize(length);
    }
}

std::vector<std::pair<std::string, std::string>> PrefabKeys(const Json& json) {
    std::vector<std::pair<std::string, std::string>> out;
    if (json.is_object() && (json.contains("roots") || json.contains("map"))) {
        if (auto roots = json.find("roots"); roots != json.end() && roots->is_array())
            for (size_t i = 0; i < roots->size(); ++i) {
                std::string where = Str("roots[", i, "]");
                CollectNode((*roots)[i], where, out);
            }
        if (auto m = json.find("map"); m != json.end() && m->is_object())
            if (auto p = m->find("prefabs"); p != m->end() && p->is_object())
                for (auto it = p->begin(); it != p->end(); ++it)
                    if (it->is_string()) out.emplace_back(it->get<std::string>(), "map.prefabs." + it.key());
    } else {
        std::string where;
        CollectNode(json, where, out);
    }
    return out;
}

std::string Identity(const std::string& key) {
    return Assets::RoutedPath(key).value_or(key);
}

std::shared_ptr<const HierarchyFile> Load(std::string key, std::string name, Json json,
                                          std::vector<std::string>& stack) {
    auto file = std::make_shared<HierarchyFile>();
    file->key = std::move(key);
    file->name = std::move(name);
    file->json = std::move(json);
    stack.push_back(Identity(file->key));
    for (const auto& [prefabKey, where] : PrefabKeys(file->json)) {
        if (file->prefabs.count(prefabKey)) continue;
        std::string id = Identity(prefabKey);
        if (std::find(stack.begin(), stack.end(), id) != stack.end())
            throw AssetError(Str(file->name, ": ", where, ": prefab \"", prefabKey, "\" contains itself"));
        AssetFile f;
        try {
            f = Assets::Read(prefabKey);
        } catch (const AssetError&) {
            throw AssetError(Str(file->name, ": ", where, ": no prefab stored under \"", prefabKey, "\""));
        }
        Json nested;
        try {
            nested = Json::parse(f.bytes);
        } catch (const Json::parse_error& e) {
            throw AssetError(Str(prefabKey, ": ", e.what()));
        }
        try {
            file->prefabs[prefabKey] = Load(prefabKey, prefabKey, std::move(nested), stack);
        } catch (const AssetError& e) {
            throw AssetError(Str(file->name, ": ", where, ": ", e.what()));
        }
    }
    stack.pop_back();
    return file;
}

/// One file being parsed on a helper thread. Only the worker touches `json` until it is joined.
struct Prefetch {
    std::string bytes;
    Json json; // discarded when the bytes are no JSON, or the parse was called off
    std::atomic<bool> cancelled{false};
    std::thread worker;
};

/// Builds the document exactly as Json::parse does, but gives up at the next object or array once
/// the prefetch is called off, so that a reset or the exit never waits out a whole parse.
class CancellableDom : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    CancellableDom(Json& out, const std::atomic<bool>& cancelled)
        : json_sax_dom_parser(out, /*allow_exceptions=*/false), cancelled_(cancelled) {}
    bool start_object(std::size_t n) { return !cancelled_ && json_sax_dom_parser::start_object(n); }
    bool start_array(std::size_t n) { return !cancelled_ && json_sax_dom_parser::start_array(n); }

private:
    const std::atomic<bool>& cancelled_;
};

void Parse(Prefetch& p) {
    CancellableDom dom(p.json, p.cancelled);
    if (!Json::sax_parse(p.bytes, &dom) || dom.is_errored()) p.json = Json(Json::value_t::discarded);
}

class Prefetches {
public:
    ~Prefetches() { Clear(); }
    void Start(const std::string& key, std::string bytes) {
        std::lock_guard lock(mutex_);
        if (pending_.count(key)) return;
        auto p = std::make_unique<Prefetch>();
        p->bytes = std::move(bytes);
        try {
            p->worker = std::thread(Parse, std::ref(*p));
        } catch (const std::system_error&) {
            return; // no thread to spare: the load parses it
        }
        pending_.emplace(key, std::move(p));
    }
    /// The prefetch of `key` with its parse finished, or null; it is no longer pending.
    std::unique_ptr<Prefetch> Take(const std::string& key) {
        std::unique_ptr<Prefetch> p;
        {
            std::lock_guard lock(mutex_);
            auto it = pending_.find(key);
            if (it == pending_.end()) return nullptr;
            p = std::move(it->second);
            pending_.erase(it);
        }
        p->worker.join();
        return p;
    }
    void Clear() {
        std::map<std::string, std::unique_ptr<Prefetch>> dropped;
        std::thread releaser;
        {
            std::lock_guard lock(mutex_);
            dropped.swap(pending_);
            releaser.swap(releaser_);
        }
        for (auto& [key, p] : dropped)
            p->cancelled = true;
        for (auto& [key, p] : dropped)
            p->worker.join();
        if (releaser.joinable()) releaser.join();
    }
    /// Drops `file` on a helper thread (one at a time).
    void Release(std::shared_ptr<const HierarchyFile> file) {
        std::lock_guard lock(mutex_);
        if (releaser_.joinable()) releaser_.join();
        try {
            releaser_ = std::thread([f = std::move(file)]() mutable { f.reset(); });
        } catch (const std::system_error&) {
            // no thread to spare: the file goes here
        }
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<Prefetch>> pending_;
    std::thread releaser_;
};

Prefetches& ThePrefetches() {
    static Prefetches p;
    return p;
}
const bool g_reset = RegisterReset([] { ThePrefetches().Clear(); });
} // namespace

std::shared_ptr<const HierarchyFile> LoadHierarchyFile(const std::string& key) {
    AssetFile f = Assets::Read(key);
    Json json;
    bool parsed = false;
    if (auto p = ThePrefetches().Take(key); p && p->bytes == f.bytes && !p->json.is_discarded()) {
        json = std::move(p->json);
        parsed = true;
    }
    // A broken file (or one changed since the prefetch) is parsed here, so its error reads as always.
    if (!parsed) {
        try {
            json = Json::parse(f.bytes);
        } catch (const Json::parse_error& e) {
            throw AssetError(Str(key, ": ", e.what()));
        }
    }
    return LoadHierarchyFile(key, key, std::move(json));
}

std::shared_ptr<const HierarchyFile> LoadHierarchyFile(std::string key, std::string name, Json json) {
    std::vector<std::string> stack;
    return Load(std::move(key), std::move(name), std::move(json), stack);
}

void ReleaseHierarchyFileLater(std::shared_ptr<const HierarchyFile> file) {
    ThePrefetches().Release(std::move(file));
}

void PrefetchHierarchyFile(const std::string& key) {
    AssetFile f;
    try {
        f = Assets::Read(key);
    } catch (const AssetError&) {
        return; // the load reports it
    }
    ThePrefetches().Start(key, std::move(f.bytes));
}

} // namespace engine
