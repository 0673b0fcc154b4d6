// The talent page built from its template over a small sheet (the tree's places, connectors and stage
// labels; the unlock's checks in order with their tips; the grant that saves and refreshes), the talent
// reveal's steps to "ShowTalentPopup", the function locks of menu buttons, and a talent granted twice.
#include "data/DataFixtures.h"
#include "data/DataManager.h"
#include "data/ItemData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Loop.h"
#include "engine/core/Messenger.h"
#include "engine/store/Settings.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/Image.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "engine/world/i18n/Localization.h"
#include "framework/GameAssetKeys.h"
#include "framework/Tools.h"
#include "menus/FunctionButton.h"
#include "menus/MenuBottomUI.h"
#include "menus/MenuFixtures.h"
#include "menus/TalentPopup.h"
#include "menus/UnlockPopup.h"
#include "services/LogEventEnSvc.h"
#include "shop/PlatformHookup.h"
#include "ui/GUIManager.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// Yields null when the path leads nowhere, so a test can assert that an object is absent, as it
// does for the item of row 8005.
GameObject* At(GameObject* root, std::string_view path) {
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}
// The path has to exist, because the result of At is used unchecked. An object whose transform is
// a plain Transform gives null from the cast.
RectTransform* RectAt(GameObject* root, std::string_view path) {
    return dynamic_cast<RectTransform*>(At(root, path)->transform());
}
// Grey is read as any material being set on the Image. Which material it is does not matter here,
// and the object must carry an Image.
bool Grey(GameObject* o) {
    return o->GetComponent<Image>()->material() != nullptr;
}
// Fires the click event itself, without going through pointer input, so tests that care about a
// disabled button check enabled() separately. The ASSERT leaves only this helper: after a null
// object the calling test goes on with a failure recorded.
void Tap(GameObject* go) {
    ASSERT_TRUE(go);
    go->GetComponent<Button>()->onClick().Invoke();
}

/// Records the tips the hub shows.
class TipRecorder : public GUIManager {
public:
    // Static, so tests can read it without holding the component. It outlives each test, which is
    // why both fixtures clear it in SetUp.
    static inline std::vector<std::string> tips;
    // Does not call the base, so a tip is only stored, in the order it was raised.
    void ShowTip(const std::string& msg) override { tips.push_back(msg); }
};

// Main rows 8001, 8004 and 8006 (8006 back at stage 1, so it gets a label of its own), two side rows
// beside 8001, and 8005 hidden.
Json SmallSheet() {
    // A level is 9000 plus the stage, so 9005 gives label 5. need is the id that must be owned
    // first, with -1 for none, and lockTimes is the price as text, which lets 8006 carry one that
    // does not parse.
    return Json::parse(R"([
        {"id": 8001, "functionId": 207001, "name_e": "First", "detail_e": "One", "path": "talent_8001", "need": -1,
         "level": 9001, "posType": 1, "lockTimes": "150"},
        {"id": 8002, "functionId": 207002, "name_e": "Side A", "path": "talent_8002", "need": 8001, "level": 9001,
         "posType": 2, "lockTimes": "100"},
        {"id": 8003, "functionId": 207003, "name_e": "Side B", "path": "talent_8003", "need": 8001, "level": 9001,
         "posType": 2, "lockTimes": "100"},
        {"id": 8004, "functionId": 207004, "name_e": "Fourth", "path": "talent_8004", "need": 8003, "level": 9005,
         "posType": 1, "lockTimes": "500"},
        {"id": 8005, "functionId": 207005, "name_e": "Hidden", "path": "talent_8005", "need": -1, "level": 9005,
         "posType": 9, "lockTimes": "1"},
        {"id": 8006, "functionId": 207006, "name_e": "Sixth", "path": "talent_8006", "need": -1, "level": 9001,
         "posType": 1, "lockTimes": "x"}
    ])");
}

