// Field table of the `SingleLevel` row.
#include "data/tables/SingleLevel.h"

KM_TABLE_ROW_FIELDS(SingleLevel, KM_SINGLELEVEL_COLUMNS)
