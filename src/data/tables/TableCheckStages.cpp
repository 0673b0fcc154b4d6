// Data-check rules of the hunter, stage and rival sheets.
#include "data/tables/TableCheckContext.h"

#include <algorithm>
#include <utility>

namespace {
// Checks the hunter, wave, stage and rival sheets, where many rows are found by position and not
// by key. The rules therefore compare level columns with row positions, and row counts with the
// highest level or tier another sheet asks for. Levels is at the centre: its tiers set how long
// the per-tier sheets and the rivals' lists must be, while its own hunter limit must fit the
// hunter sheets. Faults go into the shared context, and the three groups do not depend on each
// other's order.
constexpr int kHunterColumns = 35;     // l1 to l35
constexpr int kRivalProfilesDrawn = 3; // Data.AddAIHard draws positions 0 to 2
constexpr int kBotNamesDrawn = 7;      // opponents per match-making
constexpr int kHunterSkin = 2;

/// Sheets keyed by level: the row at position n - 1 is level n.
template <class Row> void ExpectLevelKeys(TableCheckContext& c) {
    // Position counts from 0, so the row at position 0 must say level 1 and the row at position 9
    // level 10.
    c.ForEachRow<Row>([](const RowCheck<Row>& r) {
        r.Expect(r.Int("level") == r.Position() + 1, "level",
                 engine::Str("row ", r.Position(), " must be level ", r.Position() + 1));
    });
}

/// Wave sheets: levels in order from 1, rising by at most one a row, each with its stats row present.
template <class Row> void ExpectWaveLevels(TableCheckContext& c, const IdSet& hunterSkins) {
    // Level of the row before. The value 0 forces the first row to be exactly level 1, as the test
    // below then asks for at least 1 and at most 1.
    int previous = 0;
    const int count = static_cast<int>(c.Rows<Row>().size());
    c.ForEachRow<Row>([&](const RowCheck<Row>& r) {
        const int level = r.Int("level");
        // Levels may repeat but not skip or go back: 1, 1, 2, 3 passes, while 1, 3 and 2, 1 both
        // fail.
        r.Expect(level >= std::max(previous, 1) && level <= previous + 1, "level",
                 engine::Str("level ", level, " after ", previous, ": levels rise by at most one from 1"));
        // Follows from the rule above as long as that holds; a jump such as 1, 2, 7 in three rows
        // breaks both and gives two faults.
        r.Expect(level <= count, "level", engine::Str("no stats row for level ", level));
        r.ExpectId("skin", hunterSkins, "a hunter skin id");
        r.Expect(r.Real("health") > 0, "health", "a hunter needs health");
        // Set even after a fault, so the next row is compared with the bad level and may be
        // reported as well.
        previous = level;
    });
}

// A set is sorted, so its last element is the largest. The 0 for an empty set means that a missing
// sheet asks for no rows elsewhere.
int MaxOf(const IdSet& values) {
    return values.empty() ? 0 : *values.rbegin();
}

void CheckHunterSheets(TableCheckContext& c) {
    // Only skins of type 2 count, so a wave that names a farmer skin is reported although that id
    // exists.
    IdSet hunterSkins;
    for (const auto& skin : c.Rows<Skin>())
        if (skin->type() == kHunterSkin) hunterSkins.insert(skin->id());

    ExpectLevelKeys<Hunter>(c);
    ExpectLevelKeys<PlayerHunter>(c);
    ExpectLevelKeys<Monster>(c);
    ExpectWaveLevels<SingleLevel>(c, hunterSkins);
    ExpectWaveLevels<WarriorsHunter>(c, hunterSkins);
    ExpectWaveLevels<GuideHunter>(c, hunterSkins);
    c.ForEachRow<SingleLevel>([](const RowCheck<SingleLevel>& r) {
        r.Expect(r.Int("count") >= 1, "count", "a wave without hunters");
        r.Expect(r.Real("runHpPer") >= 0 && r.Real("runHpPer") <= 1, "runHpPer", "a chance is 0 to 1");
    });
    c.ForEachRow<WarriorsHunter>([](const RowCheck<WarriorsHunter>& r) {
        r.Expect(r.Int("count") >= 1, "count", "a wave without hunters");
    });

    // The tutorial takes its hunters' levels from the single-player waves, limited to one less than their
    // number, and reads the guide row at level - 1.
    const int singleCount = static_cast<int>(c.Rows<SingleLevel>().size());
    // With 20 wave rows reaching level 8 the guide needs min(8, 19) = 8 rows; with 5 rows reaching
    // level 5 it needs min(5, 4) = 4. The count is made an int first, so an empty sheet gives -1
    // and no fault, where an unsigned size would wrap round.
    const int guideNeeded = std::min(MaxOf(c.Values<SingleLevel>("level")), singleCount - 1);
    if (static_cast<int>(c.Rows<GuideHunter>().size()) < guideNeeded)
        c.FailSheet<GuideHunter>(engine::Str("fewer rows than the tutorial's hunter level ", guideNeeded));
}

void CheckStages(TableCheckContext& c) {
    const auto& stages = c.Rows<Levels>();
    if (!stages.empty() && stages.front()->id() != 9001)
        c.FailSheet<Levels>("the first stage must be 9001", "id");

    const IdSet stageIds = c.Keys<Levels>(), badges = c.Keys<RedDot>(), skins = c.Keys<Skin>();
    // A stage lists its skins by num_id and not by the skin's key, so it needs a set of its own.
    const IdSet skinNumbers = c.Values<Skin>("num_id");
    const int chapters = static_cast<int>(c.Rows<Chapter>().size());
    const int hunterLevels = static_cast<int>(c.Rows<Hunter>().size());
    const int killRewards = static_cast<int>(c.Rows<Monster>().size());
    // Chapter and index pairs seen so far; the later of two equal stages gets the fault.
    std::set<std::pair<int, int>> places;
    c.ForEachRow<Levels>([&](const RowCheck<Levels>& r) {
        const int tier = r.Int("level");
        r.Expect(tier >= 1, "level", "tiers count from 1");
        const int chapter = r.Int("chapter");
        // Chapters are numbered by row count: with 4 rows in Chapter, 1 to 4 are valid.
        r.Expect(chapter >= 1 && chapter <= chapters, "chapter", engine::Str("no chapter ", chapter));
        r.Expect(places.insert({chapter, r.Int("levelIndex")}).second, "levelIndex",
                 "another stage of the chapter has this index");
        if (r.Int("functionId") != 0) r.ExpectId("functionId", badges, "a badge id");
        r.ExpectIds("skin", skinNumbers, "a skin num_id");
        r.Expect(!r.Text("map").empty(), "map", "no map scene");
        r.Expect(r.Real("time") > 0, "time", "a stage needs time");
        const int levelMax = r.Int("levelMax");
        // The smallest of the three sources wins. With 50 rows in Hunter and 40 in Monster the
        // limit is still 35, the number of level columns; adding rows alone does not raise it.
        r.Expect(
            levelMax >= 1 && levelMax <= std::min({kHunterColumns, hunterLevels, killRewards}), "levelMax",
            engine::Str("hunter level ", levelMax, " has no attack, health, strength or kill-gold column"));
        // A stage opens once the player's progress has reached a stage with an id above its need.
        if (r.Int("need") != 0 &&
            r.Expect(r.Int("need") < r.Int("id"), "need", "a stage must need an earlier one"))
            r.ExpectId("need", stageIds, "a stage id");
        // An entry is read only after the size is known to be 2. For kind 3 the value must be a
        // skin id, and for kind 1 it is not checked.
        if (auto reward = r.List("reward")) {
            if (r.Expect(reward->size() == 2, "reward", "kind then value")) {
                const int kind = (*reward)[0], value = (*reward)[1];
                r.Expect(kind == 1 || kind == 3, "reward",
                         engine::Str("reward kind ", kind, " is not 1 or 3"));
                if (kind == 3)
                    r.Expect(skins.count(value) > 0, "reward", engine::Str(value, " is not a skin id"));
            }
        }
        // Called for its report alone: an empty text or one that is not integers separated by '#'
        // is recorded, and the values are dropped.
        r.List("playerNum", '#');
        // A fault in either factor is filed under hunterHealthProp, so check hunterAtkProp too.
        r.Expect(r.Real("hunterHealthProp") > 0 && r.Real("hunterAtkProp") > 0, "hunterHealthProp",
                 "hunter factors must be above 0");
    });

    // One row per stage tier in the per-tier sheets, read by position.
    const int tiers = MaxOf(c.Values<Levels>("level"));
    // The row type cannot be deduced from an argument, which is why the calls below name
    // operator() with its template argument.
    auto expectTiers = [&]<class Row>() {
        if (static_cast<int>(c.Rows<Row>().size()) < tiers)
            c.FailSheet<Row>(engine::Str("fewer rows than the ", tiers, " stage tiers"));
    };
    expectTiers.operator()<LevelHunterAtk>();
    expectTiers.operator()<LevelHunterHp>();
    expectTiers.operator()<LevelHunterBornTime>();

    c.ForEachRow<LevelHunterBornTime>([](const RowCheck<LevelHunterBornTime>& r) {
        int total = 0;
        // rfind with position 0 matches only at the start, so this picks the columns whose names
        // begin with "num". Another column named that way joins the total without a change here.
        for (const auto& f : LevelHunterBornTime::Fields().Fields())
            if (f.name.rfind("num", 0) == 0) total += r.Int(f.name);
        const int max = r.Int("max");
        // If the columns add up to 12, a max of 12 passes and 13 fails, because the thirteenth
        // hunter would never come out.
        r.Expect(max >= 1 && max <= total, "max",
                 engine::Str(max, " hunters to kill but ", total, " come out"));
    });
    c.ForEachRow<LevelHunterTimes>([&](const RowCheck<LevelHunterTimes>& r) {
        r.ExpectId("level", stageIds, "a stage id");
        r.Expect(r.Int("hard") >= 0 && r.Int("hard") <= 2, "hard", "difficulty is 0 to 2");
        // Equal values are allowed here, unlike the rivals' tower draw below.
        r.Expect(r.Int("min") <= r.Int("max"), "min", "above max");
    });
    c.ForEachRow<SmallHunterData>([&](const RowCheck<SmallHunterData>& r) {
        // LevelID refers to the stage's key in Levels and not to its tier.
        r.ExpectId("LevelID", stageIds, "a stage id");
        r.Expect(r.Real("PutPercent") >= 0 && r.Real("PutPercent") <= 1, "PutPercent", "a chance is 0 to 1");
    });
    c.ForEachRow<Chapter>(
        [](const RowCheck<Chapter>& r) { r.Expect(!r.Text("floor").empty(), "floor", "no floor"); });
}

void CheckRivals(TableCheckContext& c) {
    if (static_cast<int>(c.Rows<AIHard>().size()) < kRivalProfilesDrawn)
        c.FailSheet<AIHard>(
            engine::Str("fewer than the ", kRivalProfilesDrawn, " profiles rivals draw from"));
    const int tiers = MaxOf(c.Values<Levels>("level"));
    c.ForEachRow<AIHard>([&](const RowCheck<AIHard>& r) {
        // One entry for each stage tier is needed, and extra entries do no harm. A new highest
        // tier in Levels therefore means a longer list in every row.
        if (auto perTier = r.List("startTowerLevel"))
            r.Expect(static_cast<int>(perTier->size()) >= tiers, "startTowerLevel",
                     engine::Str(perTier->size(), " entries for ", tiers, " stage tiers"));
        // As with playerNum, only the format matters, but here an empty text is accepted.
        r.List("exBuildInterval", ',', /*allowEmpty=*/true);
        // Strictly below: equal bounds are reported as well.
        r.Expect(r.Int("startTowerMin") < r.Int("startTowerMax"), "startTowerMin",
                 "the draw needs min below max");
        r.Expect(r.Int("exBuildNum") >= 0 && r.Int("exBuildNum") <= 5, "exBuildNum",
                 "rivals draw at most the five extra buildings");
    });
    // Too few names is a fault of the sheet; whether each name is filled in is tested with the
    // shared rules.
    if (c.Rows<BotName>().size() < kBotNamesDrawn)
        c.FailSheet<BotName>(
            engine::Str("fewer than the ", kBotNamesDrawn, " names each match-making draws"));
}
} // namespace

// Each of these takes the counts it needs from the context again, so a sheet added to one check
// does not affect the others.
void CheckStageSheets(TableCheckContext& c) {
    CheckHunterSheets(c);
    CheckStages(c);
    CheckRivals(c);
}
