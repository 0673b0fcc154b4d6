// The multi-level list: which stages can be entered, which one is next, which bonuses can be claimed,
// the rebuilt rows for progress 0 and 1, a claim, and entering a stage.
#include "data/DataManager.h"
#include "data/LevelDataSvc.h"
#include "engine/core/Loop.h"
#include "engine/view/Screen.h"
#include "engine/view/ui/Button.h"
#include "engine/view/ui/RectTransform.h"
#include "engine/view/ui/Text.h"
#include "menus/MenuFixtures.h"
#include "menus/MultiLevelPopupMono.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using kmtest::Node;

namespace {
// The names matter: the tests look up BG/Lock and Broad by path and press the Button on BG.
engine::Json LevelCard() {
    engine::Json bg = Node("BG", {Node("Text", {}, {{{"type", "Text"}}}), Node("Lock")},
                           {{{"type", "Image"}}, {{"type", "Button"}}});
    return Node("LevelUnit", {bg, Node("Broad")});
}

// The name is a parameter because one layout serves both the BonusUnit template and the fixed
// LastBonus card.
engine::Json BonusCard(const std::string& name) {
    engine::Json bg =
        Node("BonusBG",
             {Node("LevelText", {}, {{{"type", "Text"}}}), Node("BonusImage", {}, {{{"type", "Image"}}}),
              Node("BonusText", {}, {{{"type", "Text"}}}), Node("Check")},
             {{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "UiPulse"}}});
    return Node(name, {bg, Node("GuideHand"), Node("Points", {}, {{{"type", "Image"}}})});
}

// The page is built from two card templates and two empty containers. Tests set the progress
// first, then call Open, because the refresh reads the record to decide locks, highlights and
// claimable bonuses.
class MultiLevelList : public ::testing::Test {
protected:
    void SetUp() override {
        LevelDataSvc::Instance().Init();
        engine::Json level = LevelCard(), bonus = BonusCard("BonusUnit");
        // The templates stay hidden and sit beside Levels and Bonuses, not inside them, so a
        // container's child count is the number of cards made for stages.
        level["active"] = false;
        bonus["active"] = false;
        engine::Json page =
            Node("MultiLevelPopup", {Node("Levels"), Node("Bonuses"), BonusCard("LastBonus"), level, bonus,
                                     Node("BG", {Node("Close", {}, {{{"type", "Button"}}})})});
        page["components"].push_back({{"type", "MultiLevelPopupMono"},
                                      {"fields",
                                       {{"LevelsContent", "Levels"},
                                        {"BonusContent", "Bonuses"},
                                        {"LastBonusUnit", "LastBonus"},
                                        {"LevelUnit", "LevelUnit"},
                                        {"BonusUnit", "BonusUnit"}}}});
        page_ = kmtest::Build(page, false)->GetComponent<MultiLevelPopupMono>();
    }
    /// Shows the page and lets its refresh finish.
    void Open() {
        page_->Show();
        // The refresh is spread over frames, so the cards can't be counted or looked up straight
        // after Show.
        engine::Loop::StepFrames(3);
    }
    engine::GameObject* LevelCardAt(int i) {
        return page_->LevelsContent->transform()->GetChild(i)->gameObject();
    }
    engine::GameObject* BonusCardOf(int stage) {
        // Bonus cards are named after their stage id. The last stage of a tab has its bonus on
        // LastBonusUnit, outside this container, so looking it up here gives null.
        for (int i = 0; i < page_->BonusContent->transform()->childCount(); ++i) {
            engine::GameObject* c = page_->BonusContent->transform()->GetChild(i)->gameObject();
            if (c->name() == std::to_string(stage)) return c;
        }
        return nullptr;
    }
    static bool Shown(engine::GameObject* card, std::string_view path) {
        // The path has to exist on the card, since the result of Find is used unchecked.
        return card->transform()->Find(path)->gameObject()->activeSelf();
    }
    MultiLevelPopupMono* page_ = nullptr;
};
} // namespace

