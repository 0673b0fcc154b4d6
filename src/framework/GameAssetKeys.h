// The game's asset key templates: a short name becomes the asset system's key by a fixed template per
// kind ("LoadingPanel" -> "Assets/RiDoro/Templates/UI/LoadingPanel.template"), and each template's
// fixed prefix is a folder of assets/ (InstallRoutes).
#pragma once

#include <string>
#include <string_view>

namespace GameAssetKeys {

/// Window templates: assets/prefabs/ui/<name>.json.
std::string UI(std::string_view name);
/// Object templates (bullets, effects, build spots): assets/prefabs/game/<name>.json.
std::string Template(std::string_view name);
/// Game sprites: assets/sprites/<name>.png or .svg, the folder sprite keys in prefabs use as well.
std::string Sprite(std::string_view name);
/// Interface sprites: assets/sprites/ui/<name>.png or .svg.
std::string UISprite(std::string_view name);
/// Skeletal animation data: the game-sprite folder with ".asset"; "SkeletonAnmi/SkeletonAsset/<x>"
/// reads assets/skeletons/<x>.json.
std::string Skeleton(std::string_view name);
/// Scenes: assets/scenes/<name>.json.
std::string Scene(std::string_view name);

/// Routes the templates' prefixes (and "Assets/RiDoro/Images/Common/", pictures that screens load by
/// whole key) to their folders, and lets ".template" and ".asset" keys find ".json" files and ".png"
/// keys ".svg" files. The asset system forgets routes at a test reset; ResManager installs them when
/// it is made.
void InstallRoutes();

} // namespace GameAssetKeys
