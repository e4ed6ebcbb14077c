#pragma once
// Table items: the radio's lists, held as a grid of rows by columns of cell items. The number of
// used rows lives in a separate row-count item of the owning record; rows below the count have
// an item in every column, rows at or beyond it have none. Tables grow and shrink through
// InsertRow and DeleteRow, which validate the whole table and undo themselves on failure.

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "params/cell_arena.h"
#include "params/old_record.h"
#include "params/param.h"

class C_TABLE_PARAM : public C_PARAM {
 public:
  C_TABLE_PARAM(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, int max_rows, int columns);
  C_TABLE_PARAM(const C_TABLE_PARAM&) = delete;
  C_TABLE_PARAM& operator=(const C_TABLE_PARAM&) = delete;
  ~C_TABLE_PARAM();

  // --- the item interface -------------------------------------------------------------------
  std::string GetCellText(int row, int column) const override;
  void SetCellText(const std::string& text, int row, int column) override;
  bool Check(bool report) override;
  int CheckCell(int row, int column, bool report) override;
  int CheckColumn(int column, bool report) override;
  void Decode(C_CURSOR& cursor) override;
  void Encode(C_CURSOR& cursor) override;
  void SetDefault() override;
  void Clear() override;
  int GetColumnField(int column) const override;
  void CopyFrom(const C_PARAM& other) override;
  int GetImageSize(bool flag) const override;
  bool ValidateItem(C_ERROR_LIST* list) override;
  int CheckItem(bool report = true) override;
  C_TABLE_PARAM* AsTable() override { return this; }

  // --- table operations ---------------------------------------------------------------------
  virtual void DecodeColumnsFromRow(int first_column, C_CURSOR& cursor, int first_row);
  virtual void DecodeFromRow(C_CURSOR& cursor, int first_row);
  virtual void DecodeColumns(int first_column, int last_column, C_CURSOR& cursor, int create);
  virtual void DecodeColumnsFrom(int first_column, C_CURSOR& cursor);
  virtual void EncodeColumns(int first_column, int last_column, C_CURSOR& cursor);
  virtual void EncodeColumnsFrom(int first_column, C_CURSOR& cursor);
  virtual int GetColumnsSize(int first_column, int last_column, bool flag) const;
  virtual int GetColumnsSizeFrom(int first_column, bool flag) const;
  virtual int InsertRow(int position);
  virtual int DeleteRow(int row);
  virtual void SetRowCount(int count);
  virtual int GetRowCount() const;
  // The rows the row-count item holds, within the grid: also those that a list whose length
  // follows the radio family keeps out of sight after a change of family. Copies keep them all.
  int HeldRowCount() const { return C_TABLE_PARAM::GetRowCount(); }
  virtual void CreateRow(int row) = 0;
  virtual void DestroyRow(int row);
  virtual void DeleteAllRows();
  virtual void ResetRow(int row) = 0;

  void DefaultCell(int row, int column);
  void DefaultColumn(int column);
  void ClearCell(int row, int column);
  int ColumnIsUnique(int column);
  int IsUniqueInColumn(int value, int row, int column);

  int MaxRows() const { return max_rows_; }
  int Columns() const { return columns_; }
  C_PARAM* RowCountItem() const { return row_count_; }
  // The item of a cell; null outside the grid and for rows without items.
  C_PARAM* Cell(int row, int column) const;
  // As Cell, for a cell that must hold an item (a programming error otherwise).
  C_PARAM& UsedCell(int row, int column) const;

 protected:
  // Builds a cell item in the table's own storage; concrete CreateRow calls use it.
  template <class T, class... ARGS>
  T* NewCell(ARGS&&... args) {
    static_assert(DESTROYED_AS_ITSELF<T>, "a cell class whose destructor is not trivial declares KPV_DESTROYED_AS_CELL");
    if constexpr (!std::is_trivially_destructible_v<T>) cells_destroyed_ = true;
    return arena_.New<T>(std::forward<ARGS>(args)...);
  }
  // Stores the items built for a row (one per column, in column order).
  void SetRow(int row, std::initializer_list<C_PARAM*> cells);
  void SetCell(int row, int column, C_PARAM* item);
  // Changes the capacity (tables whose size follows the radio family).
  void SetMaxRows(int max_rows);
  // Moves the item pointers of rows [from, count) one place down (room at `from`) or back up.
  void ShiftRowsDown(int from, int count);
  void ShiftRowsUp(int from, int count);

