// The skill-building offer: three distinct rows when the mode has them, the free one first, a video row
// third; fewer cards, and no endless draw, when the mode has fewer rows or lacks a kind.
#include "match/screens/SkillBuildDraw.h"
#include "data/TableFixtures.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using engine::Json;
using namespace SkillBuildDraw;

namespace {
RowList<SkillBuildChoose> Rows(std::initializer_list<std::pair<int, int>> idVideo, const char* mode = "1") {
    Json rows = Json::array();
    for (auto [id, video] : idVideo)
        rows.push_back({{"id", id}, {"mode", mode}, {"video", video}});
    return kmtest::RowsFrom<SkillBuildChoose>(rows);
}
std::vector<int> Ids(const std::vector<Row>& rows) {
    std::vector<int> ids;
    for (const Row& r : rows)
        ids.push_back(r->id());
    return ids;
}
} // namespace

TEST(SkillBuildDraw, OneFreeAndTwoVideoRowsAlwaysGiveThoseThree) {
    const auto rows = Rows({{6001, 1}, {6002, 0}, {6003, 2}});
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const auto ids = Ids(Draw(ListsFor(rows, 1)));
        ASSERT_EQ(ids.size(), 3u);
        EXPECT_EQ(ids[0], 6002);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{6001, 6002, 6003}));
    }
}

TEST(SkillBuildDraw, ManyRowsGiveDistinctCardsWithAVideoThird) {
    const auto rows = Rows({{1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 0}});
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const auto offer = Draw(ListsFor(rows, 1));
        ASSERT_EQ(offer.size(), 3u);
        EXPECT_EQ(offer[0]->video(), 0);
        EXPECT_NE(offer[2]->video(), 0);
        EXPECT_EQ(std::set<Row>(offer.begin(), offer.end()).size(), 3u);
    }
}

TEST(SkillBuildDraw, FewRowsOrOneKindFallBackWithoutLooping) {
    struct Case {
        RowList<SkillBuildChoose> rows;
        size_t cards;
        int firstVideo; // -1: not checked
    } cases[] = {
        {Rows({{1, 0}, {2, 0}}), 2, 0},         // two free rows: two cards
        {Rows({{1, 1}, {2, 1}, {3, 1}}), 3, 1}, // no free row: a video row first
        {Rows({{1, 0}, {2, 0}, {3, 0}}), 3, 0}, // no video row: any third
        {Rows({{1, 1}}), 1, 1},
        {Rows({}), 0, -1},
        {Rows({{1, 0}, {2, 1}}, "2,3"), 0, -1}, // nothing for this mode
    };
    for (const Case& c : cases) {
        const auto offer = Draw(ListsFor(c.rows, 1));
        ASSERT_EQ(offer.size(), c.cards);
        if (c.firstVideo >= 0) {
            EXPECT_EQ(offer[0]->video() != 0, c.firstVideo != 0);
        }
    }
}
