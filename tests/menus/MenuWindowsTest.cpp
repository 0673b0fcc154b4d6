// The menu's small windows: the header's counters, the settings window's language choice and sound
// switch, and the bottom bar's full-talent offers.
#include "data/DataManager.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/motion/SoundManager.h"
#include "engine/store/PrefStore.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "menus/MenuBottomUI.h"
#include "menus/MenuFixtures.h"
#include "menus/SettingPopup.h"
#include "menus/UIGroupAdapter.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using kmtest::Node;

// Builds each small window from JSON with just the children its component's fields name, then acts
// on it as a player would. The header must follow DataManager's setters, the settings window must
// pass a choice on to storage, localization and listeners, and the bottom bar must derive its
// offers from the saved flags and talents. Apart from the header's first frame, no frames are
// stepped, so these reactions must happen within the call itself.
TEST(MenuHeader, BothCountersFollowEveryCoinAndVoucherChange) {
    engine::Json header =
        Node("Header", {Node("Coin", {}, {{{"type", "Text"}}}), Node("Cash", {}, {{{"type", "Text"}}})});
    header["components"].push_back(
        {{"type", "UIGroupAdapter"}, {"fields", {{"coinNum", "Coin"}, {"cashNum", "Cash"}}}});
    auto* bar = kmtest::Build(header)->GetComponent<UIGroupAdapter>();
    // The adapter gets one frame to start before the values change.
    engine::Loop::StepFrames(1);
    DataManager& dm = DataManager::Instance();
    dm.SetCoin(1234);
    // Checked straight after the setter: the text follows the change itself and not a later
    // update.
    EXPECT_EQ(bar->coinNum->text(), "1234");
    dm.SetVideoCash(7);
    EXPECT_EQ(bar->cashNum->text(), "7");
}

TEST(MenuSettings, ChoosingALanguageStoresItAppliesItAndTellsTheScreensOnce) {
    engine::Json list = Node("List");
    for (int i = 0; i < 10; ++i)
        list["children"].push_back(Node("L" + std::to_string(i), {}, {{{"type", "Button"}}}));
    // Hidden at first, so that ShowLanguageList has a visible effect to check.
    list["active"] = false;
    engine::Json window =
        Node("Settings", {list, Node("Select", {}, {{{"type", "Text"}}}), Node("On"), Node("Off")});
    window["components"].push_back({{"type", "SettingPopup"},
                                    {"fields",
                                     {{"LanguageList", "List"},
                                      {"SelectLanguage", "Select"},
                                      {"AudioBtnOn", "On"},
                                      {"AudioBtnOff", "Off"}}}});
    auto* settings = kmtest::Build(window)->GetComponent<SettingPopup>();
    int told = 0;
    // The listener holds a reference to the local counter, so the message may be sent only while
    // this test runs.
    engine::Messenger::AddListener("ChangeLanguage", [&] { ++told; });
    settings->ShowLanguageList();
    EXPECT_TRUE(settings->LanguageList->activeSelf());
    // The button's position in the list selects the language: child 6 is German.
    settings->LanguageList->transform()
        ->GetChild(6)
        ->gameObject()
        ->GetComponent<engine::Button>()
        ->onClick()
        .Invoke();
    // One choice sends one message, although it changes the stored code, the current language and
    // the label.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(settings->LanguageList->activeSelf());
    EXPECT_EQ(engine::PrefStore::Instance().GetString("CustomLanguage"), "de");
    EXPECT_EQ(engine::Localization::CurrentLanguageCode(), "de");
    EXPECT_EQ(settings->SelectLanguage->text(), "Deutsch");

    settings->AudioOff();
    EXPECT_TRUE(engine::SoundManager::Instance().IsMuted(engine::SoundTrack::Music));
    // The buttons show the present state, so the off button is the visible one once the sound is
    // muted.
    EXPECT_TRUE(settings->AudioBtnOff->activeSelf());
    EXPECT_FALSE(settings->AudioBtnOn->activeSelf());
    EXPECT_EQ(DataManager::Instance().AudioOn(), 0);
}

TEST(MenuBottomBar, TheTalentOffersShowWhatTheFlagsLeaveToOffer) {
    engine::Json offers =
        Node("Offers", {Node("PayBG", {Node("Pay", {Node("Text", {}, {{{"type", "Text"}}})})}),
                        Node("VideoBG", {Node("Video", {Node("Text", {}, {{{"type", "Text"}}})})})});
    engine::Json bar = Node("BottomUI", {offers});
    bar["components"].push_back({{"type", "MenuBottomUI"}, {"fields", {{"TalentPayments", "Offers"}}}});
    auto* bottom = kmtest::Build(bar)->GetComponent<MenuBottomUI>();
    auto shown = [&](const char* path) {
        return bottom->TalentPayments->transform()->Find(path)->gameObject()->activeSelf();
    };
    // A reference to the live save data, so the changes below are what RefreshTalentPayments
    // reads.
    GameDataStruct& r = DataManager::Instance().GameData;
    struct Case {
        bool once, always;
        size_t talents;
        bool pay, video;
    };
    // A full start already granted once removes only the video offer, while the permanent one
    // removes both. Owning 37 distinct talents leaves nothing to offer, but at 36 both offers
    // remain.
    for (const Case c : {Case{false, false, 0, true, true}, Case{true, false, 0, true, false},
                         Case{false, true, 0, false, false}, Case{false, false, 37, false, false},
                         Case{false, false, 36, true, true}, Case{false, false, 38, false, false}}) {
        r.startWithFullTalentOnce = c.once;
        r.startWithFullTalentAllTime = c.always;
        // Distinct sheet ids count; 38 means the whole sheet listed with one id twice.
        r.Talent.clear();
        // Adds sheet ids until the wanted number is reached or the sheet ends. For 38 it stops at
        // the sheet's 37 rows, and the repeated first id below makes the list longer without
        // adding a talent.
        for (const auto& row : DataManager::Instance().Talents())
            if (r.Talent.size() < c.talents) r.Talent.push_back(row->id());
        if (c.talents == 38) r.Talent.push_back(r.Talent.front());
        bottom->RefreshTalentPayments();
        EXPECT_EQ(shown("PayBG"), c.pay) << c.once << c.always << c.talents;
        EXPECT_EQ(shown("VideoBG"), c.video) << c.once << c.always << c.talents;
    }
    // The last case left both flags false, so the flag checked after the click can only come from
    // the click.
    r.Talent.clear();
    DataManager::Instance().SetNoAds(1);
    bottom->OnTalentVideoClicked(); // ads removed: granted at once
    EXPECT_TRUE(r.startWithFullTalentOnce);
    bottom->BottomBtnChange(MenuBottomUI::GameModes::Talent);
    // The offers belong to the talent tab: choosing it shows their container and going back to the
    // menu tab hides it. The permanent flag is still false and no talents are owned, so the paid
    // offer remains.
    EXPECT_TRUE(bottom->TalentPayments->activeSelf());
    bottom->BottomBtnChange(MenuBottomUI::GameModes::Menu);
    EXPECT_FALSE(bottom->TalentPayments->activeSelf());
}
