// The paths the prize grid and the coin list look up by hand in their templates.
#include "game/RequiredPaths.h"

namespace {
// Both keys name templates, so their rows use paths relative to the template's root, without a
// leading slash.
const char* const kGrid = "prefabs/ui/MysteryPopup.json";
const char* const kCoins = "prefabs/ui/Payment/DiamondListPopup.json";
} // namespace

// The first row differs from the rest: it looks in the stage scene, where the leading slash makes
// "Canvas" a root object, and checks that the prize popup sits there with its component. The grid
// rows then check the template itself. Tile1 stands for the tiles in detail and Tile9 shows that
// the numbering reaches 9; the tiles between have no row, so a change to one of them alone goes
// unnoticed here.
KM_REQUIRED_PATHS(match_shop,
                  {
                      {"scenes/StageSMap.json", "/Canvas/GameUI/Popups/MysteryPopup", "MysteryPopup"},
                      {kGrid, "BG/Layout/Tile1", "Button"},
                      {kGrid, "BG/Layout/Tile1/Icon", "Image"},
                      {kGrid, "BG/Layout/Tile1/Light", ""},
                      {kGrid, "BG/Layout/Tile1/Image", ""},
                      {kGrid, "BG/Layout/Tile1/Tip", ""},
                      {kGrid, "BG/Layout/Tile1/Num", "Text"},
                      {kGrid, "BG/Layout/Tile9/Num", "Text"},
                      {kGrid, "BG/CloseBtn", "Button"},
                      {kCoins, "BG/CloseBtn", "Button"},
                      {kCoins, "BG/DiamondList", "DiamondList"},
                      {kCoins, "BG/DiamondList/List/Free", "Button"},
                      {kCoins, "BG/DiamondList/List/Free/Layout/Cost", "Text"},
                      {kCoins, "BG/DiamondList/List/Free/Num", "Text"},
                      {kCoins, "BG/DiamondList/List/Free/Red", ""},
                      {kCoins, "BG/DiamondList/List/Free/AddBg/Add", "Text"},
                      {kCoins, "BG/DiamondList/List/Free/Darken", ""},
                      {kCoins, "BG/DiamondList/List/Free/RedDot", ""},
                      {kCoins, "BG/DiamondList/List/Pack5", "Button"},
                      {kCoins, "BG/DiamondList/List/Pack5/Num", "Text"},
                      {kCoins, "BG/DiamondList/List/Pack5/AddBg/Add", "Text"},
                      {kCoins, "BG/DiamondList/List/Pack5/Darken", ""},
                  });
