// Configuration row `MainLineTasks` and its sheet `Data_MainLineTasks_Sheet`: columns in sheet order, key
// `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_MAINLINETASKS_COLUMNS(COL)                                                                        \
    COL(int, id)                                                                                             \
    KM_LOCALISED(COL, taskName)                                                                              \
    COL(int, taskType)                                                                                       \
    COL(int, TaskCondition)                                                                                  \
    COL(int, taskMaxBar)                                                                                     \
    COL(std::string, taskAward)                                                                              \
    COL(int, ABTestType)                                                                                     \
    COL(int, taskIndex)

/// Main-line tasks, grouped by `ABTestType` and numbered 1, 2, 3 ... within a group in sheet order.
/// `taskType` 1: progress starts full; 2: the button opens the stage screen. `taskMaxBar` is the progress
/// needed; `taskAward` is "#"-separated rewards, the first part skipped, each later part "type|value";
/// `taskIndex` numbers the task in analytics; `TaskCondition` is not read.
class MainLineTasks : public TableRow {
    KM_TABLE_ROW(MainLineTasks, "id", KM_MAINLINETASKS_COLUMNS)
};

using Data_MainLineTasks_Sheet = DataSheet<MainLineTasks>;