// Gives each talent and reveal test the small sheet, English texts, game mode 0, an empty tip list
// and a canvas to load pages under.
class MenuTalents : public ::testing::Test {
protected:
    void SetUp() override {
        GameAssetKeys::InstallRoutes();
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        Localization::SetCurrentLanguageCode("en");
        // Set before Init, so the data manager comes up with the small Talent table in place.
        DataManager::SetTableSourceForTest(kmtest::TablesWith({{"Talent", SmallSheet()}}));
        DataManager::Instance().Init();
        DataManager::Instance().SetGameMode(0);
        LogEventEnSvc::Instance().GameStart();
        TipRecorder::tips.clear();
        // Tips raised by the pages land in this recorder, which stands in the scene as the
        // GUIManager.
        GameObject::Create("GUIManager")->AddComponent<TipRecorder>();
        canvas_ = GameObject::Create<RectTransform>("Canvas");
    }
    // Loading is asynchronous, so this steps one frame at a time until the task completes, for 20
    // frames at most. A timeout or a null result records a failure without stopping the test, and
    // the caller must check for null.
    GameObject* Load(const char* key) {
        engine::Task<GameObject*> t = Tools::GetUIObject(key, canvas_);
        for (int i = 0; i < 20 && !t.IsCompleted(); ++i)
            Loop::StepFrames(1);
        EXPECT_TRUE(t.IsCompleted() && t.Result());
        return t.IsCompleted() ? t.Result() : nullptr;
    }
    // Shows the page and runs two frames before handing it over, so tests read the tree after the
    // page has been updated. Null when loading failed.
    TalentPopup* Page() {
        GameObject* go = Load("TalentPopup");
        if (!go) return nullptr;
        auto* page = go->GetComponent<TalentPopup>();
        page->Show();
        Loop::StepFrames(2);
        return page;
    }
    // Items are found by name, "Talent" plus the row id, directly under the scroll content. A row
    // that is not shown gives null.
    GameObject* Item(TalentPopup* page, int id) {
        return At(page->gameObject(), "BGImage/Scroll View/Viewport/Content/Talent" + std::to_string(id));
    }
    GameObject* canvas_ = nullptr;
};

// Checks the layout with nothing owned and no coins. Main items stand at x -300 and climb 290 per
// row, while side items stand at x 270 on the height of the main item they belong to.
TEST_F(MenuTalents, TheTreeGrowsUpTwoColumnsWithConnectorsAndStageLabels) {
    TalentPopup* page = Page();
    ASSERT_TRUE(page);
    GameObject* content = At(page->gameObject(), "BGImage/Scroll View/Viewport/Content");
    // Three main rows at 290 each plus a fixed 700 make 1570. The two side rows add no height.
    EXPECT_FLOAT_EQ(RectAt(page->gameObject(), "BGImage/Scroll View/Viewport/Content")->sizeDelta().y,
                    3 * 290 + 700);
    ASSERT_EQ(page->items().size(), 5u) << "the posType 9 row shows nowhere";
    EXPECT_EQ(Item(page, 8005), nullptr);
    struct Place {
        int id;
        float x, y;
    };
    // The first main row is at 350, the next at 350 + 290 = 640 and the third at 350 + 580 = 930.
    // Both side rows belong to 8001 and share its 350.
    for (const Place p : {Place{8001, -300, 350}, Place{8002, 270, 350}, Place{8003, 270, 350},
                          Place{8004, -300, 640}, Place{8006, -300, 930}}) {
        GameObject* item = Item(page, p.id);
        ASSERT_TRUE(item) << p.id;
        EXPECT_FLOAT_EQ(item->transform()->localPosition().x, p.x) << p.id;
        EXPECT_FLOAT_EQ(item->transform()->localPosition().y, p.y) << p.id;
    }
    // A connector reaches the next item of its column; the last of each column has none.
    const float mainHeight = RectAt(Item(page, 8004), "")->sizeDelta().y;
    // The distance between the two items is 290. Taking off the item's height leaves the free gap,
    // and the extra 20 makes the line longer than that gap: 310 minus the height in all.
    EXPECT_FLOAT_EQ(RectAt(Item(page, 8001), "Line")->sizeDelta().y, 640 - 350 - mainHeight + 20);
    EXPECT_TRUE(At(Item(page, 8001), "Line")->activeSelf());
    EXPECT_FALSE(At(Item(page, 8006), "Line")->activeSelf());
    EXPECT_TRUE(At(Item(page, 8002), "Line")->activeSelf());
    EXPECT_FALSE(At(Item(page, 8003), "Line")->activeSelf());
    // Labels where the stage changes: 1, 5, and 1 again; only stage 5 is out of reach (grey).
    std::vector<std::pair<std::string, bool>> labels;
    // Collects labels in child order, which the comparison below depends on. Inactive LevelBg
    // objects are skipped, so only labels that are shown count.
    for (int i = 0; i < content->transform()->childCount(); ++i) {
        GameObject* c = content->transform()->GetChild(i)->gameObject();
        if (c->name() == "LevelBg" && c->activeSelf())
            labels.emplace_back(c->GetComponentInChildren<Text>()->text(), Grey(c));
    }
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, bool>>{{"1", false}, {"5", true}, {"1", false}}));
    // Nothing owned: every item grey, a badge only on what can be bought now (nothing: no coins), the
    // backdrop over the whole content and the pointer at the first item.
    EXPECT_TRUE(Grey(Item(page, 8001)));
    EXPECT_FALSE(At(Item(page, 8001), "RedDot")->activeSelf());
    // The target is null while nothing is owned. Elsewhere it becomes the item of 8004 after that
    // purchase, and of 8006 when everything shows as owned.
    EXPECT_EQ(page->target(), nullptr);
    EXPECT_FLOAT_EQ(RectAt(content, "BgTop")->sizeDelta().y, 3 * 290 + 700);
    GameObject* hand = At(content, "HandAnimation");
    EXPECT_TRUE(hand->activeSelf());
    // The pointer stands 600 to the right of the item it points at.
    EXPECT_FLOAT_EQ(RectAt(content, "HandAnimation")->anchoredPosition().x,
                    RectAt(Item(page, 8001), "")->anchoredPosition().x + 600);
}

