// Field table of the `NineBox` row.
#include "data/tables/NineBox.h"

KM_TABLE_ROW_FIELDS(NineBox, KM_NINEBOX_COLUMNS)
