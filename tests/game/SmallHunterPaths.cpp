// What the small-zombie spawner and its zombies look up by hand: the spawner on the stage map's ground,
// the path-finding layers, the wave warning with its alarm and the appear feedback, and the zombie
// template's parts.
#include "game/RequiredPaths.h"

namespace {
constexpr const char* kMap = "scenes/MultiMap1.json";
constexpr const char* kHud = "prefabs/ui/GameUI.json";
constexpr const char* kZombie = "prefabs/game/Match/SmallZombie.json";
} // namespace

KM_REQUIRED_PATHS(small_hunters, {
                                     {kMap, "/Grid/Ground", "SmallHunterManager"},
                                     {kMap, "/GridPathFind", "Grid"},
                                     {kMap, "/GridPathFind/WallStatic", "Tilemap"},
                                     {kMap, "/GridPathFind/WallDynamic", "Tilemap"},
                                     {kMap, "/Map", ""},
                                     {kHud, "Top/Warning", ""},
                                     {kHud, "Top/Warning/FeedBacks/AlarmFeedBack", "FeedbackGroup"},
                                     {kHud, "Feedbacks/SmallHunterAppearFeedBack", "FeedbackGroup"},
                                     {kZombie, "MoveToCenter/Sprite", ""},
                                     {kZombie, "MoveToCenter/Line", "LineRenderer"},
                                 });
