// Field table of the `Chapter` row.
#include "data/tables/Chapter.h"

KM_TABLE_ROW_FIELDS(Chapter, KM_CHAPTER_COLUMNS)
