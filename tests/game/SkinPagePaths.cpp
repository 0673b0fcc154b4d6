// What the skin page finds by name in the menu scene: its parts, the preview's buttons and texts, the
// category and strip tabs it sizes, and the children of the tile and skill templates.
#include "game/RequiredPaths.h"

namespace {
// File field of each row in this table; the page is part of the menu scene and has no template key
// here.
constexpr const char* kMenu = "scenes/Menu.json";
// An object path inside the scene, not an asset key, so it goes in a row's second field. It has no
// trailing slash because the first row uses it as it stands to name the page itself.
constexpr const char* kPage = "/Canvas/MainUI/SkinPopupNew";
// Makes a full scene path from one relative to the page. The argument must bring its own leading
// slash: P("/SkinShow/BG") gives "/Canvas/MainUI/SkinPopupNew/SkinShow/BG", while without it the
// first name would run into SkinPopupNew.
std::string P(const char* rest) {
    return std::string(kPage) + rest;
}
} // namespace

// The Selected and UnSelected children of the categories must be Buttons, but those of the bottom
// strip need just exist, so their component is empty. The tile and skill rows point into the
// page's Templates branch, so a child renamed there must be renamed here too. Moving the whole
// page takes a change to kPage alone, since the rows are built from it.
KM_REQUIRED_PATHS(skin_page,
                  {
                      {kMenu, kPage, "SkinPopupNew"},
                      {kMenu, P("/SkinCategory/Farmers/Selected"), "Button"},
                      {kMenu, P("/SkinCategory/Farmers/UnSelected"), "Button"},
                      {kMenu, P("/SkinCategory/Zombies/Selected"), "Button"},
                      {kMenu, P("/SkinCategory/Zombies/UnSelected"), "Button"},
                      {kMenu, P("/SkinShow/BG"), ""},
                      {kMenu, P("/SkinShow/BG/Role/TryRole"), "Button"},
                      {kMenu, P("/SkinShow/BG/Role/Preview"), "SkeletonGraphic"},
                      {kMenu, P("/SkinShow/BG/BuyOrUse"), "Button"},
                      {kMenu, P("/SkinShow/BG/BuyOrUse/Text"), "Text"},
                      {kMenu, P("/SkinShow/BG/Skills/SkinName/Text"), "Text"},
                      {kMenu, P("/SkinShow/BG/Skills/List"), "VerticalLayoutGroup"},
                      {kMenu, P("/BottomShowSelect/Skin/Selected"), ""},
                      {kMenu, P("/BottomShowSelect/Skin/UnSelected"), ""},
                      {kMenu, P("/BottomShowSelect/UnKnow1/Selected"), ""},
                      {kMenu, P("/BottomShowSelect/UnKnow1/UnSelected"), ""},
                      {kMenu, P("/BottomShowSelect/UnKnow2/Selected"), ""},
                      {kMenu, P("/BottomShowSelect/UnKnow2/UnSelected"), ""},
                      {kMenu, P("/BottomShow/BG"), ""},
                      {kMenu, P("/BottomShow/BG/Scroll/Viewport/Content"), "GridLayoutGroup"},
                      {kMenu, P("/Templates/RoleUnit"), "SkinPopupRoleUnitMono"},
                      {kMenu, P("/Templates/RoleUnit/BG"), "Button"},
                      {kMenu, P("/Templates/RoleUnit/BG/Name"), "Text"},
                      {kMenu, P("/Templates/RoleUnit/BG/SkinImage"), "Image"},
                      {kMenu, P("/Templates/RoleUnit/BG/Dark"), ""},
                      {kMenu, P("/Templates/RoleUnit/BG/NeedBuy/Text"), "Text"},
                      {kMenu, P("/Templates/RoleUnit/BG/Info/Text"), "Text"},
                      {kMenu, P("/Templates/RoleUnit/Broad"), ""},
                      {kMenu, P("/Templates/SkillUnit/SkillDes/Text"), "Text"},
                  });
