// The loader's key templates and caches: hits without the asset system, misses with and without caching,
// two loads of one name in flight, failures never cached, images set at once or later, the sprite list.
#include "framework/GameLoader.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/RectTransform.h"
#include "framework/GameAssetKeys.h"
#include "framework/ResManager.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A tiny but complete image for the tests that need a sprite which really loads.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";

/// An asset folder of the test's own, with files written on demand.
class LoaderTest : public ::testing::Test {
protected:
    // The folder is created before it becomes the asset root. Every test in this fixture therefore
    // reads only what it has written itself.
    void SetUp() override {
        root_ = kmtest::TestDir() / "assets";
        fs::create_directories(root_);
        Assets::SetRoot(root_);
    }
    // Creates missing parent folders first, since opening a stream does not. The unnamed stream
    // closes at the end of its statement, so the file is complete when this returns.
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        std::ofstream(root_ / relative) << text;
    }
    void Remove(const std::string& relative) { fs::remove(root_ / relative); }
    static std::string Template(const std::string& name) { return R"({"name": ")" + name + R"("})"; }

    fs::path root_;
};

// Uses EXPECT because ASSERT needs a function returning void. A task that failed still throws from
// Result(), which ends the calling test. The result is handed on by reference, so callers use it
// while their task is alive or copy it, as `door` does below.
template <class T> const T& Finished(const Task<T>& t) {
    EXPECT_TRUE(t.IsCompleted());
    return t.Result();
}
} // namespace

TEST(GameAssetKeys, TemplatesMapOntoTheAssetFolders) {
    ResManager::Instance(); // installs the routes
    // The folder depends on the name inside the key as well as on the kind of asset: one skeleton
    // name goes to skeletons/ and loses its leading folders, while the Skill one goes under
    // sprites/ and keeps its folder.
    const std::pair<std::string, const char*> cases[] = {
        {GameAssetKeys::UI("LoadingPanel"), "prefabs/ui/LoadingPanel.template"},
        {GameAssetKeys::Template("Bullet/bullet_1"), "prefabs/game/Bullet/bullet_1.template"},
        {GameAssetKeys::Sprite("TileImage/Bed/bed_1"), "sprites/TileImage/Bed/bed_1.png"},
        {GameAssetKeys::UISprite("UI/Difficulties2x"), "sprites/ui/UI/Difficulties2x.png"},
        {GameAssetKeys::Skeleton("SkeletonAnmi/SkeletonAsset/farmer"), "skeletons/farmer.asset"},
        {GameAssetKeys::Skeleton("Skill/skill7008"), "sprites/Skill/skill7008.asset"},
        {"Assets/RiDoro/Images/Common/icon_videoCash.png", "sprites/common/icon_videoCash.png"},
        {"Assets/RiDoro/Images/TalentIcon/talent_8001.png", "sprites/TalentIcon/talent_8001.png"},
        {GameAssetKeys::Scene("Menu"), "scenes/Menu.json"},
    };
    // A key that no route matches turns into "none", so it shows up as a readable mismatch and not
    // as access to an empty optional.
    for (const auto& [key, routed] : cases)
        EXPECT_EQ(Assets::RoutedPath(key).value_or("none"), routed) << key;
    // Our files keep their own extensions.
    EXPECT_EQ(Assets::Resolve(GameAssetKeys::UI("LoadingPanel"))->filename(), "LoadingPanel.json");
    EXPECT_EQ(Assets::Resolve(GameAssetKeys::Skeleton("SkeletonAnmi/SkeletonAsset/farmer"))->filename(),
              "farmer.json");
    EXPECT_EQ(Assets::SceneNameForKey(GameAssetKeys::Scene("Menu")), "Menu");
}

