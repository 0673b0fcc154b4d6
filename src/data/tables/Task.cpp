// Field table of the `Task` row.
#include "data/tables/Task.h"

KM_TABLE_ROW_FIELDS(Task, KM_TASK_COLUMNS)
