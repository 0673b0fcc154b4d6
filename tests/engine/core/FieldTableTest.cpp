// Field tables: by-name reads and writes, JSON round trips of nested records, tolerant loading, and
// the checked reading of numbers and text from outside.
#include "engine/core/FieldTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>

namespace {
// Checks how a static table of name and member pairs reads and writes plain records. Inner,
// Numbers and Outer each build their table in Fields() and the tests pass JSON through it, either
// by plain conversion or by FromJson, whose report lists unknown, invalid and clamped fields.
// Default member values matter throughout: a refused read is recognised by the member still
// holding its default. The last tests cover the UTF-8 helpers and show that a text field refuses
// bytes which ValidUtf8 would mend.
struct Inner {
    int a = 1;
    std::vector<int> list;
    static const engine::FieldTable<Inner>& Fields() {
        static const auto t = engine::FieldTable<Inner>().Add("a", &Inner::a).Add("list", &Inner::list);
        return t;
    }
};
// The scalar numbers start at 7, inner.a at 1 and the containers empty, values that no refused
// case supplies, so any write by a refused read shows up. Changing a default means changing the
// checks that compare against it.
struct Numbers {
    int i = 7;
    std::uint32_t u = 7;
    std::int64_t wide = 7;
    float f = 7;
    std::vector<int> list;
    std::map<int, int> byId;
    Inner inner;
    std::string text = "t";
    static const engine::FieldTable<Numbers>& Fields() {
        static const auto t = engine::FieldTable<Numbers>()
                                  .Add("i", &Numbers::i)
                                  .Add("u", &Numbers::u)
                                  .Add("wide", &Numbers::wide)
                                  .Add("f", &Numbers::f)
                                  .Add("list", &Numbers::list)
                                  .Add("byId", &Numbers::byId)
                                  .Add("inner", &Numbers::inner)
                                  .Add("text", &Numbers::text);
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
    // The conversion to Json and the get<Outer>() below name no table, so they cover the implicit
    // path through the nested vector and map as well as the outer record.
    engine::Json j = o;
    Outer back = j.get<Outer>();
    EXPECT_EQ(back.name, "farmer");
    ASSERT_EQ(back.inners.size(), 2u);
    EXPECT_EQ(back.inners[0].list, (std::vector<int>{1, 2}));
    EXPECT_EQ(back.byName.at("k").a, 7);
}

TEST(FieldTable, MissingFieldsKeepDefaultsAndUnknownOrBadOnesAreReported) {
    Outer o;
    // One read mixes three outcomes: NAME misses because of its case, speed matches but holds
    // text, and extra matches nothing. None of them stops the read.
    auto report = Outer::Fields().FromJson(o, engine::Json{{"NAME", "a"}, {"speed", "fast"}, {"extra", 1}});
    EXPECT_EQ(o.name, "x");         // exact match by default
    EXPECT_FLOAT_EQ(o.speed, 0.5f); // wrong type leaves the member as it was
    EXPECT_EQ(report.unknown, (std::vector<std::string>{"NAME", "extra"}));
    ASSERT_EQ(report.invalid.size(), 1u);
    EXPECT_EQ(report.invalid[0].first, "speed");

    // The same key now lands in name, since only the case differed. The object is reused, so its
    // name is still the default "x" before this call.
    auto r2 = Outer::Fields().FromJson(o, engine::Json{{"NAME", "a"}}, /*ignoreCase=*/true);
    EXPECT_TRUE(r2.ok());
    EXPECT_EQ(o.name, "a");
}

TEST(FieldTable, TypedReadsByName) {
    Outer o;
    o.speed = 2.f;
    EXPECT_EQ(Outer::Fields().Get<float>(o, "speed"), 2.f);
    // The type asked for must be the member's own: speed is a float, so asking for int gives an
    // empty optional instead of a converted 2. An unknown name gives the same empty answer.
    EXPECT_FALSE(Outer::Fields().Get<int>(o, "speed").has_value());
    EXPECT_FALSE(Outer::Fields().Get<float>(o, "nope").has_value());
    *Outer::Fields().Ptr<std::string>(o, "name") = "y";
    // Ptr points into the object itself, so the assignment through it changes o directly.
    EXPECT_EQ(o.name, "y");
}

TEST(FieldTable, NumbersOutOfRangeAreRefusedOrClampedNeverConverted) {
    constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    struct Case {
        engine::Json value;
        const char* field;
        std::int64_t clamped; // what Clamp reads; Refuse keeps 7
        const char* path;     // where the report names the clamped value
    };
    // Each value is just or far outside its field. 2147483648.0 is one above the int maximum, and
    // 9.3e18 exceeds the 64-bit maximum of about 9.22e18. Infinity still has a nearest bound, so
    // it clamps. The byId value is a list of pairs, and its path gives the position of the pair,
    // [0], not its key 1.
    for (const Case& c : {
             Case{1e20, "i", kMax, "i"},
             Case{-1e20, "i", kMin, "i"},
             Case{3000000000u, "i", kMax, "i"},
             Case{-3000000000LL, "i", kMin, "i"},
             Case{2147483648.0, "i", kMax, "i"},
             Case{inf, "i", kMax, "i"},
             Case{-1, "u", 0, "u"},
             Case{-0.5e10, "u", 0, "u"},
             Case{18446744073709551615u, "wide", std::numeric_limits<std::int64_t>::max(), "wide"},
             Case{9.3e18, "wide", std::numeric_limits<std::int64_t>::max(), "wide"},
             Case{engine::Json::array({1, 5e9}), "list", kMax, "list[1]"},
             Case{engine::Json::array({engine::Json::array({1, 1e10})}), "byId", kMax, "byId[0]"},
             Case{engine::Json{{"a", -1e10}}, "inner", kMin, "inner.a"},
         }) {
        const engine::Json j = {{c.field, c.value}};
        // The first pass uses the default options, which refuse. A second, fresh object takes the
        // clamping pass so neither result can hide the other.
        Numbers refused;
        auto r = Numbers::Fields().FromJson(refused, j);
        ASSERT_EQ(r.invalid.size(), 1u) << j.dump();
        // A list or map is refused whole, naming the element; a nested record only loses that field.
        const std::string path = r.invalid[0].first + ": " + r.invalid[0].second;
        EXPECT_EQ(path.find(c.field), 0u) << path;
        // Skipping the field name leaves the tail of the path: "[1]" for list[1], ".a" for
        // inner.a, and nothing for a plain field, which matches any text. Both halves of the
        // report entry are joined first, so the tail may stand in either.
        EXPECT_NE(path.find(c.path + std::strlen(c.field)), std::string::npos) << path;
        EXPECT_NE(path.find("out of range"), std::string::npos) << path;
        EXPECT_TRUE(refused.i == 7 && refused.u == 7 && refused.wide == 7 && refused.list.empty() &&
                    refused.byId.empty() && refused.inner.a == 1)
            << j.dump();

        Numbers clamped;
        r = Numbers::Fields().FromJson(clamped, j, engine::ReadOptions{.numbers = engine::OutOfRange::Clamp});
        // A clamped value counts as read: it is listed under clamped and not under invalid.
        EXPECT_TRUE(r.invalid.empty()) << j.dump();
        ASSERT_EQ(r.clamped.size(), 1u) << j.dump();
        EXPECT_EQ(r.clamped[0].first, c.path);
        EXPECT_NE(r.clamped[0].second.find("read as " + std::to_string(c.clamped)), std::string::npos)
            << r.clamped[0].second;
        // Every branch widens to 64 bits so one comparison serves all fields. The at(1) on list is
        // the second element, while on byId it is the key 1. The field is compared with a
        // std::string to match contents, not pointers.
        const std::int64_t got = c.field == std::string("i")      ? clamped.i
                                 : c.field == std::string("u")    ? clamped.u
                                 : c.field == std::string("wide") ? clamped.wide
                                 : c.field == std::string("list") ? clamped.list.at(1)
                                 : c.field == std::string("byId") ? clamped.byId.at(1)
                                                                  : clamped.inner.a;
        EXPECT_EQ(got, c.clamped) << j.dump();
    }

    // No bound is nearest to NaN; a float's range is its own.
    for (const auto& j : {engine::Json{{"i", nan}}, engine::Json{{"f", nan}}}) {
        Numbers n;
        auto r = Numbers::Fields().FromJson(n, j, engine::ReadOptions{.numbers = engine::OutOfRange::Clamp});
        EXPECT_EQ(r.invalid.size(), 1u) << j.dump();
    }
    Numbers n;
    // 1e300 fits a double but not a float, so it is clamped to the largest finite float and does
    // not become infinity.
    auto r = Numbers::Fields().FromJson(n, {{"f", 1e300}},
                                        engine::ReadOptions{.numbers = engine::OutOfRange::Clamp});
    EXPECT_EQ(n.f, std::numeric_limits<float>::max());
    EXPECT_EQ(r.clamped.size(), 1u);
}

TEST(FieldTable, NumbersInRangeAndOtherKindsReadAsBefore) {
    Numbers n;
    // The values for i and u are exactly the lowest int and the highest 32-bit unsigned value, so
    // the bounds themselves count as in range. The true inside list reads as 1.
    auto r = Numbers::Fields().FromJson(n, {{"i", -2147483648LL},
                                            {"u", 4294967295u},
                                            {"wide", 2.9},
                                            {"list", {true, 2}},
                                            {"byId", {{3, 4}}},
                                            {"inner", {{"a", 2}}}});
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(n.i, -2147483648LL);
    EXPECT_EQ(n.u, 4294967295u);
    EXPECT_EQ(n.wide, 2); // a real number into an integer is cut, as before
    EXPECT_EQ(n.list, (std::vector<int>{1, 2}));
    EXPECT_EQ(n.byId, (std::map<int, int>{{3, 4}}));
    EXPECT_EQ(n.inner.a, 2);

    // Digits in a string are not parsed as a number, and a bare 3 is no key and value pair. The
    // list has a good first element but is still refused whole, so n keeps what the previous read
    // stored.
    r = Numbers::Fields().FromJson(n, {{"i", "12"}, {"list", {1, "x"}}, {"byId", {3}}});
    EXPECT_EQ(r.invalid.size(), 3u);
    EXPECT_EQ(n.i, -2147483648LL);
    EXPECT_EQ(n.list, (std::vector<int>{1, 2}));
}

TEST(FieldTable, BadBytesBecomeReplacementCharacters) {
    // The lone ff byte gives one replacement character, and the cut-off three-byte sequence e5 ae
    // gives two, one for each byte. The complete pair c3 a9 stays as it is. The literals are split
    // because a hex escape would otherwise swallow the following b or c as another digit.
    EXPECT_EQ(engine::ValidUtf8("a\xff"
                                "b\xe5\xae"
                                "c\xc3\xa9"),
              "a\uFFFD"
              "b\uFFFD\uFFFD"
              "c\u00e9");
}

TEST(FieldTable, TextMustBeUtf8) {
    struct Case {
        std::string bytes;
        bool utf8;
    };
    for (const Case& c : {Case{"plain", true}, Case{"\xc3\xa9t\xc3\xa9", true}, Case{"\xe5\xae\xb6", true},
                          Case{"\xf0\x9f\x8c\xbe", true}, Case{"\xff", false}, Case{"\xc3", false},
                          Case{"\xc0\xaf", false} /* overlong */, Case{"\xed\xa0\x80", false} /* surrogate */,
                          Case{"\xf4\x90\x80\x80", false} /* past U+10FFFF */, Case{"\xe5\xae", false}}) {
        EXPECT_EQ(engine::IsUtf8(c.bytes), c.utf8) << testing::PrintToString(c.bytes);
        // The mended text is valid, and only bad text changes.
        EXPECT_TRUE(engine::IsUtf8(engine::ValidUtf8(c.bytes)));
        EXPECT_EQ(engine::ValidUtf8(c.bytes) == c.bytes, c.utf8);
        Numbers n;
        // Reading a field does not mend text: bad bytes make the field invalid and the default "t"
        // stays, so a caller who wants replacement characters must run ValidUtf8 first.
        auto r = Numbers::Fields().FromJson(n, {{"text", c.bytes}});
        EXPECT_EQ(r.ok(), c.utf8);
        EXPECT_EQ(n.text, c.utf8 ? c.bytes : "t");
    }
}