TEST_F(LoaderTest, ACachedNameCompletesAtOnceWithoutTheAssetSystem) {
    Write("prefabs/game/Door.json", Template("Door"));
    GameLoader* loader = GameLoader::Instance();
    Task<Prefab> first = loader->LoadResTemplate("Door", true);
    EXPECT_FALSE(first.IsCompleted()); // a miss waits for the asset system
    Loop::StepFrames(1);
    // A copy, so that later results can be compared with the prefab the first load produced.
    const Prefab door = Finished(first);
    ASSERT_TRUE(door.valid());
    ASSERT_EQ(loader->templateDic.count("Door"), 1u);

    Remove("prefabs/game/Door.json"); // a hit cannot have asked for it
    // The flag decides whether a loaded asset is stored, not whether the cache is consulted: a
    // name already stored is a hit with false too. An equal file() shows that the hit returns the
    // stored prefab and not a second reading.
    for (bool cache : {true, false}) {
        Task<Prefab> again = loader->LoadResTemplate("Door", cache);
        EXPECT_EQ(Finished(again).file(), door.file()) << cache;
    }
    // The cache is keyed by the name as given.
    EXPECT_FALSE(loader->LoadResTemplate("door", true).IsCompleted());
}

TEST_F(LoaderTest, WithCachingOffTheAssetIsReturnedButNotKept) {
    Write("prefabs/ui/Shop.json", Template("Shop"));
    GameLoader* loader = GameLoader::Instance();
    Task<Prefab> a = loader->LoadResUI("Shop", false);
    Loop::StepFrames(1);
    EXPECT_TRUE(Finished(a).valid());
    EXPECT_TRUE(loader->uiDic.empty());
    Task<Prefab> b = loader->LoadResUI("Shop", false);
    EXPECT_FALSE(b.IsCompleted()); // loads again
    Loop::StepFrames(1);
    // The first task still holds its prefab here, so the difference means that the store was read
    // a second time.
    EXPECT_NE(Finished(b).file(), Finished(a).file());
}

// Both requests start before a frame is stepped, so the second finds the cache still empty and
// loads as well. Each caller gets the prefab of its own load. When the later one finishes, it must
// not replace the entry that is already there, or users of the cache could see the prefab change
// under the same name.
TEST_F(LoaderTest, TwoLoadsOfOneNameBothLoadAndTheFirstToFinishIsKept) {
    Write("prefabs/game/Bullet/bullet_1.json", Template("bullet_1"));
    GameLoader* loader = GameLoader::Instance();
    Task<Prefab> a = loader->LoadResTemplate("Bullet/bullet_1", true);
    Task<Prefab> b = loader->LoadResTemplate("Bullet/bullet_1", true);
    Loop::StepFrames(1);
    ASSERT_TRUE(Finished(a).valid());
    ASSERT_TRUE(Finished(b).valid());
    EXPECT_NE(Finished(a).file(), Finished(b).file()); // two reads of the store
    EXPECT_EQ(loader->templateDic.at("Bullet/bullet_1").file(), Finished(a).file());
}

TEST_F(LoaderTest, AFailedLoadFailsTheCallerAndIsNeverCached) {
    kmtest::LogCapture log;
    GameLoader* loader = GameLoader::Instance();
    Task<Prefab> missing = loader->LoadResUI("Nowhere", true);
    Loop::StepFrames(1);
    ASSERT_TRUE(missing.IsFaulted());
    // The caller learns the reason by asking for the result, which rethrows the load's AssetError.
    EXPECT_THROW(missing.Result(), AssetError);
    EXPECT_FALSE(loader->uiDic.count("Nowhere"));

    Write("prefabs/ui/Nowhere.json", Template("Nowhere")); // a later request tries again
    Task<Prefab> again = loader->LoadResUI("Nowhere", true);
    Loop::StepFrames(1);
    EXPECT_TRUE(Finished(again).valid());
    EXPECT_TRUE(loader->uiDic.count("Nowhere"));
}

// The same name is asked for in two ways, with the file present only under sprites/ui. The cached
// loader does not fall back to that folder and fails. The UI loader finds the file but leaves
// spDic alone, so the dictionary is empty after one failure and one success.
TEST_F(LoaderTest, CachedSpritesComeFromTheGameFolderOnly) {
    Write("sprites/ui/badge.svg", kSvg);
    GameLoader* loader = GameLoader::Instance();
    Task<Sprite> cached = loader->LoadResSprite("badge", true);
    Task<Sprite> ui = GameLoader::LoadUISprite("badge");
    Loop::StepFrames(1);
    ASSERT_TRUE(cached.IsFaulted());
    EXPECT_THROW(cached.Result(), AssetError);
    EXPECT_TRUE(Finished(ui));
    EXPECT_TRUE(loader->spDic.empty());
}

