// Data-check rules of the building, item and shop sheets.
#include "data/tables/TableCheckContext.h"

#include <map>
#include <numeric>

namespace {
// Checks the sheets for buildings, store items, vouchers, login days, the prize wheel and the
// nine-tile grid. Each rule collects the id sets it needs first, then walks the rows and records
// faults in the shared context, so one bad row does not stop the rest. Base buildings get the
// closest look, because their ids also encode kind and level order. Rules on the size of a sheet
// or on the sum of a column are reported against the sheet, the others against a row.
constexpr int kBed = 1, kTower = 3, kPower = 4, kSkillBuilding = 6; // a door is 2

/// Valid `GameMode` values in mode lists (single player to warriors mode, and the guided tutorial).
bool IsGameMode(int m) {
    // Mode 5 is left out on purpose of the test: 4 and 6 pass, 5 fails.
    return (m >= 1 && m <= 4) || m == 6;
}

void CheckBaseBuild(TableCheckContext& c) {
    // Lets a row look up its neighbours at id - 1 and id + 1. emplace keeps the first row if an id
    // occurs twice.
    std::map<int, std::shared_ptr<const BaseBuild>> byId;
    for (const auto& row : c.Rows<BaseBuild>())
        byId.emplace(row->id(), row);
    const IdSet skillIds = c.Keys<SkillBuild>(), itemIds = c.Keys<DiamondShop>();

    // Example of a sound run: 3001 at level 1, 3002 at level 2, 3003 at level 3, all of type 3. A
    // different tower may then start at 3005 with level 1, because the unused 3004 ends the first
    // run.
    c.ForEachRow<BaseBuild>([&](const RowCheck<BaseBuild>& r) {
        const int id = r.Int("id"), type = r.Int("type"), level = r.Int("level");
        // Ids come in blocks of a thousand by kind: beds 1000s, doors 2000s, towers 3000s, power 4000s,
        // every other kind from 5001 below the skill buildings.
        if (type >= kBed && type <= kPower)
            r.Expect(id / 1000 == type && id % 1000 != 0, "id",
                     engine::Str("a building of type ", type, " belongs in ", type * 1000 + 1, " to ",
                                 type * 1000 + 999));
        else
            r.Expect(type != kSkillBuilding && id >= 5001 && id <= 5999, "id",
                     engine::Str("a building of type ", type, " belongs in 5001 to 5999"));
        // The three sheets share one id space, which BuildingIds merges, so an id may belong to
        // only one of them.
        r.Expect(!skillIds.count(id) && !itemIds.count(id), "id",
                 engine::Str(id, " is also a skill building or store item id, which this row would hide"));

        // Consecutive levels of one building have consecutive ids.
        r.Expect(level >= 1, "level", "levels count from 1");
        // A spot takes the row at id + 1 as the next level: it must be this building one level up.
        if (auto next = byId.find(id + 1); next != byId.end()) {
            // Looks forward from this row. If 3003 at level 3 is followed by 3004 at level 1, the
            // fault is put on 3003, since 3004 would be taken as its upgrade.
            r.Expect(next->second->type() == type && next->second->level() == level + 1, "level",
                     engine::Str("row ", id + 1, " (type ", next->second->type(), ", level ",
                                 next->second->level(),
                                 ") would be the next level; leave a gap between buildings"));
        }
        // Looks backward, which catches what the forward test cannot: a row at level 2 whose id -
        // 1 does not exist has no earlier row to complain about it.
        if (level > 1) {
            auto prev = byId.find(id - 1);
            r.Expect(
                prev != byId.end() && prev->second->type() == type && prev->second->level() == level - 1,
                "level",
                engine::Str("level ", level, " needs level ", level - 1, " of the same kind at id ", id - 1));
        }

        // 0 offers the row on an empty spot, a building id on a spot holding it; below 0 offers it nowhere
        // (the bed and door a room starts with).
        const int ground = r.Int("ground");
        // A positive value must name a different row of this sheet; a building standing on itself
        // could never be placed first.
        r.Expect(ground <= 0 || (byId.count(ground) && ground != id), "ground",
                 engine::Str(ground, " is not another base building id"));
        const int needType = r.Int("needType"), need = r.Int("need");
        // needType 0 means no requirement, and `need` is then not looked at. Otherwise both must
        // agree: needType 1 with need 1003 asks that row 1003 exists and is a bed.
        if (needType != 0) {
            auto required = byId.find(need);
            r.Expect(required != byId.end() && required->second->type() == needType, "need",
                     engine::Str(need, " is not a base building of type ", needType));
        }
        r.Expect(r.Real("health") >= 0, "health", "negative health");
        r.Expect(r.Int("max") >= 0, "max", "negative limit");
        // Either price being negative is reported under costGold, so look at costPower as well
        // when this appears.
        r.Expect(r.Int("costGold") >= 0 && r.Int("costPower") >= 0, "costGold", "negative price");
        if (type == kTower) r.Expect(r.Real("range") > 0, "range", "a tower needs a range");
    });
}

// Ids from 6001 and type 6 go together here, just as CheckBaseBuild turns type 6 away from its own
// sheet. An empty mode list is reported by List itself.
void CheckSkillBuild(TableCheckContext& c) {
    c.ForEachRow<SkillBuild>([&](const RowCheck<SkillBuild>& r) {
        const int id = r.Int("id");
        r.Expect(id >= 6001 && id <= 6999, "id", "skill buildings are 6001 to 6999");
        r.Expect(r.Int("type") == kSkillBuilding, "type", "a skill building has type 6");
        if (auto modes = r.List("mode"))
            for (int m : *modes)
                r.Expect(IsGameMode(m), "mode", engine::Str(m, " is not a game mode"));
        r.Expect(r.Int("max") >= 1, "max", "a room must be able to hold one");
        r.Expect(r.Real("prob") >= 0 && r.Real("prob") <= 1, "prob", "a chance is 0 to 1");
        r.Expect(r.Real("targetHealth") >= 0 && r.Real("targetHealth") <= 1, "targetHealth",
                 "a ratio is 0 to 1");
    });
}

void CheckShopSheets(TableCheckContext& c) {
    // The choice sheet may offer any building id, while the Shop sheet is limited to skill
    // buildings, hence two separate sets.
    const IdSet buildings = c.BuildingIds(), skillIds = c.Keys<SkillBuild>(), skins = c.Keys<Skin>();
    c.ForEachRow<SkillBuildChoose>([&](const RowCheck<SkillBuildChoose>& r) {
        r.ExpectId("id", buildings, "a building id");
        if (auto modes = r.List("mode"))
            for (int m : *modes)
                r.Expect(IsGameMode(m), "mode", engine::Str(m, " is not a game mode"));
        r.Expect(r.Int("video") == 0 || r.Int("video") == 1, "video", "0 or 1");
    });
    c.ForEachRow<DiamondShop>([&](const RowCheck<DiamondShop>& r) {
        r.Expect(r.Int("ID") >= 11001, "ID", "store items are 11001 onwards");
        r.Expect(r.Real("Gold") >= 0, "Gold", "negative price");
        r.Expect(!r.Text("Path").empty(), "Path", "no icon");
        r.Expect(!r.Text("NameLocalizationID").empty(), "NameLocalizationID", "no name term");
    });
    c.ForEachRow<Shop>([&](const RowCheck<Shop>& r) { r.ExpectId("id", skillIds, "a skill building id"); });

    // Only an upper limit: fewer than six rows pass.
    if (c.Rows<AdTicket>().size() > 6) c.FailSheet<AdTicket>("more than the six offers the record keeps");
    c.ForEachRow<AdTicket>([&](const RowCheck<AdTicket>& r) {
        r.Expect(r.Int("tagType") >= 1 && r.Int("tagType") <= 4, "tagType", "1 to 4");
        r.Expect(r.Int("num") > 0, "num", "grants no vouchers");
    });

    // Seven login days, claimed by list position.
    if (c.Rows<Check>().size() != 7) c.FailSheet<Check>("the login streak has seven days");
    // Carried from row to row by reference. Starting at 0 makes the first day at least 1, and the
    // strict comparison also rejects a day listed twice.
    int previousDay = 0;
    c.ForEachRow<Check>([&](const RowCheck<Check>& r) {
        r.Expect(r.Int("days") > previousDay, "days", "days are listed in streak order");
        previousDay = r.Int("days");
        // A type 2 day gives the skin named by itemId, so its value may be 0; a day of another
        // type must have a value above 0.
        if (r.Int("type") == 2) r.ExpectId("itemId", skins, "a skin id");
        r.Expect(r.Int("value") > 0 || r.Int("type") == 2, "value", "grants nothing");
    });

    const auto& wheel = c.Rows<LuckyWheel>();
    if (wheel.size() != 8) c.FailSheet<LuckyWheel>("the wheel has eight slots");
    // The two columns are separate sets of weights and each must reach 100 by itself. An empty
    // sheet is skipped here because the slot count above has reported it.
    for (const char* column : {"freePro", "videoPro"}) {
        int sum = 0;
        for (const auto& row : wheel)
            sum += ColumnByName<int>(*row, column).value_or(0);
        if (!wheel.empty() && sum != 100)
            c.FailSheet<LuckyWheel>(engine::Str("weights add up to ", sum, ", not 100"), column);
    }
    c.ForEachRow<LuckyWheel>([&](const RowCheck<LuckyWheel>& r) {
        const int type = r.Int("type");
        r.Expect(type >= 0 && type <= 4, "type", "0 to 4");
        // itemId is read according to type: a skin for 2, a building for 3. For types 0, 1 and 4
        // it is not checked.
        if (type == 2) r.ExpectId("itemId", skins, "a skin id");
        if (type == 3) r.ExpectId("itemId", buildings, "a building id");
        // The sum alone would not show this: weights of 110 and -10 also add up to 100.
        r.Expect(r.Int("freePro") >= 0 && r.Int("videoPro") >= 0, "freePro", "negative weight");
    });

    // One box per tile of the nine-tile grid.
    if (c.Rows<NineBox>().size() < 9) c.FailSheet<NineBox>("fewer rows than the nine tiles");
    c.ForEachRow<NineBox>([&](const RowCheck<NineBox>& r) {
        // The size is tested first, so the two entries are read only when both exist. "5,5" passes
        // as a fixed amount; "8,5" does not.
        if (auto range = r.List("random1"))
            r.Expect(range->size() == 2 && (*range)[0] <= (*range)[1] && (*range)[0] >= 0, "random1",
                     "two amounts, lowest first");
        if (auto pairs = r.List("random2")) {
            // The loop reads entries i and i + 1, so it may run only on an even count.
            // "6001,2,6003,1" means two of 6001 and one of 6003.
            if (r.Expect(pairs->size() % 2 == 0, "random2", "pairs of item id and count"))
                for (size_t i = 0; i < pairs->size(); i += 2) {
                    r.Expect(buildings.count((*pairs)[i]) > 0, "random2",
                             engine::Str((*pairs)[i], " is not a building id"));
                    r.Expect((*pairs)[i + 1] > 0, "random2", "a count of 0");
                }
        }
        // One weight may be 0, which rules that prize out, but not both, as there would be nothing
        // to draw.
        r.Expect(r.Int("pro1") >= 0 && r.Int("pro2") >= 0 && r.Int("pro1") + r.Int("pro2") > 0, "pro1",
                 "the weights must allow a prize");
    });
}
} // namespace

// The three checks share nothing but the context, so they can run in any order.
void CheckBuildingSheets(TableCheckContext& c) {
    CheckBaseBuild(c);
    CheckSkillBuild(c);
    CheckShopSheets(c);
}