// Tries the same talent again and again, each time lifting just the condition named by the last
// tip. A new tip therefore proves both that the earlier check now passes and which check comes
// next.
TEST_F(MenuTalents, UnlockChecksStageThenPrerequisiteThenCoinsThenGrants) {
    DataManager& dm = DataManager::Instance();
    TalentPopup* page = Page();
    ASSERT_TRUE(page);
    // Gives an empty text when no tip was raised, so a missing tip fails the comparison and back()
    // is not called on an empty vector.
    auto tip = [] { return TipRecorder::tips.empty() ? std::string() : TipRecorder::tips.back(); };
    // Buying takes two taps: the item opens the detail card, and the card's own button runs the
    // checks.
    auto tryBuy = [&](int id) {
        Tap(Item(page, id));
        EXPECT_TRUE(page->detailPopup()->activeSelf());
        Tap(At(page->detailPopup(), "Button"));
    };
    tryBuy(8004);
    // The text is fetched here without any argument and must still contain the 5 of level 9005.
    // The number was thus put into the localization before the tip was shown, and it has to remain
    // there afterwards.
    EXPECT_EQ(tip(), Localization::GetTranslation("TipNeedPassLevel"));
    EXPECT_NE(tip().find('5'), std::string::npos) << tip();
    // Four passed stages make stage 5 the next one, and that is enough for level 9005. The
    // function locks below are stricter: there the needed stage itself must be passed.
    dm.SetMultiLevelProgress(4);
    tryBuy(8004);
    EXPECT_EQ(tip(), Localization::GetTranslation("TipNeedTalent"));
    // The tip names the missing talent by its name_e: 8004 needs 8003, which is "Side B".
    EXPECT_NE(tip().find("Side B"), std::string::npos) << tip();
    // Written straight into the data without showing the page again, so the next tap has to read
    // the current list and not one kept from Show.
    dm.GameData.Talent = {8003};
    tryBuy(8004);
    EXPECT_EQ(tip(), Localization::GetTranslation("TipNoCoins"));
    tryBuy(8006); // a price that is no number is never paid
    EXPECT_EQ(tip(), Localization::GetTranslation("TipNoCoins"));
    EXPECT_EQ(dm.GameData.Talent, std::vector<int>{8003});

    dm.SetCoin(600);
    // Taken after SetCoin, so a save made by that call cannot pass for the one the purchase must
    // make.
    const int savesBefore = kmtest::SavesSeen();
    tryBuy(8004);
    // 600 coins less the price of 500.
    EXPECT_EQ(dm.Coin(), 100);
    EXPECT_EQ(dm.GameData.Talent, (std::vector<int>{8003, 8004}));
    EXPECT_GT(kmtest::SavesSeen(), savesBefore);
    EXPECT_NE(tip().find("Fourth"), std::string::npos) << tip();
    EXPECT_FALSE(page->detailPopup()->activeSelf());
    EXPECT_FALSE(Grey(Item(page, 8004))) << "refreshed as owned";
    // Grey follows the row's own ownership: 8001 stays grey although 8003, which needs it, is
    // owned.
    EXPECT_TRUE(Grey(Item(page, 8001)));
    // Of the owned 8003 and 8004, the target is the later one.
    EXPECT_EQ(page->target(), Item(page, 8004));
    // The third row (8003) is owned: the pointer is done.
    EXPECT_FALSE(At(page->gameObject(), "BGImage/Scroll View/Viewport/Content/HandAnimation")->activeSelf());
    // The card of an owned talent has no button, and the shorter height.
    Tap(Item(page, 8004));
    EXPECT_FALSE(At(page->detailPopup(), "Button")->activeSelf());
    EXPECT_FLOAT_EQ(RectAt(page->detailPopup(), "")->sizeDelta().y, 420);
}

