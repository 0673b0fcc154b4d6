// The asset system: loads by key on a later frame, failures for missing or mistyped assets, key routes,
// built-in resources, and scene loads and unloads by key.
#include "Probes.h"

#include "engine/core/Loop.h"
#include "engine/world/assets/AssetTypes.h"
#include "engine/world/scene/Prefab.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
// Runs the static Assets and SceneManager calls against the fixture folder and compares what they
// give back. Asynchronous calls return tasks or scene operations, and these finish as
// Loop::StepFrames advances the engine, so a test starts its requests, steps some frames and then
// reads the results. Failed tasks are read through FailureOf, which turns the exception into text
// that can be searched. Routes, resources and code-built scenes are registered by the test that
// uses them.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override { Assets::SetRoot("tests/fixtures/world"); }
};

// Result() throws when the task failed, so the message of an AssetError comes back as text. The
// two fixed texts make another exception type or a success show up as a failed search in the
// caller.
template <class T> std::string FailureOf(const Task<T>& t) {
    try {
        t.Result();
    } catch (const AssetError& e) {
        return e.what();
    } catch (...) {
        return "another exception";
    }
    return "no failure";
}

TEST_F(AssetsTest, LoadsCompleteOnALaterFrameWithTheAssetOrFail) {
    kmtest::LogCapture log;
    // All three requests start before the frame is stepped, so one frame has to finish the good
    // load and both failures.
    auto json = Assets::LoadAsync<Json>("resources/config.json");
    auto missing = Assets::LoadAsync<TextAsset>("prefabs/Nothing.json");
    auto mistyped = Assets::LoadAsync<Prefab>("resources/config.json");
    EXPECT_FALSE(json.IsCompleted());
    EXPECT_FALSE(missing.IsCompleted());
    Loop::StepFrames(1);
    ASSERT_TRUE(json.IsCompleted() && missing.IsCompleted() && mistyped.IsCompleted());
    EXPECT_EQ(json.Result()["text"], "built in");
    EXPECT_NE(FailureOf(missing).find("nothing is stored under the key"), std::string::npos);
    // The same file loads as Json above, so the file itself is readable. It fails here because
    // "text" is no key of a prefab.
    EXPECT_NE(FailureOf(mistyped).find("is not a valid prefab: resources/config.json: unknown key \"text\""),
              std::string::npos)
        << FailureOf(mistyped);
    EXPECT_TRUE(log.Has("assets", "prefabs/Nothing.json"));
}

TEST_F(AssetsTest, KeysFollowRoutesAndAlternativeExtensionsButNeverLeaveTheRoot) {
    Assets::AddRoute("Assets/Game/Templates/", "prefabs/");
    Assets::AddRoute("Assets/Game/", "nowhere/");
    Assets::AddAlternativeExtension(".png", ".svg");
    // Both routes match this key. The longer prefix gives "prefabs/" plus "Bed.json"; the shorter
    // one would have given "nowhere/Templates/Bed.json".
    EXPECT_EQ(Assets::RoutedPath("Assets/Game/Templates/Bed.json"), "prefabs/Bed.json")
        << "longest prefix wins";
    EXPECT_EQ(Assets::RoutedPath("Assets/Game/Other.json"), "nowhere/Other.json");
    EXPECT_TRUE(Assets::Exists("Assets/Game/Templates/Bed.json"));
    // The key asks for .png and the stored file is .svg, so the lookup has to go through the
    // alternative extension.
    EXPECT_EQ(Assets::Resolve("prefabs/Icon.png")->filename(), "Icon.svg");
    EXPECT_EQ(Assets::Load<Prefab>("Assets/Game/Templates/Bed.json").name(), "Bed");

    kmtest::LogCapture log;
    // The first key climbs out and comes back into the fixture folder, and is refused all the
    // same. In the second, one ".." cancels "prefabs" and the next leaves the root.
    for (const char* key : {"../world/prefabs/Bed.json", "prefabs/../../x.json", "/etc/passwd", ""}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(Assets::RoutedPath(key));
        EXPECT_THROW(Assets::Read(key), AssetError);
    }
}

TEST_F(AssetsTest, ResourcesAreFoundByPathAndAreNoneWhenMissingOrOfAnotherType) {
    kmtest::LogCapture log;
    Assets::RegisterResource("built/in.json", R"({"a": 1})");
    // The registered text is parsed when it is asked for as Json, by the key it was registered
    // under.
    EXPECT_EQ((*Assets::LoadResource<Json>("built/in.json"))["a"], 1);
    // A resource key leaves out the "resources/" folder that the asset key of the same file
    // carries.
    EXPECT_EQ(Assets::LoadResource<TextAsset>("config.json")->text, "{\"text\": \"built in\"}\n");
    // A resource that is missing or of another type gives an empty result, where Result() on a
    // failed load throws.
    EXPECT_FALSE(Assets::LoadResource<TextAsset>("absent.json"));
    EXPECT_FALSE(Assets::LoadResource<Prefab>("config.json"));
    EXPECT_TRUE(log.Has("assets", "absent.json"));
}

TEST_F(AssetsTest, ScenesLoadByKeyWithProgressAddedOrReplacingAndUnload) {
    // This scene is built by the callback instead of a scene file, and true reports that the build
    // succeeded.
    SceneManager::RegisterScene("Extra", [](Scene&, std::string&) {
        GameObject::Create("ExtraRoot");
        return true;
    });
    EXPECT_EQ(Assets::SceneNameForKey("scenes/Small.json"), "Small");
    EXPECT_TRUE(SceneManager::HasScene("Small"));
    EXPECT_TRUE(SceneManager::HasScene("Extra"));
    EXPECT_FALSE(SceneManager::HasScene("NoSuchScene")) << "the scene files say what they have";
    auto op = Assets::LoadSceneAsync("scenes/Small.json");
    EXPECT_FALSE(op->isDone());
    // One frame leaves the load under way, with progress strictly between 0 and 1; two more finish
    // it.
    Loop::StepFrames(1);
    EXPECT_GT(op->progress(), 0.f);
    EXPECT_LT(op->progress(), 1.f);
    Loop::StepFrames(2);
    ASSERT_TRUE(op->isDone() && !op->failed()) << op->error();

    // Additive mode keeps Small loaded, which is why two scenes are counted and Camp is still
    // found.
    auto added = Assets::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    Loop::StepFrames(3);
    ASSERT_TRUE(added->isDone() && !added->failed());
    EXPECT_EQ(SceneManager::LoadedScenes().size(), 2u);
    EXPECT_TRUE(GameObject::Find("Camp"));

    // The finished operation hands over its scene, so the unload takes away ExtraRoot and leaves
    // Small's Camp alone.
    auto unload = Assets::UnloadSceneAsync(added->scene());
    Loop::StepFrames(3);
    EXPECT_TRUE(unload->isDone());
    EXPECT_FALSE(GameObject::Find("ExtraRoot"));
    EXPECT_TRUE(GameObject::Find("Camp"));

    auto deps = Assets::DownloadDependenciesAsync("scenes/Small.json");
    auto noDeps = Assets::DownloadDependenciesAsync("scenes/None.json");
    Loop::StepFrames(1);
    EXPECT_TRUE(deps.IsCompleted() && !deps.IsFaulted());
    EXPECT_NE(FailureOf(noDeps).find("scenes/None.json"), std::string::npos);
}

} // namespace
