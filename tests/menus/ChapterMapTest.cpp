// The chapter map: its build order (the two mode buttons among the stages) and overlapping refreshes,
// the need rule for a press, the video entry's limit; the entry pages' browsing, buying and starting;
// the chapter strip's wrap and the chapter unlock.
#include "data/DataManager.h"
#include "data/LevelDataSvc.h"
#include "data/SkinDataSvc.h"
#include "engine/core/Loop.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "menus/ChapterViewMono.h"
#include "menus/MenuFixtures.h"
#include "menus/ModeEnterPages.h"
#include "menus/MultiPlayerPopup.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using kmtest::Node;

namespace {
// Component lists for a node: an array with one object, hence the three levels of braces. A node
// with two components has two such objects in the array.
const engine::Json kButton = {{{"type", "Button"}}};
const engine::Json kText = {{{"type", "Text"}}};

// The template a stage button is made from. The node names are the paths the map looks up, so a
// renamed node here breaks the lookup. It is inactive because it sits in the popup beside Content
// and must not show as a stage itself.
engine::Json StageItem() {
    engine::Json icon = Node("Icon", {Node("Received")}, {{{"type", "Image"}}});
    engine::Json bg = Node("BtnBg",
                           {Node("ItemBg", {icon, Node("Num", {}, kText)}),
                            Node("LevelBg", {Node("Layout", {Node("LevelNum", {}, kText)})}),
                            Node("PlayerNumBg", {Node("Num", {}, kText)}), Node("Border"), Node("Lock"),
                            Node("HandAnimation")},
                           {{{"type", "Image"}}, {{"type", "Button"}}});
    engine::Json item = Node("Item", {bg});
    item["active"] = false;
    return item;
}

// The template for the two mode buttons. Its Border is a sibling of BtnBg, while a stage has
// Border inside BtnBg, so the tests use "ZombieMode/Border" but "multiItem_2/BtnBg/Border".
engine::Json SpecialItem() {
    engine::Json item = Node("SpecialItem", {Node("Border"), Node("BtnBg", {Node("Text", {}, kText), Node("Lock")},
                                                                  {{{"type", "Image"}}, {{"type", "Button"}}})});
    item["active"] = false;
    return item;
}

/// An entry page with every path the page looks up; its figures are left unset.
engine::Json PageJson(const std::string& name, const std::string& type, const std::string& role) {
    // The purchase block hangs under the role node, whose name differs by page: "Zombine" for the
    // zombie page and "Farmer" for the warriors page.
    engine::Json needBuy = Node("NeedBuy", {Node("Button", {Node("Image"), Node("Text", {}, kText)}, kButton),
                                            Node("UnlockInfo", {}, kText)});
    engine::Json bg = Node("BG", {Node("Text", {}, kText),
                                  Node("Buttons", {Node("Start", {}, kButton), Node("Free", {}, kButton)}),
                                  Node("Switch", {Node("Left", {}, kButton), Node("Right", {}, kButton)}),
                                  Node("Texts", {Node("ADTimes", {}, kText)}),
                                  Node("Role", {Node(role, {needBuy})})});
    engine::Json page = Node(name, {Node("BackButton", {}, kButton), bg}, {{{"type", type}}});
    // Pages start hidden, so a test that finds one active knows that something opened it.
    page["active"] = false;
    return page;
}

// Names come back in sibling order, so a test can check the positions of the buttons as well as
// their presence.
std::vector<std::string> ChildNames(engine::GameObject* o) {
    std::vector<std::string> names;
    for (int i = 0; i < o->transform()->childCount(); ++i)
        names.push_back(o->transform()->GetChild(i)->gameObject()->name());
    return names;
}

// Builds a popup with both templates and both entry pages for each test, so the whole path from a
// button to its page can run without the real assets.
class ChapterMap : public ::testing::Test {
protected:
    void SetUp() override {
        // The level and skin data are loaded before the popup is built, as the map and its pages
        // read them.
        LevelDataSvc::Instance().Init();
        SkinDataSvc::Instance().Init();
        engine::Json popup = Node("MultiPlayerPopup",
                                  {Node("BackBlur"), Node("Content"), StageItem(), SpecialItem(),
                                   PageJson("ZombieModeEnter", "ZombieModeEnterMono", "Zombine"),
                                   PageJson("WarriosModeEnter", "WarriosModeEnterMono", "Farmer")});
        // The fields tie the component's references to the child nodes of the same names, which is
        // how map_->Content below leads to the list's parent.
        popup["components"].push_back({{"type", "MultiPlayerPopup"},
                                       {"fields", {{"Content", "Content"}, {"Item", "Item"}, {"SpecialItem", "SpecialItem"}}}});
        map_ = kmtest::Build(popup)->GetComponent<MultiPlayerPopup>();
    }
    // The list is built over several frames, so reading Content straight after Show could find it
    // incomplete. Five frames let the build finish.
    void Refresh() {
        map_->Show();
        engine::Loop::StepFrames(5);
    }
    // Paths are relative to the popup. A path that leads nowhere gives null, which the callers
    // below use without checking, so they must name nodes that exist.
    engine::GameObject* At(std::string_view path) {
        engine::Transform* t = map_->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    MultiPlayerPopup* map_ = nullptr;
};
} // namespace

TEST(ChapterMapRules, ModeButtonsSitAtChildPositionsTwoAndFive) {
    // Values from 0 up are stage indexes, -1 is the zombie button and -2 the warriors button. With
    // six stages the buttons take child positions 2 and 5. With three, the list ends before
    // position 5, so -2 simply goes last; with one, both buttons follow the stage.
    EXPECT_EQ(MultiPlayerPopup::ContentOrder(6), (std::vector<int>{0, 1, -1, 2, 3, -2, 4, 5}));
    EXPECT_EQ(MultiPlayerPopup::ContentOrder(3), (std::vector<int>{0, 1, -1, 2, -2}));
    EXPECT_EQ(MultiPlayerPopup::ContentOrder(1), (std::vector<int>{0, -1, -2}));
}

TEST(ChapterMapRules, APressIsTakenOnlyWhenItsNeedIsBeforeTheFrontier) {
    const DataManager& dm = DataManager::Instance();
    const RowList<Levels>& sheet = dm.Levels();
    auto stage = [&dm](int id) { return *dm.GetLevelsById(id); };
    struct Case {
        int progress, stage;
        bool taken;
    } cases[] = {
        {0, 9001, true},  {0, 9002, false}, // stage 2 needs 9001, the frontier itself
        {2, 9003, true},  {2, 9004, false}, {2, 9002, true},
        {40, 9040, true}, // every stage passed: the last row is the frontier, and 9040 needs 9039
        {41, 9040, true},
    };
    // Progress is the index of the frontier row: 2 points at 9003. Its need, 9002, lies before the
    // frontier, so 9003 is taken, while 9004 needs 9003 itself and is refused. A stage already
    // passed, such as 9002, can be chosen again.
    for (const Case& c : cases)
        EXPECT_EQ(MultiPlayerPopup::CanChoose(stage(c.stage), c.progress, sheet), c.taken)
            << "progress " << c.progress << " stage " << c.stage;
}

TEST(ChapterMapRules, TheVideoEntryStopsAtTenVideos) {
    EXPECT_TRUE(MultiPlayerPopup::VideoAllowed(0));
    EXPECT_TRUE(MultiPlayerPopup::VideoAllowed(9));
    EXPECT_FALSE(MultiPlayerPopup::VideoAllowed(10));
    EXPECT_FALSE(MultiPlayerPopup::VideoAllowed(12));
    // Each mode is tried one below its threshold and exactly at it: 2 for zombine, 4 for endless.
    // These equal the number of stages that stand ahead of each button in ContentOrder.
    EXPECT_FALSE(MultiPlayerPopup::ModeUnlocked(ModeUnLock::Mode::zombine, 1));
    EXPECT_TRUE(MultiPlayerPopup::ModeUnlocked(ModeUnLock::Mode::zombine, 2));
    EXPECT_FALSE(MultiPlayerPopup::ModeUnlocked(ModeUnLock::Mode::endless, 3));
    EXPECT_TRUE(MultiPlayerPopup::ModeUnlocked(ModeUnLock::Mode::endless, 4));
}

TEST(ChapterMapRules, RewardAndPlayerCountTexts) {
    EXPECT_EQ(MultiPlayerPopup::ParseReward("2,5003,4"), (std::vector<int>{2, 5003, 4}));
    // An empty text means no reward and is valid. A trailing comma is different: it leaves an
    // empty piece that is not a number, and this must throw rather than count as zero.
    EXPECT_TRUE(MultiPlayerPopup::ParseReward("").empty());
    EXPECT_THROW(MultiPlayerPopup::ParseReward("1,"), std::invalid_argument);
    EXPECT_EQ(MultiPlayerPopup::ParsePlayerNum("640#1890"), (std::pair<int, int>{640, 1890}));
    // Both numbers are required, so a text without the "#" throws instead of giving a half-filled
    // pair.
    EXPECT_THROW(MultiPlayerPopup::ParsePlayerNum("640"), std::invalid_argument);
}

TEST_F(ChapterMap, BuildsEveryStageWithTheModeButtonsAmongThem) {
    DataManager& dm = DataManager::Instance();
    // With progress 2, stages 0 and 1 are passed, stage 2 is the frontier, zombie mode is just
    // unlocked and warriors mode, which needs 4, is still locked.
    dm.GameData.MultiLevelProgress = 2;
    Refresh();
    std::vector<std::string> names = ChildNames(map_->Content.get());
    // This has to be an ASSERT: the next check takes the first seven names by iterator and would
    // run past the end of a shorter list.
    ASSERT_EQ(names.size(), dm.Levels().size() + 2);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 7),
              (std::vector<std::string>{"multiItem_0", "multiItem_1", "ZombieMode", "multiItem_2", "multiItem_3",
                                        "WarriorsMode", "multiItem_4"}));
    auto shown = [this](std::string_view path) { return At(path)->activeSelf(); };
    EXPECT_TRUE(shown("Content/multiItem_1/BtnBg/ItemBg/Icon/Received"));
    EXPECT_FALSE(shown("Content/multiItem_2/BtnBg/ItemBg/Icon/Received"));
    // progress 2 with zombie mode never played: the zombie button takes the frontier's highlight
    EXPECT_FALSE(shown("Content/multiItem_2/BtnBg/Border"));
    // The highlight is handed over rather than doubled: it leaves the frontier stage while the
    // newly opened zombie mode waits to be played.
    EXPECT_TRUE(shown("Content/ZombieMode/Border"));
    EXPECT_FALSE(shown("Content/ZombieMode/BtnBg/Lock"));
    EXPECT_TRUE(shown("Content/WarriorsMode/BtnBg/Lock"));
    // Stage 3 needs stage 2, which is the frontier and not yet passed.
    EXPECT_TRUE(shown("Content/multiItem_3/BtnBg/Lock"));
    EXPECT_EQ(At("Content/multiItem_0/BtnBg/ItemBg/Num")->GetComponent<engine::Text>()->text(), "X 100");

    // the zombie button opens its page with Start, never Free
    At("Content/ZombieMode/BtnBg")->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_TRUE(shown("ZombieModeEnter"));
    // Opening a page also hides the map's blurred backdrop.
    EXPECT_FALSE(shown("BackBlur"));
    EXPECT_TRUE(shown("ZombieModeEnter/BG/Buttons/Start"));
    EXPECT_FALSE(shown("ZombieModeEnter/BG/Buttons/Free"));
}