// The flag changes what is displayed and not what is owned. All items lose their grey, yet the
// card of 8001 still offers its button, because the purchase goes by GameData.Talent.
TEST_F(MenuTalents, AFullTalentFlagShowsAllOwnedYetBuyingStillCosts) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.startWithFullTalentOnce = true;
    dm.SetCoin(1000);
    TalentPopup* page = Page();
    ASSERT_TRUE(page);
    for (const auto& [view, row] : page->items())
        EXPECT_FALSE(Grey(view.get())) << row->id();
    // With every item shown as owned, the target is the last row, 8006.
    EXPECT_EQ(page->target(), Item(page, 8006));
    Tap(Item(page, 8001));
    ASSERT_TRUE(At(page->detailPopup(), "Button")->activeSelf());
    Tap(At(page->detailPopup(), "Button"));
    // 1000 coins less the price of 150.
    EXPECT_EQ(dm.Coin(), 850);
    // Only the bought id is in the list, so the flag did not fill it with the other talents.
    EXPECT_EQ(dm.GameData.Talent, std::vector<int>{8001});
}

// Two separate guards are checked: the grant leaves out an id already in the list, and the count
// ignores repeats and ids without a row.
TEST(MenuTalentGrant, ATalentGrantedTwiceIsOwnedOnceAndCountedOnce) {
    DataManager& dm = DataManager::Instance();
    dm.Init();
    const ItemData grant(ItemData::TalentUnlock, 8001, 1);
    grant.AddItemToPlayer();
    grant.AddItemToPlayer();
    EXPECT_EQ(dm.GameData.Talent, std::vector<int>{8001});
    // Assigned directly to get past the grant's own duplicate check. Of the three entries only one
    // distinct id has a row, so the count is 1.
    dm.GameData.Talent = {8001, 8001, 424242};
    EXPECT_EQ(MenuBottomUI::OwnedTalentCount(), 1u) << "distinct ids of the sheet only";
}

// ---- The talent reveal ----

class TalentReveal : public MenuTalents {};

// Follows the stages by stepping time: still shaking at 1.0 s, opened by 1.9 s. It then calls the
// click handler directly from the Opened stage, without the flight.
TEST_F(TalentReveal, ShakesOpensFliesToTheTalentTabAndOpensThePage) {
    Json tabs = Json::array();
    for (int i = 0; i < 5; ++i)
        tabs.push_back(kmtest::Node("Btn" + std::to_string(i)));
    // The reveal aims at a tab of the bottom bar, so a bar with five buttons must be in the scene
    // before Show.
    kmtest::Build(kmtest::Node("BottomUI", {kmtest::Node("Btns", tabs)}));
    GameObject* go = Load("UnlockPopup");
    ASSERT_TRUE(go);
    auto* reveal = go->GetComponent<UnlockPopup>();
    int heard = 0;
    Messenger::AddListener(
        "ShowTalentPopup", [&heard] { ++heard; }, go);
    reveal->Show();
    GameObject* icon = At(go, "BGImage/Icon");
    GameObject* view = At(go, "BGImage/View");
    EXPECT_EQ(reveal->stage(), UnlockPopup::Stage::Shaking);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_TRUE(Grey(icon));
    Loop::StepSeconds(1.0);
    EXPECT_EQ(reveal->stage(), UnlockPopup::Stage::Shaking);
    Loop::StepSeconds(0.9);
    EXPECT_EQ(reveal->stage(), UnlockPopup::Stage::Opened);
    EXPECT_FALSE(Grey(icon));
    EXPECT_TRUE(view->activeSelf());
    // One sparkle every 0.4 s, each lasting 0.5 s: two copies, reused.
    Loop::StepSeconds(4.0);
    // About ten sparkles start in 4 s, but as 0.5 s is longer than 0.4 s and shorter than 0.8 s,
    // no more than two overlap. A count of 2 shows that finished ones are taken again.
    EXPECT_EQ(reveal->starCount(), 2u);
    EXPECT_FALSE(icon->GetComponent<Button>()->enabled());
    reveal->OnIconClick(); // what the icon's button would do; it is disabled until the fly-in ends
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(go->activeSelf());
}

