// Key templates of the asset loader and the folders of assets/ they stand for.
#include "framework/GameAssetKeys.h"

#include "engine/core/Log.h"
#include "engine/world/assets/Assets.h"

namespace GameAssetKeys {
namespace {
// Builds asset keys by putting a fixed prefix before a short name and an extension after it, and
// registers the routes that lead those prefixes to folders. Keys and routes share these constants,
// so a changed prefix changes on both sides together. Each prefix ends in a slash because the name
// is appended directly.
constexpr std::string_view kUI = "Assets/RiDoro/Templates/UI/";
constexpr std::string_view kTemplate = "Assets/RiDoro/Templates/GameTemplate/";
constexpr std::string_view kGameImage = "Assets/RiDoro/Images/GameImage/";
constexpr std::string_view kGameUI = "Assets/RiDoro/Images/GameUI/";
constexpr std::string_view kCommon = "Assets/RiDoro/Images/Common/";
constexpr std::string_view kTalentIcons = "Assets/RiDoro/Images/TalentIcon/";
constexpr std::string_view kSkeletons = "Assets/RiDoro/Images/GameImage/SkeletonAnmi/SkeletonAsset/";
constexpr std::string_view kScenes = "Assets/Scenes/";
// Scene files are our hierarchy format, so a scene key ends as the scene-file loader expects.
constexpr std::string_view kSceneExtension = ".json";
} // namespace

std::string UI(std::string_view name) {
    return engine::Str(kUI, name, ".template");
}
std::string Template(std::string_view name) {
    return engine::Str(kTemplate, name, ".template");
}
// Sprite("Hero/a") gives "Assets/RiDoro/Images/GameImage/Hero/a.png", which the routes below lead
// to sprites/Hero/a.png or a.svg.
std::string Sprite(std::string_view name) {
    return engine::Str(kGameImage, name, ".png");
}
std::string UISprite(std::string_view name) {
    return engine::Str(kGameUI, name, ".png");
}
// Uses the game-image prefix, not kSkeletons, so the name itself must carry
// "SkeletonAnmi/SkeletonAsset/" to reach the skeletons folder; a bare "x" is looked up under
// sprites/.
std::string Skeleton(std::string_view name) {
    return engine::Str(kGameImage, name, ".asset");
}
std::string Scene(std::string_view name) {
    return engine::Str(kScenes, name, kSceneExtension);
}

void InstallRoutes() {
    using engine::Assets;
    Assets::AddRoute(std::string(kUI), "prefabs/ui/");
    Assets::AddRoute(std::string(kTemplate), "prefabs/game/");
    Assets::AddRoute(std::string(kGameImage), "sprites/");
    Assets::AddRoute(std::string(kGameUI), "sprites/ui/");
    Assets::AddRoute(std::string(kCommon), "sprites/common/");
    Assets::AddRoute(std::string(kTalentIcons), "sprites/TalentIcon/");
    Assets::AddRoute(std::string(kSkeletons), "skeletons/"); // the longer prefix wins over kGameImage
    Assets::AddRoute(std::string(kScenes), "scenes/");
    // Scene keys need no entry here, since they already end in .json.
    Assets::AddAlternativeExtension(".template", ".json");
    Assets::AddAlternativeExtension(".asset", ".json");
    Assets::AddAlternativeExtension(".png", ".svg");
}

} // namespace GameAssetKeys
