#pragma once
// Pieces the records of the trunked personality share: testing, listing and tallying the cells of
// a record's list.

#include "params/table_param.h"
#include "records/block.h"

// The status of a used cell tested quietly with its current value (text cells by their text).
int quiet_cell_status(C_TABLE_PARAM& table, int row, int column);

// Tests every cell of every used row quietly; each failing cell is listed with its row and column,
// under the column's field (by_column) or the table's own field. Answers whether all passed.
bool validate_cells(C_TABLE_PARAM& table, C_ERROR_LIST* list, bool by_column);

// Adds the quiet status of every cell of every used row to a record check.
void tally_cells(C_TABLE_PARAM& table, C_BLOCK::CHECK_TALLY& tally);
