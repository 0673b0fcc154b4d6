// Field table of the `Levels` row.
#include "data/tables/Levels.h"

KM_TABLE_ROW_FIELDS(Levels, KM_LEVELS_COLUMNS)
