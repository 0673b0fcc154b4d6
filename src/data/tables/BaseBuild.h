// Configuration row `BaseBuild` and its sheet `Data_BaseBuild_Sheet`: columns in sheet order, key `id`.
#pragma once

#include "data/tables/DataSheet.h"

#define KM_BASEBUILD_COLUMNS(COL)                                                                            \
    COL(int, id)                                                                                             \
    KM_LOCALISED(COL, name)                                                                                  \
    COL(std::string, path)                                                                                   \
    COL(std::string, pathEX)                                                                                 \
    COL(std::string, bulletPath)                                                                             \
    KM_LOCALISED(COL, detail)                                                                                \
    COL(int, level)                                                                                          \
    COL(int, type)                                                                                           \
    COL(int, ground)                                                                                         \
    COL(int, needType)                                                                                       \
    COL(int, need)                                                                                           \
    COL(int, costGold)                                                                                       \
    COL(int, costPower)                                                                                      \
    COL(int, addGold)                                                                                        \
    COL(int, addPower)                                                                                       \
    COL(double, health)                                                                                      \
    COL(float, range)                                                                                        \
    COL(int, attack)                                                                                         \
    COL(int, bullet)                                                                                         \
    COL(float, interval)                                                                                     \
    COL(int, max)

/// One level of a base building (bed, door, tower, power or income building). A building's levels have
/// consecutive ids, lowest first, so the next level is the row at `id` + 1; ids come in blocks of a thousand
/// by kind (beds 1000s, doors 2000s, towers from 3001, power buildings from 4001, a further family from
/// 5001). `type`: 1 bed, 2 door, 3 tower, 4 power building, other values a plain building. `ground`: the row
/// is offered on a spot whose building id equals it (0 = an empty spot). `needType`/`need`: prerequisite kind
/// (0 none, 1 the room's bed, 2 the room's door, other a floor building of that `type`) and the lowest id it
/// must have. `path`, `pathEX` and `bulletPath` are pictures under "TileImage/". `health` 0 is taken as 1 by
/// the spot; `max` 0 means no limit; `bullet` and `interval` are not read.
class BaseBuild : public TableRow {
    KM_TABLE_ROW(BaseBuild, "id", KM_BASEBUILD_COLUMNS)
};

using Data_BaseBuild_Sheet = DataSheet<BaseBuild>;
