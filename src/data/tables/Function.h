// Configuration row `Function` and its sheet `Data_Function_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_FUNCTION_COLUMNS(COL)                                                                             \
    COL(int, id)                                                                                             \
    COL(std::string, name)                                                                                   \
    COL(std::string, name_e)                                                                                 \
    COL(int, type)                                                                                           \
    COL(int, need)

/// Menu functions that unlock over time (203 zombie mode, 204 warriors mode, 207 the talent tree ...).
/// `type` 2: locked until the multi-level progress passes the stage `need`; 4: locked until `need` rewarded
/// videos were watched for it; any other value: never locked. The names are not read.
class Function : public TableRow {
    KM_TABLE_ROW(Function, "id", KM_FUNCTION_COLUMNS)
};

using Data_Function_Sheet = DataSheet<Function>;
