// Field table and column rules of the `Skin` row.
#include "data/tables/Skin.h"

#include "data/tables/TableLists.h"

KM_TABLE_ROW_FIELDS(Skin, KM_SKIN_COLUMNS)

std::optional<int> Skin::RankOrder() const {
    static constexpr std::string_view kRanks[] = {"A", "B", "S", "SR", "SSR"};
    for (int i = 0; i < 5; ++i)
        if (_rank == kRanks[i]) return i + 1;
    return std::nullopt;
}

std::optional<int> Skin::CoinCost() const {
    return ParseDecimal(_cost);
}
