// The paths the game-over screen looks up by hand in its template.
#include "game/RequiredPaths.h"

namespace {
const char* const kOver = "prefabs/ui/GameOverPopup.json";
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
                             })