TEST_F(ChapterMap, OverlappingRefreshesEndWithOneCompleteSet) {
    DataManager::Instance().GameData.MultiLevelProgress = 1;
    // Three refreshes start with no frame between them, so each later one begins while an earlier
    // build may be unfinished. If an overtaken build kept adding children, the list would hold
    // duplicate stages or mode buttons.
    map_->RefeshUI();
    map_->RefeshUI();
    map_->RefeshUI();
    engine::Loop::StepFrames(8);
    std::vector<std::string> names = ChildNames(map_->Content.get());
    // The total catches duplicate or missing stages; the counts and positions that follow check
    // the two mode buttons separately.
    EXPECT_EQ(names.size(), DataManager::Instance().Levels().size() + 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ZombieMode"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "WarriorsMode"), 1);
    EXPECT_EQ(names[2], "ZombieMode");
    EXPECT_EQ(names[5], "WarriorsMode");
}

TEST_F(ChapterMap, AChosenStageRaisesCloseCallAndALockedOneIsIgnored) {
    DataManager& dm = DataManager::Instance();
    // At progress 0 the frontier is 9001, so 9001 can be chosen and 9002, which needs it, cannot.
    dm.GameData.MultiLevelProgress = 0;
    Refresh();
    int closed = 0;
    map_->CloseCall().AddListener([&closed] { ++closed; });
    // A refused press must leave no trace: no CloseCall, and the map stays open for another
    // choice.
    map_->ItemClickEvent(1, *dm.GetLevelsById(9002));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(map_->gameObject()->activeSelf());
    // The first argument is the stage's position in the list and the second its row. An accepted
    // press stores the stage and the mode, raises CloseCall once and hides the map.
    map_->ItemClickEvent(0, *dm.GetLevelsById(9001));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(dm.MultiLevel(), 9001);
    EXPECT_EQ(dm.nowClickMode, 1);
    EXPECT_FALSE(map_->gameObject()->activeSelf());
}

TEST_F(ChapterMap, TheVideoEntryCountsAVideoAndDoesNothingAtTheLimit) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.NoAds = 1; // the gate grants at once
    ModeUnlockData& d = dm.GameData.modeUnlockData;
    // With ten videos already counted, the click must stop before the gate. NoAds would otherwise
    // grant at once and raise the count to 11.
    d.zombineModeAdTimes = 10;
    map_->DoOnZombieModeClickAD();
    EXPECT_EQ(d.zombineModeAdTimes, 10);
    EXPECT_TRUE(map_->gameObject()->activeSelf());
    // Below the limit the granted video takes the count from 3 to 4, marks the mode as watched but
    // not yet played, and closes the map.
    d.endLessModeAdTimes = 3;
    map_->DoWarriorsModeClickAD();
    EXPECT_EQ(d.endLessModeAdTimes, 4);
    EXPECT_TRUE(d.endLessModeWatchButNotPlayed);
    EXPECT_FALSE(map_->gameObject()->activeSelf());
}

