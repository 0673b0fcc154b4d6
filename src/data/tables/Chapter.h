// Configuration row `Chapter` and its sheet `Data_Chapter_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_CHAPTER_COLUMNS(COL)                                                                              \
    COL(int, id)                                                                                             \
    KM_LOCALISED(COL, name)                                                                                  \
    COL(std::string, floor)

/// Chapters of the multi-level match in chapter order: chapter c is the row at position c - 1. `floor` is the
/// floor picture ("TileImage/" prefix) laid where a building was destroyed; the names are not read.
class Chapter : public TableRow {
    KM_TABLE_ROW(Chapter, "id", KM_CHAPTER_COLUMNS)
};

using Data_Chapter_Sheet = DataSheet<Chapter>;
