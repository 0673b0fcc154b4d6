// The paths the game-over screen and the door revival look up by hand in its template.
#include "game/RequiredPaths.h"

namespace {
const char* const kOver = "prefabs/ui/GameOverPopup.json";
const char* const kDoor = "prefabs/ui/DoorRebornPopup.json";
} // namespace

KM_REQUIRED_PATHS(match_end, {
                                 {kOver, "Win/Title", "Text"},
                                 {kOver, "Lose/Title", "Text"},
                                 {kOver, "OverUI/NormalReward/Num", "Text"},
                                 {kOver, "OverUI/ClaimBtn", "Button"},
                                 {kOver, "OverUI/ClaimBtn/Label", "Text"},
                                 {kOver, "OverUI/VideoBtn", "Button"},
                                 {kOver, "OverUI/VideoBtn/Label", "Text"},
                                 {kOver, "OverUI/OksBtn", "Button"},
                                 {kOver, "RebornUI/Title", "Text"},
                                 {kOver, "RebornUI/RebornBtn", "Button"},
                                 {kOver, "RebornUI/RebornBtn/Label", "Text"},
                                 {kOver, "RebornUI/CancelButton", "Button"},
                                 {kOver, "RebornUI/CancelButton/Label", "Text"},
                                 {kDoor, "BG/Header/Title", "Text"},
                                 {kDoor, "BG/Des", "Text"},
                                 {kDoor, "BG/VideoBtn", "Button"},
                                 {kDoor, "BG/CoinBtn", "Button"},
                                 {kDoor, "BG/CancelBtn", "Button"},
                                 {kDoor, "BG/CancelBtn/Label", "Text"},
                             });