// ---- The entry pages ----

TEST(ModeEnterRules, BrowsingWrapsWithinTheCycle) {
    struct Case {
        int at, step, count, start, next;
    } cases[] = {
        {1, -1, 5, 1, 4}, {4, +1, 5, 1, 1}, {2, +1, 5, 1, 3}, // zombie page: position 0 never reached
        {0, -1, 5, 0, 4}, {4, +1, 5, 0, 0},                   // warriors page
        {0, -1, 5, 1, 4}, {0, +1, 5, 1, 1},                   // a hunter in use at position 0 steps in
    };
    // With five positions and a start of 1 the cycle is 1 to 4. From 1, a step left gives 0, which
    // is below the start, so it goes to 4; from 4, a step right gives 5, past the end, so it
    // returns to 1. A position outside the cycle must also land inside it, as the last two cases
    // show.
    for (const Case& c : cases)
        EXPECT_EQ(ModeEnterPage::StepInCycle(c.at, c.step, c.count, c.start), c.next)
            << c.at << " step " << c.step << " from " << c.start;
    EXPECT_EQ(ModeEnterPage::LockTerm(2), "Watch videos to obtain");
    EXPECT_EQ(ModeEnterPage::LockTerm(4), "Skin_OfferUnlock"); // the offer skins, first in the hunters' cycle
    EXPECT_THROW(ModeEnterPage::LockTerm(6), std::invalid_argument);
    EXPECT_FLOAT_EQ(ModeEnterPage::FarmerScale(10006), 0.35f);
    EXPECT_FLOAT_EQ(ModeEnterPage::FarmerScale(10003), 0.5f);
}

