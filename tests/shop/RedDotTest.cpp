// Badges: each row type's rule, the tree under a parent judged by the parent's own stored state, the
// daily rows that light only through their children, and taps that store by type.
#include "shop/RedDot.h"
#include "data/DataFixtures.h"
#include "data/LocalClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/view/ui/Button.h"
#include "engine/world/scene/Prefab.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

namespace {
/// A small badge tree: 100 (type 3) over 101 (type 1), 102 (type 4), 103 (type 6 as 209) and 104
/// (type 2); 212 (daily, never red itself) over 2120 (type 4); 300 (type 7, no talent); 400 (type 5).
engine::Json Rows() {
    auto row = [](int id, int father, int type) {
        return engine::Json{{"id", id}, {"father", father}, {"need", 0}, {"name", ""}, {"type", type}};
    };
    return engine::Json::array({row(100, 0, 3), row(101, 100, 1), row(102, 100, 4), row(209, 100, 6),
                                row(104, 100, 2), row(212, 0, 1), row(2120, 212, 4), row(300, 0, 7),
                                row(400, 0, 5)});
}

class Badges : public ::testing::Test {
protected:
    void SetUp() override {
        dm_ = &kmtest::Launch(kmtest::Day(2026, 12, 5), kmtest::TablesWith({{"RedDot", Rows()}}));
        dm_->GameData.LuckyWheelFreeTimes = 0;
    }
    bool Red(int id, int ownId) {
        return shop::RedDot::MatchIsRedAllChild(*shop::RedDot::MatchData(id), ownId);
    }
    DataManager* dm_ = nullptr;
};
} // namespace

TEST_F(Badges, EachTypeFollowsItsRule) {
    auto own = [](int id) { return shop::RedDot::MatchIsRed(*shop::RedDot::MatchData(id), id); };
    dm_->GameData.RedDot[101] = 5; // tapped today, the 5th
    EXPECT_FALSE(own(101));
    dm_->GameData.RedDot[101] = 4;
    EXPECT_TRUE(own(101));
    EXPECT_TRUE(own(102));
    dm_->GameData.RedDot[102] = 1;
    EXPECT_FALSE(own(102));
    EXPECT_TRUE(own(104));
    dm_->RedDotDaily[104] = 1;
    EXPECT_FALSE(own(104));
    EXPECT_FALSE(own(100)); // type 3
    EXPECT_TRUE(own(400));  // type 5
    EXPECT_FALSE(own(300)); // type 7 without a talent of that function
    EXPECT_FALSE(own(209));
    dm_->GameData.LuckyWheelFreeTimes = 1;
    EXPECT_TRUE(own(209));
}

TEST_F(Badges, AParentJudgesStoredChildRowsByItsOwnStateAndComputedOnesByTheirRules) {
    // The children's own states would all be red; the parent's stored state is not.
    dm_->GameData.RedDot[101] = 4;
    dm_->GameData.RedDot[100] = 5;
    dm_->RedDotDaily[100] = 1;
    EXPECT_FALSE(Red(100, 100));
    EXPECT_TRUE(Red(101, 101));            // the child's own badge goes by its own state
    dm_->GameData.LuckyWheelFreeTimes = 1; // the computed child 209 lights the parent
    EXPECT_TRUE(Red(100, 100));
}

TEST_F(Badges, DailyRootsLightOnlyThroughTheirChildren) {
    dm_->GameData.RedDot[212] = 0; // never tapped: would be red by the daily rule
    EXPECT_FALSE(shop::RedDot::MatchIsRed(*shop::RedDot::MatchData(212), 212));
    EXPECT_TRUE(Red(212, 212)); // the type 4 child, judged by RedDot[212] = 0
    dm_->GameData.RedDot[212] = 1;
    EXPECT_FALSE(Red(212, 212));
}

TEST_F(Badges, ATapStoresByTypeAndEveryBadgeRecomputes) {
    auto badge = [](int id) {
        engine::Json dot{{"name", "Dot"},
                         {"components", {{{"type", "RedDot"}, {"fields", {{"ID", id}}}}}},
                         {"children", {{{"name", "Red"}}}}};
        engine::Json button{{"name", "Button"}, {"components", {{{"type", "Button"}}}}, {"children", {dot}}};
        engine::GameObject* o = engine::Prefab::FromJson(button.dump()).Instantiate(nullptr);
        return o->transform()->Find("Dot")->gameObject()->GetComponent<shop::RedDot>();
    };
    shop::RedDot* daily = badge(101);
    shop::RedDot* always = badge(400);
    ASSERT_TRUE(daily->redImage);
    EXPECT_TRUE(daily->redImage->activeSelf());
    int recomputes = 0;
    engine::Messenger::AddListener("MatchRedDot", [&] { ++recomputes; });
    daily->button->onClick().Invoke();
    EXPECT_EQ(dm_->GameData.RedDot[101], 5);
    EXPECT_FALSE(daily->redImage->activeSelf());
    EXPECT_TRUE(always->redImage->activeSelf());
    always->button->onClick().Invoke();
    EXPECT_TRUE(always->redImage->activeSelf());
    EXPECT_EQ(recomputes, 2);
}
