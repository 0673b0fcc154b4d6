// The content check with the whole game registered: every window template, game template and scene under
// assets/ builds, every binding table of every component on it finds its children, every translated text
// names a term the languages have, and every path that game code looks up by hand (RequiredPaths.h) is
// there.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/scene/Prefab.h"
#include "engine/world/scene/SceneFiles.h"
#include "framework/GameAssetKeys.h"
#include "framework/NodePath.h"
#include "game/RequiredPaths.h"
#include "menus/LocalizedText.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using namespace engine;
namespace fs = std::filesystem;

namespace kmtest {
// The list is a static inside the function, so it is constructed at the first call. Code that adds
// rows while another source file's globals are being initialised therefore finds it ready,
// whatever order the files are initialised in.
std::vector<RequiredPath>& RequiredPaths() {
    static std::vector<RequiredPath> rows;
    return rows;
}
} // namespace kmtest

namespace {
// Returns keys relative to the asset root with forward slashes, such as
// "prefabs/ui/GiftPopup.json", the form that Build tests for its "scenes/" prefix. A folder that
// cannot be opened gives an empty list rather than an exception, and an error during the walk ends
// it with the keys found so far.
std::vector<std::string> KeysUnder(const std::string& folder) {
    std::vector<std::string> keys;
    std::error_code ec;
    const fs::path root = Assets::Root();
    for (auto it = fs::recursive_directory_iterator(root / folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            keys.push_back(fs::relative(it->path(), root).generic_string());
    // Directory iteration has no defined order; sorting makes failures appear in the same order on
    // each run.
    std::sort(keys.begin(), keys.end());
    return keys;
}

/// The built content of one file: a template built under an inactive holder (so nothing in it wakes), or
/// a scene's roots.
struct Built {
    // Empty after a successful build. The callers test this text, not whether `roots` is empty.
    std::string error;
    std::vector<GameObject*> roots;
};

// The key's prefix chooses the route: "scenes/..." is loaded into a new scene of its own, anything
// else is instantiated as a template. An exception on the template route becomes the error text,
// so one broken file is reported by its key and the caller can go on to the next.
Built Build(const std::string& key) {
    Built b;
    if (key.rfind("scenes/", 0) == 0) {
        const std::string name = Assets::SceneNameForKey(key);
        Scene* scene = SceneManager::CreateScene("check " + name);
        LoadSceneFile(name, *scene, b.error);
        b.roots = scene->roots();
        return b;
    }
    try {
        GameObject* holder = GameObject::Create("holder");
        // Must come before Instantiate, since the new object joins its parent's active state as
        // soon as it is attached.
        holder->SetActive(false);
        GameObject* g = Assets::Load<Prefab>(key).Instantiate(holder->transform(), b.error);
        if (g) b.roots = {g};
    } catch (const std::exception& e) {
        b.error = e.what();
    }
    return b;
}

// A path without a leading slash starts below the first root, and an empty one means that root
// itself. With a leading slash the first segment names a root: "/Canvas/GameUI/Popups" splits into
// root "Canvas" and child path "GameUI/Popups", and "/Canvas" alone gives the root. The first root
// of that name decides; if the child is not below it, the result is null. Null is also the answer
// when nothing was built.
GameObject* FindIn(const Built& b, const std::string& path) {
    if (path.empty() || path[0] != '/') {
        if (b.roots.empty()) return nullptr;
        if (path.empty()) return b.roots[0];
        Transform* t = b.roots[0]->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    const size_t slash = path.find('/', 1);
    const std::string root = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    for (GameObject* r : b.roots)
        if (r->name() == root) {
            if (slash == std::string::npos) return r;
            Transform* t = r->transform()->Find(path.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
    return nullptr;
}

// Compares the exact type name, so a component of a derived type with another name does not count
// as its base.
bool HasComponentNamed(const GameObject* g, const std::string& type) {
    for (const auto& c : g->components())
        if (c && c->TypeName() == type) return true;
    return false;
}

class Content : public ::testing::Test {
protected:
    void SetUp() override { GameAssetKeys::InstallRoutes(); }
};
} // namespace

TEST_F(Content, EveryFileBuildsAndEveryBindingFindsItsChild) {
    kmtest::LogCapture log;
    std::vector<std::string> keys = KeysUnder("prefabs");
    for (const std::string& scene : KeysUnder("scenes"))
        keys.push_back(scene);
    // Without this, a wrong asset root would leave the loop with nothing to do and the test would
    // pass.
    ASSERT_FALSE(keys.empty()) << "no content under " << Assets::Root();
    for (const std::string& key : keys) {
        Built b = Build(key);
        // EXPECT rather than ASSERT, so a single run lists the faults of all the files. A failed
        // build without roots simply adds nothing to the walk below.
        EXPECT_TRUE(b.error.empty()) << key << ": " << b.error;
        for (GameObject* root : b.roots)
            root->Walk(true, [&](const GameObject* g) {
                for (const auto& c : g->components()) {
                    if (!c) continue;
                    for (const std::string& fault : NodePath::CheckBindings(*c))
                        ADD_FAILURE() << key << " (" << g->name() << "): " << fault;
                    // The cast also accepts types derived from LocalizedText, unlike the name
                    // comparison in HasComponentNamed.
                    if (const auto* text = dynamic_cast<const LocalizedText*>(c.get())) {
                        EXPECT_TRUE(Localization::HasTerm(text->term))
                            << key << " (" << g->name() << "): no term \"" << text->term << "\"";
                    }
                }
                return true;
            });
    }
}

TEST_F(Content, EveryPathLookedUpByHandIsThere) {
    kmtest::LogCapture log;
    // Many rows share a file, so each file is built once and kept here under its key; rows need
    // not be grouped by file for this to work.
    std::map<std::string, Built> built;
    for (const kmtest::RequiredPath& row : kmtest::RequiredPaths()) {
        auto it = built.find(row.file);
        if (it == built.end()) it = built.emplace(row.file, Build(row.file)).first;
        const Built& b = it->second;
        // A file that does not build ends the whole test, because its other rows would fail for
        // the same reason. A missing object below is recorded and the loop moves on.
        ASSERT_TRUE(b.error.empty()) << row.file << ": " << b.error;
        GameObject* g = FindIn(b, row.path);
        if (!g) {
            ADD_FAILURE() << row.file << ": no object at \"" << row.path << "\"";
            continue;
        }
        // An empty component name asks just for the object to exist.
        if (!row.component.empty()) {
            EXPECT_TRUE(HasComponentNamed(g, row.component))
                << row.file << ": \"" << row.path << "\" has no " << row.component;
        }
    }
}
