// Data-check rules of the skin, skill, talent, task, function and badge sheets.
#include "data/tables/TableCheckContext.h"

#include <map>

namespace {
// Checks the skin, skill, talent, task, function and badge sheets, mostly by following the ids
// they hold into other sheets. Skins lead to skills and stages, talents to stages, skill buildings
// and badges, and task rewards back to skins. Each check gathers the target ids before it walks
// its rows. Talents and badges also point at rows of their own sheet, and those chains are
// followed with a step limit so that a loop ends in a fault and not in an endless walk.
constexpr int kFarmerSkin = 1, kHunterSkin = 2;
// These decide how a skin's `cost` is read: as a price for 1, as a stage id for 5. With another
// lock type `cost` is not checked.
constexpr int kCoinLock = 1, kStageLock = 5;
constexpr int kSkillBuildingTarget = 6;
constexpr int kTalentBadge = 7;

void CheckSkins(TableCheckContext& c) {
    const IdSet skills = c.Keys<RoleSkill>(), stages = c.Keys<Levels>();
    // Pairs of cherType and cherIndex already taken by earlier skins.
    std::set<std::pair<int, int>> places;
    c.ForEachRow<Skin>([&](const RowCheck<Skin>& r) {
        const int id = r.Int("id"), type = r.Int("type");
        r.Expect(type == kFarmerSkin || type == kHunterSkin, "type", "1 farmer or 2 hunter");
        // The id range follows from the type. A skin of an unknown type gets the type fault only,
        // because neither range applies to it.
        if (type == kFarmerSkin)
            r.Expect(id >= 10001 && id <= 19999, "id", "farmer skins are 10001 to 19999");
        if (type == kHunterSkin)
            r.Expect(id >= 20001 && id <= 29999, "id", "hunter skins are 20001 to 29999");
        r.ExpectIds("skills", skills, "a RoleSkill id");
        r.ExpectIds("skillsB", skills, "a RoleSkill id");
        // Unlike the two lists above, this one may be empty.
        r.ExpectIds("skills_monster", skills, "a RoleSkill id", /*allowEmpty=*/true);
        r.Expect(r.row().RankOrder().has_value(), "rank",
                 "\"" + r.Text("rank") + "\" is not A, B, S, SR or SSR");
        const int lock = r.Int("lockType");
        // A cost without a value counts as 0, so an unreadable price is reported the same way as a
        // price of 0.
        if (lock == kCoinLock)
            r.Expect(r.row().CoinCost().value_or(0) > 0, "cost", "a coin skin needs a decimal price");
        else if (lock == kStageLock)
            r.Expect(stages.count(r.row().CoinCost().value_or(0)) > 0, "cost",
                     "a stage skin needs a stage id");
        r.Expect(!r.Text("path").empty() && !r.Text("SkeletonSkinName").empty(), "path", "no skeletal data");
        // A 0 in either column keeps the skin out of the uniqueness test. Of two skins with the
        // same pair, the later row is reported, because insert refuses the second one.
        if (r.Int("cherType") != 0 && r.Int("cherIndex") != 0)
            r.Expect(places.insert({r.Int("cherType"), r.Int("cherIndex")}).second, "cherIndex",
                     "another skin of the type has this index");
    });
}

void CheckSkills(TableCheckContext& c) {
    const IdSet buildings = c.BuildingIds();
    c.ForEachRow<RoleSkill>([&](const RowCheck<RoleSkill>& r) {
        r.Expect(r.Int("id") >= 7001 && r.Int("id") <= 7999, "id", "skills are 7001 to 7999");
        // 0 means the skill builds nothing.
        if (r.Int("doBuild") != 0) r.ExpectId("doBuild", buildings, "a building id");
        // The accepted range of 0 to 6 is wider than the one for building modes, and an empty list
        // is allowed.
        if (auto modes = r.List("mode", ',', /*allowEmpty=*/true))
            for (int m : *modes)
                r.Expect(m >= 0 && m <= 6, "mode", engine::Str(m, " is not a game mode"));
    });
}

void CheckTalents(TableCheckContext& c) {
    const IdSet talents = c.Keys<Talent>(), stages = c.Keys<Levels>(), skillBuildings = c.Keys<SkillBuild>();
    // Badge id to badge type, so that a talent's functionId can be tested for both in one lookup.
    std::map<int, int> badgeTypes;
    for (const auto& badge : c.Rows<RedDot>())
        badgeTypes.emplace(badge->id(), badge->type());
    // Talent id to the talent it requires, with -1 where a chain ends.
    std::map<int, int> needOf;
    for (const auto& t : c.Rows<Talent>())
        needOf.emplace(t->id(), t->need());

    c.ForEachRow<Talent>([&](const RowCheck<Talent>& r) {
        const int id = r.Int("id"), need = r.Int("need");
        r.Expect(id >= 8001 && id <= 8999, "id", "talents are 8001 to 8999");
        // The chain is walked only if the first required talent exists; otherwise the missing id
        // is the one fault reported for `need`.
        if (need != -1 &&
            r.Expect(talents.count(need) > 0, "need", engine::Str(need, " is not a talent id"))) {
            // The chain of required talents must end, at -1, without coming back.
            int steps = 0;
            // A chain without a loop cannot take more steps than there are talents. With three
            // talents, where 8001 needs 8002 and 8002 needs 8001, the walk goes round until steps
            // is 4, which is above 3 and so gives the fault. A talent that merely leads into such
            // a loop is reported too.
            for (int at = need; at != -1 && steps <= static_cast<int>(needOf.size()); ++steps) {
                auto it = needOf.find(at);
                // An id that is not in the sheet ends the walk like -1 does, since the row naming
                // it gets its own fault.
                at = it == needOf.end() ? -1 : it->second;
            }
            r.Expect(steps <= static_cast<int>(needOf.size()), "need", "the chain of required talents loops");
        }
        r.ExpectId("level", stages, "a stage id");
        // The fallback of -1 makes a price that cannot be read fail; a price of 0 passes.
        r.Expect(r.row().Price().value_or(-1) >= 0, "lockTimes", "the price must be a decimal integer");
        if (r.Int("target") == kSkillBuildingTarget)
            r.ExpectId("targetId", skillBuildings, "a skill building id");
        // 0 means the talent has no badge. Any other id must exist and have type 7.
        if (const int badge = r.Int("functionId"); badge != 0) {
            auto it = badgeTypes.find(badge);
            r.Expect(it != badgeTypes.end() && it->second == kTalentBadge, "functionId",
                     engine::Str(badge, " is not a talent badge (a RedDot of type 7)"));
        }
        // Talents list GameMode + 1: 2 single player to 5 warriors mode.
        if (auto modes = r.List("mode"))
            for (int m : *modes)
                r.Expect(m >= 2 && m <= 5, "mode", engine::Str(m, " is not a game mode + 1"));
        r.Expect(!r.Text("path").empty(), "path", "no icon");
    });
}

/// A task reward text: rewards of coins (1), vouchers (2) or a skin (3).
template <class Row> void ExpectTaskRewards(const RowCheck<Row>& r, const IdSet& skins) {
    // The early return covers both text that cannot be parsed and a list without rewards, so the
    // loop below may dereference the result.
    auto rewards = ParseRewards(r.Text("taskAward"));
    if (!r.Expect(rewards && !rewards->empty(), "taskAward",
                  "\"" + r.Text("taskAward") + "\" is not a list of #type|value rewards"))
        return;
    for (const auto& reward : *rewards) {
        r.Expect(reward.type >= 1 && reward.type <= 3, "taskAward", engine::Str("reward type ", reward.type));
        // For a skin the value is an id to look up; otherwise it is an amount and must be above 0.
        if (reward.type == 3)
            r.Expect(skins.count(reward.value) > 0, "taskAward",
                     engine::Str(reward.value, " is not a skin id"));
        else
            r.Expect(reward.value > 0, "taskAward", "a reward of nothing");
    }
}

void CheckTasks(TableCheckContext& c) {
    const IdSet skins = c.Keys<Skin>();
    c.ForEachRow<MainLineTasks>([&](const RowCheck<MainLineTasks>& r) {
        ExpectTaskRewards(r, skins);
        r.Expect(r.Int("taskMaxBar") >= 1, "taskMaxBar", "a task needs a goal");
    });
    // The tracker looks the total rewards up by the ids 1 to the number of rows.
    c.ForEachRow<MainTaskTotalReward>([&](const RowCheck<MainTaskTotalReward>& r) {
        ExpectTaskRewards(r, skins);
        r.Expect(r.Int("id") == r.Position() + 1, "id",
                 engine::Str("ids run from 1: this row must be ", r.Position() + 1));
    });

    const IdSet stages = c.Keys<Levels>();
    c.ForEachRow<Function>([&](const RowCheck<Function>& r) {
        // `need` changes meaning with type: a stage id for 2, a number of videos for 4. Other
        // types are not checked.
        if (r.Int("type") == 2) r.ExpectId("need", stages, "a stage id");
        if (r.Int("type") == 4) r.Expect(r.Int("need") >= 1, "need", "a video count");
    });
}

void CheckBadges(TableCheckContext& c) {
    // Badge id to parent id. A parent of 0 or below marks the top of a tree.
    std::map<int, int> fatherOf;
    for (const auto& badge : c.Rows<RedDot>())
        fatherOf.emplace(badge->id(), badge->father());
    const IdSet badges = c.Keys<RedDot>();
    c.ForEachRow<RedDot>([&](const RowCheck<RedDot>& r) {
        const int father = r.Int("father");
        if (father > 0 &&
            r.Expect(badges.count(father) > 0, "father", engine::Str(father, " is not a badge id"))) {
            int steps = 0;
            // The walk starts at the badge itself, so a straight line of n badges takes n steps
            // and stays within the limit. With two badges that are each other's parent, steps
            // reaches 3, above the sheet's 2, and the loop is reported.
            for (int at = r.Int("id"); at > 0 && steps <= static_cast<int>(fatherOf.size()); ++steps) {
                auto it = fatherOf.find(at);
                at = it == fatherOf.end() ? 0 : it->second;
            }
            r.Expect(steps <= static_cast<int>(fatherOf.size()), "father", "the badge tree loops");
        }
        r.Expect(r.Int("type") >= 1 && r.Int("type") <= 7, "type", "1 to 7");
        // A badge of type 3 depends on another badge, named by `need`.
        if (r.Int("type") == 3) r.ExpectId("need", badges, "a badge id");
    });
}
} // namespace

// Each check reads the lists straight from the context and builds its own lookups, so none relies
// on an earlier one.
void CheckProgressionSheets(TableCheckContext& c) {
    CheckSkins(c);
    CheckSkills(c);
    CheckTalents(c);
    CheckTasks(c);
    CheckBadges(c);
}