// Goes the whole way by taps: the view starts the flight, and the icon answers once the flight has
// ended.
TEST_F(TalentReveal, TheIconsButtonWorksOnlyAfterTheFlyIn) {
    Json tabs = Json::array();
    for (int i = 0; i < 5; ++i)
        tabs.push_back(kmtest::Node("Btn" + std::to_string(i)));
    kmtest::Build(kmtest::Node("BottomUI", {kmtest::Node("Btns", tabs)}));
    GameObject* go = Load("UnlockPopup");
    ASSERT_TRUE(go);
    auto* reveal = go->GetComponent<UnlockPopup>();
    std::vector<std::string> heard;
    Messenger::AddListener(
        "ShowTalentPopup", [&heard] { heard.push_back("ShowTalentPopup"); }, canvas_);
    reveal->Show();
    // Long enough to be past the shaking, which is over by 1.9 s.
    Loop::StepSeconds(2.0);
    Tap(At(go, "BGImage/View"));
    EXPECT_EQ(reveal->stage(), UnlockPopup::Stage::Flying);
    EXPECT_FALSE(At(go, "BGImage/View")->activeSelf());
    GameObject* icon = At(go, "BGImage/Icon");
    EXPECT_FALSE(icon->GetComponent<Button>()->enabled());
    // The flight is over within 0.7 s. Only then are the icon's button enabled and the hand shown.
    Loop::StepSeconds(0.7);
    EXPECT_EQ(reveal->stage(), UnlockPopup::Stage::Waiting);
    EXPECT_TRUE(icon->GetComponent<Button>()->enabled());
    EXPECT_TRUE(At(go, "BGImage/HandAnimation")->activeSelf());
    Tap(icon);
    EXPECT_EQ(heard, std::vector<std::string>{"ShowTalentPopup"});
    EXPECT_EQ(reveal->stage(), UnlockPopup::Stage::Hidden);
    EXPECT_FALSE(go->activeSelf());
}

// ---- Function locks ----

