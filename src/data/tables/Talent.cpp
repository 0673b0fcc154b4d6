// Field table and column rules of the `Talent` row.
#include "data/tables/Talent.h"

#include "data/tables/TableLists.h"

KM_TABLE_ROW_FIELDS(Talent, KM_TALENT_COLUMNS)

bool Talent::AppliesIn(int gameMode) const {
    return ListHolds(_mode, gameMode + 1);
}

std::optional<int> Talent::Price() const {
    return ParseDecimal(_lockTimes);
}
