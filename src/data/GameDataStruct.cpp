// Field table of the saved record, built from the same list as its members.
#include "data/GameDataStruct.h"

#define KM_GAMEDATA_ADD(T, n, fresh) .Add(#n, &GameDataStruct::n)

const engine::FieldTable<GameDataStruct>& GameDataStruct::Fields() {
    static const auto table = engine::FieldTable<GameDataStruct>() KM_GAMEDATA_FIELDS(KM_GAMEDATA_ADD);
    return table;
}
