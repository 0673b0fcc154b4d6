// Configuration row `Task` and its sheet `Data_Task_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_TASK_COLUMNS(COL)                                                                                 \
    COL(int, id)                                                                                             \
    KM_LOCALISED(COL, detail)                                                                                \
    COL(int, needType)                                                                                       \
    COL(int, need)                                                                                           \
    COL(int, nums)                                                                                           \
    COL(int, coins)                                                                                          \
    COL(int, gold)

/// An older task list, loaded with the others and read by nothing.
class Task : public TableRow {
    KM_TABLE_ROW(Task, "id", KM_TASK_COLUMNS)
};

using Data_Task_Sheet = DataSheet<Task>;
