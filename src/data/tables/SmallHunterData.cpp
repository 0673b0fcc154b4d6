// Field table of the `SmallHunterData` row.
#include "data/tables/SmallHunterData.h"

KM_TABLE_ROW_FIELDS(SmallHunterData, KM_SMALLHUNTERDATA_COLUMNS)
