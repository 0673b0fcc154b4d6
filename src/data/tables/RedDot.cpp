// Field table of the `RedDot` row.
#include "data/tables/RedDot.h"

KM_TABLE_ROW_FIELDS(RedDot, KM_REDDOT_COLUMNS)
