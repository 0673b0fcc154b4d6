// The loader's asset loads: uncached loads by key template, the four caches, interface images and the
// start-up preload.
#include "framework/GameLoader.h"

#include "engine/core/Log.h"
#include "framework/GameAssetKeys.h"
#include "framework/ResManager.h"

#include <exception>
#include <filesystem>

namespace {
// Turns short names into loaded assets: the static loads build a key and pass it to ResManager,
// and the cached loads wrap them with a lookup in one of four maps. LoadSpriteToImage shares spDic
// with LoadResSprite but runs as a routine and numbers its requests per image. InitResData has to
// fill spriteLst before InitGameLoader, because the preload works on a copy of the list. Loads
// that suspend hold engine::Ref handles, since the loader or an image may be destroyed meanwhile.
constexpr std::string_view kTag = "GameLoader";
} // namespace

void GameLoader::Awake() {
    ResManager::Instance();
}

engine::Task<engine::Prefab> GameLoader::LoadUI(std::string name) {
    return ResManager::Instance().LoadAssetAsync<engine::Prefab>(GameAssetKeys::UI(name));
}
engine::Task<engine::Prefab> GameLoader::LoadTemplate(std::string name) {
    return ResManager::Instance().LoadAssetAsync<engine::Prefab>(GameAssetKeys::Template(name));
}
engine::Task<engine::Sprite> GameLoader::LoadSprite(std::string name) {
    return ResManager::Instance().LoadAssetAsync<engine::Sprite>(GameAssetKeys::Sprite(name));
}
engine::Task<engine::Sprite> GameLoader::LoadUISprite(std::string name) {
    return ResManager::Instance().LoadAssetAsync<engine::Sprite>(GameAssetKeys::UISprite(name));
}
engine::Task<engine::SkeletonDataAsset> GameLoader::LoadSkeleton(std::string name) {
    return ResManager::Instance().LoadAssetAsync<engine::SkeletonDataAsset>(GameAssetKeys::Skeleton(name));
}

// The member pointer lets one body serve all four maps. The name is taken by value, because a
// reference could dangle once the coroutine suspends.
template <class T>
engine::Task<T> GameLoader::CachedLoad(Cache<T> GameLoader::*dic, std::string name, bool cache,
                                       engine::Task<T> (*load)(std::string)) {
    if (auto hit = (this->*dic).find(name); hit != (this->*dic).end()) co_return hit->second;
    // The loader can be destroyed while the load runs; the functions passed as `load` are static,
    // so the caller still gets its asset and only the caching is skipped.
    engine::Ref<GameLoader> self(this);
    T asset = co_await load(name); // a failure propagates: nothing is cached
    if (GameLoader* live = self.get(); live && cache) (live->*dic).try_emplace(name, asset);
    co_return asset;
}

engine::Task<engine::Sprite> GameLoader::LoadResSprite(std::string name, bool cache) {
    return CachedLoad(&GameLoader::spDic, std::move(name), cache, &GameLoader::LoadSprite);
}
// templateDic and uiDic both hold prefabs but stay apart, because the same short name leads to a
// different folder for each.
engine::Task<engine::Prefab> GameLoader::LoadResTemplate(std::string name, bool cache) {
    return CachedLoad(&GameLoader::templateDic, std::move(name), cache, &GameLoader::LoadTemplate);
}
engine::Task<engine::SkeletonDataAsset> GameLoader::LoadResSkeleton(std::string name, bool cache) {
    return CachedLoad(&GameLoader::skeletonDic, std::move(name), cache, &GameLoader::LoadSkeleton);
}
engine::Task<engine::Prefab> GameLoader::LoadResUI(std::string name, bool cache) {
    return CachedLoad(&GameLoader::uiDic, std::move(name), cache, &GameLoader::LoadUI);
}

engine::Task<void> GameLoader::LoadAndSetSprite(engine::Image* img, std::string name, bool cache) {
    engine::Ref<engine::Image> target(img);
    engine::Sprite sprite = co_await LoadResSprite(std::move(name), cache);
    if (engine::Image* live = target.get()) live->SetSprite(sprite);
}

