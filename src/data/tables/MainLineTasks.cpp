// Field table of the `MainLineTasks` row.
#include "data/tables/MainLineTasks.h"

KM_TABLE_ROW_FIELDS(MainLineTasks, KM_MAINLINETASKS_COLUMNS)
