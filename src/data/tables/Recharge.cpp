// Field table of the `Recharge` row.
#include "data/tables/Recharge.h"

KM_TABLE_ROW_FIELDS(Recharge, KM_RECHARGE_COLUMNS)
