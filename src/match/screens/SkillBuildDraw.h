// The draw of the skill-building choice: up to three distinct offers for the current mode, the first
// free, the second any, the third one that needs a video. With fewer rows the draw falls back (a video
// row first when there is no free one, any row when there is no video row left) and offers as many
// cards as there are distinct rows; it never draws blindly until it finds a new row.
#pragma once

#include "data/tables/SkillBuildChoose.h"
#include "data/tables/TableRow.h"

#include <vector>

namespace SkillBuildDraw {

using Row = std::shared_ptr<const SkillBuildChoose>;

struct Lists {
    std::vector<Row> allList;   // every row of the mode, once per matching mode entry
    std::vector<Row> freeList;  // rows of allList with video 0
    std::vector<Row> vedioList; // rows of allList that need a video
};

/// The three lists for `mode`, from the sheet in order.
Lists ListsFor(const RowList<SkillBuildChoose>& rows, int mode);

/// The offered rows, distinct, at most three.
std::vector<Row> Draw(const Lists& lists);

/// The number of cards a draw offers.
inline constexpr size_t kCards = 3;

} // namespace SkillBuildDraw