// Opens one entry page on its own, without the map, so that browsing, buying and starting can be
// driven by calling the button handlers directly.
class EntryPage : public ::testing::Test {
protected:
    void SetUp() override {
        SkinDataSvc::Instance().Init();
        engine::GameObject::Create<engine::RectTransform>("Canvas"); // where the tips show
    }
    // The page's JSON is inactive, so activating it here is what opens it. Data such as the skin
    // in use must be set before this call, since the page picks the skin to show as it opens. Two
    // frames let the opening finish.
    template <class P> P* Open(const std::string& name, const std::string& type, const std::string& role) {
        engine::GameObject* o = kmtest::Build(PageJson(name, type, role), false);
        o->SetActive(true);
        engine::Loop::StepFrames(2);
        return o->GetComponent<P>();
    }
};

TEST_F(EntryPage, ZombiePageBrowsesHuntersBuysOneAndStartsWithIt) {
    DataManager& dm = DataManager::Instance();
    // The hunter in use decides where the page opens, here on 20003, which is not yet owned.
    dm.GameData.HunterSkin = 20003;
    dm.GameData.Coin = 1000;
    auto* page = Open<ZombieModeEnterMono>("ZombieModeEnter", "ZombieModeEnterMono", "Zombine");
    ASSERT_EQ(page->Shown()->id(), 20003);
    // 20001 stands at position 0, outside the browsing cycle, which starts at position 1 with
    // 20002.
    EXPECT_EQ(page->zombineSkins.front()->id(), 20001);
    bool entered = false;
    page->enterAction = [&entered] { entered = true; };

    page->OnBuyButtonClicked(); // 1200 coins asked, 1000 held: nothing changes
    EXPECT_EQ(dm.GameData.Coin, 1000);
    EXPECT_FALSE(dm.MatchSkinHas(20003));
    // Starting with a skin that is not owned must be refused completely: the callback stays silent
    // and the hunter in use stays as it was.
    page->OnStartButtonClicked();
    EXPECT_FALSE(entered);
    EXPECT_EQ(dm.GameData.HunterSkin, 20003); // unchanged: the row is not owned

    dm.GameData.Coin = 1200; // exactly the price
    page->OnBuyButtonClicked();
    EXPECT_EQ(dm.GameData.Coin, 0);
    EXPECT_TRUE(dm.MatchSkinHas(20003));
    page->OnSwitchLeftButtonClicked();
    EXPECT_EQ(page->Shown()->id(), 20002);
    page->OnSwitchLeftButtonClicked(); // from the cycle's first position to the last, never 20001
    EXPECT_EQ(page->Shown()->id(), page->zombineSkins.back()->id());
    page->OnSwitchRightButtonClicked(); // from the last back to the cycle's first, 20002
    page->OnSwitchRightButtonClicked();
    EXPECT_EQ(page->Shown()->id(), 20003);
    page->OnStartButtonClicked();
    EXPECT_TRUE(entered);
    EXPECT_EQ(dm.GameData.HunterSkin, 20003);
}

