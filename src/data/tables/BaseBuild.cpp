// Field table of the `BaseBuild` row.
#include "data/tables/BaseBuild.h"

KM_TABLE_ROW_FIELDS(BaseBuild, KM_BASEBUILD_COLUMNS)
