// Field table of the `AdTicket` row.
#include "data/tables/AdTicket.h"

KM_TABLE_ROW_FIELDS(AdTicket, KM_ADTICKET_COLUMNS)
