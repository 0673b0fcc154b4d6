// Field table of the `Monster` row.
#include "data/tables/Monster.h"

KM_TABLE_ROW_FIELDS(Monster, KM_MONSTER_COLUMNS)
