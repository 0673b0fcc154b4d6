// Field table of the `Check` row.
#include "data/tables/Check.h"

KM_TABLE_ROW_FIELDS(Check, KM_CHECK_COLUMNS)
