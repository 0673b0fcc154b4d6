// Field table and column rules of the `DiamondShop` row.
#include "data/tables/DiamondShop.h"

KM_TABLE_ROW_FIELDS(DiamondShop, KM_DIAMONDSHOP_COLUMNS)

int DiamondShop::Price() const {
    return static_cast<int>(_Gold);
}

bool DiamondShop::CanPay(int coins) const {
    return static_cast<float>(coins) >= _Gold;
}
