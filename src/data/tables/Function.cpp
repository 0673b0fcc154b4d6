// Field table of the `Function` row.
#include "data/tables/Function.h"

KM_TABLE_ROW_FIELDS(Function, KM_FUNCTION_COLUMNS)
