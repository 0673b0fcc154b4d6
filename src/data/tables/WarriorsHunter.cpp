// Field table of the `WarriorsHunter` row.
#include "data/tables/WarriorsHunter.h"

KM_TABLE_ROW_FIELDS(WarriorsHunter, KM_WARRIORSHUNTER_COLUMNS)