TEST_F(LoaderTest, SpriteToImageIsAtOnceOnAHitAndLaterOnAMiss) {
    Write("sprites/Skin/farmer_1.svg", kSvg);
    GameObject* holder = GameObject::Create<RectTransform>("Icon");
    Image* img = holder->AddComponent<Image>();
    GameLoader* loader = GameLoader::Instance();

    int done = 0;
    loader->LoadSpriteToImage("Skin/farmer_1", img, [&] { ++done; });
    EXPECT_EQ(done, 0);
    Loop::StepFrames(2);
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(img->sprite());
    EXPECT_EQ(loader->spDic.count("Skin/farmer_1"), 1u);

    // Clears the image so that the sprite found below must have been set by the second request and
    // not left over from the first.
    img->SetSprite({});
    loader->LoadSpriteToImage("Skin/farmer_1", img, [&] { ++done; });
    EXPECT_EQ(done, 2); // before the call returns
    EXPECT_TRUE(img->sprite());

    // A sprite that is not there: logged, image untouched, nothing cached, `done` still runs.
    kmtest::LogCapture log;
    loader->LoadSpriteToImage("Skin/none", img, [&] { ++done; });
    Loop::StepFrames(2);
    EXPECT_EQ(done, 3);
    EXPECT_FALSE(loader->spDic.count("Skin/none"));
    EXPECT_TRUE(log.Has("GameLoader", "Skin/none"));
}

TEST_F(LoaderTest, AnImagesLatestSpriteRequestWinsOverAnEarlierOneThatLandsLater) {
    Write("sprites/Skin/farmer_1.svg", kSvg);
    Write("sprites/Skin/farmer_2.svg", kSvg);
    GameObject* holder = GameObject::Create<RectTransform>("Icon");
    Image* img = holder->AddComponent<Image>();
    GameLoader* loader = GameLoader::Instance();
    // With a null image the call just fills the cache. That makes the later request for farmer_2 a
    // hit while farmer_1 is still a miss.
    loader->LoadSpriteToImage("Skin/farmer_2", nullptr);
    Loop::StepFrames(2);
    ASSERT_EQ(loader->spDic.count("Skin/farmer_2"), 1u);
    loader->LoadSpriteToImage("Skin/farmer_1", img); // a miss: it lands on a later frame
    loader->LoadSpriteToImage("Skin/farmer_2", img); // the row reused: a hit, at once
    Loop::StepFrames(2);
    // farmer_1 finishes during the stepped frames, after farmer_2 was already set. Its completion
    // has to notice that a newer request was made for the image and leave it alone; otherwise a
    // reused row would end up with the previous row's picture.
    EXPECT_EQ(img->sprite().key(), loader->spDic.at("Skin/farmer_2").key());
}

TEST_F(LoaderTest, TheSpriteListTakesPngsOfTwoFolderLevels) {
    Write("pics/b/c/a.png", "");
    Write("pics/b/top.png", "");
    Write("pics/b/c/d/deep.png", ""); // deeper than two levels
    Write("pics/root.png", "");       // directly in the root
    Write("pics/b/c/note.txt", "");
    GameLoader* loader = GameLoader::Instance();
    loader->InitResData((root_ / "pi").string(), "cs", ".txt");
    EXPECT_TRUE(loader->spriteLst.empty()); // folders visited, nothing kept for other types
    // The first two arguments are joined as plain text, "pi" + "cs" giving the folder pics.
    // Entries are relative to it and lose their extension: pics/b/c/a.png becomes b/c/a.
    loader->InitResData((root_ / "pi").string(), "cs", ".png");
    // Directory iteration has no guaranteed order, so the list is sorted before it is compared.
    std::sort(loader->spriteLst.begin(), loader->spriteLst.end());
    EXPECT_EQ(loader->spriteLst, (std::vector<std::string>{"b/c/a", "b/top"}));
}