TEST(MultiLevelRules, EnterFrontierAndClaimFollowTheStagesPassed) {
    const DataManager& dm = DataManager::Instance();
    auto stage = [&dm](int id) { return dm.GetLevelsById(id); };
    struct Case {
        int p, id;
        bool enter, frontier, claim;
    };
    // With p stages passed, stage 9000 + k can be entered up to k = p + 1, is the frontier at
    // exactly p + 1, and can be claimed up to k = p. For p = 1, 9001 can be claimed, 9002 is the
    // frontier and 9003 is closed.
    const Case cases[] = {
        {0, 9001, true, true, false}, {0, 9002, false, false, false}, {1, 9001, true, false, true},
        {1, 9002, true, true, false}, {1, 9003, false, false, false},
    };
    for (const Case& c : cases) {
        const Levels& row = *stage(c.id);
        EXPECT_EQ(MultiLevelPopupMono::CanEnter(row, c.p), c.enter) << c.p << " " << c.id;
        EXPECT_EQ(MultiLevelPopupMono::IsFrontier(row, c.p), c.frontier) << c.p << " " << c.id;
        EXPECT_EQ(MultiLevelPopupMono::CanClaim(row, c.p, {}), c.claim) << c.p << " " << c.id;
    }
    // The same stage and progress gave true above with an empty claim record, so the 9001 entry
    // alone turns the answer.
    EXPECT_FALSE(MultiLevelPopupMono::CanClaim(*stage(9001), 1, {{9001, true}}));
}

TEST(MultiLevelRules, ARewardIsTwoWholeNumbers) {
    EXPECT_EQ(MultiLevelPopupMono::ParseReward("1,100"), std::make_pair(1, 100));
    EXPECT_EQ(MultiLevelPopupMono::ParseReward("3,20005"), std::make_pair(3, 20005));
    // The last string guards against number parsing that stops at the first bad character and
    // would read 2x as 2.
    for (const char* bad : {"", "1", "1,", "x,2", "1,2x"})
        EXPECT_THROW(MultiLevelPopupMono::ParseReward(bad), std::invalid_argument) << bad;
}

TEST_F(MultiLevelList, AFreshRecordOffersOnlyTheFirstStageAndNoBonus) {
    Open();
    const auto normal = LevelDataSvc::Instance().GetLevelDataByDifficulty(Difficulties::Normal);
    // The count is asserted because the lines below index cards 0 and 1 without a bounds check.
    ASSERT_EQ(page_->LevelsContent->transform()->childCount(), int(normal.size()));
    EXPECT_FALSE(Shown(LevelCardAt(0), "BG/Lock"));
    // Broad marks the frontier, card 0 at progress 0. In the next test, with one stage passed, it
    // has moved to card 1.
    EXPECT_TRUE(Shown(LevelCardAt(0), "Broad"));
    EXPECT_TRUE(Shown(LevelCardAt(1), "BG/Lock"));
    EXPECT_FALSE(Shown(LevelCardAt(1), "Broad"));
    // navigateUnit points at a bonus waiting to be claimed, so with no stage passed it stays
    // unset.
    EXPECT_FALSE(page_->navigateUnit);
    EXPECT_FALSE(Shown(BonusCardOf(9001), "GuideHand"));
}

TEST_F(MultiLevelList, AfterTheFirstStageItsBonusWaitsAndAClaimPaysOnce) {
    DataManager& dm = DataManager::Instance();
    dm.GameData.MultiLevelProgress = 1;
    Open();
    engine::GameObject* first = BonusCardOf(9001);
    ASSERT_TRUE(first);
    EXPECT_TRUE(Shown(first, "GuideHand"));
    EXPECT_FALSE(Shown(first, "BonusBG/Check"));
    EXPECT_EQ(page_->navigateUnit.get(), first->transform());
    EXPECT_TRUE(Shown(LevelCardAt(1), "Broad"));
    EXPECT_FALSE(Shown(LevelCardAt(1), "BG/Lock"));

    const int coins = dm.Coin();
    first->transform()->Find("BonusBG")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    engine::Loop::StepFrames(3);
    EXPECT_EQ(dm.Coin(), coins + 100);
    EXPECT_TRUE(dm.MultiHasGetReward().at(9001));
    // The claim has rebuilt the rows, so the card is looked up again instead of using the pointer
    // from before.
    first = BonusCardOf(9001);
    EXPECT_TRUE(Shown(first, "BonusBG/Check"));
    first->transform()->Find("BonusBG")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(dm.Coin(), coins + 100);
}