void GameLoader::LoadSpriteToImage(std::string name, engine::Image* img, std::function<void()> done) {
    engine::LogInfo(kTag, "开始加载图片名称:" + name + "...");
    // The number is taken before the cache is consulted, so a hit also outdates loads in flight:
    // if A gets 1 and is still loading when cached B gets 2, A later finds 1 != 2 and leaves B
    // showing.
    const unsigned request = img ? ++imageRequests_[img] : 0;
    if (auto hit = spDic.find(name); hit != spDic.end()) {
        if (img) img->SetSprite(hit->second);
        if (done) done();
        return;
    }
    StartCoroutine(
        LoadSpriteRoutine(std::move(name), engine::Ref<engine::Image>(img), std::move(done), request));
}

engine::Routine GameLoader::LoadSpriteRoutine(std::string name, engine::Ref<engine::Image> img,
                                              std::function<void()> done, unsigned request) {
    // Straight to the asset system, as the routine always did; the loader's own loads go through
    // ResManager.
    engine::Task<engine::Sprite> load =
        engine::Assets::LoadAsync<engine::Sprite>(GameAssetKeys::Sprite(name));
    // The condition is a local: g++ 12 destroys a capturing temporary inside co_await twice.
    std::function<bool()> arrived = [load] { return load.IsCompleted(); };
    co_await engine::WaitUntil(arrived);
    engine::LogInfo(kTag, "加载图片完成:" + name + "...");
    // Stays empty when Result() throws, which skips both the image and the cache below.
    std::optional<engine::Sprite> sprite;
    try {
        sprite = load.Result();
    } catch (const std::exception& e) {
        engine::LogError(kTag, engine::Str("sprite \"", name, "\" did not load: ", e.what()));
    }
    if (sprite)
        if (engine::Image* live = img.get(); live && imageRequests_[live] == request) live->SetSprite(*sprite);
    if (done) done();
    if (sprite) spDic.try_emplace(name, *sprite);
}

void GameLoader::InitGameLoader() {
    InitLoadSprite().Named("GameLoader.InitLoadSprite").Forget();
    engine::LogInfo(kTag, "GameLoader Init Done......");
}

engine::Task<void> GameLoader::InitLoadSprite() {
    // A copy, so changes to spriteLst between loads cannot invalidate the loop and the names
    // outlive the loader. A name that fails to load ends the preload there, leaving the later ones
    // unloaded.
    const std::vector<std::string> names = spriteLst;
    engine::Ref<GameLoader> self(this);
    for (const std::string& name : names) {
        if (!self) co_return;
        co_await self->LoadResSprite(name, true);
    }
}

void GameLoader::InitResData(const std::string& fileName, const std::string& dirName,
                             const std::string& type) {
    namespace fs = std::filesystem;
    auto endsWithType = [&](const fs::directory_entry& e) {
        const std::string file = e.path().filename().string();
        return e.is_regular_file() && file.size() >= type.size() &&
               file.compare(file.size() - type.size(), type.size(), type) == 0;
    };
    auto add = [&](std::string entry) {
        // endsWithType has checked the length, so the subtraction cannot underflow. With type
        // ".png", the file "a.png" in folder "Hero" arrives as "Hero/a.png" and is stored as
        // "Hero/a", the form LoadSprite expects.
        entry.resize(entry.size() - type.size());
        if (type == ".png") spriteLst.push_back(std::move(entry));
    };
    std::error_code ec;
    // The two strings are joined as they are, so any separator between them must already be in one
    // of them. With an error code, a folder that cannot be opened gives an empty loop instead of
    // an exception; only this outer error is logged, while inner folders are passed over silently.
    for (const fs::directory_entry& s : fs::directory_iterator(fs::path(fileName + dirName), ec)) {
        if (!s.is_directory()) continue;
        const std::string sName = s.path().filename().string();
        std::error_code ecS;
        for (const fs::directory_entry& f : fs::directory_iterator(s.path(), ecS))
            if (endsWithType(f)) add(sName + "/" + f.path().filename().string());
        for (const fs::directory_entry& u : fs::directory_iterator(s.path(), ecS)) {
            if (!u.is_directory()) continue;
            std::error_code ecU;
            for (const fs::directory_entry& f : fs::directory_iterator(u.path(), ecU))
                if (endsWithType(f))
                    add(sName + "/" + u.path().filename().string() + "/" + f.path().filename().string());
        }
    }
    if (ec) engine::LogWarn(kTag, engine::Str("cannot list ", fileName + dirName, ": ", ec.message()));
}