class FunctionLocks : public ::testing::Test {
protected:
    void SetUp() override {
        Settings::Instance().Set("host_ad_seconds", 0);
        PlatformHookup::Install();
        Localization::SetCurrentLanguageCode("en");
        // Type 2 rows wait for a stage, with need as 9000 plus the stage, type 4 rows for watched
        // videos, and the type 0 row is open from the start.
        DataManager::SetTableSourceForTest(kmtest::TablesWith({{"Function", Json::parse(R"([
            {"id": 202, "type": 2, "need": 9003}, {"id": 203, "type": 4, "need": 2},
            {"id": 204, "type": 4, "need": 3}, {"id": 205, "type": 4, "need": 1},
            {"id": 206, "type": 0, "need": 0}, {"id": 207, "type": 2, "need": 9002}])")}}));
        DataManager::Instance().Init();
        TipRecorder::tips.clear();
        GameObject::Create("GUIManager")->AddComponent<TipRecorder>();
    }
    // Builds the smallest tree the component works on: an Icon, a Lock with a button of its own,
    // and the counter text under Lock/Video. The id and mode go in as fields before Build, so each
    // call gives a new button that judges the state of that moment.
    FunctionButton* Make(int id, int mode = 1) {
        const Json videoNum = kmtest::Node("videoNum", {}, {{{"type", "Text"}}});
        const Json lock = kmtest::Node("Lock", {kmtest::Node("Video", {videoNum})}, {{{"type", "Button"}}});
        Json b = kmtest::Node("Btn", {kmtest::Node("Icon"), lock});
        b["components"].push_back({{"type", "Button"}});
        b["components"].push_back({{"type", "FunctionButton"}, {"fields", {{"id", id}, {"mode", mode}}}});
        return kmtest::Build(b)->GetComponent<FunctionButton>();
    }
};

// Sets progress, reveal and video counts before making the button, since the lock is read right
// after the build.
TEST_F(FunctionLocks, EachGateOpensByItsOwnRule) {
    DataManager& dm = DataManager::Instance();
    struct Case {
        int id, progress, reveal, videos;
        bool locked;
    };
    // Row 202 needs 9003, so 2 passed stages keep it closed and 3 open it. Row 207 needs 9002 but
    // opens at progress 0 once the reveal value is 1 or 2. Id 999 has no row and counts as
    // unlocked.
    for (const Case c : {Case{202, 2, 0, 0, true}, // the next stage is the one needed: still closed
                         Case{202, 3, 0, 0, false}, Case{202, 40, 0, 0, false}, // every stage passed
                         Case{207, 0, 0, 0, true}, Case{207, 0, 1, 0, false},   // the reveal earned opens it
                         Case{207, 0, 2, 0, false}, Case{203, 0, 0, 1, true}, Case{203, 0, 0, 2, false},
                         Case{204, 0, 0, 2, true}, Case{205, 0, 0, 0, false}, // a video row of no mode
                         Case{206, 0, 0, 0, false}, Case{999, 0, 0, 0, false}}) {
        dm.SetMultiLevelProgress(c.progress);
        dm.SetShowUnlockTalent(c.reveal);
        // Both counters get the same number, so a case need not say which of them its row reads.
        dm.SetHunterLockVideoCount(c.videos);
        dm.SetWarriorsLockVideoCount(c.videos);
        FunctionButton* f = Make(c.id, 2);
        const std::string what = std::to_string(c.id) + " at " + std::to_string(c.progress);
        EXPECT_EQ(f->locked(), c.locked) << what;
        // The lock, the icon and the button have to change together: a locked button shows the
        // Lock, hides the Icon and is disabled.
        EXPECT_EQ(At(f->gameObject(), "Lock")->activeSelf(), c.locked) << what;
        EXPECT_EQ(At(f->gameObject(), "Icon")->activeSelf(), !c.locked) << what;
        EXPECT_EQ(f->gameObject()->GetComponent<Button>()->enabled(), !c.locked) << what;
    }
    // The last case left both counters at 0. Under mode 2 the same row was still locked with one
    // video.
    EXPECT_EQ(Make(203, 3)->locked(), false) << "mode 3 does nothing";
}

// With no stage passed, row 202 is locked, and a tap on its Lock raises one tip that contains the
// 3 of 9003.
TEST_F(FunctionLocks, ALockedStageGateTellsItsStage) {
    FunctionButton* f = Make(202);
    ASSERT_TRUE(f->locked());
    Tap(At(f->gameObject(), "Lock"));
    ASSERT_EQ(TipRecorder::tips.size(), 1u);
    EXPECT_EQ(TipRecorder::tips.back(), Localization::GetTranslation("TipUnlockByLevel"));
    EXPECT_NE(TipRecorder::tips.back().find('3'), std::string::npos) << TipRecorder::tips.back();
}

// Two taps take row 203 from 0/2 to open. The count lives in the data manager and not in the
// button, so a second button made for the same row starts unlocked.
TEST_F(FunctionLocks, VideosCountOnTheDeviceUntilTheGateOpens) {
    DataManager& dm = DataManager::Instance();
    dm.SetNoAds(1); // each tap counts a video without an ad
    FunctionButton* f = Make(203);
    Text* label = At(f->gameObject(), "Lock/Video/videoNum")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "0/2");
    Tap(At(f->gameObject(), "Lock"));
    EXPECT_EQ(label->text(), "1/2");
    EXPECT_TRUE(f->locked());
    Tap(At(f->gameObject(), "Lock"));
    EXPECT_FALSE(f->locked());
    EXPECT_EQ(dm.HunterLockVideoCount(), 2);
    // The two counters are separate: videos for row 203 go to the hunter one only.
    EXPECT_EQ(dm.WarriorsLockVideoCount(), 0);
    EXPECT_TRUE(TipRecorder::tips.empty());
    EXPECT_FALSE(Make(203)->locked()) << "the count is kept";
}
} // namespace
