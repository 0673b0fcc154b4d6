// What the talent page, the talent reveal and the talent tab's lock look up by hand: the page's list and
// its templates, the reveal's pictures and buttons, and the bottom bar's fifth tab the icon flies to.
#include "game/RequiredPaths.h"

namespace {
// Needed for the bottom bar's rows at the end of the table, whose paths start at the scene's root
// object.
constexpr const char* kMenu = "scenes/Menu.json";
// Asset key of the page's template; its own root is the empty path in the first row.
constexpr const char* kPage = "prefabs/ui/TalentPopup.json";
// Asset key of the reveal's template. Its rows spell out BGImage in full, as they do not lie under
// the scroll content.
constexpr const char* kReveal = "prefabs/ui/UnlockPopup.json";
// A macro and not a constant, so that the compiler joins it with the literal next to it:
// KM_CONTENT "/Item" becomes "BGImage/Scroll View/Viewport/Content/Item". The suffix needs its
// leading slash, and the bare name stands for the content object itself. The namespace does not
// confine a macro, hence the #undef after the table, which must stay below the last row that uses
// it.
#define KM_CONTENT "BGImage/Scroll View/Viewport/Content"
} // namespace

// The scroll view appears twice because it must carry both ScrollRect and ScrollViewNevigation.
// Item and ItemEx are separate objects with their own rows, so a change to one does not cover the
// other. BtnTalent is a FunctionButton and its Lock child a Button of its own, while Icon need
// just exist.
KM_REQUIRED_PATHS(talents, {
                               {kPage, "", "TalentPopup"},
                               {kPage, "BGImage/Scroll View", "ScrollRect"},
                               {kPage, "BGImage/Scroll View", "ScrollViewNevigation"},
                               {kPage, KM_CONTENT, ""},
                               {kPage, "RedDotTemplate", "RedDot"},
                               {kPage, "RedDotTemplate/Red", ""},
                               {kPage, KM_CONTENT "/Item", "Button"},
                               {kPage, KM_CONTENT "/Item/Line", "Image"},
                               {kPage, KM_CONTENT "/Item/Icon", "Image"},
                               {kPage, KM_CONTENT "/Item/Red", ""},
                               {kPage, KM_CONTENT "/Item/Name", ""},
                               {kPage, KM_CONTENT "/Item/ID", ""},
                               {kPage, KM_CONTENT "/ItemEx", "Button"},
                               {kPage, KM_CONTENT "/ItemEx/Line", "Image"},
                               {kPage, KM_CONTENT "/ItemEx/Icon", "Image"},
                               {kPage, KM_CONTENT "/LevelBg/Text", "Text"},
                               {kPage, KM_CONTENT "/DetailPopup/Title", "Text"},
                               {kPage, KM_CONTENT "/DetailPopup/Detail", "Text"},
                               {kPage, KM_CONTENT "/DetailPopup/Button", "Button"},
                               {kPage, KM_CONTENT "/DetailPopup/Button/Cost", "Text"},
                               {kPage, KM_CONTENT "/BgTop", ""},
                               {kPage, KM_CONTENT "/BgLine", ""},
                               {kPage, KM_CONTENT "/HandAnimation", ""},
                               {kReveal, "", "UnlockPopup"},
                               {kReveal, "BGImage/Icon", "Button"},
                               {kReveal, "BGImage/Light1", "Image"},
                               {kReveal, "BGImage/Light2", "Image"},
                               {kReveal, "BGImage/Lock", "Image"},
                               {kReveal, "BGImage/Star", "Image"},
                               {kReveal, "BGImage/HandAnimation", ""},
                               {kReveal, "BGImage/View", "Button"},
                               {kMenu, "/Canvas/BottomUI/Btns/BtnTalent", "FunctionButton"},
                               {kMenu, "/Canvas/BottomUI/Btns/BtnTalent/Lock", "Button"},
                               {kMenu, "/Canvas/BottomUI/Btns/BtnTalent/Icon", ""},
                           });
#undef KM_CONTENT
