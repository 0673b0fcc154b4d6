// The paths the game-over screen, the door revival, the start boost, the gifts and the floating box look
// up by hand in their templates.
#include "game/RequiredPaths.h"

namespace {
// Asset keys of the templates named in the rows below. None starts with "scenes/", so the content
// test instantiates each as a template, and the row paths have no leading slash: they begin at the
// children of the template's root object, whose own name is not part of the path.
const char* const kOver = "prefabs/ui/GameOverPopup.json";
const char* const kDoor = "prefabs/ui/DoorRebornPopup.json";
// The key goes to the asset loader exactly as spelled here, so it has to change together with the
// file's name.
const char* const kBoost = "prefabs/ui/SuperBgeinPopup.json";
const char* const kGift = "prefabs/ui/GiftPopup.json";
const char* const kFloatGift = "prefabs/ui/FloatGiftPopup.json";
const char* const kHud = "prefabs/ui/GameUI.json";
} // namespace

// Each row gives a file, a path and a component type. For {kOver, "OverUI/ClaimBtn/Label", "Text"}
// the test builds the game-over template, follows OverUI, ClaimBtn and Label from its root, and
// wants a component whose type name is exactly "Text". Renaming ClaimBtn in the template would
// fail both rows that pass through it. The last two rows leave the type empty, so those objects
// must exist but may carry anything. When a path used in code changes, its row has to change too,
// as nothing here reads the paths out of that code.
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
                                 {kBoost, "BG/Header/Title", "Text"},
                                 {kBoost, "BG/Des", "Text"},
                                 {kBoost, "BG/WatchADBtn/Label", "Text"},
                                 {kBoost, "BG/GiveUpBtn/Label", "Text"},
                                 {kGift, "BG/Header/Title", "Text"},
                                 {kGift, "BG/Des", "Text"},
                                 {kGift, "BG/ClaimBtn", "Button"},
                                 {kGift, "BG/ClaimBtn/Label", "Text"},
                                 {kGift, "BG/CancelBtn", "Button"},
                                 {kFloatGift, "BG/Header/Title", "Text"},
                                 {kFloatGift, "BG/Gold/Num", "Text"},
                                 {kFloatGift, "BG/VideoBtn", "Button"},
                                 {kFloatGift, "BG/VideoBtn/Label", "Text"},
                                 {kFloatGift, "BG/CancelBtn", "Button"},
                                 {kHud, "FloatingBox/Area/Box/Button", "Button"},
                                 {kHud, "FloatingBox/Area/Box/Button/Video", ""},
                                 {kHud, "FloatingBox/Area/Box/Button/HandAnimation", ""},
                             });
