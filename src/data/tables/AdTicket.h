// Configuration row `AdTicket` and its sheet `Data_AdTicket_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_ADTICKET_COLUMNS(COL)                                                                             \
    COL(int, id)                                                                                             \
    COL(int, num)                                                                                            \
    KM_LOCALISED(COL, name)                                                                                  \
    COL(int, tagType)                                                                                        \
    COL(int, cost)

/// Offers that grant video vouchers, in shop order: row n goes with entry n of the saved six-entry
/// `TicketBuy` list, so the sheet holds at most six rows. `tagType` says how the offer is earned (1 paid with
/// `cost` coins, 2 after `cost` rewarded videos today, 3 after `cost` minutes played today, 4 after `cost`
/// coin packs bought today); `num` is the vouchers granted; the names are not read.
class AdTicket : public TableRow {
    KM_TABLE_ROW(AdTicket, "id", KM_ADTICKET_COLUMNS)
};

using Data_AdTicket_Sheet = DataSheet<AdTicket>;
