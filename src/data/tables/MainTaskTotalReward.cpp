// Field table of the `MainTaskTotalReward` row.
#include "data/tables/MainTaskTotalReward.h"

KM_TABLE_ROW_FIELDS(MainTaskTotalReward, KM_MAINTASKTOTALREWARD_COLUMNS)
