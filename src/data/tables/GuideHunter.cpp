// Field table of the `GuideHunter` row.
#include "data/tables/GuideHunter.h"

KM_TABLE_ROW_FIELDS(GuideHunter, KM_GUIDEHUNTER_COLUMNS)
