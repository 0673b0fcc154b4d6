// Configuration row `MainTaskTotalReward` and its sheet `Data_MainTaskTotalReward_Sheet`: columns in sheet
// order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_MAINTASKTOTALREWARD_COLUMNS(COL)                                                                  \
    COL(int, id)                                                                                             \
    KM_LOCALISED(COL, taskName)                                                                              \
    COL(int, TaskCondition)                                                                                  \
    COL(int, taskMaxBar)                                                                                     \
    COL(std::string, taskAward)

/// Rewards for the number of main-line tasks done. The tracker looks rows up by the ids 1 up to the number
/// of rows, so the ids run from 1 without gaps. `taskAward` has the format of `MainLineTasks.taskAward`;
/// `TaskCondition` and `taskMaxBar` are not read.
class MainTaskTotalReward : public TableRow {
    KM_TABLE_ROW(MainTaskTotalReward, "id", KM_MAINTASKTOTALREWARD_COLUMNS)
};

using Data_MainTaskTotalReward_Sheet = DataSheet<MainTaskTotalReward>;
