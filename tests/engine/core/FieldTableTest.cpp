// Field tables: by-name reads and writes, JSON round trips of nested records, tolerant loading.
#include "engine/core/FieldTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {
struct Inner {
    int a = 1;
    std::vector<int> list;
    static const engine::FieldTable<Inner>& Fields() {
        static const auto t = engine::FieldTable<Inner>().Add("a", &Inner::a).Add("list", &Inner::list);
        return t;
    }
};
struct Outer {
    std::string name = "x";
    float speed = 0.5f;
    std::vector<Inner> inners;
    std::map<std::string, Inner> byName;
    static const engine::FieldTable<Outer>& Fields() {
        static const auto t = engine::FieldTable<Outer>()
                                  .Add("name", &Outer::name)
                                  .Add("speed", &Outer::speed)
                                  .Add("inners", &Outer::inners)
                                  .Add("byName", &Outer::byName);
        return t;
    }
};
} // namespace

TEST(FieldTable, NestedRecordsRoundTripThroughJson) {
    Outer o;
    o.name = "farmer";
    o.inners = {Inner{3, {1, 2}}, Inner{4, {}}};
    o.byName["k"] = Inner{7, {9}};
    engine::Json j = o;
    Outer back = j.get<Outer>();
    EXPECT_EQ(back.name, "farmer");
    ASSERT_EQ(back.inners.size(), 2u);
    EXPECT_EQ(back.inners[0].list, (std::vector<int>{1, 2}));
    EXPECT_EQ(back.byName.at("k").a, 7);
}

TEST(FieldTable, MissingFieldsKeepDefaultsAndUnknownOrBadOnesAreReported) {
    Outer o;
    auto report = Outer::Fields().FromJson(o, engine::Json{{"NAME", "a"}, {"speed", "fast"}, {"extra", 1}});
    EXPECT_EQ(o.name, "x");         // exact match by default
    EXPECT_FLOAT_EQ(o.speed, 0.5f); // wrong type leaves the member as it was
    EXPECT_EQ(report.unknown, (std::vector<std::string>{"NAME", "extra"}));
    ASSERT_EQ(report.invalid.size(), 1u);
    EXPECT_EQ(report.invalid[0].first, "speed");

    auto r2 = Outer::Fields().FromJson(o, engine::Json{{"NAME", "a"}}, /*ignoreCase=*/true);
    EXPECT_TRUE(r2.ok());
    EXPECT_EQ(o.name, "a");
}

TEST(FieldTable, TypedReadsByName) {
    Outer o;
    o.speed = 2.f;
    EXPECT_EQ(Outer::Fields().Get<float>(o, "speed"), 2.f);
    EXPECT_FALSE(Outer::Fields().Get<int>(o, "speed").has_value());
    EXPECT_FALSE(Outer::Fields().Get<float>(o, "nope").has_value());
    *Outer::Fields().Ptr<std::string>(o, "name") = "y";
    EXPECT_EQ(o.name, "y");
}
