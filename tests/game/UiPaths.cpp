// What the window layer looks up by hand in its templates.
#include "game/RequiredPaths.h"

// Declares, under the name ui, rows of a prefab, a child path inside it and the component expected
// there, for example a Text at Panel/TimeCount of WaitForAD.json. Renaming such a child in a
// template means changing its row here.
KM_REQUIRED_PATHS(ui, {
                          {"prefabs/ui/TipUI.json", "Image", ""},
                          {"prefabs/ui/TipUI.json", "Image/Msg", "Text"},
                          {"prefabs/ui/FloatingText.json", "", "FloatingText"},
                          {"prefabs/ui/WaitForAD.json", "", "WaitForADMono"},
                          {"prefabs/ui/WaitForAD.json", "Panel/TimeCount", "Text"},
                          {"prefabs/ui/WaitForAD.json", "Panel/Button", "Button"},
                          {"prefabs/ui/LoadingPanel.json", "", "LoadingPanel"},
                          {"prefabs/ui/WorldCanvas.json", "Text", "TextMesh"},
                      });
