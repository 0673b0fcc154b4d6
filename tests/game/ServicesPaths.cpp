// What the reward screens and the stand-in host's test ad look up by hand in their templates.
#include "game/RequiredPaths.h"

// An empty path means the template's root, so the first row asks for GetItemPopup on the root
// itself, while "Panel/VideoBtn" starts at the root's children. The rows join the shared list as a
// side effect of initialising a static bool that nothing else reads.
KM_REQUIRED_PATHS(services, {
                                {"prefabs/ui/GetItemPopup.json", "", "GetItemPopup"},
                                {"prefabs/ui/GetItemPopup.json", "Panel/VideoBtn", "Button"},
                                {"prefabs/ui/GetItemPopup.json", "Panel/CloseBtn", "Button"},
                                {"prefabs/ui/GetItemPopup.json", "Panel/CancelBtn", "Button"},
                                {"prefabs/ui/ItemTipUI.json", "", "ItemTipUI"},
                                {"prefabs/ui/ItemTipUI.json", "Bg/Name", "Text"},
                                {"prefabs/ui/ItemTipUI.json", "Bg/Detail", "Text"},
                                {"prefabs/host/TestAd.json", "", "TestAdOverlay"},
                                {"prefabs/host/TestAd.json", "Frame/CloseBtn", "Button"},
                            });
