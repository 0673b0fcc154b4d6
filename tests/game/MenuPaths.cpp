// What the menu screens look up by hand in the menu scene: names the code finds by path, the children
// of card and head templates, and the shared objects other screens find by name.
#include "game/RequiredPaths.h"

namespace {
// The "scenes/" prefix makes the content test load this as a whole scene instead of a template.
// Paths into it therefore start with a slash and the name of a root object, here "Canvas"
// throughout.
constexpr const char* kMenu = "scenes/Menu.json";
} // namespace

// All rows share one build of the menu scene, so adding a row costs one lookup. Numbered children
// are sampled, not listed: Head0 and Head5 for the heads, Skill0 and Skill2 for the skills, Lang9
// for the languages, 3 and 4 for the signal bars. A sample with a high number fails if the run of
// children becomes shorter, while a gap in the middle passes. Names such as "signa" and
// "ScrollViewNevigation" are compared letter by letter with the scene and the component's type
// name, so a respelling has to be made on both sides together.
KM_REQUIRED_PATHS(menus,
                  {
                      {kMenu, "/Canvas", "MainMenuUI"},
                      {kMenu, "/Canvas/GameUI/Popups", ""},
                      {kMenu, "/Canvas/MainUI/MenuUI", "MenuModeGroupMono"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Cards/MMode/EnterButton", "Button"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Cards/SMode/EnterButton", "Button"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Cards/ZMode/EnterButton", "Button"},
                      {kMenu, "/Canvas/MainUI/MenuUI/Cards/WMode/EnterButton", "Button"},
                      {kMenu, "/Canvas/BottomUI/TalentPayments/PayBG/Pay", "Button"},
                      {kMenu, "/Canvas/BottomUI/TalentPayments/PayBG/Pay/Text", "Text"},
                      {kMenu, "/Canvas/BottomUI/TalentPayments/VideoBG/Video", "Button"},
                      {kMenu, "/Canvas/BottomUI/TalentPayments/VideoBG/Video/Text", "Text"},
                      {kMenu, "/Canvas/BottomUI/Btns/BtnMenu/Icon", ""},
                      {kMenu, "/Canvas/BottomUI/Btns/BtnMenu/Text", "Text"},
                      {kMenu, "/Canvas/MultiLevelPopup", "MultiLevelPopupMono"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Close", "Button"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Content/TopBonus", "Image"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Scroll", "ScrollViewNevigation"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Scroll/Viewport/Content", ""},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/LevelUnit/BG", "Button"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/LevelUnit/BG/Text", "Text"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/LevelUnit/BG/Lock", ""},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/LevelUnit/Broad", ""},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/BonusUnit/BonusBG", "Button"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/BonusUnit/BonusBG/LevelText", "Text"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/BonusUnit/BonusBG/BonusImage", "Image"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/BonusUnit/BonusBG/BonusText", "Text"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/BonusUnit/BonusBG/Check", ""},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/BonusUnit/GuideHand", ""},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/Templates/BonusUnit/Points", "Image"},
                      {kMenu, "/Canvas/MultiLevelPopup/BG/LastBonus/BonusBG", "Button"},
                      {kMenu, "/Canvas/MatchUI", "MatchUI"},
                      {kMenu, "/Canvas/MatchUI/Panel/MultiPlayer/Heads/Head0/Image", "Image"},
                      {kMenu, "/Canvas/MatchUI/Panel/MultiPlayer/Heads/Head5/name", "Text"},
                      {kMenu, "/Canvas/MatchUI/Panel/MultiPlayer/HunterHead/Image", "Image"},
                      {kMenu, "/Canvas/MatchUI/Panel/MultiPlayer/HunterHead/name", "Text"},
                      {kMenu, "/Canvas/MatchUI/Panel/SinglePlayer/SelfHead/Image", "Image"},
                      {kMenu, "/Canvas/MatchUI/Panel/SinglePlayer/HunterHead/name", "Text"},
                      {kMenu, "/Canvas/SkinTryPopup", "SkinTryPopup"},
                      {kMenu, "/Canvas/SkinTryPopup/BGImage", ""},
                      {kMenu, "/Canvas/SkinTryPopup/BGImage/Skills/Skill0/Icon", "Image"},
                      {kMenu, "/Canvas/SkinTryPopup/BGImage/Skills/Skill2/Name", "Text"},
                      {kMenu, "/Canvas/SkinTryPopup/BGImage/Skills/Skill2/SkillDetail", "Text"},
                      {kMenu, "/Canvas/DivineGiftPackPopup", "DivineGiftPackMono"},
                      {kMenu, "/Canvas/DivineGiftPackPopup/Panel/TimeText", "Text"},
                      {kMenu, "/Canvas/SettingPopup", "SettingPopup"},
                      {kMenu, "/Canvas/SettingPopup/Panel/LanguageList/Lang9", "Button"},
                      {kMenu, "/Canvas/Header", "UIGroupAdapter"},
                      {kMenu, "/Canvas/Header/Signal", "TopSignaRoot"},
                      {kMenu, "/Canvas/Header/Signal/wifi/3", "Image"},
                      {kMenu, "/Canvas/Header/Signal/signa/4", "Image"},
                      {kMenu, "/Canvas/MainUI/MenuUI/discordButton/Bubble", ""},
                  });

// The empty path in the first row means the template's root object, which must itself carry
// RemindToUpdatePopup. The other two paths start below that root, so "Panel" is one of its direct
// children. The file is a template, hence no leading slash, in contrast to the menu scene's rows
// above.
KM_REQUIRED_PATHS(
    remindToUpdate,
    {
        {"prefabs/ui/MainMenu/RemindToUpdate/RemindToUpdatePopup.json", "", "RemindToUpdatePopup"},
        {"prefabs/ui/MainMenu/RemindToUpdate/RemindToUpdatePopup.json", "Panel/btnClose", "Button"},
        {"prefabs/ui/MainMenu/RemindToUpdate/RemindToUpdatePopup.json", "Panel/btnNext", "Button"},
    });

// The root must carry GameModeWnd, and then each row takes a different mode and a different part
// of its entry: the button from Warriors, the online image from Single, the online text from
// Zombie. This relies on the entries being built alike: a missing button under Zombie, for
// instance, would not be caught by these rows. Anyone giving one mode a layout of its own should
// add rows for the parts that the code looks up in it.
KM_REQUIRED_PATHS(modeList,
                  {
                      {"prefabs/ui/GameModeWnd.json", "", "GameModeWnd"},
                      {"prefabs/ui/GameModeWnd.json", "Panel/Modes/Warriors/btnItem", "Button"},
                      {"prefabs/ui/GameModeWnd.json", "Panel/Modes/Single/online", "Image"},
                      {"prefabs/ui/GameModeWnd.json", "Panel/Modes/Zombie/online/txtOnline", "Text"},
                  });
