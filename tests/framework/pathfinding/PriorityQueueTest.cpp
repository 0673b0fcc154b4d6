// The open list takes out the lowest priority, and among equal priorities the entry put in first,
// exactly as a first-lowest scan over a list in insertion order would.
#include "framework/pathfinding/LiteralPathFinder.h"

#include "framework/pathfinding/PriorityQueue.h"

#include <gtest/gtest.h>

#include <random>

using engine::Vec3Int;

TEST(PriorityQueue, LowestFirstAndEarliestAmongEquals) {
    Toolbox::PriorityQueue<Vec3Int> q;
    q.Enqueue({1, 0, 0}, 2.f);
    q.Enqueue({2, 0, 0}, 1.f);
    q.Enqueue({3, 0, 0}, 2.f);
    q.Enqueue({4, 0, 0}, 1.f);
    EXPECT_EQ(q.Count(), 4);
    std::vector<int> order;
    while (q.Count() > 0)
        order.push_back(q.Dequeue().x);
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
    EXPECT_EQ(q.Dequeue(), Vec3Int{}); // empty: the default cell
}

TEST(PriorityQueue, SameOrderAsAFirstLowestScanUnderMixedUse) {
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> priority(0, 6); // few values: many ties
    Toolbox::PriorityQueue<Vec3Int> ours;
    literal::PriorityQueue ref;
    int next = 0;
    for (int step = 0; step < 20000; ++step) {
        if (ref.Count() == 0 || rng() % 3 != 0) {
            float p = float(priority(rng)) * 0.5f;
            ours.Enqueue({next, 0, 0}, p);
            ref.Enqueue({next, 0, 0}, p);
            ++next;
        } else {
            ASSERT_EQ(ours.Dequeue(), ref.Dequeue());
        }
        ASSERT_EQ(ours.Count(), ref.Count());
    }
}
