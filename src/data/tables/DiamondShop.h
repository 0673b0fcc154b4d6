// Configuration row `DiamondShop` and its sheet `Data_DiamondShop_Sheet`: columns in sheet order, key `ID`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_DIAMONDSHOP_COLUMNS(COL)                                                                          \
    COL(int, ID)                                                                                             \
    COL(float, Gold)                                                                                         \
    COL(std::string, Path)                                                                                   \
    COL(std::string, Des)                                                                                    \
    COL(std::string, NameLocalizationID)                                                                     \
    COL(std::string, DesLocalizationID)                                                                      \
    COL(int, Type)                                                                                           \
    COL(std::string, Mode)                                                                                   \
    COL(float, LifeTime)                                                                                     \
    COL(float, Parameter)

/// The item store (priced in coins despite the name). `ID` (11001 onwards) names the item's ability
/// "Ability<ID>"; `Gold` is the coin price: a purchase needs at least that many coins and takes it cut to an
/// integer; `Path` is the icon by full path; names and descriptions are translation terms; `LifeTime` is how
/// long the effect lasts and `Parameter` its strength. `Des`, `Type` and `Mode` are not read.
class DiamondShop : public TableRow {
    KM_TABLE_ROW(DiamondShop, "ID", KM_DIAMONDSHOP_COLUMNS)
    /// The coins a purchase takes: `Gold` cut to an integer.
    int Price() const;
    /// Whether `coins` cover the price (compared with the uncut `Gold`).
    bool CanPay(int coins) const;
};

using Data_DiamondShop_Sheet = DataSheet<DiamondShop>;