TEST_F(EntryPage, ZombiePageOpensOnAnOfferHunterAndSaysWhereItComesFrom) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.HunterSkin = ModeEnterPage::kDefaultHunter; // a new record's hunter, outside the cycle
    // Created before the page opens, so that errors logged during the opening are counted too.
    kmtest::LogCapture log;
    auto* page = Open<ZombieModeEnterMono>("ZombieModeEnter", "ZombieModeEnterMono", "Zombine");
    // The default hunter has no place in the cycle, so the page falls back to the cycle's first
    // position.
    ASSERT_EQ(page->Shown()->id(), 20002);
    ASSERT_EQ(page->Shown()->lockType(), ModeEnterPage::kLockOffers);
    engine::Transform* info = page->transform()->Find("BG/Role/Zombine/NeedBuy/UnlockInfo");
    ASSERT_NE(info, nullptr);
    // activeInHierarchy also requires the parents to be active, so this proves that the text can
    // be seen. The buy button is checked by its own flag, since it must be switched off itself
    // while its parent NeedBuy stays on.
    EXPECT_TRUE(info->gameObject()->activeInHierarchy());
    EXPECT_FALSE(page->transform()->Find("BG/Role/Zombine/NeedBuy/Button")->gameObject()->activeSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EntryPage, WarriorsPageStartsWithTheFarmerInUseAndTellsOfShortCoins) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.PlayerSkin = 10001;
    dm.SkinBuy(10001); // the starting farmer, owned as a new record has it
    // Without this purchase record even the farmer in use would count as not owned, and the final
    // start would be refused.
    dm.GameData.Coin = 10;
    auto* page = Open<WarriosModeEnterMono>("WarriosModeEnter", "WarriosModeEnterMono", "Farmer");
    int entered = 0;
    page->enterAction = [&entered] { ++entered; };
    page->OnSwitchLeftButtonClicked(); // 10001 is position 0: left goes to the last farmer
    EXPECT_EQ(page->Shown()->id(), page->charSkins.back()->id());
    page->OnSwitchRightButtonClicked();
    EXPECT_EQ(page->Shown()->id(), 10001);
    page->OnSwitchRightButtonClicked();
    page->OnSwitchRightButtonClicked();
    // Everything after this relies on standing at a farmer that is not owned, two positions right
    // of 10001.
    ASSERT_EQ(page->Shown()->id(), 10003);
    {
        kmtest::LogCapture log;
        page->OnBuyButtonClicked();
        EXPECT_EQ(dm.GameData.Coin, 10);
    }
    // Browsing to a farmer does not select it: 10003 was not bought, so the start is refused and
    // the farmer in use stays.
    page->OnStartButtonClicked();
    EXPECT_EQ(entered, 0);
    // Two steps left return to 10001, which is owned, so the same button now enters, once.
    page->OnSwitchLeftButtonClicked();
    page->OnSwitchLeftButtonClicked();
    page->OnStartButtonClicked();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(dm.GameData.PlayerSkin, 10001);
}

