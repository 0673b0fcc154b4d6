// The data check over a full set of tables: every sheet loaded with cells of their declared types, the
// localised texts filled, list columns in their formats, every id one sheet names resolving in another, and
// the ids, orders and counts the game's code relies on. Tests run it over assets/tables/.
#pragma once

#include "data/tables/TableLoader.h"

#include <vector>

/// Every fault found, each naming its sheet, row and column; empty when the tables are sound. Includes the
/// loader's own problems (refused sheets, unknown, absent and mistyped cells).
std::vector<TableProblem> CheckTables(const TableLoader& loader);
