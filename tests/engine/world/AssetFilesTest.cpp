// The game's own content files: every prefab and scene under assets/ builds (components, fields,
// references, nested prefabs, maps), and every language has every term.
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/world/assets/AssetTypes.h"
#include "engine/world/i18n/Localization.h"
#include "engine/world/scene/Prefab.h"
#include "engine/world/scene/SceneFiles.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace engine;
namespace fs = std::filesystem;

namespace {
/// Keys of the .json files below a folder of the asset root.
std::vector<std::string> KeysUnder(const std::string& folder) {
    std::vector<std::string> keys;
    // Passing an error code keeps the iteration from throwing. A missing folder sets it at
    // construction, the loop does not start, and the result is an empty list.
    std::error_code ec;
    fs::path root = Assets::Root();
    for (auto it = fs::recursive_directory_iterator(root / folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json")
            keys.push_back(fs::relative(it->path(), root).generic_string());
    // Directory order is unspecified; sorting makes failures appear in the same order on each run.
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(AssetFiles, EveryPrefabAndSceneBuilds) {
    kmtest::LogCapture log;
    std::vector<std::string> prefabs = KeysUnder("prefabs"), scenes = KeysUnder("scenes");
    if (prefabs.empty() && scenes.empty())
        GTEST_SKIP() << "no prefab or scene files under " << Assets::Root();
    for (const std::string& key : prefabs) {
        // Catching the error per prefab and recording a non-fatal failure lets one run report
        // every broken prefab that throws an AssetError.
        try {
            Assets::Load<Prefab>(key);
        } catch (const AssetError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    for (const std::string& key : scenes) {
        std::string name = Assets::SceneNameForKey(key);
        Scene* scene = SceneManager::CreateScene("check " + name);
        std::string error;
        // An expectation, not an assertion, so the scene is unloaded even if building it failed.
        EXPECT_TRUE(LoadSceneFile(name, *scene, error)) << error;
        SceneManager::UnloadSceneAsync(scene);
    }
}

TEST(AssetFiles, EveryLanguageHasEveryTerm) {
    // Maps each term to the codes of the languages that have it.
    std::map<std::string, std::set<std::string>> keys;
    for (const Language& l : Localization::Languages()) {
        std::string key = "i18n/" + l.code + ".json";
        ASSERT_TRUE(Assets::Exists(key)) << key;
        Json doc = Assets::Load<Json>(key);
        ASSERT_TRUE(doc.is_object()) << key;
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // A value that is not a string is reported here but still counts as present below, so
            // it does not also show up as missing.
            EXPECT_TRUE(it->is_string()) << key << ": " << it.key();
            keys[it.key()].insert(l.code);
        }
    }
    // The terms are the union over the languages, so none serves as the reference: with three
    // languages, a term found in two has a set of size 2 and fails.
    for (const auto& [term, codes] : keys)
        EXPECT_EQ(codes.size(), Localization::Languages().size())
            << "term \"" << term << "\" is missing somewhere";
}

} // namespace
