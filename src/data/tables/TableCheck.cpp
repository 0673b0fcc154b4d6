// The data check: what every sheet shares (loaded, typed cells, filled translations, the ids the game's code
// names), then the rules of each group of sheets.
#include "data/tables/TableCheck.h"

#include "data/tables/TableCheckContext.h"
#include "data/tables/TableLanguage.h"

// Turns a loaded set of tables into one list of data faults. Building the context moves each row
// list the loader hands out into a tuple, and a refused sheet stays behind as an empty list.
// CheckTables then passes that one context through the shared rules and the three groups of sheet
// rules, which read the lists and append to its `problems`. The result holds the loader's own
// problems first and the rules' faults after them.
TableCheckContext::TableCheckContext(const TableLoader& loader) {
    AllTableRows::ForEach([&]<class Row>() {
        if (auto list = loader.GetList<Row>()) {
            // The tuple slot is picked by type, so a row type may stand only once in AllTableRows;
            // a second entry would not compile.
            std::get<RowList<Row>>(lists_) = std::move(*list);
            return;
        }
        // A sheet the loader refused is reported by the loader with its reason.
        for (const auto& p : loader.Problems())
            if (p.sheet == SheetAssetName<Row>() && p.row < 0 && p.column.empty()) return;
        // Reached only if the loader gave no list and no sheet-wide reason (row below 0, no
        // column), so a refused sheet is not reported twice.
        FailSheet<Row>("sheet is not loaded");
    });
}

// Keys builds a new set on each call, so merge can take the nodes out of it without touching the
// sheets. An id found in two sheets appears once in the result.
IdSet TableCheckContext::BuildingIds() const {
    IdSet ids = Keys<BaseBuild>();
    ids.merge(Keys<SkillBuild>());
    ids.merge(Keys<DiamondShop>());
    return ids;
}

namespace {
/// An id that the game's code or its built-in data names, and so must exist.
struct NamedId {
    int id;
    // Shown in brackets in the fault, as in "has no row 1005 (the bed talent places it)". Only the
    // pointer is kept, so the text must outlive the check, as a literal does.
    const char* why;
};

// Reports each missing id as a fault of the whole sheet, since there is no row to point at. A
// sheet that did not load has no keys, so every id named for it is reported as well.
template <class Row> void ExpectNamedIds(TableCheckContext& c, const std::vector<NamedId>& named) {
    const IdSet keys = c.Keys<Row>();
    for (const auto& n : named)
        if (!keys.count(n.id))
            c.FailSheet<Row>(engine::Str("has no row ", n.id, " (", n.why, ")"), std::string(Row::KeyColumn));
}

/// Every variant of every localised family holds a text.
template <class Row> void ExpectTranslations(TableCheckContext& c) {
    const std::vector<std::string> families = LocalisedFamilies<Row>();
    c.ForEachRow<Row>([&](const RowCheck<Row>& r) {
        for (const auto& key : families)
            for (std::string_view suffix : LanguageSuffixes()) {
                // Text throws on a column the row type lacks, so each family needs a text column
                // for every suffix.
                const std::string column = key + std::string(suffix);
                r.Expect(!r.Text(column).empty(), column, "no text");
            }
    });
}
} // namespace

void CheckSharedRules(TableCheckContext& c) {
    AllTableRows::ForEach([&]<class Row>() { ExpectTranslations<Row>(c); });
    c.ForEachRow<BotName>([](const RowCheck<BotName>& r) {
        r.Expect(!r.Text("name").empty(), "name", "no text");
        r.Expect(!r.Text("name_zh").empty(), "name_zh", "no text");
    });

    // Talents 8906 and 8901 below are listed as placing 1005 and 2005, so renumbering either
    // building affects both sheets.
    ExpectNamedIds<BaseBuild>(c, {{1005, "the bed talent places it"},
                                  {2005, "the door talent places it"},
                                  {3001, "the first tower"},
                                  {4001, "the first power building"}});
    // Every skill building, store item, skill and talent with a behaviour of its own has its row.
    std::vector<NamedId> skillBuildings{
        {6001, "stock of three per match"}, {6003, "rivals' extra building"},
        {6004, "rivals' extra building"},   {6005, "rivals' extra building"},
        {6008, "rivals' extra building"},   {6010, "speeds the room's towers"},
        {6011, "speeds the room's towers"}};
    // The range covers the ids listed above too, so a missing 6001 gives two faults, one for each
    // reason.
    for (int id = 6001; id <= 6014; ++id)
        skillBuildings.push_back({id, "has a building behaviour"});
    ExpectNamedIds<SkillBuild>(c, skillBuildings);
    ExpectNamedIds<DiamondShop>(c, {{11001, "garlic"},
                                    {11002, "mushroom"},
                                    {11003, "stuns every hunter"},
                                    {11004, "faster towers"},
                                    {11005, "has an item behaviour"},
                                    {11006, "has an item behaviour"}});
    std::vector<NamedId> skills;
    for (int id : {7001, 7003, 7006, 7008, 7009, 7011, 7012, 7013, 7015, 7018, 7091, 7701, 7703, 7704, 7705,
                   7708, 7709})
        skills.push_back({id, "has a skill behaviour"});
    for (int id = 7501; id <= 7510; ++id)
        skills.push_back({id, "a hunter skill"});
    ExpectNamedIds<RoleSkill>(c, skills);
    ExpectNamedIds<Talent>(c, {{8003, "opens the skill-building choice"},
                               {8013, "acts through its behaviour"},
                               {8019, "has a talent behaviour"},
                               {8025, "acts through its behaviour"},
                               {8031, "acts through its behaviour"},
                               {8037, "acts through its behaviour"},
                               {8901, "places the door 2005; in the gift pack"},
                               {8903, "in the gift pack"},
                               {8906, "places the bed 1005; in the gift pack"}});
    ExpectNamedIds<Skin>(
        c, {{10001, "the first farmer skin"}, {10006, "in the gift pack"}, {20001, "the first hunter skin"}});
    ExpectNamedIds<Levels>(c, {{9001, "the guided first stage"},
                               {9002, "the built-in remote settings' offer threshold"},
                               {9018, "the built-in remote settings' divine pack stage"}});
    // The built-in remote settings count stage passes up to 33.
    if (c.Rows<Levels>().size() < 33)
        c.FailSheet<Levels>("fewer than the 33 stages the built-in settings count");
    ExpectNamedIds<Function>(c, {{203, "zombie mode"}, {204, "warriors mode"}, {207, "the talent tree"}});
}

// Bad data comes back as entries in the list, while a rule that reads a column its row type lacks
// throws std::logic_error out of this call.
std::vector<TableProblem> CheckTables(const TableLoader& loader) {
    TableCheckContext c(loader);
    std::vector<TableProblem> problems = loader.Problems();
    // The groups do not use each other's results; their order only sets the order of the report.
    CheckSharedRules(c);
    CheckBuildingSheets(c);
    CheckStageSheets(c);
    CheckProgressionSheets(c);
    problems.insert(problems.end(), c.problems.begin(), c.problems.end());
    return problems;
}