  // Exchanges the items of two rows (sorting a table).
  void SwapRows(int a, int b);
  // The decode guard: a count above the capacity cannot be held, so the decode is abandoned.
  bool DecodableCount();
  // The decode guard of a list whose length the radio family limits: a count outside 0..limit
  // abandons the decode, for the reason `why`.
  bool DecodableWithin(int limit, const char* why);
  // The used rows of such a list: none while the count stands above the limit (the rows that a
  // change of family keeps out of sight).
  int CountWithin(int limit) const;
  // After a decode loop that reached row `created` of `count`: when the decode was abandoned,
  // the count becomes the number of rows that have items.
  void KeepCreatedRows(int created, int count);
  // InsertRow while the used rows are fewer than `limit`; a table at the limit shows message 114.
  int InsertRowWithin(int limit, int position);
  // Appends a row at its defaults (ResetRow) behind the used rows and checks the table quietly;
  // a table that then fails its check loses the row again. A full table shows message 114.
  // Answers 1 when the row was appended, else 0.
  int AppendDefaultRow();
  // Builds the items of the rows that the row-count item counts (concrete constructors call it).
  void CreateUsedRows();
  // The range of a cell: the range its row gives it where `by_row`, else its own; untouched for a
  // cell without an item.
  void CellRange(int& min, int& max, int& step, int row, int column, bool by_row, bool report) const;
  // Sets the cells of columns first..last of a row to the lowest value of the range the table
  // gives them; columns without an item are passed over.
  void ResetToLowest(int row, int first, int last);
  // Whether the table's own quiet test (TestCellText for a text, TestCellValue otherwise) passes
  // every cell of the used rows; every cell is tested.
  bool UsedCellsPass();
  // The check of a table whose cell tests report nothing: the cells tested quietly, the outcome
  // reported for `field` when asked.
  bool CheckCellsFor(int field, bool report);
  // The table's own test of a cell's current content.
  int TestHeldCell(const C_PARAM& cell, int row, int column, bool report);
  // A cell's own quiet test of a value (out of range for a cell without an item), reported for
  // the table's field when asked.
  int TestCellForTable(int value, int row, int column, bool report);
  // Whether `pass(row, column)` holds for every cell of the used rows in columns 0..last. Every
  // cell is asked, also after a failure, so that each failing cell reports.
  template <class PASS>
  bool EveryUsedCell(int last, PASS&& pass) const {
    bool ok = true;
    const int count = GetRowCount();
    for (int r = 0; r < count; ++r) {
      for (int c = 0; c <= last; ++c) {
        if (!pass(r, c)) ok = false;
      }
    }
    return ok;
  }
  // Whether every cell of the used rows in columns 0..last passes its own check.
  bool CellsCheckThemselves(int last, bool report) const;
  // Whether every cell of a column passes its own check; a row without an item passes.
  bool ColumnChecksItself(int column, bool report) const;
  // Fills the used rows from the entries of an older record, `entry_size` bytes each from `at`:
  // as many rows as the count the importer set, within `max_entries` and the entries the record
  // holds in full. The n-th value of an entry (4 bytes each) goes to column columns[n].
  void ImportOldEntries(OLD_RECORD record, std::size_t at, std::size_t entry_size, int max_entries,
                        std::initializer_list<int> columns);

  int max_rows_;
  int columns_;
  C_PARAM* row_count_;

 private:
  // The cells' items, row-major, held in the arena: the slots up to the highest row used are
  // open (`grid_size_`), within room for `grid_room_`.
  C_PARAM** grid_ = nullptr;
  std::size_t grid_size_ = 0;
  std::size_t grid_room_ = 0;
  // Whether a cell of a class with a destructor of its own was built: only then are the cells
  // destroyed one by one.
  bool cells_destroyed_ = false;
  void DestroyCells();

  void DestroyCellAt(int row, int column);
  // The quiet trial of a new row, which the count already includes: a table that then fails its
  // check loses the row's items again. Answers whether the row stays.
  bool KeepNewRow(int row);
  C_PARAM*& Slot(int row, int column);
  C_CELL_ARENA arena_;
};

// The base of every concrete table: cell operations forwarded to the cell items.
class C_CELL_TABLE_PARAM : public C_TABLE_PARAM {
 public:
  C_CELL_TABLE_PARAM(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, int max_rows, int columns)
      : C_TABLE_PARAM(owner, row_count, field, max_rows, columns) {}

  int GetCellValue(int row, int column) const override;
  void SetCellValue(int value, int row, int column) override;
  int TestCellValue(int value, int row, int column, bool report) override;
  int TestCellText(const std::string& text, int row, int column, bool report) override;
  void GetCellRange(int& min, int& max, int& step, int row, int column, bool report) override;
  int CheckCell(int row, int column, bool report) override;
  int CheckColumn(int column, bool report) override;
  bool Check(bool report) override;
  void ResetRow(int row) override;
};

// A list of a fixed capacity and number of columns: both are part of its type, given once to the
// grid and published as MAX_ROWS and COLUMNS. Further arguments go to the base behind them.
template <int ROWS, int COLS, class BASE = C_CELL_TABLE_PARAM>
class C_LIST_TABLE : public BASE {
 public:
  static constexpr int MAX_ROWS = ROWS;
  static constexpr int COLUMNS = COLS;

  template <class... MORE>
  C_LIST_TABLE(CODEPLUG_CONTEXT* owner, C_PARAM* row_count, int field, MORE&&... more)
      : BASE(owner, row_count, field, ROWS, COLS, std::forward<MORE>(more)...) {}
};
