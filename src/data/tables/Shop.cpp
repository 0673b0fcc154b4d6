// Field table of the `Shop` row.
#include "data/tables/Shop.h"

KM_TABLE_ROW_FIELDS(Shop, KM_SHOP_COLUMNS)
