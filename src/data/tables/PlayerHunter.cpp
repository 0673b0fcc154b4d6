// Field table of the `PlayerHunter` row.
#include "data/tables/PlayerHunter.h"

KM_TABLE_ROW_FIELDS(PlayerHunter, KM_PLAYERHUNTER_COLUMNS)
