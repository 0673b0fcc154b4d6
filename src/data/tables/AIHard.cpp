// Field table of the `AIHard` row.
#include "data/tables/AIHard.h"

KM_TABLE_ROW_FIELDS(AIHard, KM_AIHARD_COLUMNS)