// ---- The chapter strip and unlock ----

TEST(ChapterStrip, TheBandWrapsWithinItsMiddleThird) {
    const float w = 1080; // D = 2160, a third is 0.5
    // A step subtracts the speed: 0.7 - 0.1 = 0.6 stays within 0.5 to 1 and needs no wrap.
    EXPECT_FLOAT_EQ(ChapterViewMono::Step(0.7f, 0.1f, w), 0.6f);
    EXPECT_FLOAT_EQ(ChapterViewMono::Step(0.55f, 0.1f, w), 0.95f);  // below the lower bound: up a third
    EXPECT_FLOAT_EQ(ChapterViewMono::Step(0.95f, -0.1f, w), 0.55f); // a negative speed wraps at the top
    // 500 steps of 0.013 travel 6.5 in all, about thirteen wraps, so rounding errors get a chance
    // to build up and push the value over a bound.
    for (float v = 0.6f, i = 0; i < 500; ++i) {
        v = ChapterViewMono::Step(v, 0.013f, w);
        ASSERT_GE(v, 0.5f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(ChapterUnlock, ANewChapterBecomesTheOneTheMapOpensOn) {
    DataManager& dm = DataManager::Instance();
    // The new chapter is numbered from 1 and ChapterSet from 0, so 3 becomes 2 and the third
    // picture is the one shown.
    dm.GameData.ChapterNewSet = 3;
    engine::Json popup = Node("ChapterUnlockPopup",
                              {Node("BGImage", {Node("Chapters", {Node("C1"), Node("C2"), Node("C3"), Node("C4")})})},
                              {{{"type", "ChapterUnlockPopup"}}});
    // Building the popup is enough to apply the unlock; no other call is made.
    engine::GameObject* o = kmtest::Build(popup);
    EXPECT_EQ(dm.GameData.ChapterSet, 2);
    // Back at 0, the pending unlock is used up and will not be applied a second time.
    EXPECT_EQ(dm.GameData.ChapterNewSet, 0);
    engine::Transform* pictures = o->transform()->Find("BGImage/Chapters");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pictures->GetChild(i)->gameObject()->activeSelf(), i == 2);
}
