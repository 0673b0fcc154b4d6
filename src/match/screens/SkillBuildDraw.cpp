// The skill-building offer: distinct rows drawn with fallbacks.
#include "match/screens/SkillBuildDraw.h"

#include "engine/core/Random.h"
#include "match/screens/BuildListRules.h"

#include <algorithm>

namespace SkillBuildDraw {

Lists ListsFor(const RowList<SkillBuildChoose>& rows, int mode) {
    Lists l;
    for (const Row& row : rows)
        for (int i = BuildListRules::ModeEntries(row->mode(), mode); i > 0; --i)
            l.allList.push_back(row);
    for (const Row& row : l.allList)
        (row->video() != 0 ? l.vedioList : l.freeList).push_back(row);
    return l;
}

namespace {
bool Holds(const std::vector<Row>& list, const Row& row) {
    return std::find(list.begin(), list.end(), row) != list.end();
}

/// A uniform pick among the entries of `from` not yet offered (repeats keep their weight); none when
/// every entry is offered.
Row PickNew(const std::vector<Row>& from, const std::vector<Row>& offered) {
    std::vector<Row> left;
    for (const Row& row : from)
        if (!Holds(offered, row)) left.push_back(row);
    if (left.empty()) return nullptr;
    return left[size_t(engine::Random::Range(0, int(left.size())))];
}
} // namespace

std::vector<Row> Draw(const Lists& lists) {
    std::vector<Row> distinct;
    for (const Row& row : lists.allList)
        if (!Holds(distinct, row)) distinct.push_back(row);
    const size_t cards = std::min(kCards, distinct.size());

    std::vector<Row> offered;
    // The first card: free when the mode has a free row.
    const std::vector<Row>& first = !lists.freeList.empty() ? lists.freeList : lists.vedioList;
    if (Row r = PickNew(first.empty() ? lists.allList : first, offered)) offered.push_back(r);
    while (offered.size() < cards) {
        // The second card is any row, the third a video row while one is left.
        Row r;
        if (offered.size() == 2) r = PickNew(lists.vedioList, offered);
        if (!r) r = PickNew(lists.allList, offered);
        if (!r) break;
        offered.push_back(r);
    }
    return offered;
}

} // namespace SkillBuildDraw
