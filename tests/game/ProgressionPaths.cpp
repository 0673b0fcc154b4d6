// What the menu decoration, the skin page's key hook, the chapter strip and unlock popup, and the entry
// pages' video locks look up by path in the menu scene.
#include "game/RequiredPaths.h"

namespace {
// The rows below hold this constant as their file field, so the asset key is written once. It is a
// compile-time constant and so has its value before any start-up code runs, which matters because
// the table is registered during static initialisation.
constexpr const char* kMenu = "scenes/Menu.json";
} // namespace

// The macro turns this into a static bool whose initialiser appends the rows to the shared list
// before main starts. A row holds one component name, so an object that needs two gets two rows,
// as Decoration/Player does for PlayerCtrl and SkeletonGraphic. Chapter1 and Chapter5 are the two
// ends of the run that the menu scene test walks from 1 to 5. Names must match the scene letter
// for letter, WarriosModeEnter included.
KM_REQUIRED_PATHS(progression,
                  {
                      {kMenu, "/Canvas/MainUI/MenuUI/Decoration", "Dallowen"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Decoration/Farmer", "SkeletonGraphic"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Decoration/Zombie", "SkeletonGraphic"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Decoration/Player", "PlayerCtrl"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Decoration/Player", "SkeletonGraphic"},
                      {kMenu, "/Canvas/SkinKeyHook", "CodeTest"},
                      {kMenu, "/Canvas/MainUI/SkinPopupNew", "SkinPopupNew"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterView", "ChapterViewMono"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterView/Scroll", "ScrollRect"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterView/Scroll/Viewport/Content/Center", "RectTransform"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterView/Figures/Hunter", "SkeletonGraphic"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterView/Figures/Farmer", "SkeletonGraphic"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterUnlockPopup", "ChapterUnlockPopup"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterUnlockPopup/BGImage/Chapters/Chapter1", "Image"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterUnlockPopup/BGImage/Chapters/Chapter5", "Image"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ChapterUnlockPopup/BGImage/Go", "Button"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ZombieModeEnter/BG/Buttons/Start", "FunctionButton"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ZombieModeEnter/BG/Buttons/Start/Lock", "Button"},
                      {kMenu, "/Canvas/MultiPlayerPopup/ZombieModeEnter/BG/Buttons/Start/Lock/Video/videoNum", "Text"},
                      {kMenu, "/Canvas/MultiPlayerPopup/WarriosModeEnter/BG/Buttons/Start", "FunctionButton"},
                      {kMenu, "/Canvas/MultiPlayerPopup/WarriosModeEnter/BG/Buttons/Start/Lock", "Button"},
                      {kMenu, "/Canvas/MultiPlayerPopup/WarriosModeEnter/BG/Buttons/Start/Lock/Video/videoNum", "Text"},
                  });
