// Field table of the `Hunter` row.
#include "data/tables/Hunter.h"

KM_TABLE_ROW_FIELDS(Hunter, KM_HUNTER_COLUMNS)