TEST_F(MultiLevelList, PickingAStageSelectsItAndCarriesTheEntryOnWhileCloseDoesNot) {
    int carriedOn = 0;
    // The listener is added once and outlasts the hide and second Open, so a final count of 1
    // comes from the stage pick and not the close button.
    page_->CloseCall().AddListener([&] { ++carriedOn; });
    Open();
    page_->transform()->Find("BG/Close")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_FALSE(page_->gameObject()->activeSelf());
    EXPECT_EQ(carriedOn, 0);

    Open();
    LevelCardAt(0)->transform()->Find("BG")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(carriedOn, 1);
    EXPECT_EQ(DataManager::Instance().nowClickMode, 1);
    EXPECT_EQ(DataManager::Instance().MultiLevel(), 9001);
}

TEST_F(MultiLevelList, AnotherTabStoresItsDifficultyAndRebuildsTheRows) {
    Open();
    page_->OnClickdifficultiesButton(2);
    engine::Loop::StepFrames(3);
    const auto difficult = LevelDataSvc::Instance().GetLevelDataByDifficulty(Difficulties::Difficult);
    EXPECT_EQ(DataManager::Instance().GameData.nowSelectDiff, Difficulties::Difficult);
    EXPECT_EQ(page_->LevelsContent->transform()->childCount(), int(difficult.size()));
    // There is one bonus card fewer than stages because the last bonus uses the fixed card: eight
    // stages would give eight level cards and seven bonus cards here.
    EXPECT_EQ(page_->BonusContent->transform()->childCount(), int(difficult.size()) - 1);
}

TEST_F(MultiLevelList, TheLastStagesBonusPaysOnceWhateverIsTappedWhileTheRowsRebuild) {
    // Stage 9008 closes the Normal row on the fixed last card; a claim rebuilds the rows, and the
    // rebuild waits for the skin pictures of stages 9003 and 9007 before it reaches that card again.
    DataManager& dm = DataManager::Instance();
    dm.GameData.MultiLevelProgress = 8;
    Open();
    // This button belongs to the fixed card, which a rebuild fills again but does not replace, so
    // the pointer can be kept across the claim.
    engine::Button* last =
        page_->LastBonusUnit->transform()->Find("BonusBG")->gameObject()->GetComponent<engine::Button>();
    const int coins = dm.Coin();
    last->onClick().Invoke();
    ASSERT_EQ(dm.Coin(), coins + 560);
    // No frame has run since the claim, so the card may still look claimable. This tap and the one
    // three frames later must both pay nothing.
    last->onClick().Invoke();
    engine::Loop::StepFrames(3);
    last->onClick().Invoke();
    EXPECT_EQ(dm.Coin(), coins + 560);

    // The record decides, whichever card calls.
    page_->ClaimBonus(*dm.GetLevelsById(9008));
    // The call above goes round the button, so it is ClaimBonus itself that must refuse a stage
    // already in the record.
    EXPECT_EQ(dm.Coin(), coins + 560);
}

TEST(MultiLevelTopOffset, FollowsTheWindowsShapeNotItsPixels) {
    struct Case {
        int w, h;
        float offset;
    };
    // 90 and -330 are the phones' own (1080 x 1920, 1080 x 2340); a desktop window of any size gets
    // its upright column's, never 2010 minus its own height (1290 at 720 px, off the screen).
    const Case cases[] = {{540, 960, 90},  {1080, 1920, 90}, {1080, 2340, -330},
                          {720, 1280, 90}, {1280, 720, 90},  {1920, 1080, 90},
                          {800, 600, 90},  {360, 780, -330}, {300, 900, -330}};
    for (const Case& c : cases) {
        engine::Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(MultiLevelPopupMono::TopOffset(), c.offset, 0.01f) << c.w << "x" << c.h;
    }
}

TEST_F(MultiLevelList, TopOffsetIsSetOnceShownAndAgainAfterAResize) {
    Open();
    auto* rt = dynamic_cast<engine::RectTransform*>(page_->transform());
    ASSERT_NE(rt, nullptr);
    // No size is set before this, so the 90 comes from the window size the test starts with.
    EXPECT_NEAR(rt->offsetMax().y, 90, 0.01f);
    engine::Screen::SetSize(1080, 2340);
    engine::Loop::StepFrames(1);
    EXPECT_NEAR(rt->offsetMax().y, -330, 0.01f);
    engine::Screen::SetSize(1280, 720);
    engine::Loop::StepFrames(1);
    EXPECT_NEAR(rt->offsetMax().y, 90, 0.01f) << "the last shape's offset is not left on";
}
